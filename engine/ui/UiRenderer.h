#pragma once
// Draws the canvases over the world: each enabled canvas in order, its tree
// depth first (a parent under its children, later siblings on top), with the
// alpha of canvas groups and the clip of rectangle masks. Widgets bring their
// looks up to date on the way.
namespace eng {

class Canvas;
class RenderDevice;

class UiRenderer {
public:
    // Lays out and draws every enabled canvas; returns the draws made.
    static int drawAll(RenderDevice& device);
    static int drawCanvas(RenderDevice& device, Canvas& canvas);
};

}  // namespace eng

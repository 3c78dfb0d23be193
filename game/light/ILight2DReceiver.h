#pragma once
// Implemented by components of objects that lie on a detecting light's
// layers. A light that sends notifications calls every component of a lit
// object that implements this; an object without any such component is
// reported as an error (once). Objects that do not react implement both
// with empty bodies.
namespace Light2D {

class Light2DBase;

class ILight2DReceiver {
public:
    virtual ~ILight2DReceiver() = default;
    // The object started being touched by `light` (once per entry).
    virtual void OnEnterLight2D(Light2DBase& light) = 0;
    // The object stopped being touched by `light`.
    virtual void OnExitLight2D(Light2DBase& light) = 0;
};

}  // namespace Light2D

/*
 * Maps property names to plain functions that write one value into a scene object. Built-in and
 * registered setters share the two maps behind tables(), so registering a name again replaces its
 * setter, a built-in one included. Names must be registered before a clip using them is read,
 * because AnimationClip drops tracks whose property is not found.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

struct Tables {
    // std::less<> lets find() compare a string_view directly, without building a std::string.
    std::map<std::string, AnimatedProperties::FloatSetter, std::less<>> floats;
    std::map<std::string, AnimatedProperties::SpriteSetter, std::less<>> sprites;
};

// Reads the whole vector, changes one axis and writes it back, so curves on x and y of the same
// object don't overwrite each other.
template <int Axis>
void setPos(SceneObject& o, float v) {
    Vec3 p = o.localPosition();
    (Axis == 0 ? p.x : Axis == 1 ? p.y : p.z) = v;
    o.setLocalPosition(p);
}
template <int Axis>
void setScale(SceneObject& o, float v) {
    Vec3 s = o.localScale();
    (Axis == 0 ? s.x : Axis == 1 ? s.y : s.z) = v;
    o.setLocalScale(s);
}
template <int Channel>
void setRendererColor(SceneObject& o, float v) {
    auto* r = o.getComponent<SpriteRenderer>();
    // On an object without a SpriteRenderer the curve has no effect.
    if (!r) return;
    Color c = r->color();
    (Channel == 0 ? c.r : Channel == 1 ? c.g : Channel == 2 ? c.b : c.a) = v;
    r->setColor(c);
}

Tables& tables() {
    // Built on the first call, so registration works even from another file's static initialiser,
    // whatever the order.
    static Tables t = [] {
        Tables b;
        b.floats["localPosition.x"] = &setPos<0>;
        b.floats["localPosition.y"] = &setPos<1>;
        b.floats["localPosition.z"] = &setPos<2>;
        b.floats["localScale.x"] = &setScale<0>;
        b.floats["localScale.y"] = &setScale<1>;
        b.floats["localScale.z"] = &setScale<2>;
        b.floats["localRotation"] = [](SceneObject& o, float v) { o.setLocalRotation(v); };
        b.floats["active"] = [](SceneObject& o, float v) {
            bool on = v > 0.5f;
            // setActive() is called only when the state changes, not for each value a curve
            // delivers. Exactly 0.5 counts as off.
            if (o.activeSelf() != on) o.setActive(on);
        };
        b.floats["SpriteRenderer.color.r"] = &setRendererColor<0>;
        b.floats["SpriteRenderer.color.g"] = &setRendererColor<1>;
        b.floats["SpriteRenderer.color.b"] = &setRendererColor<2>;
        b.floats["SpriteRenderer.color.a"] = &setRendererColor<3>;
        b.sprites["SpriteRenderer.sprite"] = [](SceneObject& o, const std::shared_ptr<Sprite>& s) {
            if (auto* r = o.getComponent<SpriteRenderer>()) r->setSprite(s);
        };
        return b;
    }();
    return t;
}

}  // namespace

void AnimatedProperties::registerFloat(std::string name, FloatSetter setter) {
    tables().floats[std::move(name)] = setter;
}

void AnimatedProperties::registerSprite(std::string name, SpriteSetter setter) {
    tables().sprites[std::move(name)] = setter;
}

AnimatedProperties::FloatSetter AnimatedProperties::findFloat(std::string_view name) {
    auto& t = tables().floats;
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

AnimatedProperties::SpriteSetter AnimatedProperties::findSprite(std::string_view name) {
    auto& t = tables().sprites;
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

bool AnimatedProperties::isStepped(std::string_view name) { return name == "active"; }

}  // namespace eng

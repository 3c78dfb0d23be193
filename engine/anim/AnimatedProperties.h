#pragma once
// What an animation clip can animate, by property name. A clip curve names an
// object (a path below the animated object) and one of these properties; the
// animator looks the setter up once when it binds the clip.
//
// Built in: localPosition.x/y/z, localScale.x/y/z, localRotation (degrees),
// active (on above 0.5; such curves step), SpriteRenderer.color.r/g/b/a and
// SpriteRenderer.sprite. Other modules add their own (UI images, texts) with
// registerFloat / registerSprite at start-up.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class SceneObject;
class Sprite;

class AnimatedProperties {
public:
    using FloatSetter = void (*)(SceneObject&, float);
    using SpriteSetter = void (*)(SceneObject&, const std::shared_ptr<Sprite>&);

    static void registerFloat(std::string name, FloatSetter setter);
    static void registerSprite(std::string name, SpriteSetter setter);
    // nullptr when unknown.
    static FloatSetter findFloat(std::string_view name);
    static SpriteSetter findSprite(std::string_view name);
    // Properties whose curves always step (switches such as "active").
    static bool isStepped(std::string_view name);

    static constexpr const char* kDefaultSpriteProperty = "SpriteRenderer.sprite";
};

}  // namespace eng

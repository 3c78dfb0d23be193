#pragma once
// Component types by name, so scene and template files can create them.
// Register a type once, in its .cpp:
//   ENGINE_REGISTER_COMPONENT(SpriteRenderer);            // name = the C++ name
//   ENGINE_REGISTER_COMPONENT_AS(Light2D::Light2DSource, "Light2DSource");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace eng {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();

    template <class T>
    bool add(std::string name) {
        return addFactory(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    bool addFactory(std::string name, const std::type_info& type, Factory f);

    // nullptr when no such type.
    std::unique_ptr<Component> create(std::string_view name) const;
    bool has(std::string_view name) const;
    std::string nameOf(const std::type_info& type) const;

private:
    std::map<std::string, Factory, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

}  // namespace eng

#define ENGINE_REG_CAT2(a, b) a##b
#define ENGINE_REG_CAT(a, b) ENGINE_REG_CAT2(a, b)
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                                            \
    static const bool ENGINE_REG_CAT(kComponentRegistered_, __COUNTER__) [[maybe_unused]] = \
        ::eng::ComponentRegistry::instance().add<Type>(Name)
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, #Type)

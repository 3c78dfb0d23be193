#pragma once
// A loaded scene: a named set of root objects. Created and destroyed by the World.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class World;

class Scene {
public:
    const std::string& name() const { return name_; }
    int id() const { return id_; }
    bool isLoaded() const { return loaded_; }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return roots_[i].get(); }
    // A root object by name; nullptr when missing.
    SceneObject* findRoot(const std::string& name) const;
    World& world() const { return *world_; }

private:
    friend class World;
    friend class SceneObject;
    Scene(World* w, std::string name, int id) : name_(std::move(name)), id_(id), world_(w) {}

    std::string name_;
    int id_;
    World* world_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng

#pragma once
// A template (prefab): an object tree described in a JSON file, instantiated
// through World::instantiate. Loaded and cached by Resources::load<Template>.
//
// Object entry:
//   { "name": "Cat", "active": true, "layer": 0, "tag": "",
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//     "components": [ { "type": "SpriteRenderer", "enabled": true, ...fields } ],
//     "children": [ ...object entries ],
//     "template": "Templates/Other" }   // instance of another template; the
//                                      // keys above then override or add;
//                                      // a component entry of a type the
//                                      // template's root has sets its fields
// Template file: one object entry. Scene file: { "objects": [ ...entries ] }.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class SceneObject;

class Template {
public:
    Template(std::string path, nlohmann::json root) : path_(std::move(path)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return root_; }

    // Parses a template from text; nullptr (error logged, naming `path`) when it does not parse.
    static std::shared_ptr<Template> parse(const std::string& path, const std::string& text);

private:
    std::string path_;
    nlohmann::json root_;
};

// Builds dormant object trees from file entries (no life cycle runs until the
// World attaches them). Errors are collected; a tree with errors is discarded.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    std::unique_ptr<SceneObject> buildObject(const nlohmann::json& entry, const std::string& where, int depth = 0);
    // Resolves the refs recorded while building, against these roots: in a
    // template, paths are relative to the single root; in a scene, the first
    // part names a root object.
    void resolveRefs(const std::vector<SceneObject*>& roots, bool templateMode);

    void error(const std::string& where, const std::string& msg);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& file() const { return file_; }
    // One message for the log: the first error and how many more there were.
    std::string summary() const;

    struct Fixup {
        std::string where;
        std::string path;
        std::function<bool(SceneObject*)> bind;
    };
    void addFixup(Fixup f) { fixups_.push_back(std::move(f)); }

private:
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<Fixup> fixups_;
};

// Builds a whole template instance (dormant). nullptr when the template has errors (logged).
std::unique_ptr<SceneObject> buildTemplate(const Template& tpl);

}  // namespace eng

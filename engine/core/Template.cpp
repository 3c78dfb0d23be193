/*
 * Builds dormant SceneObject trees from JSON object entries. LoadContext::buildObject walks an
 * entry recursively: it starts from a referenced template or an empty object, applies the object
 * keys, then the components, then the children. Refs to other objects cannot be bound while the
 * tree is still growing, so they wait as fixups until resolveRefs runs on the finished roots.
 * Faults are collected as messages and the walk goes on where it can, so a non-null tree is usable
 * only if ok() also holds. buildTemplate joins these steps for a single template.
 */
#include "engine/core/Template.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

// Counts template links only; children pass their parent's depth on unchanged. An entry at depth
// 15 may still follow a template, one at depth 16 may not, so a file that includes itself ends in
// an error instead of endless recursion.
constexpr int kMaxTemplateDepth = 16;

// A key outside this set is recorded as an error, and one error is enough to discard the load. A
// new object key must be added here as well as read in buildObject.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "active", "layer",      "tag",      "position",
                                                        "rotation", "scale",  "components", "children", "template"};

// Templates register themselves as a resource kind: "<path>.json".
const bool kTemplateLoader = [] {
    // Paths are given without the extension. A file that is not found returns nullptr without a
    // message here; the code that asked for it reports that.
    Resources::registerLoader<Template>([](std::string_view path) -> std::shared_ptr<Template> {
        auto file = Resources::resolve(path, {".json"});
        if (file.empty()) return nullptr;
        auto text = Resources::loadText(std::string(path) + ".json");
        if (!text) return nullptr;
        return Template::parse(std::string(path) + ".json", *text);
    });
    // The value itself carries nothing: initialising the constant is what runs the registration.
    return true;
}();

}  // namespace

std::shared_ptr<Template> Template::parse(const std::string& path, const std::string& text) {
    // With exceptions switched off, bad text yields a discarded value, which has to be checked
    // before the value is used.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::error(path + ": does not parse as JSON");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::error(path + ": a template must be one object entry");
        return nullptr;
    }
    return std::make_shared<Template>(path, std::move(j));
}

void LoadContext::error(const std::string& where, const std::string& msg) {
    errors_.push_back(file_ + ": " + where + ": " + msg);
}

// With three errors this gives the first one followed by " (and 2 more)"; without errors it is
// empty.
std::string LoadContext::summary() const {
    if (errors_.empty()) return {};
    std::string s = errors_.front();
    if (errors_.size() > 1) s += " (and " + std::to_string(errors_.size() - 1) + " more)";
    return s;
}

// Returns nullptr only when there is nothing to build on: the entry is no object, or its template
// cannot be used. Other faults are recorded and the object is still returned, so that one run
// finds as many of them as possible.
std::unique_ptr<SceneObject> LoadContext::buildObject(const nlohmann::json& e, const std::string& whereIn, int depth) {
    if (!e.is_object()) {
        error(whereIn, "an object entry must be a JSON object");
        return nullptr;
    }
    // The label grows with the recursion, for example "root(Cat)/children[0](Tail)".
    std::string where = whereIn;
    if (auto n = e.find("name"); n != e.end() && n->is_string()) where += "(" + n->get<std::string>() + ")";

    for (auto it = e.begin(); it != e.end(); ++it) {
        if (!kObjectKeys.count(it.key())) error(where, "unknown key '" + it.key() + "'");
    }

    std::unique_ptr<SceneObject> obj;
    if (auto t = e.find("template"); t != e.end()) {
        if (!t->is_string()) {
            error(where, "'template' must be a resource path");
            return nullptr;
        }
        if (depth >= kMaxTemplateDepth) {
            error(where, "templates nest too deeply (a template that contains itself?)");
            return nullptr;
        }
        auto tpl = Resources::load<Template>(t->get<std::string>());
        if (!tpl) {
            error(where, "missing template '" + t->get<std::string>() + "'");
            return nullptr;
        }
        // The template gets its own context so that messages name its file. Its refs are bound
        // here, before this entry renames the root or adds children, so their paths depend on the
        // template's tree alone.
        LoadContext inner(tpl->path());
        obj = inner.buildObject(tpl->root(), "root", depth + 1);
        if (obj) inner.resolveRefs({obj.get()}, true);
        // These messages already start with the inner file's name, so they bypass error(), which
        // would put this file's name in front.
        for (auto& msg : inner.errors()) errors_.push_back(msg);
        if (!obj) return nullptr;
    } else {
        obj = std::make_unique<SceneObject>("Object");
    }

    SceneObject& o = *obj;
    // Object keys share the field reader's conversions and messages.
    FieldReader keys(e, *this, o, where);
    std::string name;
    if (keys.read("name", name)) o.setName(name);
    bool active = true;
    // Written directly, as nothing is live yet; the World works out the activity of the hierarchy
    // when it attaches the tree.
    if (keys.read("active", active)) o.activeSelf_ = active;
    int layer = 0;
    if (keys.read("layer", layer)) {
        if (layer < 0 || layer > 31) error(where, "layer must be 0..31");
        o.setLayer(layer);
    }
    std::string tag;
    if (keys.read("tag", tag)) o.setTag(tag);
    Vec3 v;
    if (keys.read("position", v)) o.setLocalPosition(v);
    float rot = 0;
    if (keys.read("rotation", rot)) o.setLocalRotation(rot);
    if (e.contains("scale")) {
        const auto& s = e["scale"];
        // A single number scales all three axes: 2 gives {2, 2, 2}. For an array that does not
        // have three elements, z becomes 1 so that the object is not flattened.
        if (s.is_number()) {
            keys.markRead("scale");
            float f = s.get<float>();
            o.setLocalScale({f, f, f});
        } else if (keys.read("scale", v)) {
            o.setLocalScale({v.x, v.y, s.is_array() && s.size() == 3 ? v.z : 1.0f});
        }
    }

    if (auto cs = e.find("components"); cs != e.end()) {
        if (!cs->is_array()) {
            error(where, "'components' must be an array");
        } else {
            // On a template instance, an entry whose type the template's root
            // already carries sets fields of that component (one placed part
            // with its own speed) instead of adding a second one.
            const size_t fromTemplate = e.contains("template") ? o.components().size() : 0;
            for (size_t i = 0; i < cs->size(); ++i) {
                const auto& ce = (*cs)[i];
                std::string cwhere = where + "/components[" + std::to_string(i) + "]";
                if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string()) {
                    error(cwhere, "a component entry needs a \"type\"");
                    continue;
                }
                std::string type = ce["type"].get<std::string>();
                cwhere += "(" + type + ")";
                Component* raw = nullptr;
                // Without a template the count is 0, so two entries of one type give two
                // components. On an instance the first match wins, so two entries of a matched
                // type both write to the same component.
                for (size_t k = 0; k < fromTemplate && !raw; ++k) {
                    if (o.components()[k]->typeName() == type) raw = o.components()[k].get();
                }
                if (!raw) {
                    auto comp = ComponentRegistry::instance().create(type);
                    if (!comp) {
                        error(cwhere, "unknown component type '" + type + "'");
                        continue;
                    }
                    raw = o.attachComponent(std::move(comp));  // dormant: no life cycle yet
                }
                FieldReader fields(ce, *this, o, cwhere);
                fields.markRead("type");
                bool enabled = true;
                if (fields.read("enabled", enabled)) raw->enabled_ = enabled;
                try {
                    raw->read(fields);
                } catch (const std::exception& ex) {
                    fields.error(std::string("cannot read fields: ") + ex.what());
                }
                // Has to follow read(): a field counts as unknown because the component never
                // asked for it.
                for (auto& k : fields.unread()) error(cwhere, "unknown field '" + k + "'");
            }
        }
    }

    if (auto ch = e.find("children"); ch != e.end()) {
        if (!ch->is_array()) {
            error(where, "'children' must be an array");
        } else {
            for (size_t i = 0; i < ch->size(); ++i) {
                auto child = buildObject((*ch)[i], where + "/children[" + std::to_string(i) + "]", depth);
                if (!child) continue;
                // On a template instance these children come after the ones the template brought
                // along.
                child->parent_ = &o;
                o.children_.push_back(std::move(child));
            }
        }
    }
    return obj;
}

// In a template "Body/Hand" is looked up from the root itself. In a scene "Cat/Body" first picks a
// root named Cat and then looks for Body below it; if several roots share the name, they are tried
// in order until one has the rest of the path.
void LoadContext::resolveRefs(const std::vector<SceneObject*>& roots, bool templateMode) {
    for (auto& f : fixups_) {
        SceneObject* target = nullptr;
        if (templateMode) {
            if (!roots.empty()) target = roots.front()->find(f.path);
        } else {
            std::string_view p = f.path;
            size_t slash = p.find('/');
            std::string_view first = p.substr(0, slash);
            for (auto* r : roots) {
                if (r->name() == first) {
                    target = slash == std::string_view::npos ? r : r->find(p.substr(slash + 1));
                    if (target) break;
                }
            }
        }
        if (!target) {
            errors_.push_back(file_ + ": " + f.where + ": no object at path '" + f.path + "'");
            continue;
        }
        if (!f.bind(target)) {
            errors_.push_back(file_ + ": " + f.where + ": object '" + f.path + "' lacks the referenced component");
        }
    }
    fixups_.clear();
}

std::unique_ptr<SceneObject> buildTemplate(const Template& tpl) {
    LoadContext ctx(tpl.path());
    auto obj = ctx.buildObject(tpl.root(), "root");
    // Runs even when building recorded errors, so that broken refs are counted in the same
    // summary.
    if (obj) ctx.resolveRefs({obj.get()}, true);
    if (!ctx.ok() || !obj) {
        Log::error(ctx.ok() ? tpl.path() + ": cannot build template" : ctx.summary());
        return nullptr;
    }
    return obj;
}

}  // namespace eng

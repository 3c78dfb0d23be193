#include "game/run/CloudBank.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(CloudBank);

void CloudBank::read(eng::FieldReader& f) {
    f.readRefs("parts", parts);
    f.read("cutDepth", cutDepth);
}

float CloudBank::CutY() const { return object().position().y - cutDepth; }

// After the frame's moves and animations, just before drawing.
void CloudBank::onLateUpdate() {
    // Parts come and go (hats, face items): gather their renderers again only
    // when a component or a parent changed somewhere in the world.
    const uint64_t version = world().treeVersion();
    if (!gathered_ || version != foundAt_) {
        gathered_ = true;
        foundAt_ = version;
        std::erase_if(entries_, [](const Entry& e) { return !e.renderer; });
        found_.clear();
        for (const auto& part : parts) {
            if (eng::SceneObject* o = part.get()) o->getComponentsInChildren(found_, true);
        }
        cutNow_.clear();
        for (eng::SpriteRenderer* r : found_) {
            auto it =
                std::find_if(entries_.begin(), entries_.end(), [r](const Entry& e) { return e.renderer.get() == r; });
            if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{eng::refTo(r), {}});
            cutNow_.push_back(static_cast<size_t>(it - entries_.begin()));
        }
    }
    const float line = CutY();
    for (size_t i : cutNow_) entries_[i].cut.Apply(*entries_[i].renderer.get(), line);
}

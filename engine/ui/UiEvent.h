#pragma once
// A list of listeners for a widget's event (a click, a changed value). A
// listener may name an owner; once the owner is destroyed the listener is
// skipped and dropped, so a button never calls into a dead dialog.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Fn fn, std::shared_ptr<LifeToken> owner = nullptr) {
        listeners_.push_back({nextId_, std::move(fn), owner, owner != nullptr});
        return nextId_++;
    }
    // For components: addListener(this, [..]) ties the listener to its life.
    template <class Owner>
    int addListener(Owner* owner, Fn fn) {
        return addListener(std::move(fn), owner ? owner->lifeToken() : nullptr);
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) {
        // A copy: listeners may add or remove listeners while being called.
        auto copy = listeners_;
        for (auto& e : copy) {
            if (e.owned && !(e.owner && e.owner->alive)) continue;
            if (e.fn) e.fn(args...);
        }
        std::erase_if(listeners_, [](const Entry& e) { return e.owned && !(e.owner && e.owner->alive); });
    }

private:
    struct Entry {
        int id;
        Fn fn;
        std::shared_ptr<LifeToken> owner;
        bool owned;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace eng

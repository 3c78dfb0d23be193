/*
 * Turns the host's reports into background and quit state, passes each real change to the
 * listeners, then saves preferences unless the app is coming back to the front. State changes
 * before the listeners run, so they see the new values.
 */
#include "engine/core/AppLifecycle.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace eng {

int AppLifecycle::listen(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::unlisten(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void AppLifecycle::notify(AppEvent event) {
    if (quit_) return;
    switch (event) {
        case AppEvent::EnterBackground:
            if (background_) return;
            background_ = true;
            ++timesAway_;
            break;
        case AppEvent::EnterForeground:
            if (!background_) return;
            background_ = false;
            break;
        case AppEvent::Quit:
            quit_ = true;
            break;
    }
    // By id: a listener may add or remove listeners (its own owner's, too).
    std::vector<int> ids;
    // A listener added during the round is not in this list and first hears the next event; one
    // removed before its turn is no longer found and is skipped.
    for (auto& e : listeners_) ids.push_back(e.id);
    for (int id : ids) {
        for (auto& e : listeners_) {
            if (e.id != id) continue;
            // Called through a copy, because the listener may erase its own entry or make the
            // vector reallocate while it runs.
            Listener call = e.listener;
            if (call) call(event);
            break;
        }
    }
    // An app in the background may be killed without another word.
    if (event != AppEvent::EnterForeground && !PrefStore::save())
        Log::warn("the preference store could not be written; it is tried again at the next save");
}

}  // namespace eng

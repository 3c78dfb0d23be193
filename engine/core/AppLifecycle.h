#pragma once
// The app's comings and goings as the platform reports them: sent to the
// background (a phone's home button, a minimised window), back in front,
// and about to end. The host reports them; game code listens and never sees
// the platform's own event types.
//
// While the app is in the background its World runs no frames, so nothing
// moves: not gameplay, not real-time countdowns. The first frame back counts
// none of the time spent away. Going to the background and quitting flush
// the preference store, after the listeners have had their say.
#include <functional>
#include <vector>

namespace eng {

enum class AppEvent { EnterBackground, EnterForeground, Quit };

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;

    // Listeners run in the order they were added. The answer removes one.
    int listen(Listener listener);
    void unlisten(int id);

    // What the host reports. A second report of the state the app is already
    // in (background twice) is dropped, and so is anything after Quit.
    void notify(AppEvent event);

    bool inBackground() const { return background_; }
    bool quitting() const { return quit_; }
    // How many times the app has gone to the background.
    int timesAway() const { return timesAway_; }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool background_ = false;
    bool quit_ = false;
    int timesAway_ = 0;
};

}  // namespace eng

#pragma once
// Base of the dialogs the home screen's daily features open through the
// dialog queue in a scene of their own (the calendar, its progress popup).
// It holds the queue's ticket for the dialog's scene and, on closing, plays
// the hide, then one frame later hands the queue on, runs the caller's step
// and unloads the scene. A dialog torn down before it closed still lets go
// of the queue.
#include <functional>

#include "game/base/DialogManager.h"
#include "game/base/GameScenes.h"
#include "game/ui/MenuBase.h"

class HomeDialog : public MenuBase {
public:
    explicit HomeDialog(GameScenes scene) : scene_(scene) {}
    bool IsClosing() const { return closing_; }

protected:
    // Queues `open` (which leaves the arguments in the cache); when its turn
    // comes the scene is loaded on top. `onFailed` runs instead of the
    // dialog's close step when the scene cannot come up.
    static void Queue(GameScenes scene, std::function<void()> open, std::function<void()> onFailed);
    // `releaseFirst`: the queue moves on before `after` runs, else after it.
    void Close(std::function<void()> after, bool releaseFirst);
    void onCreate() override;
    void onDestroy() override;

private:
    void ReleaseQueue();

    GameScenes scene_;
    DialogTicket ticket_;
    bool closing_ = false;
    bool released_ = false;
};

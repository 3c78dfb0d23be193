#pragma once
// Opens a dialog's own scene on top of the current screen, and notices when
// that cannot happen: no scene manager, a scene file missing from the assets,
// or one that does not load. Then one error is logged (the loader's, for a
// file that does not load), the dialog queue that was opening it moves on,
// and `onFailed` runs: the caller's decline path, so the screen below stays
// usable.
#include <functional>
#include <string_view>

#include "game/base/GameScenes.h"

class DialogScene {
public:
    static void Open(GameScenes scene, SceneType type, std::function<void()> onFailed);
    // Called by a dialog component when its scene has come up.
    static void NoteArrived(std::string_view sceneName);
    static int ArrivalCount(GameScenes scene);
};

#pragma once
// What one opening of the skin box needs, handed over in one piece so a
// queued box shows its own skin, title and buttons even after later openings.
#include <functional>
#include <memory>

#include "game/data/SkinData.h"
#include "game/economy/EuOpenBoxType.h"

struct PanelBoxArgs {
    static constexpr const char* CacheTag = "PanelBox_Args";

    using ResultCallback = std::function<void(bool)>;
    using YesCallback = std::function<void(ResultCallback)>;
    using Callback = std::function<bool()>;

    EuOpenBoxType boxType = EuOpenBoxType::level;
    std::shared_ptr<const SkinData> skin;
    YesCallback yesCallback;  // empty for a box without buttons
    Callback callback;
    bool isGet = false;  // already granted: opens by itself, no buttons
    bool isOverwrap = false;
};

#pragma once
// Navigation that several screens share: home (with the random-skin change),
// the shop, an activity.
struct ActivityData;

class GameMgr {
public:
    // Guards against a second transition to the activity menu.
    static bool transtoCampaign;

    static void ResetState();
    static void TransitionActivity(const ActivityData& campaignData);
    static void OpenPanel_Shop();
    static void ChangeRandomAvatar();
    // The argument has no effect; callers say whether the result gave a skin.
    static void GoToHome(bool isAcquiredAvatar);
};

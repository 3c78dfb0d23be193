#pragma once
// The home screen's daily surprise: once a player has cleared a level, on a
// day whose login calendar has already been shown, the home screen offers one
// skin they could have earned but do not own, in a skin box claimed by video.
// Considered once per process, shown at most once a day.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/SkinData.h"
#include "game/economy/IUnopenedBoxHost.h"

class Random;

class UnopenedBoxMgr : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    bool isUse = true;                  // scene setting: the offer is on
    eng::Ref<IUnopenedBoxHost> homeUI;  // the home menu (hidden while the box shows)
    static inline bool isChecked = false;
    // A skin another box of this start offers (the login calendar's); never chosen.
    static inline SkinPtr heldByOtherBox;
    float openDelay = 0.35f;

    // A uniformly chosen skin whose condition is met, that is not owned and
    // not held by another box; null when there is none.
    static SkinPtr GetAvailableSkin(Random* rng = nullptr);
    // Today's offer is due (or forced by the developer switch).
    static bool IsDue();
    // What the home screen does when it starts.
    void CheckOffer();

    void read(eng::FieldReader& fields) override;
    void onStart() override;

private:
    void SetStartButtons(bool on);
    void OpenBox(SkinPtr skin);
};

#pragma once
// What the dialogs and buttons of a run screen (revival, reward, speed-up prop)
// ask of the run that opened them. The run lives on a higher floor: it
// registers itself for its lifetime and is reached through RunSession, which
// reads null once the run is gone.
#include <memory>

#include "engine/core/Ref.h"
#include "game/base/GameScenes.h"

struct SkinData;

class IRunSession {
public:
    virtual ~IRunSession() = default;

    virtual EuGameMode Mode() const = 0;
    // A rewarded video revived the girl during this run.
    virtual bool RevivedByRvInRun() const = 0;
    // The revival popup may revive for free (survival's first revival).
    virtual bool FreeReviveAvailable() const { return false; }
    // The level skin the reward panel fills toward and the progress before this run;
    // left as they are when the run has none.
    virtual void LevelRewardSkin(std::shared_ptr<const SkinData>& /*skin*/, int& /*previous*/) const {}
    // The survival run's score and whether it passed the stored best; left as
    // they are when the run has none.
    virtual void SurvivalResult(int& /*count*/, bool& /*isNewScore*/) const {}
    // The girl dashes, slides or already runs under the prop.
    virtual bool PropFastBlocked() const = 0;
    // Starts the speed-up prop on the girl; false when the run has no girl.
    virtual bool StartPropFast(float speedMulti, float seconds) = 0;
};

namespace RunSession {
// The run that is live now (the last one registered that still exists).
void Register(eng::Ref<IRunSession> run);
IRunSession* Current();
}  // namespace RunSession

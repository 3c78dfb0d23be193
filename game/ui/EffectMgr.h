#pragma once
// The run screen's effects: the goal's celebration, the coin sparkle and the
// "soon" hint. The run controllers close them all on each state change and
// start the celebration at the goal; the key S replays it while testing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class EffectMgr : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> psSuccess;
    eng::Ref<eng::ParticleSystem> psTouchCoin;
    eng::Ref<eng::ParticleSystem> psSoon;

    void SetCloseAll();
    void Play_Success();

    void read(eng::FieldReader& fields) override;
    void onUpdate() override;
};

#include "game/economy/BtnCoin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/data/PrefsMgr.h"
#include "game/ui/GameMgr.h"

ENGINE_REGISTER_COMPONENT(BtnCoin);

void BtnCoin::read(eng::FieldReader& fields) { fields.readRef("btn", btn); }

void BtnCoin::onCreate() {
    if (!btn) btn = eng::refTo(getComponent<eng::Button>());
    if (eng::Button* b = btn.get()) b->onClick.addListener(this, [this] { OnClick(); });
}

// The shop opens only after the first level run has ended, so a new player
// is not sent away from the first stage.
void BtnCoin::OnClick() {
    if (!PrefsMgr::Had_PassedLevel()) return;
    GameMgr::OpenPanel_Shop();
}

#include "game/ui/OnClick_Btn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(OnClick_Btn);

void OnClick_Btn::Feedback(int type) {
    if (SoundMgr* s = SoundMgr::Ins()) s->PlayClickButton();
    if (IVibrationPlayer* v = IVibrationPlayer::Get()) v->PlayVibration(static_cast<VibrationType>(type));
}

void OnClick_Btn::read(eng::FieldReader& f) { f.read("vibrationType", vibrationType); }

void OnClick_Btn::onCreate() {
    if (auto* b = getComponent<eng::Button>()) b->onClick.addListener(this, [this] { Feedback(vibrationType); });
}

#include "game/ui/OnClick_Btn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/ui/IVibrationPlayer.h"
#include "game/ui/SoundMgr.h"

ENGINE_REGISTER_COMPONENT(OnClick_Btn);

void OnClick_Btn::Feedback(int type) {
    if (SoundMgr* s = SoundMgr::Ins()) s->PlayClickButton();
    IVibrationPlayer* v = IVibrationPlayer::Get();
    if (!v) return;
    switch (type) {
        case 1: v->PlayVibrationOnce(); break;
        case 2: v->PlayVibrationOnceStrong(); break;
        case 3: v->PlayVibrationOnceWeak(); break;
        case 4: v->PlayVibrationDoubleStrong(); break;
        case 5: v->PlayVibrationDoubleWeak(); break;
        case 6: v->PlayVibrationTriple(); break;
        default: break;
    }
}

void OnClick_Btn::read(eng::FieldReader& f) { f.read("vibrationType", vibrationType); }

void OnClick_Btn::onCreate() {
    if (auto* b = getComponent<eng::Button>()) b->onClick.addListener(this, [this] { Feedback(vibrationType); });
}

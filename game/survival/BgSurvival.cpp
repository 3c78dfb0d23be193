/*
 * Sets the survival tints at once or fades to them. prevColor is the start of the next fade; it
 * changes when a tint is applied through ChangeColor, which is also how a fade ends, while the
 * steps in between go straight to ApplyColor.
 */
#include "game/survival/BgSurvival.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/run/LevelBgColorMgr.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(BgSurvival);

void BgSurvival::read(eng::FieldReader& f) {
    Background::read(f);
    f.read("fadeTime", fadeTime);
}

void BgSurvival::ChangeColor(const ColorList& colorList) {
    ApplyColor(colorList);
    prevColor = colorList;
}

void BgSurvival::ChangeColor(int index) { ChangeColor(LevelBgColorMgr::GetColor_Survival(index)); }

void BgSurvival::ChangeColorFade(int index) {
    const ColorList from = prevColor;
    const ColorList to = LevelBgColorMgr::GetColor_Survival(index);
    // The running fade is stopped first, or two would write the tints in turn.
    TimedCallbacks::SafeStopSequence(*this, fade_);
    auto self = ref<BgSurvival>();
    fade_ = TimedCallbacks::CallLerp(
        *this, fadeTime,
        [self, from, to](float t) {
            if (auto* s = self.get())
                s->ApplyColor({eng::Color::lerp(from.bg, to.bg, t), eng::Color::lerp(from.other, to.other, t)});
        },
        [self, to] {
            if (auto* s = self.get()) s->ChangeColor(to);
        });
}

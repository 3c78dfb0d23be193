#pragma once
// The survival run's cat counter ("× 12"): a bump on each cat survived, and
// once per run the new-record effect, after which the count shows in the
// new-record look.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng
class MenuGaming_Survival;

class CatCountTips : public eng::Component {
public:
    eng::Ref<MenuGaming_Survival> mainUI;
    eng::Ref<eng::Text> tmpCount;          // the normal counter's text
    eng::Ref<eng::Text> tmpCountNewScore;  // the same count in the new-record look
    eng::Ref<eng::RectTransform> rectNormal;
    eng::Ref<eng::RectTransform> rcetNewScore;
    float posY = 0;  // the counter's rest height

    // "× " and the count (text only).
    void ShowCount(int count);
    // The text and a bump, unless one is still playing.
    void AddCount(int count);
    void ShowNewRecoredEffect();
    bool IsNewRecordShown() const;
    bool IsBumping() const { return seqAddScore_.isActive(); }

    // Fields: mainUI, tmpCount, tmpCountNewScore, rectNormal, rcetNewScore (object paths).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    eng::Sequence seqAddScore_;
    eng::Sequence seqNewRecord_;
};

#pragma once
// The home screen's ten-stage strip: the ten stages of the record's stage's
// decade, the girl icon (the worn outfit's) on the current one and the fill bar.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng
class LevelGroupItem;

class LevelGroup : public eng::Component {
public:
    std::vector<eng::Ref<LevelGroupItem>> items;
    eng::Ref<eng::RectTransform> rectGirlIcon;
    eng::Ref<eng::Text> textLevelTitle;
    eng::Ref<eng::RectTransform> rectProcess;

    static constexpr float kFillStep = 54.5f;

    // The title "homeLevel" with the stage number.
    void Initialize(int stage);
    // Stages of the strip and their looks, for the record's stage; the icon
    // shows the worn outfit.
    void Refresh(int stage);
    // First stage shown for a record's stage, and the fill bar's width.
    static int FirstStage(int stage);
    static float FillWidth(int stage);

    // Fields: items, rectGirlIcon, textLevelTitle, rectProcess.
    void read(eng::FieldReader& fields) override;
    void onEnable() override;
};

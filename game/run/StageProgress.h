#pragma once
// The run screen's progress bar: a filled image, a marker along it that
// shows the girl in the outfit she wears, and the level title.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
struct SkinData;

class StageProgress : public eng::Component {
public:
    eng::Ref<eng::Image> imgFill;
    eng::Ref<eng::RectTransform> tranHandle;
    eng::Ref<eng::Text> textLevelTitle;
    eng::Ref<eng::Image> imgAvatar;  // on the marker

    // The title "homeLevel" with the stage number, and the worn outfit.
    void Initialize(int stage);
    void UpdateProgress(float progress);
    // The marker shows this outfit's icon.
    void ShowAvatar(const SkinData& girlSkin);

    // Fields: imgFill, tranHandle, textLevelTitle, imgAvatar (object paths).
    void read(eng::FieldReader& fields) override;
};

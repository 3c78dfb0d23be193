#pragma once
// The entrance gift's coin popup: the amount grows out of the entrance, is
// paid once 1.5 s after the popup opens (and saved), then shrinks into the
// coin counter and the popup goes. One at a time.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng

class PanelEntranceGift : public eng::Component {
public:
    static constexpr const char* TemplatePath = "Templates/PanelEntranceGift";
    static inline eng::Ref<PanelEntranceGift> instance;

    int32_t coinCount = 0;
    eng::Ref<eng::Text> textCoinCount;
    eng::Ref<eng::RectTransform> rectMain;
    eng::Ref<eng::CanvasGroup> canvaGroup;  // the content
    eng::Ref<eng::CanvasGroup> canvaBG;     // the dimmed background
    eng::Ref<eng::Canvas> canvas;
    float payDelay = 1.5f;

    // The popup between the two rectangles (either may be gone); null when
    // the template does not load.
    static PanelEntranceGift* Show(eng::RectTransform* fromPos, eng::RectTransform* targetPos, eng::Camera* camera);
    bool IsPaid() const { return paid_; }

    virtual void OnClose();

    void read(eng::FieldReader& fields) override;
    void onStart() override;
    void onDestroy() override;

private:
    void Pay();
    eng::Vec3 from_{}, target_{};
    bool paid_ = false;
};

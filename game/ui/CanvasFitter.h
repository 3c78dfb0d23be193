#pragma once
// On tall, narrow phones (long side over short side above 1.7888889) the
// canvas fits the width, so nothing is cut off at the sides.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class CanvasFitter : public eng::Component {
public:
    static constexpr float kNarrowRatio = 1.7888889f;

    eng::Ref<eng::Canvas> canvasScaler;  // this object's canvas when not set

    static bool IsNarrow(eng::Size2i view);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};

#pragma once
// Holds the run's camera: its orthographic size is size × sizeMagnification,
// set after all frame updates. The camera never follows anything.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

class CameraPivot : public eng::Component {
public:
    float size = 5;
    eng::Ref<eng::Camera> mainCamera;
    float sizeMagnification = 1;

    float Size() const { return size; }
    eng::Camera* Camera() const { return mainCamera.get(); }
    float SizeMagnification() const { return sizeMagnification; }
    void ChangeSize(float s) { size = s; }

    // Fields: size, mainCamera (object path of the camera).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onLateUpdate() override;
};

#pragma once
// A coin that starts to bob up and down once the girl touches its area. Its
// moving part rests at its initial height and each cycle starts from there,
// the bottom of the bob.
#include "engine/core/Ref.h"
#include "game/run/Coin.h"

class MoveCoin : public Coin {
public:
    float moveCycle = 5;                       // seconds per cycle
    float radius = 1;                          // world units; the bob spans twice this
    float defaultAngle = 0.5f;                 // phase in cycles at creation
    eng::Ref<eng::SceneObject> coinTransform;  // the moving part
    bool isMove = false;
    float defaultPositionY = 0;
    float angle = 0.5f;

    // Fields: moveCycle, radius, defaultAngle, coinTransform (object path).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    void Place();
};

#pragma once
// Coin bursts: coin pictures that pop out around this component's position and
// fly to the coin counter. Pictures come from a pool that only grows; a hidden
// picture is free, so bursts started while another runs both play to the end.
// The caller learns when the first and the last coin arrive, and once more
// `endDelay` seconds after the last.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/SceneSingleton.h"
#include "game/economy/EuFlyMoneyType.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

class FlyCoinMgr : public SceneSingleton<FlyCoinMgr> {
public:
    using Action = std::function<void()>;

    // ---- scene settings
    eng::Ref<eng::SceneObject> flyParent;            // UI container of the coin pictures
    eng::Ref<eng::SceneObject> flyTarget;            // where coins fly to (the counter's icon)
    std::string coinTemplate = "Templates/FlyCoin";  // one coin picture; its first child is the inner picture
    eng::Ref<eng::Camera>
        cameraTargetPos;                // converts a world target into the canvas; none: the target is on the canvas
    eng::Ref<eng::SceneObject> goMask;  // optional input blocker, shown until the first coin lands

    std::vector<eng::Ref<eng::SceneObject>> poolS;  // every picture made so far

    // ---- bursts (coins, radius in canvas units, end delay 1 s)
    void FlyFew(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay);   // 10, 200
    void FlyShop(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay);  // 19, 350
    void FlyMany(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay);  // 35, 450
    // n = clamp(count / 3, 10, 35) coins over 200 (n = 10) or 200 + 250 / (n − 10).
    void FlyByCount(int count, Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay);
    // The coins and radius FlyByCount uses for `count`.
    static std::pair<int, float> FlyByCountArgs(int count);

    // Count clamped to 1 … 35.
    void LaunchBoom(int count, float circleRandomRange, float endDelay, Action actionFirstFlyEnd,
                    Action actionLastFlyEnd, Action actionOnDelay);
    // One of the animation kinds from a start point (canvas world space); count clamped to 1 … 100.
    void Launch(int num, float circleRandomRange, eng::Vec3 startPos, float startScale, float endScale,
                EuFlyMoneyType aniType, float endDelay, Action onFlyEnd);

    // Pictures showing now.
    int ActiveCoinCount() const;

    void read(eng::FieldReader& fields) override;

private:
    // `count` free pictures, made from the template when the pool runs short.
    std::vector<eng::SceneObject*> TakeCoins(int count);
    eng::Vec3 TargetPoint() const;
    eng::Vec2 RandomInDisc(float radius);
    eng::SceneObject* Parent() const;
    // `action` after `seconds` of scaled time, bound to this manager's life.
    void AfterDelay(float seconds, Action action);
};

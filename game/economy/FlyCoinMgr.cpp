/*
 * Plays bursts of pooled coin pictures that fly to the counter, and tells the caller through
 * actions when to go on. Both launchers take hidden pictures from the pool, reset them and give
 * each its own tween sequence, which hides the picture at the end and so returns it to the pool.
 * LaunchBoom reads the target again when the flight starts and reports three moments; Launch fixes
 * the target at the start, offers several motions and reports one. When no picture can be had, the
 * actions still run, at once, so callers that pay or close in them are not left waiting.
 */
#include "game/economy/FlyCoinMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(FlyCoinMgr);

namespace {
constexpr float kFlySpeed = 2200;  // canvas units per second on the way to the counter
constexpr float kEndDelay = 1;
constexpr float kPopScale = 0.7f;

Random& Rng() {
    // Starts again with each run's seed.
    static unsigned generation = 0;
    static std::optional<Random> rng;
    return Random::Shared(generation, rng);
}
float Range(float lo, float hi) { return lo + (hi - lo) * Rng().NextSingle(); }
float RandomSign() { return Rng().Next(2) == 0 ? -1.0f : 1.0f; }

// A picture without a child is its own inner picture. Callers compare the two addresses so that
// the same object is not animated twice.
eng::SceneObject& InnerOf(eng::SceneObject& coin) { return coin.childCount() > 0 ? *coin.child(0) : coin; }

eng::CanvasGroup* GroupOf(eng::SceneObject& coin) {
    auto* g = coin.getComponent<eng::CanvasGroup>();
    return g ? g : coin.addComponent<eng::CanvasGroup>();
}

// The tween holds a Ref, so a group destroyed during the fade reads as 0 and is no longer written
// to.
eng::Tween FadeTo(eng::CanvasGroup* group, float alpha, float duration) {
    eng::Ref<eng::CanvasGroup> g = eng::refTo(group);
    return eng::Tween::to(
        g, [g] { return g ? g->alpha() : 0.0f; },
        [g](float a) {
            if (g) g->setAlpha(a);
        },
        alpha, duration);
}

// Sideways sway of the inner picture, there and back `loops` times.
eng::Tween Sway(eng::SceneObject& inner, float amplitude, float duration, int loops) {
    // A loop there and back is two yoyo legs: `loops` 2 with `duration` 0.2 makes 4 legs, 0.8 s in
    // all.
    return eng::localMoveXTo(inner, inner.localPosition().x + amplitude * RandomSign(), duration)
        .setLoops(loops * 2, eng::LoopType::Yoyo);
}
}  // namespace

void FlyCoinMgr::read(eng::FieldReader& fields) {
    fields.readRef("flyParent", flyParent);
    fields.readRef("flyTarget", flyTarget);
    fields.read("coinTemplate", coinTemplate);
    fields.readRef("cameraTargetPos", cameraTargetPos);
    fields.readRef("goMask", goMask);
}

// Without a container in the scene, the pictures hang under the manager's own object.
eng::SceneObject* FlyCoinMgr::Parent() const {
    eng::SceneObject* p = flyParent.get();
    return p ? p : &object();
}

int FlyCoinMgr::ActiveCoinCount() const {
    int n = 0;
    for (const auto& c : poolS) n += c && c->activeSelf();
    return n;
}

// Hidden pictures are used first and only the shortfall is made new: with 10 wanted and 4 hidden,
// 6 are instantiated. The result may be shorter than `count`, or empty, when the template is
// missing or cannot be instantiated. The pictures come back still hidden, which is also the mark
// of a free one, so the caller must activate them before anything else takes from the pool.
std::vector<eng::SceneObject*> FlyCoinMgr::TakeCoins(int count) {
    std::vector<eng::SceneObject*> coins;
    for (const auto& c : poolS) {
        if (static_cast<int>(coins.size()) == count) break;
        if (c && !c->activeSelf() && !c->isDestroying()) coins.push_back(c.get());
    }
    if (static_cast<int>(coins.size()) < count) {
        auto tpl = eng::Resources::load<eng::Template>(coinTemplate);
        if (!tpl) {
            eng::Log::errorOnce("FlyCoinMgr.template." + coinTemplate,
                                "FlyCoinMgr: no coin template '" + coinTemplate + "'; coins are paid without a burst");
            return coins;
        }
        while (static_cast<int>(coins.size()) < count) {
            eng::SceneObject* coin = world().instantiate(*tpl, Parent());
            if (!coin) break;
            // Hidden until the launcher has it, so that new and reused pictures reach the caller
            // in the same state.
            coin->setActive(false);
            poolS.push_back(coin->ref());
            coins.push_back(coin);
        }
    }
    return coins;
}

// The result is a world position for the pictures. Without a target the coins fly to the manager
// itself, and without a camera the target's own position is used as it is.
eng::Vec3 FlyCoinMgr::TargetPoint() const {
    eng::SceneObject* target = flyTarget.get();
    if (!target) return object().position();
    const eng::Vec3 world = target->position();
    eng::Camera* cam = cameraTargetPos.get();
    if (!cam) return world;
    // A target in the stage world: through the camera to the view, then into the canvas.
    const eng::Vec2 screen = cam->worldToScreen(world);
    eng::Canvas* canvas = eng::Canvas::of(*Parent());
    // Without a canvas only the vertical axis is flipped: in a view 1000 high, y = 300 becomes
    // 700.
    const eng::Vec2 onCanvas = canvas ? canvas->viewToWorld(screen)
                                      : eng::Vec2{screen.x, static_cast<float>(eng::Camera::viewSize().h) - screen.y};
    // Depth comes from the container, so the coins stay in its plane whatever the depth of the
    // stage target.
    return {onCanvas.x, onCanvas.y, Parent()->position().z};
}

eng::Vec2 FlyCoinMgr::RandomInDisc(float radius) {
    // The square root spreads the points evenly over the area; a plain draw would crowd them at
    // the centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the disc.
    const float r = radius * std::sqrt(Rng().NextSingle());
    const float a = 6.28318530718f * Rng().NextSingle();
    return {r * std::cos(a), r * std::sin(a)};
}

// ---------------------------------------------------------------- bursts

void FlyCoinMgr::FlyFew(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay) {
    LaunchBoom(10, 200, kEndDelay, std::move(actionAddCoin), std::move(actionOnFlyEnd), std::move(actionOnDelay));
}

void FlyCoinMgr::FlyShop(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay) {
    LaunchBoom(19, 350, kEndDelay, std::move(actionAddCoin), std::move(actionOnFlyEnd), std::move(actionOnDelay));
}

void FlyCoinMgr::FlyMany(Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay) {
    LaunchBoom(35, 450, kEndDelay, std::move(actionAddCoin), std::move(actionOnFlyEnd), std::move(actionOnDelay));
}

std::pair<int, float> FlyCoinMgr::FlyByCountArgs(int count) {
    const int n = std::clamp(count / 3, 10, 35);
    // The test for 10 keeps the division from dividing by zero. All divisions are whole: count 30
    // gives 10 coins over 200, 33 gives 11 over 450, 60 gives 20 over 225, and 105 gives 35 over
    // 210.
    const int radius = n == 10 ? 200 : 200 + 250 / (n - 10);
    return {n, static_cast<float>(radius)};
}

void FlyCoinMgr::FlyByCount(int count, Action actionAddCoin, Action actionOnFlyEnd, Action actionOnDelay) {
    const auto [n, radius] = FlyByCountArgs(count);
    LaunchBoom(n, radius, kEndDelay, std::move(actionAddCoin), std::move(actionOnFlyEnd), std::move(actionOnDelay));
}

namespace {
// A move to a point read when the move starts (the counter may have moved meanwhile).
struct LateMove {
    bool started = false;
    eng::Vec3 from{}, to{};
};
}  // namespace

// Every coin runs the same timeline: 0.5 s to pop out, 0.05 s of rest, then the flight. First and
// last therefore mean the first and last index, not the nearest and farthest coin. With a single
// coin both are the same one, and it triggers all three actions.
void FlyCoinMgr::LaunchBoom(int count, float circleRandomRange, float endDelay, Action actionFirstFlyEnd,
                            Action actionLastFlyEnd, Action actionOnDelay) {
    count = std::clamp(count, 1, 35);
    std::vector<eng::SceneObject*> coins = TakeCoins(count);
    // Same order as after a real burst, only without the waits. This comes before the mask is
    // shown, because no coin would be there to hide it again.
    if (coins.empty()) {
        if (actionFirstFlyEnd) actionFirstFlyEnd();
        if (actionLastFlyEnd) actionLastFlyEnd();
        if (actionOnDelay) actionOnDelay();
        return;
    }
    if (eng::SceneObject* mask = goMask.get()) mask->setActive(true);
    eng::SceneObject* parent = Parent();
    const eng::Vec3 start = object().position();
    const eng::Vec3 target = TargetPoint();
    // The distance is brought into the container's space because kFlySpeed is in canvas units. It
    // is measured once from the common start, so all coins fly equally long: 1100 units take 0.5
    // s.
    const float d = parent->inverseTransformDirection((target - start).xy()).length();
    const float flyTime = d / kFlySpeed;
    const size_t last = coins.size() - 1;
    eng::Ref<FlyCoinMgr> self = ref<FlyCoinMgr>();

    for (size_t i = 0; i < coins.size(); ++i) {
        eng::SceneObject& coin = *coins[i];
        // A reused picture may still carry tweens of its last flight, which would fight with the
        // new ones.
        eng::killTweensOf(coin);
        coin.setActive(true);  // first: enabling re-applies the layout
        coin.setPosition(start);
        coin.setLocalScale({kPopScale, kPopScale, kPopScale});
        // Launch uses the same pool and can leave a picture faded, at 0.5 after linear or 0 after
        // linearRandom.
        if (auto* g = coin.getComponent<eng::CanvasGroup>()) g->setAlpha(1);

        const eng::Vec2 offset = parent->transformDirection(RandomInDisc(circleRandomRange));
        const eng::Vec3 popTo{start.x + offset.x, start.y + offset.y, start.z};
        eng::Ref<eng::SceneObject> c = coin.ref();
        // Shared, because the flight's setter may be copied and every copy must see the same start
        // and end points.
        auto move = std::make_shared<LateMove>();

        eng::Sequence seq = eng::Sequence::create();
        seq.setTarget(c);
        seq.append(eng::scaleTo(coin, 1.0f, 0.5f).setEase(eng::Ease::OutBack));
        seq.join(eng::moveTo(coin, popTo, 0.5f).setEase(eng::Ease::OutBack));
        seq.appendInterval(0.05f);
        // Tweens a bare progress from 0 to 1 instead of a position, since the end point is not
        // known until the first step of the flight.
        seq.append(eng::Tween::to(
            c, [] { return 0.0f; },
            [c, self, move](float p) {
                eng::SceneObject* o = c.get();
                if (!o) return;
                if (!move->started) {
                    move->started = true;
                    move->from = o->position();
                    // With the manager gone there is no target to ask for, so the coin stays where
                    // it popped out to.
                    move->to = self ? self->TargetPoint() : move->from;
                }
                o->setPosition(eng::Vec3::lerp(move->from, move->to, p));
            },
            1.0f, flyTime));
        const bool first = i == 0, isLast = i == last;
        seq.appendCallback([c, self, first, isLast, endDelay, actionFirstFlyEnd, actionLastFlyEnd, actionOnDelay] {
            // Hidden before the actions run, so a burst started from inside one of them can
            // already reuse this picture.
            if (eng::SceneObject* o = c.get()) o->setActive(false);
            if (first) {
                if (actionFirstFlyEnd) actionFirstFlyEnd();
                // `self` is tested after the action, since the action may have closed the screen
                // and taken the manager with it.
                if (self && self->goMask) self->goMask->setActive(false);
            }
            if (!isLast) return;
            if (actionLastFlyEnd) actionLastFlyEnd();
            // The wait belongs to the manager, not to the coin: a hidden coin is
            // free for the next burst, which must not cut this one short.
            if (self) self->AfterDelay(endDelay, actionOnDelay);
        });
    }
}

// An empty action starts no sequence. The sequence is tied to the manager, so the action is not
// run once the manager is gone.
void FlyCoinMgr::AfterDelay(float seconds, Action action) {
    if (!action) return;
    eng::Sequence seq = eng::Sequence::create();
    seq.setTarget(ref<FlyCoinMgr>());
    seq.appendInterval(seconds);
    seq.appendCallback(std::move(action));
}

// ---------------------------------------------------------------- launch kinds

void FlyCoinMgr::Launch(int num, float circleRandomRange, eng::Vec3 startPos, float startScale, float endScale,
                        EuFlyMoneyType aniType, float endDelay, Action onFlyEnd) {
    // An unanimated payout still reports its end, at once and without waiting for `endDelay`.
    if (aniType == EuFlyMoneyType::none) {
        if (onFlyEnd) onFlyEnd();
        return;
    }
    num = std::clamp(num, 1, 100);
    std::vector<eng::SceneObject*> coins = TakeCoins(num);
    if (coins.empty()) {
        if (onFlyEnd) onFlyEnd();
        return;
    }
    eng::SceneObject* parent = Parent();
    // Read once for the whole launch: a counter that moves afterwards is not followed, unlike in
    // LaunchBoom.
    const eng::Vec3 target = TargetPoint();
    const size_t last = coins.size() - 1;
    eng::Ref<FlyCoinMgr> self = ref<FlyCoinMgr>();

    for (size_t i = 0; i < coins.size(); ++i) {
        eng::SceneObject& coin = *coins[i];
        eng::SceneObject& inner = InnerOf(coin);
        eng::killTweensOf(coin);
        // The sway and scale tweens sit on the inner picture, so clearing the outer one alone
        // would leave them running.
        if (&inner != &coin) eng::killTweensOf(inner);
        coin.setActive(true);
        eng::CanvasGroup* group = GroupOf(coin);
        group->setAlpha(1);
        eng::Ref<eng::SceneObject> c = coin.ref();
        const bool isLast = i == last;
        // The end hangs on the coin with the highest index, whatever random delay it drew. The
        // picture is hidden first so that `onFlyEnd` can launch again.
        auto hide = [c, isLast, onFlyEnd] {
            if (eng::SceneObject* o = c.get()) o->setActive(false);
            if (isLast && onFlyEnd) onFlyEnd();
        };

        eng::Sequence seq = eng::Sequence::create();
        seq.setTarget(c);
        switch (aniType) {
            case EuFlyMoneyType::linear: {
                const float step = Range(0.02f, 0.08f);
                // Later coins tend to start later, though each draws its own step: index 10 with
                // base 0.2 and step 0.05 starts at 0.7 s and is hidden at 1.2 s.
                const float delay = Range(0.1f, 0.3f) + step * static_cast<float>(i);
                coin.setPosition(startPos);
                coin.setLocalScale({startScale, startScale, startScale});
                seq.insert(delay, eng::moveTo(coin, target, 0.5f));
                seq.insert(delay, eng::scaleTo(coin, endScale, 0.5f));
                seq.insert(delay, FadeTo(group, 0.5f, 0.5f));
                if (&inner != &coin) seq.insert(delay, Sway(inner, Range(15, 20), 0.2f, 2));
                seq.insertCallback(delay + 0.5f, hide);
                break;
            }
            case EuFlyMoneyType::linearRandom: {
                // With a delay of 0.1 the coin grows from 0.1 to 0.15 s, flies from 0.2 to 0.9,
                // fades until 1.1 and is then hidden. The index plays no part, so the coins leave
                // as a loose swarm.
                const float delay = Range(0.05f, 0.2f);
                coin.setPosition(startPos);
                coin.setLocalScale({0, 0, 0});
                seq.insert(delay, eng::scaleTo(coin, 1.0f, 0.05f).setEase(eng::Ease::OutBack));
                seq.insert(delay + 0.1f, eng::moveTo(coin, target, 0.7f));
                seq.insertCallback(delay + 0.8f, [group = eng::refTo(group)] {
                    if (group) group->setAlpha(1);
                });
                seq.insert(delay + 0.8f, FadeTo(group, 0.0f, 0.2f));
                if (&inner != &coin) {
                    // The outer picture grows to 1 and the inner one to `endScale`, so the final
                    // size is set on the inner one. Without a child `endScale` has no effect in
                    // this kind.
                    inner.setLocalScale({0, 0, 0});
                    seq.insert(delay + 0.1f, Sway(inner, Range(50, 100), 0.14f, 4));
                    seq.insert(delay + 0.1f, eng::scaleTo(inner, endScale, 0.175f));
                }
                seq.insertCallback(delay + 1.0f, hide);
                break;
            }
            // The one kind that uses `circleRandomRange` and `endDelay`. Its end action waits on
            // the manager, so it does not run if the manager is gone by then.
            case EuFlyMoneyType::boom: {
                const eng::Vec2 offset = parent->transformDirection(RandomInDisc(circleRandomRange));
                const float d = parent->inverseTransformDirection((target - startPos).xy()).length();
                coin.setPosition(startPos);
                coin.setLocalScale({startScale, startScale, startScale});
                seq.append(eng::scaleTo(coin, endScale, 0.5f).setEase(eng::Ease::OutBack));
                seq.join(eng::moveTo(coin, {startPos.x + offset.x, startPos.y + offset.y, startPos.z}, 0.5f)
                             .setEase(eng::Ease::OutBack));
                seq.appendInterval(0.05f);
                seq.append(eng::moveTo(coin, target, d / kFlySpeed));
                seq.appendCallback([c, self, isLast, endDelay, onFlyEnd] {
                    if (eng::SceneObject* o = c.get()) o->setActive(false);
                    if (isLast && self) self->AfterDelay(endDelay, onFlyEnd);
                });
                break;
            }
            case EuFlyMoneyType::random: {
                const eng::Vec2 offset = parent->transformDirection(RandomInDisc(500));
                const eng::Vec3 from{startPos.x + offset.x, startPos.y + offset.y, startPos.z};
                // Measured from the coin's own scattered start, so each flight lasts as long as
                // its distance asks.
                const float d = parent->inverseTransformDirection((target - from).xy()).length();
                coin.setPosition(from);
                coin.setLocalScale({1, 1, 1});
                // Must follow the outer scale: for a picture without a child both lines set the
                // same object, and the 0 has to win for it to grow in.
                inner.setLocalScale({0, 0, 0});
                seq.append(eng::scaleTo(inner, endScale, 0.3f).setEase(eng::Ease::OutBack));
                seq.appendInterval(Range(0.05f, 0.2f));
                seq.append(eng::moveTo(coin, target, d / kFlySpeed));
                seq.appendCallback(hide);
                break;
            }
            case EuFlyMoneyType::none:
                break;
        }
    }
}

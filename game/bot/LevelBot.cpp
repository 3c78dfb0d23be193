#include "game/bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/base/GameConfig.h"
#include "game/light/Light2DBase.h"
#include "game/run/Cat.h"
#include "game/run/CoverMeter.h"
#include "game/run/Gaming_Level.h"
#include "game/run/Girl.h"
#include "game/run/MoveShelter.h"
#include "game/run/ObjectFallSwitchFloor.h"
#include "game/run/PingPongMoveShelter.h"
#include "game/run/Shelter.h"
#include "game/run/SinMoveShelter.h"
#include "game/run/SparrowShelter.h"
#include "game/run/Stage.h"
#include "game/run/StageMgr_Level.h"
#include "game/run/SwitchFloor.h"
#include "game/survival/Gaming_Survival.h"
#include "game/survival/StageMgr_Survival.h"

namespace {
// Where the finger goes: the middle of the stage, away from every button.
constexpr eng::Vec2 kTouch{375, 900};
// How far ahead the bot looks for a hiding place while the cat rises.
constexpr float kReach = 24;

float pointBoxDistance(eng::Vec2 p, eng::Vec2 lo, eng::Vec2 hi) {
    float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    return std::sqrt(dx * dx + dy * dy);
}

float pointSegmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    eng::Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    eng::Vec2 q{a.x + ab.x * t, a.y + ab.y * t};
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Whether the segment crosses the box (Liang–Barsky clipping).
bool segmentHitsBox(eng::Vec2 a, eng::Vec2 b, eng::Vec2 lo, eng::Vec2 hi) {
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float s[2] = {a.x, a.y};
    const float mn[2] = {lo.x, lo.y};
    const float mx[2] = {hi.x, hi.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (s[i] < mn[i] || s[i] > mx[i]) return false;
            continue;
        }
        float ta = (mn[i] - s[i]) / d[i], tb = (mx[i] - s[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

float segmentBoxDistance(eng::Vec2 a, eng::Vec2 b, eng::Vec2 lo, eng::Vec2 hi) {
    if (segmentHitsBox(a, b, lo, hi)) return 0;
    float d = std::min(pointBoxDistance(a, lo, hi), pointBoxDistance(b, lo, hi));
    const eng::Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (auto c : corners) d = std::min(d, pointSegmentDistance(c, a, b));
    return d;
}

bool activeObject(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

LevelBot::LevelBot(eng::InputSystem& input, Policy policy) : input_(input), policy_(policy) {}

void LevelBot::SetHolding(bool on) {
    if (on == holding_) return;
    holding_ = on;
    if (on) {
        input_.pressPointer(kTouch);
    } else {
        input_.releasePointer();
    }
}

LevelBot::Box LevelBot::SittingBox(const Girl& girl, float ahead) const {
    eng::Vec3 p = girl.transform().position();
    eng::Vec2 c{p.x + girl.sitOffset.x + ahead, p.y + girl.sitOffset.y};
    eng::Vec2 h = girl.sitSize * 0.5f;
    return {c - h, c + h};
}

LevelBot::Box LevelBot::StandingBox(const Girl& girl, float ahead) const {
    eng::Vec3 p = girl.transform().position();
    eng::Vec2 c{p.x + girl.standOffset.x + ahead, p.y + girl.standOffset.y};
    eng::Vec2 h = girl.standSize * 0.5f;
    return {c - h, c + h};
}

eng::Vec2 LevelBot::LampAtSearch(const Cat& cat) const {
    const Light2D::Light2DBase* lamp = cat.light2DBase.get();
    const eng::SceneObject* body = cat.catBody.get();
    if (!lamp || !body) return {0, 0};
    eng::Vec3 l = lamp->transform().position();
    eng::Vec3 b = body->position();
    return {l.x, cat.searchPositionY + (l.y - b.y)};
}

bool LevelBot::HiddenAt(eng::World& world, const Girl& girl, const Cat& cat, float ahead) const {
    const Light2D::Light2DBase* lamp = cat.light2DBase.get();
    if (!lamp) return false;
    eng::PhysicsWorld* physics = world.system<eng::PhysicsWorld>();
    if (!physics) return false;
    const float radius = std::fabs(lamp->radius()) * lamp->transform().lossyScale().x /
                         std::max(1e-6f, lamp->transform().localScale().x);
    // `ahead` units on, the furniture is that much closer: the same as the
    // girl and the lamp (which does not scroll) both that much further on.
    eng::Vec2 from = LampAtSearch(cat);
    from.x += ahead;
    const eng::Vec3 p = girl.transform().position();
    return CoverMeter(*physics, girl.sitSize, girl.sitOffset).Hidden({p.x + ahead, p.y}, from, radius);
}

bool LevelBot::HiddenBehind(eng::World& world, const Girl& girl, const Cat& cat, const Box& s, float ahead) const {
    if (!HiddenAt(world, girl, cat, ahead)) return false;
    if (s.swayLo == 0 && s.swayHi == 0) return true;
    // The shelter swung on by w is the same as the girl w further back.
    return HiddenAt(world, girl, cat, ahead - s.swayLo) && HiddenAt(world, girl, cat, ahead - s.swayHi);
}

bool LevelBot::OnUnpressedSwitch(eng::World&, const Girl& girl) const {
    const Box me = StandingBox(girl, 0);
    for (const auto& ref : switchParts_) {
        SwitchFloor* f = ref.get();
        if (!f || f->IsPushed()) continue;
        // The floor's own trigger; what it drops hangs below it too.
        for (eng::Collider* c : f->object().getComponents<eng::Collider>()) {
            if (!c->hasShape()) continue;
            eng::Bounds2D b = c->bounds();
            if (b.max().x > me.min.x + 0.05f && b.min().x < me.max.x - 0.05f) return true;
        }
    }
    return false;
}

void LevelBot::FindStageParts(eng::World& world) {
    const int frame = eng::frameTime().frameCount;
    if (frame - partsFoundAt_ < 120) return;
    partsFoundAt_ = frame;
    shelterParts_.clear();
    for (Shelter* s : world.findAll<Shelter>()) {
        // A sparrow flies off when the cat looks: nothing to hide behind.
        if (s->object().getComponentInParent<SparrowShelter>()) continue;
        ShelterPart part{eng::refTo(s),
                         {},
                         eng::refTo(s->object().getComponent<MoveShelter>()),
                         eng::refTo(s->object().getComponent<PingPongMoveShelter>()),
                         eng::refTo(s->object().getComponent<SinMoveShelter>())};
        std::vector<eng::Collider*> colliders;
        s->object().getComponentsInChildren(colliders, true);
        for (eng::Collider* c : colliders) {
            if (!c->isTrigger()) part.colliders.push_back(eng::refTo(c));
        }
        shelterParts_.push_back(std::move(part));
    }
    switchParts_.clear();
    for (SwitchFloor* f : world.findAll<SwitchFloor>()) switchParts_.push_back(eng::refTo(f));
}

namespace {
// The movers were looked up with the parts; one being destroyed no longer counts.
template <class T>
T* Mover(const eng::Ref<T>& ref) {
    T* c = ref.get();
    return c && !c->isDestroying() ? c : nullptr;
}
}  // namespace

void LevelBot::CollectShelters(eng::World&) {
    shelters_.clear();
    for (const ShelterPart& part : shelterParts_) {
        Shelter* s = part.shelter.get();
        if (!s || !s->object().activeInHierarchy()) continue;
        const bool rolling = Mover(part.rolling) != nullptr;
        // A rocking shelter's reach, as its swing shows it.
        float lo = 0, hi = 0;
        if (auto* p = Mover(part.pingPong)) {
            const float L = p->distance;
            float m = L > 0 ? std::fmod(p->totalTime, 2 * L) : 0;
            if (m < 0) m += 2 * L;
            const float now = L - std::fabs(m - L);
            lo = -now;
            hi = L - now;
        }
        if (auto* p = Mover(part.sin)) {
            const float now = std::sin(p->totalTime);
            lo = (-1 - now) * p->distance * 0.5f;
            hi = (1 - now) * p->distance * 0.5f;
        }
        for (const auto& ref : part.colliders) {
            eng::Collider* c = ref.get();
            if (!c || !c->hasShape()) continue;
            eng::Bounds2D bb = c->bounds();
            if (bb.max().x < -4 || bb.min().x > kReach + 4) continue;  // behind her or out of reach
            shelters_.push_back({bb.min(), bb.max(), rolling, lo, hi});
        }
    }
}

float LevelBot::NearestHiding(eng::World& world, const Girl& girl, const Cat& cat, float reach) const {
    // For each shelter ahead, the first stretch of stops where she would be
    // shadowed; the stop aimed at is inside it, with room on both sides (at
    // its far end for a shelter that rolls away once touched).
    Box sit = SittingBox(girl, 0);
    float best = -1;
    for (const Box& s : shelters_) {
        float lo = std::max(0.0f, s.min.x - sit.max.x - 0.6f);
        float hi = std::min(s.max.x - sit.min.x + 0.3f, reach);
        if (hi < lo || (best >= 0 && lo > best)) continue;
        // Coarse steps, then the stretch's near edge to a tenth.
        float first = -1, last = -1;
        for (float d = lo; d <= hi; d += 0.3f) {
            if (HiddenBehind(world, girl, cat, s, d)) {
                if (first < 0) first = d;
                last = d;
            } else if (first >= 0) {
                break;
            }
        }
        if (first >= 0) {
            for (float d = first - 0.1f; d > first - 0.3f && d >= lo; d -= 0.1f) {
                if (!HiddenBehind(world, girl, cat, s, d)) break;
                first = d;
            }
            for (float d = last + 0.1f; d < last + 0.3f && d <= hi; d += 0.1f) {
                if (!HiddenBehind(world, girl, cat, s, d)) break;
                last = d;
            }
        }
        if (traceEvery > 0) {
            std::printf("   shelter [%.2f, %.2f] top %.2f%s sway %.2f..%.2f: hidden %.2f .. %.2f\n", s.min.x, s.max.x,
                        s.max.y, s.rolling ? " rolling" : "", s.swayLo, s.swayHi, first, last);
        }
        if (first < 0) continue;
        const float target = s.rolling ? std::max(first, last - 0.05f) : first + std::min(0.6f, (last - first) * 0.5f);
        if (best < 0 || target < best) best = target;
    }
    return best;
}

float LevelBot::BeamClearance(const Cat& cat, const Box& box) const {
    const Light2D::Light2DBase* lamp = cat.light2DBase.get();
    if (!lamp || !lamp->object().activeInHierarchy() || !lamp->enabled()) return 1e9f;
    const eng::SceneObject& t = lamp->transform();
    eng::Vec3 o3 = t.position();
    eng::Vec2 o{o3.x, o3.y};
    float best = 1e9f;
    for (const auto& r : lamp->updater().results()) {
        eng::Vec2 e = t.transformPoint(r.localPosition);
        best = std::min(best, segmentBoxDistance(o, e, box.min, box.max));
        if (best <= 0) break;
    }
    return best;
}

void LevelBot::Step(eng::World& world) {
    if (!game_) game_ = eng::refTo(world.findFirst<GamingRun>());
    GamingRun* game = game_.get();
    Girl* girl = game ? game->girl.get() : nullptr;
    Cat* cat = game ? game->cat.get() : nullptr;
    if (!game || !girl || !cat || !cat->catBody) {
        SetHolding(false);
        return;
    }
    // What the play looked like (for the report, not for the decisions).
    const bool question = activeObject(cat->questionObject);
    if (question && !questionSeen_) ++searchesSurvived_;
    questionSeen_ = question;
    if (cat->IsSearching() && girl->bodyCollider) {
        eng::Bounds2D b = girl->bodyCollider->bounds();
        closestCall_ = std::min(closestCall_, BeamClearance(*cat, {b.min(), b.max()}));
    }
    Measure(world, *girl, *cat);
    if (game->gameState == GameState::Found || game->gameState == GameState::Goal) {
        SetHolding(false);
        return;
    }
    if (policy_ == Policy::NeverSit) {
        SetHolding(false);
        return;
    }
    Decide(*game, *girl, *cat);
    if (traceEvery > 0 && eng::frameTime().frameCount % traceEvery == 0) {
        std::printf("t=%.2f goal=%.2f catY=%.2f beam=%d q=%d sink=%d hold=%d sit=%d plan=%.2f hidden=%d state=%d\n",
                    eng::frameTime().time, lastGoalX_, cat->catBody->position().y, activeObject(cat->searchObject),
                    activeObject(cat->questionObject), sinking_, holding_, !girl->IsRunning(), plannedStop_,
                    HiddenAt(world, *girl, *cat, 0), static_cast<int>(cat->catState));
    }
}

void LevelBot::Measure(eng::World& world, const Girl& girl, const Cat& cat) {
    const double now = eng::frameTime().time;
    const bool running = girl.IsRunning();
    if (running) {
        runSpeed_ = GameConfig::Ins().girlMoveSpeed() * girl.MoveSpeedMagnification() + girl.FloorMoveSpeed();
    }
    // While the cat comes up: the first moment she is at a spot that hides her.
    if (cat.catState != CatState::Appear && cat.catState != CatState::Search) {
        coverSince_ = -1;
    } else if (cat.catState == CatState::Appear && coverSince_ < 0 && HiddenAt(world, girl, cat, 0)) {
        coverSince_ = now;
    }
    const bool searching = cat.IsSearching();
    constexpr float step = 0.02f;
    if (searching && !measuring_) {
        measuring_ = true;
        movedInSearch_ = running;
        coverLo_ = 0;
        coverHi_ = -1;
        coverSpeed_ = runSpeed_;
        figures_.push_back({coverSince_ >= 0 ? static_cast<float>(now - coverSince_) : 0.0f, -1});
        if (!running && HiddenAt(world, girl, cat, 0)) {
            // Where she sits, the stretch of stops that would hide her as well.
            coverLo_ = coverHi_ = 0;
            while (coverLo_ > -3 && HiddenAt(world, girl, cat, coverLo_ - step)) coverLo_ -= step;
            while (coverHi_ < 3 && HiddenAt(world, girl, cat, coverHi_ + step)) coverHi_ += step;
        }
    } else if (searching) {
        movedInSearch_ = movedInSearch_ || running;
        // Moving furniture takes some of that stretch out of its shadow.
        if (!movedInSearch_) {
            while (coverLo_ <= coverHi_ && !HiddenAt(world, girl, cat, coverLo_)) coverLo_ += step;
            while (coverHi_ >= coverLo_ && !HiddenAt(world, girl, cat, coverHi_)) coverHi_ -= step;
        }
    } else if (measuring_) {
        measuring_ = false;
        if (!movedInSearch_ && coverHi_ >= coverLo_ && coverSpeed_ > 0.1f && !figures_.empty()) {
            figures_.back().coverSeconds = (coverHi_ - coverLo_) / coverSpeed_;
        }
    }
}

void LevelBot::Decide(GamingRun& game, Girl& girl, Cat& cat) {
    eng::World& world = game.world();
    auto* level = dynamic_cast<Gaming_Level*>(&game);
    auto* survival = dynamic_cast<Gaming_Survival*>(&game);
    // The stage's scroll since the last frame.
    float goalX = lastGoalX_;
    if (StageMgr_Level* m = level ? level->stageMgr.get() : nullptr; m && m->stage && m->stage->Goal()) {
        goalX = m->stage->Goal()->position().x;
    } else if (StageMgr_Survival* m = survival ? survival->stageMgr.get() : nullptr) {
        goalX = -m->travelled;
        // New blocks bring furniture the bot has not looked up yet.
        if (m->blocksPlaced != blocksSeen_) {
            blocksSeen_ = m->blocksPlaced;
            partsFoundAt_ = -1000;
        }
    }
    const float moved = lastGoalX_ - goalX;
    lastGoalX_ = goalX;
    if (plannedStop_ >= 0) plannedStop_ -= moved;

    // The frozen tutorial asks to sit.
    if (level && activeObject(level->tutorialEffect)) {
        SetHolding(true);
        return;
    }
    FindStageParts(world);
    // A switch is pressed by sitting on it; what it drops takes a moment to land.
    const int now = eng::frameTime().frameCount;
    if (OnUnpressedSwitch(world, girl)) {
        // Sitting presses it; if she sat before she stood on it, stand and sit again.
        SetHolding(girl.IsRunning());
        for (const auto& ref : switchParts_) {
            auto* f = dynamic_cast<ObjectFallSwitchFloor*>(ref.get());
            if (f && std::fabs(f->object().position().x) < 1.5f) pressedFallSwitchAt_ = now;
        }
        return;
    }
    if (now - pressedFallSwitchAt_ < 75 && holding_) return;

    const float bodyY = cat.catBody->position().y;
    if (bodyY < lastBodyY_ - 1e-4f) sinking_ = true;
    if (bodyY > lastBodyY_ + 1e-4f || bodyY <= cat.hidePositionY + 0.01f) sinking_ = false;
    lastBodyY_ = bodyY;
    const bool beamShown = activeObject(cat.searchObject);
    const int frameNow = eng::frameTime().frameCount;
    if (beamShown && beamSince_ < 0) beamSince_ = frameNow;
    if (!beamShown) beamSince_ = -1;
    // The beam first stretches and settles before it searches: early in that
    // settling, moving is still safe.
    bool settling = false;
    if (beamShown && cat.lightUnder) {
        // The beam's lower part shrinks from 1448 to 540 along t⁵ while it
        // settles: from how far it has come and how long it has taken, the
        // time left before the search.
        const float stretch = std::fabs(cat.lightUnder->localScale().y);
        const float v = std::clamp((1448 - stretch) / 908, 0.0f, 1.0f);
        const float t = std::pow(std::max(v, 1e-6f), 0.2f);
        const float elapsed = static_cast<float>(frameNow - beamSince_) / 60.0f;
        const float left = t > 0 ? elapsed * (1 - t) / t : 1e9f;
        settling = v < 0.999f && (elapsed < 0.2f || left > 0.35f);
    }
    const bool beamOn = beamShown && !settling;
    const bool question = activeObject(cat.questionObject);
    const bool up = bodyY > cat.hidePositionY + 0.05f;
    const bool danger = beamShown || (up && !sinking_ && !question);
    if (!danger) {
        plannedStop_ = -1;
        SetHolding(false);
        return;
    }

    CollectShelters(world);
    const bool sitting = !girl.IsRunning();
    const float speed = GameConfig::Ins().girlMoveSpeed() * girl.MoveSpeedMagnification() + girl.FloorMoveSpeed();
    // How far she goes after the finger comes down: a frame, or the slide.
    float stopping = std::max(0.0f, speed) / 60.0f * 1.5f;
    if (girl.IsSlipping()) {
        stopping += GameConfig::Ins().girlMoveSpeed() * GameConfig::Ins().slipTime * (2.0f / 3.0f);
    }

    if (beamOn) {
        const bool hiddenHere = HiddenAt(world, girl, cat, 0);
        if (sitting || holding_) {
            if (!hiddenHere) {
                SetHolding(true);  // moving in the light is no better
                return;
            }
            // A sweeping beam that has swung well away: dash to the next shelter.
            const float clearance = BeamClearance(cat, StandingBox(girl, 0));
            const bool receding = clearance >= lastClearance_;
            lastClearance_ = clearance;
            bool go = false;
            if (clearance > 1.5f && receding) {
                const float next = NearestHiding(world, girl, cat, 12);
                if (next > 1.0f) {
                    Box path = StandingBox(girl, 0);
                    path.max.x += next + 1.0f;
                    if (BeamClearance(cat, path) > 1.2f) {
                        plannedStop_ = next;
                        go = true;
                    }
                }
            }
            SetHolding(!go);
            return;
        }
        lastClearance_ = 1e9f;
        if (hiddenHere || (plannedStop_ >= 0 && plannedStop_ <= stopping)) {
            SetHolding(true);
            return;
        }
        if (plannedStop_ < 0) plannedStop_ = NearestHiding(world, girl, cat, 8);
        Box path = StandingBox(girl, 0);
        path.max.x += std::max(0.0f, plannedStop_) + 0.5f;
        SetHolding(!(plannedStop_ >= 0 && BeamClearance(cat, path) > 0.4f));
        return;
    }

    // The cat is rising (or waiting half way): get behind something.
    const int frame = eng::frameTime().frameCount;
    if (plannedStop_ < 0 || frame - lastPlanFrame_ >= 8) {
        plannedStop_ = NearestHiding(world, girl, cat, kReach);
        lastPlanFrame_ = frame;
    }
    if (plannedStop_ < 0) {
        SetHolding(false);  // nothing to hide behind: the goal may be near
        return;
    }
    // Run on to the stop aimed at (also to keep up with a rolling shelter), then sit.
    SetHolding(plannedStop_ <= stopping + (holding_ ? 0.12f : 0.0f));
}

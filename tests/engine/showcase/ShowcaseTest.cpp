// The showcase scene, loaded headless with the systems the game starts with
// and drawn by the software renderer: every element is looked for in the
// pixels where it must be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleRenderSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "samples/BurstTrigger.h"
#include "samples/RollSequence.h"
#include "tests/support/TestSupport.h"

namespace eng {
// Found by argument-dependent lookup because it sits in the colour's own namespace, so failed
// checks print readable colours. The int casts keep the 8-bit channels from being printed as
// characters.
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

namespace {

using eng::Color32;
using eng::Vec2;

// Half the view's height in world units: 1334 pixels over 2 * 6.087 units is about 109.6 pixels
// per unit. The SVG scale is derived from it, and the first test checks that the scene's camera
// agrees.
constexpr float kCameraSize = 6.087f;
// Frames stepped before the checked picture: the ball is mid-roll and the
// first burst (fired at 0.25 s) is half a second old.
constexpr int kFrames = 45;

// Takes exactly "#rrggbb" and does not check it; a shorter string would be read past its end.
// Or-ing 0x20 folds capitals to small letters, so "bf" and "BF" both give 11 * 16 + 15 = 191.
// Alpha is always 255.
constexpr Color32 hex(std::string_view s) {
    auto nib = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    auto byte = [&](int i) { return static_cast<uint8_t>(nib(s[i]) * 16 + nib(s[i + 1])); };
    return {byte(1), byte(3), byte(5), 255};
}

// The background is one flat colour, so the tests compare it exactly and use near() for drawn art.
const Color32 kSky = hex("#bfe6fb");

// Each channel must be within the tolerance by itself, and alpha is ignored. With 12, a channel of
// 243 still matches 255 and 242 does not.
bool near(Color32 a, Color32 b, int tolerance = 12) {
    auto d = [](int x, int y) { return std::abs(x - y); };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// Loads the scene once per suite, steps it and draws one picture, which the tests then read
// through the static helpers. Suites derived from this class run the same set-up again and reuse
// the same static members, so the tear-down has to leave the globals as they were. Tests of one
// suite share the world: one that steps it changes what later tests see, which is why those live
// in ShowcaseInput.
class Showcase : public ::testing::Test {
protected:
    // One load and one picture per suite: stepping and drawing a full
    // screen under the sanitizers is the slow part.
    static void SetUpTestSuite() {
        savedScale_ = eng::SpriteLoader::svgScale();
        // As the game boots: SVG art rasterised at the stage camera's pixel density.
        eng::SpriteLoader::setSvgScale(1334.0f / (2.0f * kCameraSize) / eng::SpriteLoader::kDefaultPixelsPerUnit);
        // Must follow the change of scale, or sprites rasterised at an earlier scale could be
        // served from the cache.
        eng::Resources::clearCache();
        problems_.clear();
        // Installed before the scene loads, so that warnings and errors from loading are collected
        // as well as those from stepping and drawing.
        oldSink_ = eng::Log::setSink([](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) problems_.push_back(m);
        });

        world_ = std::make_unique<eng::World>();
        world_->addSystem(std::make_unique<eng::InputSystem>());
        ui_ = world_->addSystem(std::make_unique<eng::UiSystem>());
        eng::TweenSystem::of(*world_);
        eng::TimerSystem::of(*world_);
        eng::AnimationSystem::of(*world_);
        world_->addSystem(std::make_unique<eng::ParticleRenderSystem>());
        auto rs = eng::RenderSystem::offscreen(750, 1334);
        ASSERT_TRUE(rs);
        render_ = world_->addSystem(std::move(rs));

        scene_ = world_->loadSceneNow("Showcase");
        ASSERT_NE(scene_, nullptr);
        // Taken before the first step, since the roll moves the ball away from here.
        ballStart_ = object("Tween/Ball")->position().xy();
        // 45 frames at 60 a second are 0.75 s. The single render() after them makes the picture
        // that the pixel checks read.
        eng::HeadlessDriver(*world_).step(kFrames);
        render_->render();
    }
    static void TearDownTestSuite() {
        // The world goes first, while the collecting sink is still in place, and with it the
        // systems and scene that the raw pointers refer to.
        world_.reset();
        eng::Log::setSink(oldSink_);
        eng::SpriteLoader::setSvgScale(savedScale_);
        eng::Resources::clearCache();
    }
    // A failed ASSERT in the suite's set-up only leaves that function, so each test checks for the
    // scene before using it.
    void SetUp() override { ASSERT_NE(scene_, nullptr); }

    // "Root/Child" inside the showcase scene.
    static eng::SceneObject* object(std::string_view path) {
        // Only the first slash splits the path: "Canvas/Panel/Latin" looks up the root "Canvas"
        // and hands "Panel/Latin" to its find(). A path without a slash names the root itself. The
        // result is null when nothing matches.
        auto slash = path.find('/');
        eng::SceneObject* root = scene_->findRoot(std::string(path.substr(0, slash)));
        if (!root || slash == std::string_view::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    // The view pixel of a point in an object's local units.
    static Vec2 screenOf(std::string_view path, Vec2 local) {
        eng::SceneObject* o = object(path);
        // ASSERT_NE needs a function returning void, so a missing object is recorded as a failure
        // and the caller goes on with point (0, 0).
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return eng::Camera::main()->worldToScreen(eng::Vec3{o->transformPoint(local)});
    }
    static Color32 pixel(Vec2 p) {
        // floor() and a plain cast differ below zero: -0.4 has to be pixel -1, outside the view,
        // and not pixel 0.
        return render_->readPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    static Color32 pixelOf(std::string_view path, Vec2 local) { return pixel(screenOf(path, local)); }
    // A UI element's rectangle in view pixels (top-left origin).
    static eng::Rect viewRect(std::string_view path) {
        // The corners run bottom-left, top-left, top-right with y up, so the top edge is flipped
        // against the view's height: a top at 1234 in a view 1334 high becomes y 100. The object
        // must exist, as it is dereferenced unchecked.
        auto c = eng::RectTransform::of(*object(path))->worldCorners();
        float h = static_cast<float>(render_->viewSize().h);
        return {c[0].x, h - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    }
    // Counts the pixels that satisfy the predicate. Both edges are truncated and the far one is
    // left out, so x 10.5 with width 3 covers columns 10, 11 and 12.
    template <class F>
    static int countIn(const eng::Rect& r, F&& match) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                if (match(render_->readPixel(x, y))) ++n;
            }
        }
        return n;
    }

    // Owns the systems and the scene; the raw pointers below are valid only as long as it lives.
    static inline std::unique_ptr<eng::World> world_;
    static inline eng::RenderSystem* render_ = nullptr;
    static inline eng::UiSystem* ui_ = nullptr;
    static inline eng::Scene* scene_ = nullptr;
    static inline Vec2 ballStart_;
    static inline float savedScale_ = 1;
    static inline eng::Log::Sink oldSink_;
    static inline std::vector<std::string> problems_;
};

TEST_F(Showcase, LoadsCleanlyAndSavesItsPicture) {
    // Reports each collected message as its own failure, so the log shows all of them and not just
    // a count.
    for (const auto& p : problems_) ADD_FAILURE() << p;
    EXPECT_EQ(render_->viewSize(), (eng::Size2i{750, 1334}));
    EXPECT_NEAR(eng::Camera::main()->orthographicSize(), kCameraSize, 1e-4f);
    auto file = testing_support::testDataDir() / "showcase.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(render_->saveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

// Points are in the sprite's local units (SVG units / 100 from its centre, y up).
struct ColourAt {
    // Also becomes the test's name suffix, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* what;
    const char* object;
    Vec2 local;
    const char* colour;
};

// Googletest picks this up to print the parameter by its label instead of as raw bytes.
void PrintTo(const ColourAt& c, std::ostream* os) { *os << c.what; }

// The parameter interface is added beside the fixture, so all the cases read the one picture drawn
// for this suite.
class SvgSprite : public Showcase, public ::testing::WithParamInterface<ColourAt> {};

TEST_P(SvgSprite, ShowsItsColourWhereTheArtHasIt) {
    const auto& c = GetParam();
    auto* r = object(c.object)->getComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite());
    EXPECT_FALSE(r->sprite()->isPlaceholder());
    // EXPECT_PRED3 prints both colours and the tolerance on failure, where EXPECT_TRUE would just
    // say false.
    EXPECT_PRED3(near, pixelOf(c.object, c.local), hex(c.colour), 12) << c.what;
}

// Local (0, 0.40) is 40 SVG units above the sprite's centre. The last case expects the sky's
// colour: the point lies beside the star, where the sprite has to be transparent.
INSTANTIATE_TEST_SUITE_P(Art, SvgSprite,
                         ::testing::Values(ColourAt{"star_arm", "Sprites/Star", {0, 0.40f}, "#ffd23f"},
                                           ColourAt{"star_eye", "Sprites/Star", {-0.16f, -0.04f}, "#3a2a1a"},
                                           ColourAt{"roof", "Sprites/House", {0, 0.30f}, "#e85d5d"},
                                           ColourAt{"wall", "Sprites/House", {0.30f, -0.65f}, "#fff1d6"},
                                           ColourAt{"door", "Sprites/House", {-0.22f, -0.40f}, "#6b8cff"},
                                           ColourAt{"fur", "Sprites/Kitten", {-0.30f, 0.20f}, "#f59e4c"},
                                           ColourAt{"eye", "Sprites/Kitten", {-0.28f, -0.10f}, "#2b2233"},
                                           ColourAt{"muzzle", "Sprites/Kitten", {0, -0.50f}, "#fff1de"},
                                           ColourAt{"beside_star", "Sprites/Star", {0.88f, 0.88f}, "#bfe6fb"}),
                         [](const auto& info) { return info.param.what; });

// The gap points must lie in the wedge and also miss the slice. (0.6, 0.216) is at about 20
// degrees from the pie's centre, so inside the 30, but seen from the slice's tip at 0.45 it is
// (0.15, 0.216), about 55 degrees and clear of it.
TEST_F(Showcase, ThePizzaIsAReshapedCopyWithASliceCutAway) {
    auto* pizza = object("Mesh/Pizza")->getComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(pizza && pizza->sprite());
    EXPECT_TRUE(pizza->sprite()->hasCustomGeometry());
    // The shared asset keeps its quad: the pie is a copy on the same texture.
    auto asset = eng::Resources::load<eng::Sprite>("Sprites/showcase/pizza");
    EXPECT_FALSE(asset->hasCustomGeometry());
    EXPECT_NE(pizza->sprite(), asset);
    EXPECT_EQ(pizza->sprite()->texture(), asset->texture());

    // The cut wedge opens to +x between ±30°; the pulled-out slice sits 0.45 units along it.
    for (Vec2 gap : {Vec2{0.25f, 0}, Vec2{0.3f, 0.1f}, Vec2{0.6f, 0.216f}, Vec2{0.6f, -0.216f}, Vec2{0.9f, 0.39f}})
        EXPECT_EQ(pixelOf("Mesh/Pizza", gap), kSky) << gap.x << "," << gap.y;
    // (0.5, 0.55) is at about 48 degrees, just past the cut. The toppings vary in colour, so
    // anything but sky counts as pie.
    for (Vec2 filled : {Vec2{-0.6f, 0}, Vec2{0, 0.6f}, Vec2{0, -0.6f}, Vec2{0.5f, 0.55f}})
        EXPECT_NE(pixelOf("Mesh/Pizza", filled), kSky) << filled.x << "," << filled.y;
    // This point is in the slice's own local units, not the pie's.
    EXPECT_NE(pixelOf("Mesh/Slice", {0.6f, 0}), kSky);
    // The rect's corners were never part of the fan.
    EXPECT_EQ(pixelOf("Mesh/Pizza", {-1.0f, 1.0f}), kSky);
}

TEST_F(Showcase, TheStripesShowOnlyInsideTheHeartMask) {
    const Color32 stripe[] = {hex("#ff7eb6"), hex("#8b6cf0"), hex("#fff5fb")};
    // Accepts any of the three colours, so the check depends on the heart's shape and not on which
    // stripe crosses a point.
    auto isStripe = [&](Color32 c) { return near(c, stripe[0]) || near(c, stripe[1]) || near(c, stripe[2]); };
    for (Vec2 inside : {Vec2{0, 0.1f}, Vec2{-0.4f, 0.4f}, Vec2{0.4f, 0.4f}, Vec2{0, -0.45f}})
        EXPECT_TRUE(isStripe(pixelOf("Mask/Stripes", inside))) << inside.x << "," << inside.y;
    // Inside the stripes' rectangle (and its dashed frame) but outside the heart.
    for (Vec2 outside : {Vec2{-0.88f, -0.88f}, Vec2{0.88f, -0.88f}, Vec2{0, 0.75f}, Vec2{-0.9f, 0.88f}})
        EXPECT_EQ(pixelOf("Mask/Stripes", outside), kSky) << outside.x << "," << outside.y;
}

struct TextCase {
    const char* object;
    const char* colour;
    // The direction the text layout must report; in this table only the Arabic line runs right to
    // left.
    bool rtl;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.object; }

class ScriptText : public Showcase, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ScriptText, DrawsRealGlyphsInsideItsBox) {
    const auto& c = GetParam();
    auto* t = object(c.object)->getComponent<eng::Text>();
    ASSERT_NE(t, nullptr);
    const eng::TextImage& img = t->rendered();
    // A placeholder image could still have a size and a colour, so it is ruled out before the
    // measurements.
    EXPECT_FALSE(img.placeholder) << "no font drew " << t->text();
    EXPECT_EQ(img.rtl, c.rtl);
    EXPECT_GT(img.width, 120);
    // Solid glyph pixels of the text's colour inside its rectangle.
    eng::Rect box = viewRect(c.object);
    const Color32 ink = hex(c.colour);
    // Counts ink over the whole box because glyph shapes and positions depend on the font. Blended
    // edge pixels mostly fall outside the tolerance, so the 150 have to come from solid strokes.
    EXPECT_GT(countIn(box, [&](Color32 p) { return near(p, ink, 20); }), 150) << c.object;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptText,
                         ::testing::Values(TextCase{"Canvas/Panel/Latin", "#2c3e66", false},
                                           TextCase{"Canvas/Panel/Cyrillic", "#8e3b8e", false},
                                           TextCase{"Canvas/Panel/Japanese", "#c0392b", false},
                                           TextCase{"Canvas/Panel/Thai", "#1f7a4d", false},
                                           TextCase{"Canvas/Panel/Arabic", "#b8651b", true}),
                         [](const auto& info) {
                             // Slashes are not allowed in test names, so only the last part is
                             // kept: "Canvas/Panel/Latin" becomes "Latin".
                             std::string n = info.param.object;
                             return n.substr(n.rfind('/') + 1);
                         });

TEST_F(Showcase, TheButtonShowsItsGreenFaceAndWhiteLabel) {
    eng::Rect r = viewRect("Canvas/Button");
    // The canvas maps the button to 300 view pixels; the fixed offsets of 25, 50 and 5 below rely
    // on that size.
    EXPECT_NEAR(r.w, 300, 0.5f);
    // Left of the label, inside the rounded face.
    EXPECT_PRED3(near, pixel({r.x + 25, r.y + 50}), hex("#4cc46a"), 10);
    EXPECT_PRED3(near, pixel({r.x + r.w - 25, r.y + 50}), hex("#4cc46a"), 10);
    // Its darker base shows under the face.
    EXPECT_PRED3(near, pixel({r.x + r.w / 2, r.y + r.h - 5}), hex("#2f9a4f"), 10);
    // Only the label's own rectangle is counted, so white elsewhere in the picture cannot satisfy
    // the check.
    EXPECT_GT(countIn(viewRect("Canvas/Button/Label"), [](Color32 p) { return near(p, hex("#ffffff"), 10); }), 150);
    // Outside it, the sky.
    EXPECT_EQ(pixel({r.x - 20, r.y + r.h / 2}), kSky);
}

TEST_F(Showcase, TheBallHasRolledAlongItsTrack) {
    eng::SceneObject* ball = object("Tween/Ball");
    auto* roll = ball->getComponent<RollSequence>();
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(roll->sequence().isPlaying());
    // InOutQuad over 1.2 s, 0.75 s in: about 72% of the 2.2-unit leg.
    Vec2 now = ball->position().xy();
    // 0.75 / 1.2 is 0.625 of the time, and the second half of InOutQuad gives 1 - 2 * 0.375 *
    // 0.375 = 0.719. That is about 1.58 units, with 0.05 to spare.
    EXPECT_NEAR(now.x - ballStart_.x, 2.2f * 0.719f, 0.05f);
    EXPECT_FLOAT_EQ(now.y, ballStart_.y);
    EXPECT_LT(ball->localRotation(), -100.0f);  // rolling right turns clockwise
    // Its white hub is where it went; where it started, only sky.
    Vec2 hub = eng::Camera::main()->worldToScreen(ball->position());
    EXPECT_PRED3(near, pixel(hub), hex("#ffffff"), 16);
    // The ball has moved far enough to uncover its starting point, so a sprite drawn at its old
    // place would show here.
    EXPECT_EQ(pixel(eng::Camera::main()->worldToScreen(eng::Vec3{ballStart_})), kSky);
}

TEST_F(Showcase, ConfettiFliesAroundTheBurstPoint) {
    eng::SceneObject* confetti = object("Party/Confetti");
    auto* ps = confetti->getComponent<eng::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(confetti->getComponent<BurstTrigger>()->fired(), 1);
    // One burst is 48 particles, and none may have expired yet, as the limit of 44 below counts
    // against this number.
    ASSERT_EQ(ps->particleCount(), 48);
    const Vec2 origin = confetti->position().xy();
    int drawn = 0;
    for (const auto& p : ps->particles()) {
        Vec2 at = ps->worldPosition(p);
        // Half a second after the burst no particle may be farther than 1.8 units from where it
        // began.
        EXPECT_LT(Vec2::distance(at, origin), 1.8f);
        if (pixel(eng::Camera::main()->worldToScreen(eng::Vec3{at})) != kSky) ++drawn;
    }
    // Up to four particles may show sky at their centre pixel.
    EXPECT_GE(drawn, 44) << "particles whose centre pixel shows confetti";
}

// Its own suite, so its own load: it moves the world on.
class ShowcaseInput : public Showcase {};

TEST_F(ShowcaseInput, ATapOnTheButtonFiresAnotherBurst) {
    auto* trigger = object("Party/Confetti")->getComponent<BurstTrigger>();
    // Compared with the count before the tap, as the scene has already fired a burst by itself.
    int before = trigger->fired();
    eng::Rect r = viewRect("Canvas/Button");
    Vec2 centre = r.center();
    // A press and a release at the same point make the tap. The burst is counted at once, before
    // the world is stepped.
    ui_->handlePointer({true, true, false, centre});
    ui_->handlePointer({false, false, true, centre});
    EXPECT_EQ(trigger->fired(), before + 1);
    eng::HeadlessDriver(*world_).step(2);
    // More than 48 takes particles of both bursts, so the new one must add to the first and not
    // replace it.
    EXPECT_GT(object("Party/Confetti")->getComponent<eng::ParticleSystem>()->particleCount(), 48);
}

TEST_F(ShowcaseInput, TheSequenceRollsBackAndCountsEachLeg) {
    auto* roll = object("Tween/Ball")->getComponent<RollSequence>();
    // Counting starts during the outward leg, so two more legs end back at the start. From the
    // return leg they would end at the far side and the position check would fail.
    int start = roll->legs();
    eng::HeadlessDriver driver(*world_);
    // Two legs of 1.2 s rolls, squashes and rests take a little under 4 s.
    ASSERT_TRUE(driver.stepUntil([&] { return roll->legs() >= start + 2; }, 5 * 60));
    eng::SceneObject* ball = object("Tween/Ball");
    EXPECT_NEAR(ball->position().x, ballStart_.x, 1e-3f);
    EXPECT_NEAR(ball->localRotation(), 0.0f, 1e-2f);
    // The squash has to be fully undone at the end of a leg, or the error would carry into the
    // next round.
    EXPECT_NEAR(ball->localScale().y, 1.0f, 1e-3f);
    EXPECT_TRUE(roll->sequence().isPlaying());  // it loops forever
}

}  // namespace

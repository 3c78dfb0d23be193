// What canvases put on screen, read back from the software renderer.
#include "tests/engine/ui/UiFixture.h"

#include <SDL.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColorEffect.h"
#include "engine/ui/UiRaycaster.h"

namespace ui_test {
namespace {

using eng::Color;
using eng::Color32;

// SDL_FillRect with a null rectangle fills the whole surface, and SDL_MapRGBA packs the colour for
// that surface's own pixel format. The pixels are written behind the texture's back, so
// markModified has to follow before the sprite is drawn.
std::shared_ptr<eng::Sprite> solidSprite(Color32 c, int px = 16) {
    auto t = eng::Texture::blank(px, px, "solid");
    SDL_FillRect(t->surface(), nullptr, SDL_MapRGBA(t->surface()->format, c.r, c.g, c.b, c.a));
    t->markModified();
    return eng::Sprite::create(t);
}

// Alpha is left out of the comparison, so the fourth number in an expected colour is not checked.
// The tolerance absorbs rounding: half of 255 is 127.5, and both 127 and 128 pass as 128.
bool close(Color32 a, Color32 b) {
    const int tol = 3;
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// A 200×100 element at view (100, 100).
constexpr ElementSpec kBox{{0, 1}, {0, 1}, {0, 1}, {100, -100}, {200, 100}};

// Samples just inside and just outside the edges pin down the rectangle: the red box covers x
// 100..300, so 101 and 298 are red while 99 and 302 still show the black clear colour. The margin
// of a pixel or two keeps edge rounding out of the result.
TEST_F(UiTest, ImagesDrawTheirColourOrSpriteWhereTheirRectangleIs) {
    image(*canvasObj, "red", kBox, Color{1, 0, 0, 1});
    auto* sprite = image(*canvasObj, "sprite", {{0, 1}, {0, 1}, {0, 1}, {400, -100}, {100, 100}}, Color::white());
    sprite->setSprite(solidSprite(kBlue));
    frame();
    EXPECT_PRED2(close, pixel(101, 101), kRed);
    EXPECT_PRED2(close, pixel(298, 198), kRed);
    EXPECT_PRED2(close, pixel(99, 150), kBlack);
    EXPECT_PRED2(close, pixel(302, 150), kBlack);
    EXPECT_PRED2(close, pixel(450, 150), kBlue);
}

// One row of the fill table. The text in what only labels failures; the two lists hold points that
// must show the white sprite and points that must stay black.
struct FillCase {
    const char* what;
    eng::Image::FillMethod method;
    int origin;
    float amount;
    std::vector<std::pair<int, int>> filled, empty;  // view pixels
};

// The sample points sit close to each fill edge. A right quarter of the 200 wide box is 50 pixels,
// x 250..300, so 255 is filled and 245 is not. The bottom 30% of its 100 height is y 170..200, so
// 175 is filled and 165 is not. Three quarters clockwise from the top leave just the upper-left
// empty.
TEST_F(UiTest, FilledImagesShowTheirFillAmount) {
    using M = eng::Image::FillMethod;
    // The box spans x 100..300, y 100..200; its centre is (200, 150).
    const FillCase cases[] = {
        {"left half", M::Horizontal, 0, 0.5f, {{105, 150}, {195, 150}}, {{205, 150}, {295, 150}}},
        {"right quarter", M::Horizontal, 1, 0.25f, {{295, 150}, {255, 110}}, {{245, 150}, {105, 150}}},
        {"bottom 30%", M::Vertical, 0, 0.3f, {{200, 195}, {110, 175}}, {{200, 165}, {200, 105}}},
        // Clockwise from the top: a quarter covers the upper-right.
        {"radial quarter", M::Radial360, 2, 0.25f, {{260, 110}, {290, 140}}, {{140, 110}, {260, 190}, {140, 190}}},
        {"radial three quarters", M::Radial360, 2, 0.75f, {{260, 110}, {260, 190}, {140, 190}}, {{140, 110}}},
    };
    auto* img = image(*canvasObj, "bar", kBox, Color::white());
    img->setSprite(solidSprite(kWhite));
    img->setType(eng::Image::Type::Filled);
    // One image serves all the cases, so each pass sets method, origin and amount together;
    // leaving one out would carry over the value of the previous case. The frame must come before
    // the pixels are read.
    for (const auto& c : cases) {
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(c.amount);
        frame();
        for (auto [x, y] : c.filled) EXPECT_PRED2(close, pixel(x, y), kWhite) << c.what << " at " << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_PRED2(close, pixel(x, y), kBlack) << c.what << " at " << x << "," << y;
    }
}

// The same image goes through a series of states, each followed by a frame, and its centre pixel
// is compared with a hand-computed blend over black. The steps build on each other, so a new step
// must undo what it doesn't want to inherit, as the return to alpha 1 does below.
TEST_F(UiTest, GroupAlphaAndColourEffectsChangeWhatIsDrawn) {
    auto* img = image(*canvasObj, "icon", kBox, Color::white());
    img->setSprite(solidSprite(kBlue));
    auto* group = img->object().addComponent<eng::CanvasGroup>();
    // Blue at half alpha over the black background gives 255 * 0.5, about 128.
    group->setAlpha(0.5f);
    frame();
    EXPECT_PRED2(close, pixel(200, 150), (Color32{0, 0, 128, 255}));

    // Fill: a silhouette in the effect's colour, tinted by the image's colour.
    group->setAlpha(1);
    auto* fx = img->object().addComponent<eng::UiColorEffect>();
    // At factor 1 the sprite's blue vanishes entirely: the white effect colour times the image's
    // colour leaves exactly the image's colour, here 206, 119, 25.
    fx->set(eng::UiColorEffectMode::Fill, Color::white(), 1);
    img->setColor(Color::rgba8(206, 119, 25));
    frame();
    EXPECT_PRED2(close, pixel(200, 150), (Color32{206, 119, 25, 255}));
    // Back to multiply with factor 0 and a white tint: the picture as it is.
    fx->set(eng::UiColorEffectMode::Multiply, Color::white(), 0);
    img->setColor(Color::white());
    frame();
    EXPECT_PRED2(close, pixel(200, 150), kBlue);
    // A factor of 0.5 mixes the picture and the effect evenly: half of blue (0, 0, 255) plus half
    // of red (255, 0, 0) is about (128, 0, 128).
    fx->set(eng::UiColorEffectMode::Fill, Color{1, 0, 0, 1}, 0.5f);
    frame();
    EXPECT_PRED2(close, pixel(200, 150), (Color32{128, 0, 128, 255}));
}

// The reference resolution is twice the view, which puts the outer canvas at scale 0.5. The face
// still measures 200×100 view pixels around the centre (375, 667), so the inner canvas does not
// inherit that scale. It does inherit the outer group's alpha, as the pixel values show.
TEST_F(UiTest, ACanvasInsideAnotherCoversTheViewAndDrawsOnceInItsOwnPass) {
    // A screen's canvas at half scale, faded by a group, holding a panel's own canvas.
    canvas->setReferenceResolution({1500, 2668});
    canvasObj->addComponent<eng::CanvasGroup>()->setAlpha(0.5f);
    eng::SceneObject& panel = element("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    panel.addComponent<eng::Canvas>()->setSortingOrder(10);
    image(panel, "dim", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, Color{1, 1, 1, 0.5f});
    eng::Image* face =
        image(panel, "face", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}}, Color{1, 0, 0, 1});
    frame();
    EXPECT_PRED2(near, viewRect(face->object()), (eng::Rect{275, 617, 200, 100})) << viewRect(face->object());
    // The dim has alpha 0.5 * 0.5 = 0.25, giving 64 grey over black. The face, at alpha 0.5, then
    // gives red 0.5 * 255 + 0.5 * 64, about 160, and 32 for green and blue. Drawing the dim twice
    // would raise the corner from 64 to about 112.
    EXPECT_PRED2(close, pixel(375, 667), (Color32{160, 32, 32, 255}));  // half red over the dim
    EXPECT_PRED2(close, pixel(5, 5), (Color32{64, 64, 64, 255}));       // the dim, once, at the group's alpha
    auto hits = eng::UiRaycaster::raycastAll({375, 667});
    // The fatal ASSERT stops the test before hits[0] is read from a list that may be empty. The
    // hits are ordered front to back.
    ASSERT_EQ(hits.size(), 2u);  // the face over the dim, each once
    EXPECT_EQ(hits[0].graphic, face);
}

TEST_F(UiTest, AButtonLooksPressedWhileHeld) {
    auto* img = image(*canvasObj, "button", kBox, Color::white());
    auto* b = img->object().addComponent<eng::Button>();
    // The order is normal, pressed, disabled. Over a white image they show directly as 255, 0.5 *
    // 255 = 128 and 0.2 * 255 = 51.
    b->setColors({Color::white(), Color{0.5f, 0.5f, 0.5f, 1}, Color{0.2f, 0.2f, 0.2f, 1}});
    frame();
    EXPECT_PRED2(close, pixel(200, 150), kWhite);
    press({200, 150});
    frame();
    EXPECT_PRED2(close, pixel(200, 150), (Color32{128, 128, 128, 255}));
    release({200, 150});
    // Disabled after the release and before the frame, so the next drawing shows the disabled
    // colour, not the normal one.
    b->setInteractable(false);
    frame();
    EXPECT_PRED2(close, pixel(200, 150), (Color32{51, 51, 51, 255}));
}

TEST_F(UiTest, TextRendersOncePerChangeNotPerFrame) {
    auto& o = element("label", kBox);
    auto* t = o.addComponent<eng::Text>();
    t->setFont(eng::Font::load("NotoSans"));
    t->setFontSize(40);
    t->setText("Shop");
    frame(3);
    EXPECT_EQ(t->renderCount(), 1);
    int lit = 0;
    // Every second pixel in both directions is sampled, 5000 points in the box. The low threshold
    // of 30 proves that glyphs were drawn without depending on their exact shapes.
    for (int y = 100; y < 200; y += 2) {
        for (int x = 100; x < 300; x += 2) lit += pixel(x, y).r > 128;
    }
    EXPECT_GT(lit, 30);
    EXPECT_PRED2(close, pixel(110, 105), kBlack);  // centred: the corner stays empty

    t->setColor(Color{1, 0, 0, 1});
    eng::RectTransform::of(o)->setAnchoredPosition({120, -100});
    frame(2);
    EXPECT_EQ(t->renderCount(), 1);  // colour and moves are not a new rendering
    // The formatted string and then the new font size change the glyphs themselves, so each adds
    // exactly one rendering, however many frames follow.
    t->setFormat("{0} coins", 250);
    frame(2);
    EXPECT_EQ(t->renderCount(), 2);
    EXPECT_EQ(t->text(), "250 coins");
    t->setFontSize(20);
    frame();
    EXPECT_EQ(t->renderCount(), 3);
}

// The size is read without running a frame, so renderedSize has to reflect the current settings by
// itself. With wrapping off the title stays on one line and exceeds the 150 wide box until
// shrinking is turned on. The extra 0.5 allows for rounding.
TEST_F(UiTest, TextShrinksToFitWhenAsked) {
    auto& o = element("title", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {150, 40}});
    auto* t = o.addComponent<eng::Text>();
    t->setWrap(false);
    t->setFontSize(40);
    t->setText("A rather long title");
    EXPECT_GT(t->renderedSize().x, 150);
    t->setAutoShrink(true, 8);
    eng::Vec2 s = t->renderedSize();
    EXPECT_LE(s.x, 150.5f);
    EXPECT_LE(s.y, 40.5f);
    // The count is taken after the size was read, so it covers the shrinking; later frames must
    // reuse that result.
    int renders = t->renderCount();
    frame(3);
    EXPECT_EQ(t->renderCount(), renders);
}

}  // namespace
}  // namespace ui_test

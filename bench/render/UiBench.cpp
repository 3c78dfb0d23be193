// One frame of a menu screen over a busy stage, drawn with the software
// renderer at 750×1334: 500 sprites behind a canvas of 50 UI elements (bars,
// buttons, a masked scroll grid of skin nodes, filled bars) and 5 texts. Texts
// are rendered once before timing, as the cache keeps them between frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// Wraps the shape markup in a full SVG document with a shared dark outline and rasterises it. The
// fill colour doubles as the sprite's name, so each colour here stands for one drawing. Scale
// stays 1 for the menu art; stage() passes its own so that sprites come out at view size.
std::shared_ptr<Sprite> svg(int w, int h, const char* fill, const char* body, float scale = 1) {
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                      std::to_string(h) + "'><g fill='" + fill + "' stroke='#20202a' stroke-width='4'>" + body +
                      "</g></svg>";
    return SpriteLoader::fromSvgText(doc, fill, scale);
}

// Holds one world with its render and UI systems and the content to draw. The constructor must run
// before stage() and menu(), which only add objects to the world; frame() then draws whatever is
// there. The two counters grow as image() and text() are called and end up in the benchmark's
// report.
struct UiFrame {
    World world;
    // Borrowed from the world, which owns the system; valid as long as world is.
    RenderSystem* rs = nullptr;
    int elements = 0;
    int texts = 0;

    UiFrame() {
        Log::setEnabled(false);
        rs = world.addSystem(RenderSystem::offscreen(750, 1334));
        // The UI system is given the render system, so that one has to exist first.
        world.addSystem(std::make_unique<UiSystem>(rs));
        auto& cam = world.createObject("Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.setTag("MainCamera");
        // The half height of the view in world units. stage() repeats this number in its raster
        // scale, so change both together.
        cam.addComponent<Camera>()->setOrthographicSize(5 * 1.2173913f);
    }

    void stage(int sprites) {
        // The view is 2 × 6.087 = 12.17 units high, so 1334 pixels give about 109.6 pixels per
        // unit; divided by the loader's pixels per unit, this is the scale at which art needs no
        // resizing.
        constexpr float kScale = 1334.0f / (2 * 5 * 1.2173913f) / SpriteLoader::kDefaultPixelsPerUnit;
        std::vector<std::shared_ptr<Sprite>> art{
            svg(100, 100, "#f2c14e", "<circle cx='50' cy='50' r='44'/>", kScale),
            svg(160, 120, "#7fb069", "<rect x='4' y='4' width='152' height='112' rx='18'/>", kScale),
            svg(200, 60, "#5b8def", "<polygon points='4,56 100,4 196,56'/>", kScale)};
        // A fixed seed keeps the scatter the same from run to run, so timings can be compared.
        std::mt19937 rng(1234);
        // The view reaches about ±3.42 by ±6.09 units, so some sprites lie partly or wholly
        // outside it.
        std::uniform_real_distribution<float> x(-3.8f, 3.8f), y(-6.7f, 6.7f);
        for (int i = 0; i < sprites; ++i) {
            auto& o = world.createObject("Sprite");
            o.setLocalPosition({x(rng), y(rng), 0});
            o.addComponent<SpriteRenderer>()->setSprite(art[i % art.size()]);
        }
    }

    // Every UI object comes through here, so each has a RectTransform before anything else is
    // added. Where both anchors meet, size is the element's own size; where they are apart, it is
    // added to the stretch, so {0, 120} under anchors {0, 1} and {1, 1} is a full-width strip 120
    // high.
    SceneObject& rect(SceneObject& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        auto& o = parent.createChild("Element");
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchors(aMin, aMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return o;
    }
    Image* image(SceneObject& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size,
                 std::shared_ptr<Sprite> sprite, Color c = Color::white()) {
        auto* img = rect(parent, aMin, aMax, pivot, pos, size).addComponent<Image>();
        img->setSprite(std::move(sprite));
        img->setColor(c);
        // Only images count as elements: the scroll content, made with rect() directly, and the
        // texts are left out.
        ++elements;
        return img;
    }
    void text(SceneObject& parent, Vec2 pos, Vec2 size, const char* font, const char* s, float fontSize) {
        auto* t = rect(parent, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, pos, size).addComponent<Text>();
        t->setFont(Font::load(font));
        t->setFontSize(fontSize);
        t->setText(s);
        ++texts;
    }

    // Builds the canvas. The image() calls add up to 50: 6 for the sheet and top bar, 1 scroll
    // view, 32 for the nodes and their icons, 9 for the bottom bar, and the 2 filled ones.
    void menu() {
        auto panel = svg(120, 120, "#fff4e0", "<rect x='4' y='4' width='112' height='112' rx='24'/>");
        auto button = svg(220, 90, "#ff9f43", "<rect x='4' y='4' width='212' height='82' rx='40'/>");
        auto icon =
            svg(96, 96, "#e86a92", "<circle cx='48' cy='40' r='30'/><rect x='18' y='64' width='60' height='28'/>");
        auto dot = svg(24, 24, "#e03131", "<circle cx='12' cy='12' r='9'/>");
        auto& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        const Vec2 mid{.5f, .5f};

        image(root, {0, 0}, {1, 1}, mid, {}, {}, nullptr, Color{0, 0, 0, 0.45f});  // dim sheet
        // Top bar: coins and three buttons.
        image(root, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, panel);
        image(root, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {80, 80}, icon);
        // Right edges at -20, -170 and -320; with a width of 130 that leaves gaps of 20.
        for (int i = 0; i < 3; ++i) image(root, {1, 1}, {1, 1}, {1, 1}, {-20 - 150.0f * i, -25}, {130, 70}, button);
        // A masked scroll view of 16 skin nodes in a 4×4 grid.
        auto* view = image(root, mid, mid, mid, {0, 40}, {680, 720}, panel);
        // The mask sits on the view, and the content is its child, so the whole grid is under it.
        view->object().addComponent<RectMask>();
        auto& content = rect(view->object(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {680, 720});
        auto* grid = content.addComponent<GridLayoutGroup>();
        grid->setCellSize({150, 160});
        grid->setSpacing({16, 16});
        grid->setPadding({12, 12, 12, 12});
        // Four columns take 4 × 150 + 3 × 16 + 2 × 12 = 672 of the 680 width, and the four rows
        // take 712 of 720.
        grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
        auto* scroll = view->object().addComponent<ScrollRect>();
        scroll->setContent(RectTransform::of(content));
        for (int i = 0; i < 16; ++i) {
            // The nodes pass no position, being children of the object that carries the grid.
            auto* node = image(content, mid, mid, mid, {}, {150, 160}, panel, Color::rgba8(255, 236, 210));
            image(node->object(), mid, mid, mid, {0, 8}, {110, 110}, icon);
        }
        // Bottom bar: four tabs with red dots, a level bar and a round timer.
        image(root, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 160}, panel);
        for (int i = 0; i < 4; ++i) {
            auto* tab = image(root, {0, 0}, {0, 0}, {0, 0}, {30 + 175.0f * i, 30}, {150, 100}, button);
            // Centred 8 in from the tab's top right corner, the 28 wide dot sticks out 6 past it.
            image(tab->object(), {1, 1}, {1, 1}, mid, {-8, -8}, {28, 28}, dot);
        }
        auto* bar = image(root, {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -140}, {500, 36}, button);
        bar->setType(Image::Type::Filled);
        bar->setFillAmount(0.62f);
        auto* timer = image(root, {0, 1}, {0, 1}, {0, 1}, {20, -140}, {90, 90}, panel);
        timer->setType(Image::Type::Filled);
        timer->setFillMethod(Image::FillMethod::Radial360);
        timer->setFillAmount(0.7f);

        text(root, {0, 580}, {400, 60}, "NotoSans", "Skins", 44);
        text(root, {-200, 607}, {200, 50}, "NotoSans", "12,480", 36);
        text(root, {0, 470}, {500, 40}, "NotoSans", "Level 12", 30);
        text(root, {0, -340}, {600, 50}, "NotoSansThai", "ดูวิดีโอเพื่อรับของขวัญวันนี้!", 30);
        text(root, {0, -400}, {600, 90}, "NotoSans",
             "Watch a video to get today's gift, or come back tomorrow for a new one!", 26);
    }

    void frame() {
        rs->render();
        // SDL queues draw commands; without the flush the software drawing could fall outside the
        // timed frame.
        SDL_RenderFlush(rs->device().sdl());
    }
};

void run(benchmark::State& state, const char* name, int sprites) {
    UiFrame f;
    f.stage(sprites);
    f.menu();
    f.frame();  // uploads and text renderings happen once, outside the timing
    if (const char* dir = std::getenv("RENDER_BENCH_SHOTS")) {
        f.rs->saveScreenshot(std::filesystem::path(dir) / (std::string(name) + ".png"));
    }
    for (auto _ : state) f.frame();
    state.counters["uiElements"] = f.elements;
    state.counters["texts"] = f.texts;
    // Taken from the renderer's statistics after the last frame, not from the number asked for.
    state.counters["sprites"] = f.rs->stats().sprites;
}

// The whole frame: 500 sprites, 50 UI elements, 5 texts.
void BM_FrameSpritesAndUi(benchmark::State& state) { run(state, "sprites_and_ui", static_cast<int>(state.range(0))); }
// The UI alone over an empty stage: its share of the frame.
void BM_FrameUiOnly(benchmark::State& state) { run(state, "ui_only", 0); }

BENCHMARK(BM_FrameSpritesAndUi)->Arg(500)->Unit(benchmark::kMillisecond);
// Takes no Arg, so its function must not read state.range(0).
BENCHMARK(BM_FrameUiOnly)->Unit(benchmark::kMillisecond);

}  // namespace

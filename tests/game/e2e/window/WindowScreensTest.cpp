// The game's screens through the real window backend, as a player sees them:
// an SDL window on the x11 video driver (a virtual display under
// scripts/test.sh), the window's own renderer, every frame drawn and presented
// by AppHost, taps sent as mouse events into the window, pictures read back
// from the window's renderer. Each panel and popup must sit where it was
// designed (centred on the screen, its face's pixels drawn there), and the same
// moment drawn offscreen must look the same, so the two render paths cannot
// drift apart. The pictures go to $GAME_SCREENSHOT_DIR (the test's data folder
// when unset) for people to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppHost.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/LevelBot.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/PackedTime.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupRevival.h"
#include "game/home/BtnActivity.h"
#include "game/home/BtnDateSignIn.h"
#include "game/home/BtnEntranceGift.h"
#include "game/home/BtnShop.h"
#include "game/home/MenuDateLogin.h"
#include "game/home/MenuHome.h"
#include "game/home/MenuShop.h"
#include "game/run/MenuGaming_Level.h"
#include "tests/game/e2e/ScreenCheck.h"
#include "tests/game/run/LevelRunFixture.h"

// The GL driver (Mesa's JIT, D-Bus) keeps blocks for the process's life, in
// frames the leak checker cannot walk, so no suppression can name them. The
// same game code runs leak-checked in the headless end-to-end tests.
extern "C" int __lsan_is_turned_off();
extern "C" int __lsan_is_turned_off() { return 1; }

namespace run_test {
namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value, bool overwrite = true) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (overwrite || !old_) setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

class WindowScreens : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no display: DISPLAY is unset (scripts/test.sh starts Xvfb for these tests)";
        // The rest of the suite runs on SDL's dummy driver; these need the real one.
        driver_.emplace("SDL_VIDEODRIVER", "x11");
        gl_.emplace("LIBGL_ALWAYS_SOFTWARE", "1", false);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display at DISPLAY=" << display << ": " << SDL_GetError();
        videoUp_ = true;
        eng::AppHostConfig cfg;
        cfg.vsync = false;  // the test steps frames as fast as they draw
        host = std::make_unique<eng::AppHost>(cfg);
        ASSERT_TRUE(host->open()) << errorText();
        world = std::make_unique<eng::World>();
        GameBootOptions o;
        o.window = host.get();
        boot = std::make_unique<GameBoot>(*world, o);
        host->onEvent = [this](const SDL_Event& e) {
            if (eng::InputSystem* in = boot->input()) in->handleEvent(e);
        };
        ASSERT_TRUE(boot->render() && boot->render()->valid());
    }
    void TearDown() override {
        boot.reset();
        world.reset();  // before the renderer it draws on
        host.reset();
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        gl_.reset();
        driver_.reset();
        ContentFixture::TearDown();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) host->frame(*world, 1.0f / 60.0f);
    }
    template <class F>
    bool until(F&& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frames();
        }
        return condition();
    }
    template <class T>
    T* waitFor(int maxFrames) {
        T* found = nullptr;
        until([&] { return (found = world->findFirst<T>()) != nullptr; }, maxFrames);
        return found;
    }
    std::string activeScene() const { return world->activeScene() ? world->activeScene()->name() : ""; }
    void launchHome() {
        ASSERT_TRUE(boot->launch());
        ASSERT_TRUE(until([&] { return activeScene() == "Home"; }, 60)) << errorText();
    }

    // A left click in the middle of a UI element, through the window's event
    // queue: the renderer maps it from window to view pixels as for a person.
    void click(eng::SceneObject& target) {
        eng::Rect r = screen_check::viewRect(target);
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(host->renderer(), r.x + r.w * 0.5f, r.y + r.h * 0.5f, &wx, &wy);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(host->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        SDL_PushEvent(&e);
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        frames(3);
    }

    // The window's frame as it is now, written as `name`.
    screen_check::Picture shoot(const char* name) {
        auto file = screen_check::shotDir() / name;
        EXPECT_TRUE(boot->screenshot(file)) << file;
        return screen_check::Picture(boot->render()->device().readFrame(), boot->render()->viewSize());
    }
    // The same moment drawn by the offscreen software backend.
    screen_check::Picture offscreen() {
        eng::Size2i view = boot->render()->viewSize();
        auto rs = eng::RenderSystem::offscreen(view.w, view.h);
        if (!rs) return screen_check::Picture(nullptr, view);
        rs->addOverlay([](eng::RenderDevice& d) { eng::UiRenderer::drawAll(d); }, eng::UiSystem::kOverlayOrder);
        rs->render();
        screen_check::Picture p(rs->device().readFrame(), view);
        return p;
    }
    // A dialog's face and buttons: placed centred, drawn there, and the same offscreen.
    void expectPlaced(const char* what, const screen_check::Picture& shot, eng::Image& face,
                      std::initializer_list<eng::SceneObject*> buttons) {
        SCOPED_TRACE(what);
        screen_check::expectCentredInView(face.object());
        screen_check::expectFaceDrawn(shot, face);
        for (eng::SceneObject* b : buttons) {
            ASSERT_TRUE(b);
            screen_check::expectInsideView(*b);
        }
        screen_check::expectSameArea(shot, offscreen(), screen_check::viewRect(face.object()));
    }

    std::unique_ptr<eng::AppHost> host;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<GameBoot> boot;

private:
    std::optional<ScopedEnv> driver_, gl_;
    bool videoUp_ = false;
};

eng::Image* faceOf(eng::SceneObject& root, const char* path) {
    eng::SceneObject* o = root.find(path);
    return o ? o->getComponent<eng::Image>() : nullptr;
}

TEST_F(WindowScreens, HomeThenALevelMidSearchThenFoundAndTheRevivalPopup) {
    launchHome();
    frames(90);  // the strip's pulse and the girl settle
    shoot("window_home.png");
    auto* menu = world->findFirst<MenuHome>();
    ASSERT_TRUE(menu && menu->btnStart_Level);
    screen_check::expectInsideView(menu->btnStart_Level->object());

    click(menu->btnStart_Level->object());
    Gaming_Level* game = nullptr;
    ASSERT_TRUE(
        until([&] { return (game = world->findFirst<Gaming_Level>()) && game->girl && game->girl->IsRunning(); }, 240))
        << errorText();

    // The bot hides behind the first shelter; the picture is taken with the beam out.
    LevelBot bot(*boot->input());
    auto ref = game->ref<Gaming_Level>();
    bool searching = false;
    for (int i = 0; i < 3000 && ref && !searching; ++i) {
        bot.Step(*world);
        frames();
        Cat* cat = ref->cat.get();
        searching = cat && cat->IsSearching() && !ref->girl->IsRunning() && !ref->girl->IsBeFounding();
    }
    ASSERT_TRUE(searching) << errorText();
    frames(20);
    shoot("window_level_search.png");

    // Then the player stops hiding and is found at the next search.
    ASSERT_TRUE(until([&] { return ref->cat->catState == CatState::NotFound; }, 300));
    boot->input()->releasePointer();
    ASSERT_TRUE(until([&] { return ref->gameState == GameState::Found; }, 3000)) << errorText();
    PopupRevival* popup = waitFor<PopupRevival>(240);
    ASSERT_TRUE(popup) << errorText();
    frames(40);  // its entrance settles
    auto shot = shoot("window_revival.png");
    eng::Image* face = faceOf(popup->object(), "Panel");
    ASSERT_TRUE(face);
    expectPlaced("revival popup", shot, *face, {&popup->btnAd->object()});

    // Its video button, clicked where it is drawn, revives her.
    click(popup->btnAd->object());
    EXPECT_TRUE(until([&] { return ref->gameState == GameState::Revival; }, 240)) << errorText();
}

TEST_F(WindowScreens, TheRewardPanelAfterAWonLevelAndTheSkinBoxSitOnTheScreen) {
    // A short stage 3 (it awards a level skin) in the game's own scenery.
    write(Stage::TemplatePath(3) + ".json", levelJson(8, {}));
    DataMgr::Data().stage = 3;
    DataMgr::SaveAll();
    launchHome();
    auto* menu = world->findFirst<MenuHome>();
    ASSERT_TRUE(menu && menu->btnStart_Level);
    click(menu->btnStart_Level->object());
    Gaming_Level* game = nullptr;
    ASSERT_TRUE(until([&] { return (game = world->findFirst<Gaming_Level>()) != nullptr; }, 240)) << errorText();
    auto ref = game->ref<Gaming_Level>();
    ASSERT_TRUE(until([&] { return ref && ref->gameState == GameState::Goal; }, 900)) << errorText();

    PanelReward* panel = ref->mainUI->panelResult.get();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(until([&] { return panel->object().activeInHierarchy(); }, 400));
    frames(150);  // the count-up and the buttons' entrance
    auto shot = shoot("window_reward.png");
    eng::Image* face = faceOf(panel->object(), "Panel");
    ASSERT_TRUE(face);
    expectPlaced("reward panel", shot, *face, {&panel->btnAdCollect->object(), &panel->btnCollect->object()});

    // Resized, the window letterboxes the same picture: still centred.
    SDL_SetWindowSize(host->window(), 900, 1200);
    frames(5);
    auto resized = shoot("window_reward_resized.png");
    expectPlaced("reward panel, resized window", resized, *face,
                 {&panel->btnAdCollect->object(), &panel->btnCollect->object()});
    SDL_SetWindowSize(host->window(), 750, 1334);
    frames(5);

    // The claim button, clicked where it is drawn, pays out.
    click(panel->btnAdCollect->object());
    ASSERT_TRUE(until([&] { return panel->IsPaidOut(); }, 600)) << errorText();

    // Then the level's skin in the skin box.
    PanelBox* box = waitFor<PanelBox>(900);
    ASSERT_TRUE(box) << errorText();
    frames(150);  // the box opens and the decline button shows
    auto boxShot = shoot("window_skinbox.png");
    eng::SceneObject* content = box->object().find("Content");
    ASSERT_TRUE(content);
    screen_check::expectCentredInView(*content);
    screen_check::expectInsideView(box->btnYes->object());
    screen_check::expectSameArea(boxShot, offscreen(), screen_check::viewRect(box->btnYes->object()));
    click(box->btnYes->object());
    ASSERT_TRUE(until([&] { return activeScene() == "Home"; }, 900)) << errorText();
    EXPECT_TRUE(errors.empty()) << errorText();
}

TEST_F(WindowScreens, HomeWithEveryEntranceOpensTheCalendarAndTheShop) {
    // A returning player: every entrance revealed, today's login day counted.
    eng::PrefStore::reloadForTests();
    PrefsMgr::SetCountClickGo(5);
    for (auto set : {PrefsMgr::SetUnlock_1, PrefsMgr::SetUnlock_2, PrefsMgr::SetUnlock_3, PrefsMgr::SetUnlock_4})
        set(true);
    GameData& d = DataMgr::Data();
    d.dailyLoginCount = 3;
    d.lastDateLoginTime = PackedTime::Now();
    DataMgr::SaveAll();
    launchHome();
    frames(90);
    shoot("window_home_entrances.png");
    auto* signIn = world->findFirst<BtnDateSignIn>();
    auto* shop = world->findFirst<BtnShop>();
    ASSERT_TRUE(signIn && shop && world->findFirst<BtnEntranceGift>() && world->findFirst<BtnActivity>());
    for (eng::SceneObject* o : {&signIn->object(), &shop->object()}) screen_check::expectInsideView(*o);

    click(signIn->object());
    MenuDateLogin* calendar = waitFor<MenuDateLogin>(120);
    ASSERT_TRUE(calendar) << errorText();
    frames(60);
    shoot("window_calendar.png");
    ASSERT_TRUE(calendar->btnClose);
    click(calendar->btnClose->object());
    ASSERT_TRUE(until([&] { return !world->findFirst<MenuDateLogin>(); }, 120));
    frames(30);

    click(shop->object());
    MenuShop* menuShop = waitFor<MenuShop>(120);
    ASSERT_TRUE(menuShop) << errorText();
    frames(60);
    shoot("window_shop.png");
    eng::PrefStore::reloadForTests();
}

}  // namespace
}  // namespace run_test

// The game's entry point.
//   hushrun                  play in a window
//   hushrun --frames N       run N frames headless (no window) and exit
//   --log                    keep the engine log on (prints the loaded scenes)
//   --data-dir DIR           persistent data folder (default: the per-user folder)
//   --assets DIR             extra content folder searched first
//   --screenshot FILE        with --frames: draw the last frame offscreen and save it as PNG
//   --showcase               start the engine showcase scene instead of the game
//   --dialog NAME            developer preview: open one dialog over a test screen
//                            (PopupRevival, PanelReward, PanelRewardSurvival, PanelBox,
//                            PanelBoxReveal, PopupBuyProp, AddCoins, ClearCoins)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/DialogPreview.h"
#include "game/app/GameBoot.h"

namespace {
struct Options {
    int frames = -1;
    bool log = false;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    bool showcase = false;
    std::string dialog;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--frames" && value(v)) {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 0) return false;
            o.frames = static_cast<int>(n);
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--dialog" && value(o.dialog)) {
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--data-dir" && value(o.dataDir)) {
        } else if (a == "--assets" && value(o.assets)) {
        } else if (a == "--screenshot" && value(o.screenshot)) {
        } else {
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(stderr,
                     "usage: %s [--frames N] [--log] [--data-dir DIR] [--assets DIR] [--screenshot FILE] [--showcase] [--dialog NAME]\n",
                     argv[0]);
        return 2;
    }
    eng::Log::setForcedOn(opt.log);
    if (!opt.dataDir.empty()) eng::DataDir::setPath(opt.dataDir);
    if (!opt.assets.empty()) {
        auto roots = eng::Resources::roots();
        roots.insert(roots.begin(), opt.assets);
        eng::Resources::setRoots(roots);
    }

    const bool headless = opt.frames >= 0;
    eng::World world;
    eng::AppHost host;
    if (!headless && !host.open()) return 1;

    GameBootOptions bootOptions;
    bootOptions.windowRenderer = headless ? nullptr : host.renderer();
    bootOptions.offscreen = headless && !opt.screenshot.empty();
    bootOptions.deviceAudio = !headless;
    GameBoot boot(world, bootOptions);
    if (!(opt.showcase ? boot.launchScene("Showcase") : boot.launch())) return 1;
    if (!opt.dialog.empty()) DialogPreview::Request(opt.dialog);

    if (headless) {
        eng::HeadlessDriver driver(world);
        driver.step(opt.frames);
        if (!opt.screenshot.empty() && !boot.screenshot(opt.screenshot)) {
            eng::Log::error("could not write the screenshot " + opt.screenshot);
            return 1;
        }
    } else {
        host.onEvent = [&boot](const SDL_Event& e) { boot.handleEvent(e); };
        host.run(world);
    }
    // A headless run ends here as a window's loop does (there it was sent already).
    world.lifecycle().notify(eng::AppEvent::Quit);
    if (opt.log) {
        std::string names;
        for (auto& s : world.scenes()) {
            if (!names.empty()) names += ", ";
            names += s->name();
        }
        eng::Log::info("loaded scenes: " + names);
        if (world.activeScene()) eng::Log::info("active scene: " + world.activeScene()->name());
    }
    return 0;
}

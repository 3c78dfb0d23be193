// The game's entry point. `hushrun --help` lists the options (CommandLine.cpp).
//   hushrun                  play in a window
//   hushrun --frames N       run N frames headless (no window) and exit
// Exit status: 0 after a normal run, 1 when start-up did not reach its first
// screen (one line on stderr says why), 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL_main.h>  // on Android, main is SDL_main, called by SDL's activity
#include <unistd.h>

#include "apps/game/CommandLine.h"
#include "engine/app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/DialogPreview.h"
#include "game/app/GameBoot.h"
#include "game/app/GameBootWatch.h"
#include "game/base/Const.h"
#include "game/base/GameConfig.h"
#include "game/bot/LevelLaunch.h"
#include "game/bot/SurvivalLaunch.h"
#include "game/run/RunReplay.h"
#include "game/ui/SafeArea.h"

namespace {

int badCommandLine(const std::string& program, const std::string& error) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), error.c_str(), program.c_str());
    return 2;
}

// The screen whose showing means start-up worked.
std::string firstScreen(const CommandLine& cl) {
    if (cl.showcase) return "Showcase";
    if (!cl.dialog.empty()) return "DevSetting";
    if (cl.level > 0) return "Gaming_Level";
    if (cl.survival) return "Gaming_Survival";
    return "Home";
}

void printScenes(const eng::World& world) {
    std::string names;
    for (auto& s : world.scenes()) {
        if (!names.empty()) names += ", ";
        names += s->name();
    }
    eng::Log::info("loaded scenes: " + names);
    if (world.activeScene()) eng::Log::info("active scene: " + world.activeScene()->name());
}

void printTextureMemory(GameBoot& boot) {
    const auto m = eng::Texture::memory();
    constexpr double kMiB = 1024.0 * 1024.0;
    std::printf("textures: %lld alive, %lld with CPU pixels (%.1f MiB), %lld drawn or read from the raster cache\n",
                static_cast<long long>(m.textures), static_cast<long long>(m.withPixels), m.pixelBytes / kMiB,
                static_cast<long long>(m.made));
    if (auto* r = boot.render(); r && r->valid()) {
        std::printf("renderer uploads: %zu textures (%.1f MiB)\n", r->device().uploadedTextureCount(),
                    r->device().uploadedBytes() / kMiB);
    }
    const auto c = eng::RasterCache::counters();
    std::printf("raster cache %s: %d hits, %d misses, %d written\n", eng::RasterCache::folder().string().c_str(),
                c.hits, c.misses, c.writes);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    CommandLine cl;
    std::string error;
    if (!cl.parse(argc, argv, error)) return badCommandLine(program, error);
    if (cl.help) {
        std::fputs(CommandLine::usage(program.c_str()).c_str(), stdout);
        return 0;
    }
    eng::Log::setForcedOn(cl.log);
    if (!cl.assets.empty()) {
        auto roots = eng::Resources::roots();
        roots.insert(roots.begin(), cl.assets);
        eng::Resources::setRoots(roots);
    }
    if (cl.log) {
        std::string roots;
        for (const auto& r : eng::Resources::roots()) roots += (roots.empty() ? "" : ", ") + r.string();
        eng::Log::info(program + " " + Const::DefaultAppVersion + ", content from " + roots);
    }
    error = cl.check(DialogPreview::Names(), GameConfig::Ins().levelCount);
    if (!error.empty()) return badCommandLine(program, error);
    if (!cl.replay.empty()) {
        // A file that is not a whole replay of this version stops here, before anything starts.
        auto file = ReplayFile::Load(cl.replay, Const::DefaultAppVersion, error);
        if (file && file->level > GameConfig::Ins().levelCount)
            error = cl.replay + ": no level " + std::to_string(file->level);
        if (!file || !error.empty()) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        cl.level = file->level;
        cl.survival = file->level == 0;
        RunReplay::Play(std::move(*file));
    }

    // A level started by hand plays from a record of its own, so a demo never
    // moves a player's progress; --data-dir (or GAME_DATA_DIR) picks one.
    if ((cl.level > 0 || cl.survival) && cl.dataDir.empty() && !std::getenv("GAME_DATA_DIR")) {
        cl.dataDir =
            (std::filesystem::temp_directory_path() / ("hushrun_level_" + std::to_string(::getpid()))).string();
        eng::Log::info("data folder for this run: " + cl.dataDir);
    }
    if (!cl.dataDir.empty()) eng::DataDir::setPath(cl.dataDir);

    const bool headless = cl.frames >= 0;
    eng::World world;
    eng::AppHostConfig hostConfig;
    // The bot decides once a frame, tuned at 60 frames a second.
    if (cl.bot) hostConfig.fixedFrameTime = 1.0f / 60.0f;
    hostConfig.windowWidth = cl.windowWidth;
    hostConfig.windowHeight = cl.windowHeight;
    SafeArea::SimulateNotch(cl.notch);
    eng::AppHost host(hostConfig);
    if (!headless && !host.open()) return 1;  // the host has said why
    auto* watch = world.addSystem(std::make_unique<GameBootWatch>(firstScreen(cl)));

    GameBootOptions bootOptions;
    bootOptions.window = headless ? nullptr : &host;
    bootOptions.offscreen = headless && !cl.screenshot.empty();
    if (cl.windowWidth > 0) bootOptions.offscreenSize = {cl.windowWidth, cl.windowHeight};
    bootOptions.deviceAudio = !headless;
    GameBoot boot(world, bootOptions);
    if (cl.notch > 0 && boot.render()) {
        // Drawn over everything, as the phone's glass would hide it.
        boot.render()->addOverlay(
            [notch = static_cast<float>(cl.notch)](eng::RenderDevice& d) {
                float w = static_cast<float>(d.viewSize().w);
                d.fillRect({w * 0.3f, 0, w * 0.4f, notch}, eng::Color::black());
            },
            1 << 20);
    }
    if (cl.showcase ? boot.launchScene("Showcase") : boot.launch()) {
        if (!cl.dialog.empty()) DialogPreview::Request(cl.dialog);
        if (cl.level > 0) LevelLaunch::Request(cl.level, cl.bot);
        if (cl.survival) SurvivalLaunch::Request();
        const bool replay = !cl.replay.empty();
        if (headless) {
            eng::HeadlessDriver driver(world);
            // A replay takes each frame's length from the file.
            for (int i = 0; i < cl.frames && !world.quitRequested() && !(replay && RunReplay::Outcome().done); ++i) {
                if (replay) driver.setFrameTime(RunReplay::NextFrameTime(1.0f / 60.0f));
                driver.step();
            }
            watch->finish(world);
        } else {
            host.onEvent = [&boot, replay](const SDL_Event& e) {
                // During a replay the person's finger is not the run's.
                if (replay && e.type != SDL_QUIT) return;
                if (eng::InputSystem* in = boot.input()) in->handleEvent(e);
            };
            if (replay) {
                // --window-frames N stops it early (a screenshot mid-run).
                for (int i = 0; !world.quitRequested() && !RunReplay::Outcome().done; ++i) {
                    if (cl.windowFrames > 0 && i >= cl.windowFrames) break;
                    host.frame(world, RunReplay::NextFrameTime(1.0f / 60.0f));
                }
                watch->finish(world);
                world.lifecycle().notify(eng::AppEvent::Quit);
            } else if (cl.windowFrames > 0) {
                for (int i = 0; i < cl.windowFrames && !world.quitRequested(); ++i) host.frame(world, 1.0f / 60.0f);
                watch->finish(world);
                world.lifecycle().notify(eng::AppEvent::Quit);
            } else {
                host.run(world);
            }
        }
    } else {
        watch->fail("the first scene could not be loaded");
    }
    // A headless run ends here as a window's loop does (there it was sent already).
    if (headless) world.lifecycle().notify(eng::AppEvent::Quit);
    if (cl.log) printScenes(world);
    if (watch->state() == GameBootWatch::State::Failed) {
        // On stderr whatever the log switch says: this is what the person sees.
        std::fprintf(stderr, "error: %s\n", watch->message().c_str());
        return 1;
    }
    if (!cl.screenshot.empty() && !boot.screenshot(cl.screenshot)) {
        std::fprintf(stderr, "error: could not write the screenshot %s\n", cl.screenshot.c_str());
        return 1;
    }
    if (cl.textureMemory) printTextureMemory(boot);
    if (!cl.replay.empty()) {
        const auto& verdict = RunReplay::Outcome();
        if (!verdict.done) {
            std::fprintf(stderr, "error: the replay did not reach its last frame\n");
            return 1;
        }
        std::fprintf(verdict.matched ? stdout : stderr, "%s%s\n",
                     verdict.matched ? "" : "error: ", verdict.message.c_str());
        return verdict.matched ? 0 : 1;
    }
    return 0;
}

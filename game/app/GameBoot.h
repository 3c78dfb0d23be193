#pragma once
// Puts the engine's services into the World and starts the game exactly as a
// launch does: start-up hooks, then the boot scene. Shared by the game's main,
// the tests and the bot, so they all start the same way.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace eng {
class AppHost;
class World;
class RenderSystem;
class InputSystem;
class AudioSystem;
}  // namespace eng

struct GameBootOptions {
    eng::AppHost* window = nullptr;  // draw into its window
    bool offscreen = false;          // no window: draw into a software surface (screenshots)
    bool deviceAudio = false;        // sound card; otherwise the silent mixer
    // Last: some callers give the fields above by position.
    eng::Size2i offscreenSize{750, 1334};
};

class GameBoot {
public:
    GameBoot(eng::World& world, GameBootOptions options);
    ~GameBoot();
    // Start-up hooks and the boot scene; false when the boot scene is missing
    // or another process is already the writer of the data folder.
    bool launch();
    // Loads `Scenes/<name>` as the boot scene instead, without the game's
    // start-up hooks (the showcase); false when it is missing.
    bool launchScene(const std::string& name);

    // The SVG raster scale that draws the stage's art 1:1 on a view this size.
    static float SvgScaleFor(eng::Size2i view);

    eng::RenderSystem* render() const { return render_; }
    eng::InputSystem* input() const { return input_; }
    eng::AudioSystem* audio() const { return audio_; }
    // Draws the current state and writes it as PNG (offscreen or window).
    bool screenshot(const std::filesystem::path& file);

private:
    // Takes the data folder's writer lock; false when another process has it.
    bool claimDataFolder();

    eng::World& world_;
    GameBootOptions options_;
    eng::RenderSystem* render_ = nullptr;
    eng::InputSystem* input_ = nullptr;
    eng::AudioSystem* audio_ = nullptr;
};

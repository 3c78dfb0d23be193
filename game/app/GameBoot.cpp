#include "game/app/GameBoot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleRenderSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLoader.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/app/Const.h"
#include "game/app/GameStart.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/ui/BtnBackMgr.h"

namespace {
// The stage camera shows this many world units above and below its centre; at
// the 1334-pixel reference height that is about 109.6 pixels per unit, so SVG
// art (100 units per world unit) is rasterised at that scale and drawn 1:1.
constexpr float kCameraSize = 6.087f;
} // namespace

GameBoot::GameBoot(eng::World& world, GameBootOptions options) : world_(world), options_(options) {
    eng::SortingLayers::set({"Default", "Background", "Middle", "Stage", "Shelter", "Character", "Light", "Front", "Effect"});
    eng::SpriteLoader::setSvgScale(1334.0f / (2.0f * kCameraSize) / eng::SpriteLoader::kDefaultPixelsPerUnit);
    // Order matters where systems share a hook: input before the UI reads it.
    input_ = world_.addSystem(std::make_unique<eng::InputSystem>());
    world_.addSystem(std::make_unique<eng::UiSystem>());
    eng::PhysicsWorld::of(world_);
    eng::TweenSystem::of(world_);
    eng::TimerSystem::of(world_);
    eng::AnimationSystem::of(world_);
    world_.addSystem(std::make_unique<eng::ParticleRenderSystem>());
    std::unique_ptr<eng::AudioSystem> audio;
    if (options_.deviceAudio) audio = eng::AudioSystem::createDevice();
    if (!audio) audio = eng::AudioSystem::createSilent();
    audio_ = world_.addSystem(std::move(audio));
    if (options_.windowRenderer) {
        render_ = world_.addSystem(std::make_unique<eng::RenderSystem>(options_.windowRenderer));
    } else if (options_.offscreen) {
        if (auto r = eng::RenderSystem::offscreen(750, 1334)) render_ = world_.addSystem(std::move(r));
    }
    BtnBackMgr::backKeyDown = [] { return eng::Input::backDown(); };
}

GameBoot::~GameBoot() { BtnBackMgr::backKeyDown = nullptr; }

bool GameBoot::launch() {
    DataMgr::SetAppVersion(Const::DefaultAppVersion);
    // Broken design data stops start-up with the sheet's name, before any screen shows.
    try {
        SkinSheetMgr::DataS();
        BgSheetMgr::DataS();
        BlockSheetMgr::DataS();
        ActivitySheetMgr::DataS();
        GameData::CheckVersionUp();
    } catch (const SpreadsheetDataManager::SheetError& e) {
        eng::Log::setForcedOn(true);
        eng::Log::error(e.what());
        return false;
    }
    GameStart::Initialize();
    GameStart::InitializeEditor();
    if (!world_.loadSceneNow("Start")) {
        eng::Log::error("the boot scene 'Start' is missing");
        return false;
    }
    return true;
}

bool GameBoot::launchScene(const std::string& name) {
    if (!world_.loadSceneNow(name)) {
        eng::Log::error("the boot scene '" + name + "' is missing");
        return false;
    }
    return true;
}

void GameBoot::handleEvent(const SDL_Event& e) {
    if (input_) input_->handleEvent(e);
}

bool GameBoot::screenshot(const std::filesystem::path& file) {
    if (!render_) return false;
    render_->render();
    return render_->saveScreenshot(file);
}

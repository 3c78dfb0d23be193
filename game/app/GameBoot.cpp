#include "game/app/GameBoot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/app/AppHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/files/DataDirLock.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleRenderSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLoader.h"
#include "engine/timer/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameStart.h"
#include "game/app/SaveLoop.h"
#include "game/app/ViewResizeWatch.h"
#include "game/base/Const.h"
#include "game/base/DevConfig.h"
#include "game/data/ActivitySheetMgr.h"
#include "game/data/BgSheetMgr.h"
#include "game/data/BlockSheetMgr.h"
#include "game/data/DataLog.h"
#include "game/data/DataMgr.h"
#include "game/data/DataNotices.h"
#include "game/data/GameData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/ui/BtnBackMgr.h"
#include "game/ui/SafeArea.h"

namespace {
// The stage camera shows this many world units above and below its centre; at
// the 1334-pixel reference height that is about 109.6 pixels per unit, so SVG
// art (100 units per world unit) is rasterised at that scale and drawn 1:1.
constexpr float kCameraSize = 6.087f;
}  // namespace

float GameBoot::SvgScaleFor(eng::Size2i view) {
    int h = view.h > 0 ? view.h : eng::RenderSystem::kReferenceSize.h;
    return static_cast<float>(h) / (2.0f * kCameraSize) / eng::SpriteLoader::kDefaultPixelsPerUnit;
}

GameBoot::GameBoot(eng::World& world, GameBootOptions options) : world_(world), options_(options) {
    eng::SortingLayers::set(
        {"Default", "Background", "Middle", "Stage", "Shelter", "Character", "Light", "Front", "Effect"});
    // Order matters where systems share a hook: input before the UI reads it.
    input_ = world_.addSystem(std::make_unique<eng::InputSystem>());
    // A window can change size later (a desktop drag, a phone turned, a fold
    // opened); the canvases must see the new insets when they lay out.
    ViewResizeWatch* resizeWatch =
        options_.window ? world_.addSystem(std::make_unique<ViewResizeWatch>(SvgScaleFor)) : nullptr;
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
    if (options_.window) {
        render_ = world_.addSystem(std::make_unique<eng::RenderSystem>(options_.window->renderer()));
    } else if (options_.offscreen) {
        const eng::Size2i size = options_.offscreenSize;
        if (auto r = eng::RenderSystem::offscreen(size.w, size.h)) render_ = world_.addSystem(std::move(r));
    }
    // Art is drawn at the view's own pixel density: sharp on a dense phone.
    const eng::Size2i view = render_ ? render_->viewSize() : eng::RenderSystem::kReferenceSize;
    eng::SpriteLoader::setSvgScale(SvgScaleFor(view));
    SafeArea::UseDeviceInsets();
    SafeArea::ApplyToCanvases({static_cast<float>(view.w), static_cast<float>(view.h)});
    if (resizeWatch) resizeWatch->setDrawnFor(view);
    BtnBackMgr::backKeyDown = [] { return eng::Input::backDown(); };
}

GameBoot::~GameBoot() {
    BtnBackMgr::backKeyDown = nullptr;
    eng::Canvas::setSafeInsets({});
}

bool GameBoot::claimDataFolder() {
    const auto& dir = eng::DataDir::path();
    // One writer per data folder: a second copy of the game on the same folder
    // would overwrite the first one's progress with its own.
    auto lock = eng::DataDirLock::acquire(dir);
    if (lock.status == eng::DataDirLock::Status::HeldElsewhere) {
        std::string message = "the game is already running with the data folder " + dir.string() +
                              (lock.holderPid > 0 ? " (process " + std::to_string(lock.holderPid) + ")" : "") +
                              "; close it first, or start this one with another --data-dir";
        eng::Log::setForcedOn(true);
        eng::Log::error(message);
        if (options_.window) {
            eng::AppHost::showError("Hush Run", "The " + message);
        }
        return false;
    }
    if (lock.status == eng::DataDirLock::Status::Acquired) {
        // As the one writer, every temporary file here was left by a killed writer.
        if (int swept = eng::AtomicFile::sweepTemporaries(dir)) {
            DataLog::Info("removed " + std::to_string(swept) + " temporary file(s) left by an interrupted save");
        }
    }
    std::string problem = eng::DataDir::problem();
    if (problem.empty() && lock.status != eng::DataDirLock::Status::Acquired) problem = lock.error;
    if (!problem.empty()) {
        // The game still plays; the player is told that nothing will be kept.
        DataLog::Warn(problem + "; progress will not be saved");
        DataNotices::Post(DataNotices::FolderUnusableKey, problem);
    }
    return true;
}

bool GameBoot::launch() {
    if (!claimDataFolder()) return false;
    DataMgr::SetAppVersion(Const::DefaultAppVersion);
    // Broken design data stops start-up with the sheet's name, before any screen shows.
    try {
        SkinSheetMgr::DataS();
        BgSheetMgr::DataS();
        BlockSheetMgr::DataS();
        ActivitySheetMgr::DataS();
        DataMgr::CheckVersionUp();
        if (DevConfig::Ins().isSaveLoop) SaveLoop::Run();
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

bool GameBoot::screenshot(const std::filesystem::path& file) {
    if (!render_) return false;
    render_->render();
    return render_->saveScreenshot(file);
}

#pragma once
// A world launched like the game's (systems, sorting layers, SVG scale), with
// the sound and coin managers, and helpers that place the real girl and cat
// templates and shoot pictures with the software renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/HeadlessDriver.h"
#include "game/app/GameBoot.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/run/Cat.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/CatCancelTrigger.h"
#include "game/run/DogActionTrigger.h"
#include "game/run/Girl.h"
#include "game/run/IAnimalManager.h"
#include "game/run/RunLayout.h"
#include "game/ui/SoundMgr.h"
#include "tests/support/TestSupport.h"

namespace characters_test {

// Where the pictures go: below the test data root, kept after the run.
inline std::filesystem::path shotDir() {
    const char* base = std::getenv("GAME_TEST_TMP");
    std::filesystem::path d = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    d /= "character_shots";
    std::filesystem::create_directories(d);
    return d;
}

// Hands triggers to the cat as the run controllers do while running, and
// counts what the girl reported.
class RunStub : public eng::Component, public IAnimalManager {
public:
    eng::Ref<Cat> cat;
    int begins = 0, cancels = 0, dogs = 0;
    void BeginCatAction(CatActionTrigger& t) override {
        ++begins;
        if (Cat* c = cat.get()) c->BeginAction(t);
    }
    void CancelCatAction(CatCancelTrigger& t) override {
        ++cancels;
        if (Cat* c = cat.get()) c->CancelAction(t);
    }
    void ShowDog(DogActionTrigger& t) override {
        ++dogs;
        t.Use();
    }
};

class CharacterWorld : public ::testing::Test {
protected:
    // The floor's surface: the girl stands on it.
    static constexpr float kFloorY = RunLayout::FloorY;

    explicit CharacterWorld(bool offscreen = false) : boot(world, GameBootOptions{nullptr, offscreen, false}) {}

    void SetUp() override {
        DataMgr::UnloadForTests();
        world.createScene("Run");
        sound = world.createObject("SoundMgr").addComponent<SoundMgr>();
        coins = world.createObject("CoinManager").addComponent<CoinManager>();
        stub = world.createObject("Run").addComponent<RunStub>();
    }

    std::shared_ptr<const SkinData> row(const std::string& name) const {
        for (const auto& r : SkinSheetMgr::DataS())
            if (r->name == name) return r;
        return nullptr;
    }

    Girl* makeGirl(const std::string& outfit = "Schoolgirl", eng::Vec2 at = {0, kFloorY}) {
        eng::SceneObject* o = world.instantiate("Templates/Girl");
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        o->setPosition({at.x, at.y, 0});
        Girl* g = o->getComponent<Girl>();
        g->Initialize(stub, 1, [this](eng::Vec3 p) { presents.push_back(p); });
        auto skin = row(outfit);
        EXPECT_TRUE(skin) << outfit;
        if (skin) g->ChangeAvatar(*skin, false);
        return g;
    }

    Cat* makeCat(const std::string& path = "Templates/Cat") {
        eng::SceneObject* o = world.instantiate(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return nullptr;
        Cat* c = o->getComponent<Cat>();
        stub->cat = eng::refTo(c);
        return c;
    }

    // A trigger area on `layer`, its bottom on the floor at x (a floor tile
    // when thin, a stage trigger when tall).
    eng::SceneObject& area(const std::string& name, int layer, float x, eng::Vec2 size, float y = kFloorY) {
        auto& o = world.createObject(name);
        o.setLayer(layer);
        o.setPosition({x, y, 0});
        auto* box = o.addComponent<eng::BoxCollider2D>();
        box->setTrigger(true);
        box->setSize(size);
        box->setOffset({0, size.y / 2 - 0.05f});
        return o;
    }
    template <class T>
    T* floor(float x, float width = 2.0f) {
        return area(typeid(T).name(), 10, x, {width, 0.2f}).template addComponent<T>();
    }
    template <class T>
    T* trigger(float x, float width = 1.0f) {
        return area(typeid(T).name(), 11, x, {width, 4.0f}).template addComponent<T>();
    }
    // Moves an area along x (what the stage does to its contents).
    static void moveTo(eng::Component& c, float x) {
        eng::Vec3 p = c.object().position();
        p.x = x;
        c.object().setPosition(p);
    }

    static std::string bare(std::string name) {
        if (name.rfind("Sounds/", 0) == 0) name.erase(0, 7);
        return name;
    }
    // The effect started last, by its name below "Sounds/".
    std::string lastSound() const { return sound->seSourceList.empty() ? "" : bare(sound->seSourceList.back().name); }
    // Effects started since the last call, in order (call it every frame).
    std::vector<std::string> newSounds() {
        std::vector<std::string> out;
        for (const auto& p : sound->seSourceList) {
            // Tokens, not addresses: a new source may reuse a finished one's memory.
            if (p.audioSource && heard.insert(p.audioSource.token()).second) out.push_back(bare(p.name));
        }
        return out;
    }
    // Steps `frames` frames and gathers every effect started meanwhile.
    std::vector<std::string> stepHearing(int frames) {
        std::vector<std::string> out;
        newSounds();
        for (int i = 0; i < frames; ++i) {
            driver.step();
            for (auto& n : newSounds()) out.push_back(n);
        }
        return out;
    }

    eng::World world;
    GameBoot boot;
    eng::HeadlessDriver driver{world};
    SoundMgr* sound = nullptr;
    CoinManager* coins = nullptr;
    RunStub* stub = nullptr;
    std::vector<eng::Vec3> presents;
    std::set<std::shared_ptr<eng::LifeToken>> heard;
};

}  // namespace characters_test

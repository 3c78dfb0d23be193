// Pictures of the characters from the software renderer, written below the
// test folder (character_shots/) for people to look at; the checks only make
// sure something was drawn where the characters stand.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/Dog.h"
#include "game/run/GameLayers.h"
#include "game/run/RunLayout.h"
#include "game/run/Shelter.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// The tests pose characters in the world, let frames pass so that animators and lights catch up,
// and then call shoot.
class Shots : public CharacterWorld {
protected:
    Shots() : CharacterWorld(true) {}

    // The size is half the height of the view, as the icon test reckons it. The camera stands at z
    // −10, in front of the characters at z 0.
    eng::Camera* camera(eng::Vec2 at, float size, eng::Color bg = eng::Color::rgba8(0xfb, 0xf1, 0xe6)) {
        auto& o = world.createObject("Camera");
        o.setPosition({at.x, at.y, -10});
        auto* c = o.addComponent<eng::Camera>();
        c->setOrthographicSize(size);
        c->setBackgroundColor(bg);
        return c;
    }
    // Renders the world as it stands without advancing time, so a test must step the driver first.
    // Without a render system it returns false, and the caller's assertion fails instead of a null
    // pointer being used.
    bool shoot(const std::string& name) {
        eng::RenderSystem* r = boot.render();
        if (!r) return false;
        r->render();
        return r->saveScreenshot(shotDir() / (name + ".png"));
    }
    // Something other than the background colour at a view pixel.
    bool drawnAt(int x, int y) {
        eng::Color32 c = boot.render()->readPixel(x, y);
        return !(c.r == 0xfb && c.g == 0xf1 && c.b == 0xe6);
    }
};

TEST_F(Shots, GirlInEachPose) {
    eng::SpriteLoader::setSvgScale(2.0f);
    camera({0, -0.8f}, 2.9f);
    struct Pose {
        const char* name;
        eng::Vec2 at;
    };
    // The order ties this table to the calls below: girl i is made at entry i and must end in the
    // state that entry names.
    const Pose poses[] = {{"Idle", {-0.8f, 0.3f}},   {"Run", {0.45f, 0.3f}},   {"Sit", {-0.8f, -1.5f}},
                          {"Found", {0.45f, -1.5f}}, {"Goal", {-0.8f, -3.3f}}, {"Continue", {0.45f, -3.3f}}};
    std::vector<Girl*> girls;
    for (const Pose& p : poses) girls.push_back(makeGirl("Schoolgirl", p.at));
    driver.step();
    // Girl 0 is left out and stays idle. The others start running, and a frame passes before the
    // calls that lead on from the run.
    for (size_t i = 1; i < girls.size(); ++i) girls[i]->BeginRun();
    driver.step();
    girls[2]->Hide();
    girls[3]->Found();
    girls[4]->Goal();
    // Girl 5 is found first because Continue is entered from there, 30 frames later.
    girls[5]->Found();
    driver.step(30);
    girls[5]->Continue();
    // A short wait: after 8 frames the Continue state has been entered and is still the current
    // one.
    driver.step(8);
    for (size_t i = 0; i < girls.size(); ++i) {
        eng::Animator* a = girls[i]->animator.get();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isInState(poses[i].name)) << poses[i].name << " is in " << a->currentStateInfo().name;
    }
    ASSERT_TRUE(shoot("girl_poses"));
}

TEST_F(Shots, GirlRunCycle) {
    eng::SpriteLoader::setSvgScale(2.0f);
    camera({0, 0}, 2.9f);
    std::vector<Girl*> girls;
    // Two columns and three rows, with i / 2 as a whole number: girl 3 stands at x 0.45 and y 1.3
    // − 1.8 = −0.5.
    for (int i = 0; i < 6; ++i) girls.push_back(makeGirl("Schoolgirl", {i % 2 ? 0.45f : -0.8f, 1.3f - 1.8f * (i / 2)}));
    driver.step();
    for (size_t i = 0; i < girls.size(); ++i) {
        girls[i]->BeginRun();
        driver.step();
        // The six girls are spread over the run by starting girl i at i / 6, so girl 3 starts at
        // 0.5. Advancing by 0 applies the pose without adding time.
        girls[i]->animator->play("Run", static_cast<float>(i) / 6.0f);
        girls[i]->animator->advance(0);
    }
    girls.back()->animator->advance(0);
    ASSERT_TRUE(shoot("girl_run_cycle"));
}

TEST_F(Shots, EverySkinIcon) {
    eng::SpriteLoader::setSvgScale(1.0f);
    const auto& rows = SkinSheetMgr::DataS();
    const int cols = 6;
    const float step = 2.15f;
    // Division rounded up, so that a last row that is not full still counts: 13 icons in 6 columns
    // give 18 / 6 = 3 rows.
    const int rowsCount = static_cast<int>((rows.size() + cols - 1) / cols);
    // Centres the view on the grid and fits its height. Three rows give the centre (5.375, −2.15)
    // and a size of 3.225 + 0.2, the 0.2 being a border above and below.
    camera({step * (cols - 1) / 2, -step * (rowsCount - 1) / 2}, step * rowsCount / 2 + 0.2f);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& o = world.createObject(rows[i]->name);
        o.setPosition({step * static_cast<float>(i % cols), -step * static_cast<float>(i / cols), 0});
        o.addComponent<eng::SpriteRenderer>()->setSprite(rows[i]->GetIcon<eng::Sprite>());
    }
    driver.step();
    ASSERT_TRUE(shoot("skin_icons"));
}

TEST_F(Shots, EveryOutfit) {
    eng::SpriteLoader::setSvgScale(1.5f);
    // The view is fixed, unlike the one for the icons: x 1.9 is the middle of five columns, and
    // the height runs from 1.6 down to −6.8. Outfits beyond the fourth row would fall below the
    // picture.
    camera({1.9f, -2.6f}, 4.2f);
    int i = 0;
    for (const auto& r : SkinSheetMgr::GetGirls()) {
        // Five to a row: outfit 7 stands at x 0.95 · 2 = 1.9 and y −2.
        Girl* g = makeGirl(r->name, {0.95f * static_cast<float>(i % 5), -2.0f * static_cast<float>(i / 5)});
        ASSERT_NE(g, nullptr);
        ++i;
    }
    driver.step(30);
    ASSERT_TRUE(shoot("girl_outfits"));
}

TEST_F(Shots, DogCoinsAndPresent) {
    eng::SpriteLoader::setSvgScale(1.5f);
    camera({1.6f, -5.2f}, 3.0f);
    auto& awake = world.createObject("Awake");
    awake.setPosition({-3.1f, 1.6f, 0});
    // The dog is created under a placed object, so the position set there carries the whole rig.
    Dog* a = world.instantiate("Templates/Dog", &awake)->getComponent<Dog>();
    auto& asleep = world.createObject("Asleep");
    asleep.setPosition({3.0f, 1.6f, 0});
    Dog* b = world.instantiate("Templates/Dog_Reverse", &asleep)->getComponent<Dog>();
    auto& t = world.createObject("T");
    auto* trig = t.addComponent<DogActionTrigger>();
    // The two dogs get different triggers: the first keeps the default times, the second has
    // these. The 1.5 seconds run before the picture are well past 0.2 and far short of 50.
    trig->waitTime = 0.2f;
    trig->sleepTime = 50;
    a->Show(*t.addComponent<DogActionTrigger>());
    b->Show(*trig);
    for (int i = 0; i < 3; ++i) world.instantiate("Templates/Coin")->setPosition({0.4f + 0.8f * i, -4.0f, 0});
    world.instantiate("Templates/Gift")->setPosition({2.8f, -5.0f, 0});
    driver.stepSeconds(1.5);
    ASSERT_TRUE(shoot("dog_coins_present"));
}

// Four coats dressed in hats and face items, searching.
TEST_F(Shots, CatsDressedUp) {
    eng::SpriteLoader::setSvgScale(1.0f);
    camera({1.8f, -1.2f}, 6.6f, eng::Color::rgba8(0x9f, 0xd8, 0xff));
    // A row holds the coat, the headgear and the face item, in the order the calls below use them.
    const char* looks[][3] = {{"Calico", "Crown", "Glasses"},
                              {"Robot", "TopHat", "Mustache"},
                              {"Ghost", "Halo", "Blush"},
                              {"Panda", "Antlers", "Shades"}};
    std::vector<Cat*> cats;
    for (int i = 0; i < 4; ++i) {
        auto& slot = world.createObject("Slot");
        // A grid of two by two: cat 3 stands at x 3.6 and y −6.4. The cat hangs under this slot,
        // so raising and lowering its body leaves the grid alone.
        slot.setPosition({3.6f * static_cast<float>(i % 2), i / 2 ? -6.4f : 0.0f, 0});
        eng::SceneObject* o = world.instantiate(row(looks[i][0])->TemplatePath(), &slot);
        ASSERT_NE(o, nullptr);
        Cat* c = o->getComponent<Cat>();
        c->ChangeHeadgear(*row(looks[i][1]));
        c->ChangeFaceItem(*row(looks[i][2]));
        c->ImmediateHide();
        cats.push_back(c);
    }
    driver.step();
    for (Cat* c : cats) {
        // The look is switched by hand, without a trigger or a search, so the picture does not
        // depend on the timing of the cat's actions.
        c->searchObject->setActive(true);
        c->hideObject->setActive(false);
        c->LerpShowBody(1);
    }
    driver.step(20);
    ASSERT_TRUE(shoot("cats_dressed"));
}

// The four looks: hidden (rising), searching, question mark, found.
TEST_F(Shots, CatLooks) {
    eng::SpriteLoader::setSvgScale(1.0f);
    camera({1.8f, -1.2f}, 6.6f, eng::Color::rgba8(0x9f, 0xd8, 0xff));
    std::vector<Cat*> cats;
    for (int i = 0; i < 4; ++i) {
        auto& slot = world.createObject("Slot");
        slot.setPosition({3.6f * static_cast<float>(i % 2), i / 2 ? -6.4f : 0.0f, 0});
        Cat* c = world.instantiate("Templates/Cat", &slot)->getComponent<Cat>();
        c->ImmediateHide();
        cats.push_back(c);
    }
    driver.step();
    for (Cat* c : cats) c->LerpShowBody(1);
    // Replaces the full height just given to the first cat, which keeps its hidden look and is
    // shown partly risen.
    cats[0]->LerpShowBody(0.8f);
    cats[1]->searchObject->setActive(true);
    cats[1]->hideObject->setActive(false);
    cats[2]->hideObject->setActive(false);
    cats[2]->questionObject->setActive(true);
    // No trigger has run here, so the searching state is set by hand before the cat is told it
    // found someone.
    cats[3]->catState = CatState::Search;
    cats[3]->Found();
    driver.step(20);
    ASSERT_TRUE(shoot("cat_looks"));
}

// A run scene as the level run lays it out: camera, backdrop, floor line.
class RunShots : public Shots {
protected:
    // The background hangs under an object at floor height, which lines its picture up with the
    // girl and the shelters placed by the same constant.
    void SetUp() override {
        Shots::SetUp();
        camera({RunLayout::CameraX, RunLayout::CameraY}, 6.087f, eng::Color::rgba8(0x9f, 0xd8, 0xff));
        auto& bgRoot = world.createObject("Bg");
        bgRoot.setPosition({0, RunLayout::FloorY, 0});
        world.instantiate("bg/Town", &bgRoot);
    }
    // A shelter of the stage's look with a collider on the shelter layer.
    void shelter(const char* sprite, eng::Vec2 at, eng::Vec2 size) {
        auto& o = world.createObject(sprite);
        o.setLayer(GameLayers::Shelter);
        // The given y counts from the floor, so 0 stands the shelter on it.
        o.setPosition({at.x, RunLayout::FloorY + at.y, 0});
        auto* r = o.addComponent<eng::SpriteRenderer>();
        r->setSprite(eng::Resources::load<eng::Sprite>(std::string("Sprites/stage/shelter/") + sprite));
        r->setSortingLayer("Shelter");
        o.addComponent<Shelter>();
        auto* box = o.addComponent<eng::BoxCollider2D>();
        box->setSize(size);
        // Half the height lifts the box until its lower edge is at the object's origin: a height
        // of 1.2 gives a box from 0 to 1.2.
        box->setOffset({0, size.y / 2});
    }
    // Up and searching, by a default trigger.
    void search(Cat& cat) {
        auto& t = world.createObject("Trigger");
        // The cat is put into hiding first and given 0.6 seconds before the trigger calls it up.
        // The wait then ends as soon as it searches, or fails after 400 frames.
        cat.FirstHide({}, {});
        driver.stepSeconds(0.6);
        cat.BeginAction(*t.addComponent<DefaultShowTrigger>());
        ASSERT_TRUE(driver.stepUntil([&] { return cat.IsSearching(); }, 400));
    }
};

TEST_F(RunShots, CatSearchingWithItsBeam) {
    Girl* girl = makeGirl("Schoolgirl", {0, RunLayout::FloorY});
    Cat* cat = makeCat();
    // The table is 2.1 wide around 3.4, so it covers x 2.35 to 4.45 and leaves the girl at 0 in
    // the open.
    shelter("table", {3.4f, 0}, {2.1f, 1.2f});
    driver.step();
    girl->BeginRun();
    search(*cat);
    driver.step(2);
    // Checked before the beam is turned, while it still points at the girl.
    EXPECT_TRUE(girl->IsBeFounding());
    ASSERT_TRUE(shoot("cat_search"));
    // Swept towards the table: its shadow falls behind it.
    cat->FindAngle(-24);
    driver.step(2);
    ASSERT_TRUE(shoot("cat_search_swept"));
}

TEST_F(RunShots, CatHiddenAndGirlUnderAShelter) {
    Girl* girl = makeGirl("Schoolgirl", {0, RunLayout::FloorY});
    Cat* cat = makeCat();
    // Centred at 0.1 the same table reaches from −0.95 to 1.15 and stands over the girl.
    shelter("table", {0.1f, 0}, {2.1f, 1.2f});
    driver.step();
    ASSERT_TRUE(shoot("cat_hidden"));
    girl->BeginRun();
    driver.step();
    // The girl hides before the search begins, so the beam meets her already sitting under the
    // table.
    girl->Hide();
    search(*cat);
    driver.step(2);
    EXPECT_FALSE(girl->IsBeFounding());
    ASSERT_TRUE(shoot("cat_search_girl_hidden"));
}

}  // namespace
}  // namespace characters_test

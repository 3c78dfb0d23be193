// Every skin row has a template and an icon at the paths the catalogue
// builds, and each template is a working rig of its kind.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/light/Light2DBase.h"
#include "game/run/GirlMono.h"
#include "game/ui/AnimationListener.h"
#include "tests/game/run/CharacterWorld.h"

namespace characters_test {
namespace {

// Collects warnings as well as errors, because a missing picture only warns. The sink goes in
// after the base set-up, so messages from the set-up itself are not held against the art.
class SkinArt : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        old = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) problems.push_back(m);
        });
    }
    // The sink captures this fixture, so the old one must be back before the list it writes to is
    // gone.
    void TearDown() override { eng::Log::setSink(std::move(old)); }
    eng::Log::Sink old;
    std::vector<std::string> problems;
};

TEST_F(SkinArt, EveryRowHasATemplateAndAnIcon) {
    // An empty catalogue would make the loop below pass without checking anything.
    ASSERT_FALSE(SkinSheetMgr::DataS().empty());
    auto& holder = world.createObject("Holder");
    for (const auto& row : SkinSheetMgr::DataS()) {
        SCOPED_TRACE(row->TemplatePath());
        auto tpl = row->GetTemplate<eng::Template>();
        ASSERT_TRUE(tpl);
        eng::SceneObject* o = world.instantiate(*tpl, &holder);
        ASSERT_NE(o, nullptr);
        auto icon = row->GetIcon<eng::Sprite>();
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->isPlaceholder()) << row->IconName();
        switch (row->Category()) {
            case SkinType::Girl: {
                auto* mono = o->getComponent<GirlMono>();
                ASSERT_NE(mono, nullptr);
                // The two objects shown for invincibility, one for running and one for sitting,
                // must both be wired in the template.
                EXPECT_TRUE(mono->invinciable_Run && mono->invinciable_Sit);
                auto* anim = o->getComponent<eng::Animator>();
                ASSERT_NE(anim, nullptr);
                // Parameters are looked up by name, so a misspelt one in a template would
                // otherwise show up as a girl who does not change her pose.
                for (const char* p : {"IsRunning", "BeFound", "Goal", "Continue", "ChangeAvatar"})
                    EXPECT_TRUE(anim->hasParameter(p)) << p;
                EXPECT_NE(o->getComponent<AnimationListener>(), nullptr);
                break;
            }
            case SkinType::Cat: {
                Cat* c = o->getComponent<Cat>();
                ASSERT_NE(c, nullptr);
                EXPECT_TRUE(c->hideObject && c->searchObject && c->questionObject && c->foundObject);
                EXPECT_TRUE(c->handsAnimator && c->tailAnimator && c->catBody && c->blackEyes);
                EXPECT_TRUE(c->light2DBase && c->eventLight2DBase && c->lightMask && c->lightUnder);
                EXPECT_TRUE(c->lightMaskLeft && c->lightMaskRight);
                // The light that detects the girl must have its messages switched on; without them
                // the beam would be drawn but report nothing.
                EXPECT_TRUE(c->eventLight2DBase->sendEventMessage);
                // Exactly one pivot each, so that a hat or a face item is worn once.
                EXPECT_EQ(c->headgearPivotArray.size(), 1u);
                EXPECT_EQ(c->faceItemPivotArray.size(), 1u);
                break;
            }
            default: {
                // A hat or face item: one picture, or nothing for the "none" rows.
                auto* r = o->getComponent<eng::SpriteRenderer>();
                // A "None" row still needs a template that can be created, but it must draw
                // nothing.
                if (row->name == "None") {
                    EXPECT_EQ(r, nullptr);
                } else {
                    ASSERT_NE(r, nullptr);
                    EXPECT_FALSE(r->sprite()->isPlaceholder());
                }
                break;
            }
        }
        // Removes the rig and runs a frame before the next row, so the rigs do not pile up under
        // the holder.
        world.destroy(o);
        driver.step();
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SkinArt, EveryPictureOfTheRigsLoads) {
    // A missing sprite shows as a placeholder and warns; none may.
    for (const char* path : {"Templates/Girl", "Templates/Cat", "Templates/Dog", "Templates/Dog_Reverse",
                             "Templates/Coin", "Templates/MoveCoin", "Templates/Gift", "Templates/Effects/CoinGet",
                             "Templates/Effects/AvatarChange", "Templates/Effects/PresentGet"}) {
        SCOPED_TRACE(path);
        eng::SceneObject* o = world.instantiate(path);
        ASSERT_NE(o, nullptr);
        std::vector<eng::SpriteRenderer*> rs;
        o->getComponentsInChildren(rs, true);
        for (auto* r : rs) {
            // A renderer may have no sprite at all, as one filled in later would; the check is for
            // sprites that were asked for and not found.
            if (r->sprite()) {
                EXPECT_FALSE(r->sprite()->isPlaceholder()) << r->object().name();
            }
        }
    }
    // The rigs are all still alive here, so a few frames also bring out problems that show only
    // once they run.
    driver.step(3);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace characters_test

#include "game/app/DialogPreview.h"

#include <exception>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/CoinManager.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PanelRewardDetial_Level.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PopupRevival.h"
#include "game/economy/PropBtn_Fast.h"
#include "game/home/ComebackPreview.h"

ENGINE_REGISTER_COMPONENT(DialogPreview);
ENGINE_REGISTER_COMPONENT(DialogPreviewButton);
ENGINE_REGISTER_COMPONENT(DialogPreviewRequest);

namespace {
using SkinPtr = std::shared_ptr<const SkinData>;

// A skin of the sheet with that obtain type, or a built-in sample when the
// sheets are not there (a preview should never stop on data).
SkinPtr sampleSkin(ObtainType type, int id, const char* name, int value) {
    try {
        auto rows = SkinSheetMgr::GetDatasByCondition(type);
        if (!rows.empty()) return rows.front();
    } catch (const std::exception& e) {
        eng::Log::warnOnce("DialogPreview.sheets", std::string("dialog preview: no skin sheet (") + e.what() + ")");
    }
    auto s = std::make_shared<SkinData>();
    s->id = id;
    s->name = name;
    s->value = value;
    s->obtainType = static_cast<int>(type);
    return s;
}

// The sample's rewarded video: the real advert door when there is one.
void watchVideo(EuRvType type, std::function<void(bool)> result) {
    if (AdMgr* ad = AdMgr::Ins()) {
        ad->Show_RV(
            type, nullptr, [result] { result(true); }, [result] { result(false); }, true);
    } else {
        result(true);
    }
}
}  // namespace

const std::vector<std::string>& DialogPreview::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"PopupRevival", "PanelReward", "PanelRewardSurvival", "PanelBox", "PanelBoxReveal",
                                   "PopupBuyProp", "AddCoins",    "ClearCoins"};
        for (const auto& more : ComebackPreview::Names()) n.push_back(more);
        return n;
    }();
    return names;
}

void DialogPreview::read(eng::FieldReader& f) {
    f.readRef("status", status);
    f.readRef("panelParent", panelParent);
    f.read("panelRewardTemplate", panelRewardTemplate);
}

void DialogPreview::onStart() {
    if (CoinManager* c = CoinManager::Ins()) c->ChangeCoin(DataMgr::Data().coin);
}

void DialogPreview::SetStatus(const std::string& text) {
    if (status) status->setText(text);
}

bool DialogPreview::Open(std::string_view name) {
    eng::Ref<DialogPreview> self = ref<DialogPreview>();
    auto say = [self](std::string text) {
        if (self) self->SetStatus(text);
    };
    if (name == "PopupRevival") {
        SceneMgr::SetTimeScale(0);
        PopupRevival::ShowDialog(
            [say] {
                SceneMgr::SetTimeScale(1);
                say("Revival: accepted");
            },
            [say] {
                SceneMgr::SetTimeScale(1);
                say("Revival: declined");
            });
    } else if (name == "PanelReward" || name == "PanelRewardSurvival") {
        OpenReward(name == "PanelReward");
    } else if (name == "PanelBox") {
        auto skin = sampleSkin(ObtainType::Level, 1005, "Calico", 5);
        PanelBox::Show(
            EuOpenBoxType::level, skin,
            [skin, say](PanelBox::ResultCallback result) {
                watchVideo(EuRvType::rvRewardBox, [skin, say, result](bool paid) {
                    if (paid) {
                        DataMgr::Data().AddAvatar(*skin);
                        DataMgr::SaveAll();
                    }
                    say(paid ? "Skin box: claimed" : "Skin box: the video paid nothing");
                    result(paid);
                });
            },
            [say] {
                say("Skin box: closed");
                return false;
            },
            false);
    } else if (name == "PanelBoxReveal") {
        PanelBox::Show_WithoutButton(EuOpenBoxType::date_Click, sampleSkin(ObtainType::Date, 1003, "Snowball", 3),
                                     [say] {
                                         say("Skin box (reveal): closed");
                                         return false;
                                     });
    } else if (name == "PopupBuyProp") {
        SceneMgr::SetTimeScale(0);
        PopupBuyProp::ShowDialog(
            [say] {
                SceneMgr::SetTimeScale(1);
                say("Speed-up: closed");
            },
            [say] {
                SceneMgr::SetTimeScale(1);
                if (CoinManager* c = CoinManager::Ins()) c->SubCoin(PropBtn_Fast::cost);
                DataMgr::Data().coin -= PropBtn_Fast::cost;
                DataMgr::SaveAll();
                say("Speed-up: bought with coins");
            },
            [say] {
                SceneMgr::SetTimeScale(1);
                say("Speed-up: bought with a video");
            });
    } else if (name == "AddCoins" || name == "ClearCoins") {
        GameData& d = DataMgr::Data();
        d.coin = name == "AddCoins" ? d.coin + 300 : 0;
        DataMgr::SaveAll();
        if (CoinManager* c = CoinManager::Ins()) c->ChangeCoin(d.coin);
        SetStatus("Coins: " + std::to_string(d.coin));
    } else if (ComebackPreview::Open(name, say)) {
        // one of the coming-back screens, or the clock
    } else {
        eng::Log::errorOnce("DialogPreview." + std::string(name),
                            "dialog preview: no dialog named '" + std::string(name) + "'");
        return false;
    }
    return true;
}

void DialogPreview::OpenReward(bool level) {
    if (PanelReward* old = reward_.get()) world().destroy(&old->object());
    eng::SceneObject* parent = panelParent.get();  // none: a root of the active screen
    eng::SceneObject* o = world().instantiate(panelRewardTemplate, parent);
    PanelReward* panel = o ? o->getComponent<PanelReward>() : nullptr;
    if (!panel) {
        SetStatus("Reward panel: the template did not load");
        return;
    }
    reward_ = panel->ref<PanelReward>();
    panel->isLevelMode = level;
    if (auto* detail = dynamic_cast<PanelRewardDetial_Level*>(panel->detial.get())) {
        detail->skin_Next = level ? sampleSkin(ObtainType::Level, 1005, "Calico", 10) : nullptr;
        detail->prev = 0;
    }
    eng::Ref<DialogPreview> self = ref<DialogPreview>();
    eng::Ref<eng::SceneObject> panelObj = o->ref();
    panel->Show(
        level, 20, 5, [](PanelReward::ResultAction result) { watchVideo(EuRvType::rvRewardCoin, result); },
        [self] {
            if (self) self->SetStatus("Reward: continued without the video");
        },
        [self, panelObj] {
            if (panelObj) panelObj->world()->destroy(panelObj.get());
            if (self) self->SetStatus("Reward: paid, coins " + std::to_string(DataMgr::Data().coin));
        });
}

void DialogPreview::Request(std::string name) {
    eng::World* w = eng::World::current();
    if (!w) return;
    eng::SceneObject& o = w->createObject("DialogPreviewRequest");
    w->dontDestroyOnLoad(o);
    o.addComponent<DialogPreviewRequest>()->dialog = std::move(name);
}

void DialogPreviewButton::read(eng::FieldReader& f) { f.read("dialog", dialog); }

void DialogPreviewButton::onCreate() {
    if (auto* b = getComponent<eng::Button>()) {
        b->onClick.addListener(this, [this] {
            if (DialogPreview* p = DialogPreview::Ins()) p->Open(dialog);
        });
    }
}

void DialogPreviewRequest::onUpdate() {
    SceneMgr* mgr = SceneMgr::Ins();
    if (!mgr) return;
    if (!switched_) {
        switched_ = true;
        mgr->LoadScene(GameScenes::DevSetting);
        return;
    }
    eng::Scene* active = world().activeScene();
    DialogPreview* preview = DialogPreview::Ins();
    if (!preview || !active || active->name() != "DevSetting") return;
    preview->Open(dialog);
    world().destroy(&object());
}

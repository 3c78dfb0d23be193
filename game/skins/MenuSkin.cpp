/*
 * Builds the skin menu's tabs and pages, and turns a tap on a node into wearing, claiming or
 * explaining a skin. ShowDialog leaves the home callbacks in the local cache; onCreate takes them
 * out, wires the buttons and opens the stored tab. SelectTab rebuilds the nodes through
 * InstantiateNodes, while ChangeAvatar re-marks those already in nodeList. A claim made from a
 * node ends in Grant, which saves, rebuilds and then lets the reward box put the skin on. Hide and
 * onDestroy both give the dialog slot back through ReleaseQueue.
 */
#include "game/skins/MenuSkin.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/Const.h"
#include "game/base/DialogManager.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/economy/PanelBox.h"
#include "game/skins/AvatarNode.h"
#include "game/skins/PanelSkinConditions.h"
#include "game/ui/DialogScene.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/PageScrollRect.h"
#include "game/util/ListExtensions.h"

#include "game/ui/SetActiveRef.h"

ENGINE_REGISTER_COMPONENT(MenuSkin);

namespace {
using Callback = std::function<void()>;

// Overload for buttons: it switches the whole object the button sits on, and an unset reference is
// skipped.
void SetActiveRef(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* obj = b.get()) obj->object().setActive(on);
}
bool isWorn(const GameData& d, int id) {
    return id == d.catId || id == d.catFaceItemId || id == d.catHeadgearId || id == d.girlSkinId;
}
// What a tap on a node may claim on the spot. Activity skins are left out even when their
// condition is met, so a tap on an unowned one opens the conditions panel.
bool claimable(const SkinData& s, const GameData& d) {
    return !d.HasAvatar(s) && s.IsConditionEnough(d) && !s.IsActivity();
}
const char* tabName(SkinType t) {
    switch (t) {
        case SkinType::Face:
            return "tabFace";
        case SkinType::Hat:
            return "tabHat";
        case SkinType::Girl:
            return "tabGirl";
        default:
            return "tabCat";
    }
}
}  // namespace

void MenuSkin::ShowDialog(SkinShowcase home, Callback callback) {
    // The hand-over is stored as part of opening the scene, not when ShowDialog is called, so it
    // belongs to the menu that is about to read it in onCreate.
    DialogManager::ShowDialog([home, callback] {
        LocalCacheMgr::Save<SkinShowcase>(GameManagerTag, home);
        LocalCacheMgr::Save<Callback>(CallbackTag, callback);
        DialogScene::Open(GameScenes::MenuSkin, SceneType::Default, callback);
    });
}

std::vector<MenuSkin::SkinPtr> MenuSkin::GetNewOrEnough(SkinType type) {
    const GameData& d = DataMgr::Data();
    std::vector<SkinPtr> out;
    for (const auto& s : SkinSheetMgr::GetByType(type)) {
        // A skin that is both new and claimable is listed once.
        if (s->IsNewer() || claimable(*s, d)) out.push_back(s);
    }
    return out;
}

bool MenuSkin::IsHaveNewOrEnough(SkinType type) { return !GetNewOrEnough(type).empty(); }

// Page p starts at 16 * p on every tab; the extra skin lengthens the end without moving the next
// start, so it gets a node on two pages. With 40 hats the pages are [0, 17), [16, 33) and [32,
// 40), the last one cut by count.
std::pair<int, int> MenuSkin::PageRange(SkinType tab, int page, int count) {
    const int begin = MaxNodeCount * page;
    // On the accessory tabs a page also shows the next page's first skin.
    const int extra = (tab == SkinType::Face || tab == SkinType::Hat) ? 1 : 0;
    return {begin, std::min(MaxNodeCount * (page + 1) + extra, count)};
}

void MenuSkin::read(eng::FieldReader& f) {
    MenuBase::read(f);
    f.readRef("btnCat", btnCat);
    f.readRef("btnFace", btnFace);
    f.readRef("btnHat", btnHat);
    f.readRef("btnGirl", btnGirl);
    f.readRef("selectedCatIcon", selectedCatIcon);
    f.readRef("selectedCatFaceItemIcon", selectedCatFaceItemIcon);
    f.readRef("selectedCatHeadgearIcon", selectedCatHeadgearIcon);
    f.readRef("selectedAvatarIcon", selectedAvatarIcon);
    f.readRef("redPoint_Cat", redPoint_Cat);
    f.readRef("redPoint_Face", redPoint_Face);
    f.readRef("redPoint_Hat", redPoint_Hat);
    f.readRef("redPoint_Girl", redPoint_Girl);
    f.read("pagePanelTemplate", pagePanelTemplate);
    f.read("nodeTemplate", nodeTemplate);
    f.readRef("listPageScrollRect", listPageScrollRect);
    f.readRef("listContent", listContent);
    f.read("pageIconOnTemplate", pageIconOnTemplate);
    f.read("pageIconOffTemplate", pageIconOffTemplate);
    f.readRef("pageIconContent", pageIconContent);
    f.readRef("tile", tile);
    f.readRef("btnClose", btnClose);
    f.readRef("btnRandomGirl", btnRandomGirl);
    f.readRef("btnRandomCat", btnRandomCat);
    f.readRef("btnRemoveCat", btnRemoveCat);
    f.readRef("textRandomGirl", textRandomGirl);
    f.readRef("textRandomCat", textRandomCat);
    f.readRef("textRemoveCat", textRemoveCat);
    f.readRef("panelConditions", panelConditions);
}

void MenuSkin::onCreate() {
    MenuBase::onCreate();
    homeMgr = LocalCacheMgr::Load<SkinShowcase>(GameManagerTag, SkinShowcase{});
    callback_ = LocalCacheMgr::Load<Callback>(CallbackTag, nullptr);
    // Both entries are taken out once read, so a later menu cannot pick up callbacks meant for
    // this one.
    LocalCacheMgr::Remove(GameManagerTag);
    LocalCacheMgr::Remove(CallbackTag);
    const std::pair<eng::Ref<eng::Button>*, SkinType> tabs[] = {
        {&btnCat, SkinType::Cat}, {&btnFace, SkinType::Face}, {&btnHat, SkinType::Hat}, {&btnGirl, SkinType::Girl}};
    for (const auto& [button, type] : tabs) {
        // The type is copied into t because C++17 does not let a lambda capture a structured
        // binding by name.
        if (eng::Button* b = button->get()) b->onClick.addListener(this, [this, t = type] { SelectTab(t, true); });
    }
    if (btnClose) {
        btnClose->onClick.addListener(this, [this] {
            if (isHiding) return;
            MixpanelMgr::Point_popupSkin("close");
            PopBackAction();
        });
    }
    if (btnRandomGirl) btnRandomGirl->onClick.addListener(this, [this] { RandomAvatar(); });
    if (btnRandomCat) btnRandomCat->onClick.addListener(this, [this] { RandomAvatar(); });
    if (btnRemoveCat) btnRemoveCat->onClick.addListener(this, [this] { RemoveAccessory(); });
    if (listPageScrollRect) {
        listPageScrollRect->onPageChanged.addListener(this, [this](int page) {
            // Remembering the scrolled page lets a rebuild that keeps lastPage, such as the one in
            // Grant, come back to it.
            lastPage = page;
            DrawDots(page);
        });
    }
    // The panel needs the menu after a claim of its own, to learn the open category, put the skin
    // on and close the menu.
    if (PanelSkinConditions* p = panelConditions.get()) p->mgr = ref<MenuSkin>();
    // A stored tab outside the four opens the cat tab.
    switch (PrefsMgr::SkinLastOpenMenu()) {
        case 2:
            SelectTab(SkinType::Face, false);
            break;
        case 3:
            SelectTab(SkinType::Hat, false);
            break;
        case 4:
            SelectTab(SkinType::Girl, false);
            break;
        default:
            SelectTab(SkinType::Cat, false);
            break;
    }
    PushBackAction([this](bool) { Hide(); });
}

void MenuSkin::onStart() {
    UpdateRed();
    if (textRemoveCat) textRemoveCat->setText(LanguageMgr::GetWordUI("skinRemoveCat"));
    if (textRandomCat) textRandomCat->setText(LanguageMgr::GetWordUI("skinRandom"));
    if (textRandomGirl) textRandomGirl->setText(LanguageMgr::GetWordUI("skinRandom"));
}

// Does nothing for the tab already open. selectedCategory starts as None, so the first call from
// onCreate goes through. The tapped flag matters to the analytics point alone.
void MenuSkin::SelectTab(SkinType type, bool tapped) {
    if (type == selectedCategory) return;
    if (tapped) MixpanelMgr::Point_popupSkin(tabName(type));
    selectedCategory = type;
    SetActiveRef(selectedCatIcon, type == SkinType::Cat);
    SetActiveRef(selectedCatFaceItemIcon, type == SkinType::Face);
    SetActiveRef(selectedCatHeadgearIcon, type == SkinType::Hat);
    SetActiveRef(selectedAvatarIcon, type == SkinType::Girl);
    // Not offered in this game.
    SetActiveRef(btnRandomGirl, false);
    SetActiveRef(btnRandomCat, false);
    SetActiveRef(btnRemoveCat, false);
    // Forgets the old tab's page; it must come before InstantiateNodes, which picks a page itself
    // when it finds -1.
    lastPage = -1;
    InstantiateNodes();
    if (type == SkinType::Girl) {
        if (homeMgr.showAvatar) homeMgr.showAvatar();
    } else if (homeMgr.showCat) {
        homeMgr.showCat();
    }
    // The enum's number is what gets stored, and onCreate reads 2, 3 and 4 back as face, hat and
    // girl. Renumbering SkinType without changing that switch would reopen the wrong tab.
    PrefsMgr::SetSkinLastOpenMenu(static_cast<int>(type));
}

// Empties nodeList together with the pages that hold the nodes, so ChangeAvatar does not walk
// nodes of an earlier build. Pages are switched off first, which hides them even if the engine
// removes them later.
void MenuSkin::ClearNodes() {
    nodeList.clear();
    for (auto& p : pages_) {
        if (eng::SceneObject* o = p.get()) {
            o->setActive(false);
            world().destroy(o);
        }
    }
    pages_.clear();
}

int MenuSkin::PageCount() const { return static_cast<int>(pages_.size()); }

// Rebuilds all pages of the open tab and settles which one to show. A page already in lastPage is
// kept; otherwise random mode or a default accessory gives page 0, and failing that the first page
// with a worn skin is taken. A pending new skin overrides all of these.
void MenuSkin::InstantiateNodes() {
    ClearNodes();
    GameData& d = DataMgr::Data();
    const bool random = d.GetRandom(selectedCategory);
    if (random && lastPage < 0) lastPage = 0;
    std::vector<SkinPtr> list = SkinSheetMgr::GetByType(selectedCategory);
    // The list is a copy, so sorting it leaves the sheet alone. The stable sort keeps sheet order
    // among skins with the same order value.
    std::stable_sort(list.begin(), list.end(), [](const SkinPtr& a, const SkinPtr& b) { return a->order < b->order; });
    const bool noFace = selectedCategory == SkinType::Face && d.catFaceItemId == Const::DefaultCatFaceItemId;
    const bool noHat = selectedCategory == SkinType::Hat && d.catHeadgearId == Const::DefaultCatHeadgearId;
    // With the default face item or hat on, the title comes straight from that item's own data, so
    // it is right whether or not the item has a node in the grid.
    if (noFace || noHat) {
        if (auto def = SkinSheetMgr::GetData(noFace ? Const::DefaultCatFaceItemId : Const::DefaultCatHeadgearId)) {
            if (tile) tile->setText(def->LocalizedName());
        }
        if (lastPage < 0) lastPage = 0;
    }
    const int size = static_cast<int>(list.size());
    // Rounds up: 40 skins give (40 + 15) / 16 = 3 pages, 32 give 2 and an empty list gives 0.
    maxPage = (size + MaxNodeCount - 1) / MaxNodeCount;
    eng::RectTransform* content = listContent.get();
    for (int p = 0; p < maxPage && content; ++p) {
        eng::SceneObject* page = world().instantiate(pagePanelTemplate, &content->object());
        if (!page) break;
        pages_.push_back(page->ref());
        const auto [begin, end] = PageRange(selectedCategory, p, size);
        for (int i = begin; i < end; ++i) {
            const SkinPtr& s = list[static_cast<size_t>(i)];
            eng::SceneObject* o = world().instantiate(nodeTemplate, page);
            AvatarNode* node = o ? o->getComponent<AvatarNode>() : nullptr;
            if (!node) continue;
            nodeList.push_back(node->ref<AvatarNode>());
            const bool owned = d.HasAvatar(*s);
            const bool isNew = d.HasNewSkin(*s);
            auto self = ref<MenuSkin>();
            // The tap holds a checked reference to the menu and a shared pointer to the skin, so
            // it does nothing once the menu is gone and the skin outlives the local list.
            auto tap = [self, s] {
                if (MenuSkin* m = self.get()) m->OnNodeTap(s);
            };
            if (owned) {
                node->Initialize(s, true, isNew, tap);
            } else if (claimable(*s, d)) {
                // A claimable skin is passed as owned although the player does not have it yet;
                // the free or video marker added next is what tells it apart.
                node->Initialize(s, true, isNew, tap);
                if (s->id == Const::signInFirstDay)
                    node->ShowFreeIcon();
                else
                    node->ShowAdIcon();
            } else {
                node->Initialize(s, false, isNew, tap);
            }
            if (isWorn(d, s->id)) {
                if (tile) tile->setText(s->LocalizedName());
                // In random mode the title still names the worn skin, but no node is marked. A
                // worn skin repeated on two accessory pages is marked on both, and the first of
                // them becomes lastPage.
                if (!random) {
                    node->Selected();
                    if (lastPage < 0) lastPage = p;
                }
            }
        }
    }
    // The last id in the list of new skins decides the page: index 20 gives 20 / 16 = page 1. An
    // id that is not on this tab gives page 0, even if a worn skin had already chosen another
    // page.
    if (!d.newAvatarIdList.empty()) {
        const int last = d.newAvatarIdList.back();
        auto it = std::find_if(list.begin(), list.end(), [last](const SkinPtr& s) { return s->id == last; });
        lastPage = it == list.end() ? 0 : static_cast<int>(it - list.begin()) / MaxNodeCount;
    }
    // The content is one row of pages.
    if (content) {
        float w = listPageScrollRect ? listPageScrollRect->pageWidth : 0;
        if (auto* grid = content->object().getComponent<eng::GridLayoutGroup>())
            w = grid->cellSize().x + grid->spacing().x;
        // Width is one cell plus its spacing per page: a cell of 600 with spacing 20 and 3 pages
        // gives 1860. Without a grid the scroll view's own page width is used.
        content->setSizeDelta({w * static_cast<float>(maxPage), content->sizeDelta().y});
    }
    // Catches -1, when nothing chose a page, and a kept page that lies past the end of the new
    // list.
    if (lastPage < 0 || lastPage >= maxPage) lastPage = 0;
    DrawDots(lastPage);
    // The jump reads lastPage when it runs, a frame later, so a change made in between is
    // followed.
    AfterOneFrame([this] {
        if (PageScrollRect* s = listPageScrollRect.get()) s->ImmediateChangePage(lastPage);
    });
}

// Needs maxPage from the last build. Old dots are switched off before being destroyed, and
// DotCount counts active children, so a dot still attached is not counted. A single page gets no
// dots.
void MenuSkin::DrawDots(int current) {
    eng::RectTransform* dots = pageIconContent.get();
    if (!dots) return;
    for (const auto& ch : dots->object().children()) {
        ch->setActive(false);
        world().destroy(ch.get());
    }
    if (maxPage < 2) return;
    for (int p = 0; p < maxPage; ++p)
        world().instantiate(p == current ? pageIconOnTemplate : pageIconOffTemplate, &dots->object());
}

int MenuSkin::DotCount() const {
    eng::RectTransform* dots = pageIconContent.get();
    if (!dots) return 0;
    int n = 0;
    for (const auto& ch : dots->object().children()) n += ch->activeSelf() ? 1 : 0;
    return n;
}

// Ownership and condition are checked again at the tap, not taken from the look the node was built
// with. The order matters: owned skins are worn, claimable ones claimed, and the rest go to the
// panel.
void MenuSkin::OnNodeTap(const SkinPtr& s) {
    if (isHiding || !s) return;
    const GameData& d = DataMgr::Data();
    if (d.HasAvatar(*s)) {
        MixpanelMgr::Point_skinItem(*s, isWorn(d, s->id) ? "alreadyWear" : "changeSkin");
        SelectAvatar(*s, false);
    } else if (claimable(*s, d)) {
        Claim(s);
    } else if (PanelSkinConditions* p = panelConditions.get()) {
        p->SetOpen(s);
    }
}

// Takes the pointer by value because the caller's reference may live in a node's tap callback, and
// Grant destroys those nodes while it still uses the skin.
void MenuSkin::Claim(SkinPtr s) {
    if (s->id == Const::signInFirstDay) {
        MixpanelMgr::Point_skinItem(*s, "freeGet");
        Grant(s);
        return;
    }
    MixpanelMgr::Point_skinItem(*s, "rvGet");
    AdMgr* ad = AdMgr::Ins();
    if (!ad) return;
    auto self = ref<MenuSkin>();
    ad->Show_RV(
        EuRvType::rvSkin, nullptr,
        [self, s] {
            DataMgr::AddAdCount();
            if (MenuSkin* m = self.get()) m->Grant(s);
        },
        nullptr, true);
}

// The record is saved before the reward box opens, so the skin is kept even if the game ends while
// the box is up. The rebuild also comes first, so that ChangeAvatar, run from the box's callback,
// marks the new nodes.
void MenuSkin::Grant(const SkinPtr& s) {
    GameData& d = DataMgr::Data();
    d.AddAvatar(*s);
    d.SetRandom(false, selectedCategory);
    DataMgr::SaveAll();
    InstantiateNodes();
    auto self = ref<MenuSkin>();
    PanelBox::Show_WithoutButton(EuOpenBoxType::skinMenuClickIcon, s, [self, s] {
        if (MenuSkin* m = self.get()) m->ChangeAvatar(*s, false);
        return false;
    });
}

// Wearing by choice ends random mode. The flag must be cleared before ChangeAvatar, which marks no
// node while it is on.
void MenuSkin::SelectAvatar(const SkinData& skin, bool isGacha) {
    DataMgr::Data().SetRandom(false, selectedCategory);
    ChangeAvatar(skin, isGacha);
}

// Shows the skin at home, writes it to the record, then re-marks the nodes. The record has to
// change before the loop, since isWorn reads the worn ids from it. The random flag is left as it
// is, which RandomAvatar relies on.
void MenuSkin::ChangeAvatar(const SkinData& skin, bool isGacha) {
    if (homeMgr.changeAvatar) homeMgr.changeAvatar(skin, isGacha);
    GameData& d = DataMgr::Data();
    d.ChangeAvatar(skin);
    const bool random = d.GetRandom(selectedCategory);
    for (auto& n : nodeList) {
        AvatarNode* node = n.get();
        if (!node || !node->skinData) continue;
        if (isWorn(d, node->skinData->id) && !random)
            node->Selected();
        else
            node->UnSelected();
    }
    UpdateRed();
    if (tile) tile->setText(skin.LocalizedName());
}

void MenuSkin::UpdateRed() {
    SetActiveRef(redPoint_Cat, IsHaveNewOrEnough(SkinType::Cat));
    SetActiveRef(redPoint_Face, IsHaveNewOrEnough(SkinType::Face));
    SetActiveRef(redPoint_Hat, IsHaveNewOrEnough(SkinType::Hat));
    SetActiveRef(redPoint_Girl, IsHaveNewOrEnough(SkinType::Girl));
}

void MenuSkin::RandomAvatar() {
    std::vector<SkinPtr> owned;
    for (const auto& s : SkinSheetMgr::GetByType(selectedCategory)) {
        if (DataMgr::Data().HasAvatar(*s) && s->ConditionType() != ObtainType::NotAvailable) owned.push_back(s);
    }
    // Leaves before the random flag is set, so a tab with nothing to pick from keeps its mode.
    if (owned.empty()) return;
    const SkinPtr pick = ListExtensions::RandomChoose(owned);
    DataMgr::Data().SetRandom(true, selectedCategory);
    // ChangeAvatar is called directly because SelectAvatar would switch random mode off again.
    ChangeAvatar(*pick, false);
}

// Wears the default item of the face or hat tab. On the other tabs the id is 0 and nothing
// happens.
void MenuSkin::RemoveAccessory() {
    const int id = selectedCategory == SkinType::Face  ? Const::DefaultCatFaceItemId
                   : selectedCategory == SkinType::Hat ? Const::DefaultCatHeadgearId
                                                       : 0;
    auto def = id ? SkinSheetMgr::GetData(id) : nullptr;
    if (!def) return;
    SelectAvatar(*def, false);
    // ChangeAvatar has just marked the default item's node if the grid has one; this clears it, so
    // that no node looks worn.
    for (auto& n : nodeList) {
        if (AvatarNode* node = n.get()) node->UnSelected();
    }
}

// Reached from both Hide and onDestroy; released_ makes sure this menu calls HideDialog here once,
// and not a second time when its scene is unloaded.
void MenuSkin::ReleaseQueue() {
    if (released_) return;
    released_ = true;
    DialogManager::HideDialog();
}

// Saves what was worn since the last claim, and frees the dialog slot when the scene goes away
// without Hide.
void MenuSkin::onDestroy() {
    DataMgr::SaveAll();
    ReleaseQueue();
}

void MenuSkin::Hide() {
    // A second call would schedule the callback and the unload again.
    if (closing_) return;
    closing_ = true;
    MenuBase::Hide();
    AfterOneFrame([this] {
        ReleaseQueue();
        if (callback_) callback_();
        UnloadDialogScene(GameScenes::MenuSkin);
    });
}

#pragma once
// The skin menu: four tabs (cat body, face item, hat, girl), each a paged grid
// of 16 nodes. An owned skin is worn at once; one whose condition is met is
// claimed by a rewarded video (the first login skin for free); a locked one
// opens the conditions panel. Red points on the tabs flag new and claimable
// skins. The record is saved when a skin is claimed and when the menu goes.
//
// Lives in the scene "MenuSkin"; open it only through ShowDialog.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/SkinType.h"
#include "game/skins/SkinShowcase.h"
#include "game/ui/MenuBase.h"

namespace eng {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng
class AvatarNode;
class PageScrollRect;
class PanelSkinConditions;
struct SkinData;

class MenuSkin : public MenuBase {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;
    static constexpr int MaxNodeCount = 16;
    static constexpr const char* GameManagerTag = "AvatarDialogGameManager";
    static constexpr const char* CallbackTag = "AvatarDialogCallback";

    static void ShowDialog(SkinShowcase home, std::function<void()> callback);
    // New skins of the category, and claimable ones that are not activity skins.
    static std::vector<SkinPtr> GetNewOrEnough(SkinType type);
    static bool IsHaveNewOrEnough(SkinType type);
    // The skins shown on page `page` of a tab holding `count` skins: [begin, end).
    static std::pair<int, int> PageRange(SkinType tab, int page, int count);

    // ---- scene settings
    eng::Ref<eng::Button> btnCat, btnFace, btnHat, btnGirl;
    eng::Ref<eng::SceneObject> selectedCatIcon, selectedCatFaceItemIcon, selectedCatHeadgearIcon, selectedAvatarIcon;
    eng::Ref<eng::SceneObject> redPoint_Cat, redPoint_Face, redPoint_Hat, redPoint_Girl;
    std::string pagePanelTemplate, nodeTemplate;
    eng::Ref<PageScrollRect> listPageScrollRect;
    eng::Ref<eng::RectTransform> listContent;
    std::string pageIconOnTemplate, pageIconOffTemplate;
    eng::Ref<eng::RectTransform> pageIconContent;
    eng::Ref<eng::Text> tile;
    eng::Ref<eng::Button> btnClose, btnRandomGirl, btnRandomCat, btnRemoveCat;
    eng::Ref<eng::Text> textRandomGirl, textRandomCat, textRemoveCat;
    eng::Ref<PanelSkinConditions> panelConditions;

    // ---- state
    SkinShowcase homeMgr;
    std::vector<eng::Ref<AvatarNode>> nodeList;
    int maxPage = 0;
    int lastPage = -1;  // the page to show; -1 = not chosen yet
    SkinType selectedCategory = SkinType::None;

    void ChangeAvatar(const SkinData& skin, bool isGacha);
    void SelectAvatar(const SkinData& skin, bool isGacha);
    void SelectTab(SkinType type, bool tapped);
    void InstantiateNodes();
    void UpdateRed();
    // Claims a skin whose condition is met (free or by video).
    void Claim(SkinPtr skin);
    void RandomAvatar();
    void RemoveAccessory();
    // The page dots now showing, and the pages made.
    int DotCount() const;
    int PageCount() const;
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void OnNodeTap(const SkinPtr& skin);
    void Grant(const SkinPtr& skin);
    void DrawDots(int current);
    void ClearNodes();
    void ReleaseQueue();

    std::function<void()> callback_;
    std::vector<eng::Ref<eng::SceneObject>> pages_;
    bool closing_ = false;
    bool released_ = false;
};

#pragma once
// The skin box: a present with the skin in a bubble. With buttons the player
// claims the skin by watching a rewarded video, or declines; without buttons
// (the skin is already granted) the box opens by itself and closes when its
// animation ends. It lives in the scene "PanelBox"; callers reach it only
// through Show / Show_WithoutButton, which queue it and leave one
// PanelBoxArgs (the skin, the flags and the callbacks) in LocalCacheMgr.
//
// The claim callback receives a result callback: the caller shows its video
// and, when it paid out and the skin is granted, answers true (the box then
// opens); false leaves the box closed with both buttons. The close callback
// answers true when the caller itself leaves the current scene (the box scene
// then goes with it), false to have the box scene unloaded.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/EuRvType.h"
#include "game/data/SkinData.h"
#include "game/economy/EuOpenBoxType.h"
#include "game/economy/PanelBoxArgs.h"
#include "game/ui/MenuBase.h"

class PanelBox : public MenuBase {
public:
    using ResultCallback = PanelBoxArgs::ResultCallback;
    using YesCallback = PanelBoxArgs::YesCallback;
    using Callback = PanelBoxArgs::Callback;
    using SkinPtr = std::shared_ptr<const SkinData>;

    static inline EuOpenBoxType boxType = EuOpenBoxType::level;
    static inline bool isWithoutButton = false;

    static void Show(EuOpenBoxType openFromType, SkinPtr avatarData, YesCallback yesCallback, Callback callback,
                     bool isOverwrap);
    static void Show_WithoutButton(EuOpenBoxType openFromType, SkinPtr avatarData, Callback callback);

    // A claim that asks for a rewarded video of that reason: a paid video
    // runs `grant` and answers true, anything else answers false.
    static YesCallback VideoClaim(EuRvType rvType, std::function<void()> grant, bool showPop);

    // The skin's icon, or a picture of its kind while the icon art is missing.
    static std::shared_ptr<eng::Sprite> IconOf(const SkinData& skin);

    // ---- scene settings
    std::vector<std::shared_ptr<eng::Sprite>> presentBoxSpriteArray;  // default, Date, GiftBox
    eng::Ref<eng::Image> iconBubble_before;
    eng::Ref<eng::Image> iconBubble;
    eng::Ref<eng::SceneObject> groupBubble_before;  // the before-bubble's group (the icon's parent when unset)
    std::vector<eng::Ref<eng::Text>> nameTextArray;
    eng::Ref<eng::Image> presentBox;
    eng::Ref<eng::Animator> boxAnimation;  // trigger "Get" opens; its clip calls "OnEnd"
    eng::Ref<eng::Button> btnYes;
    eng::Ref<eng::Button> btnNo;
    eng::Ref<eng::SceneObject> goFirstTitle;
    eng::Ref<eng::Text> textTitleShow, textTitleGet, textYes, textNo;

    // ---- state of this opening
    SkinPtr skin;
    bool isGet = false;
    bool isOverwrap = false;

    void BtnYes();
    void BtnNo();
    // The end of the opening animation.
    void OnEnd();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

private:
    void Open();
    void PlayGet();
    void ReleaseQueue();
    void SetBackEnabled(bool on);
    eng::SceneObject* BeforeGroup() const;

    YesCallback yesCallback_;
    Callback callback_;
    bool closing_ = false;
    bool getPending_ = false;
    bool released_ = false;
    bool backDisabled_ = false;
};

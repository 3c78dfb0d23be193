#pragma once
// The revival offer, shown while the run is frozen (time scale 0): watch a
// video to go on, or decline. A countdown of timeClose seconds runs on real
// time; each whole second shows its digit, which pops to scaleBig and settles
// back. The close button appears after timeShowBtnClose seconds; when the
// countdown runs out the popup declines by itself. Exactly one of the two
// callbacks runs once the popup has closed.
//
// Lives in the scene "PopupRevival"; open it only through ShowDialog, which
// leaves one PopupRevivalArgs in LocalCacheMgr.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/timing/SequenceHandle.h"
#include "game/ui/MenuBase.h"

class PopupRevival : public MenuBase {
public:
    using Action = std::function<void()>;

    // Queued on the dialog queue; the caller has already frozen the game.
    static void ShowDialog(Action yesCallback, Action noCallback);

    // Whether the current run was already revived by a video (either run mode).
    static bool IsRevivedByRvInRun();

    // ---- scene settings
    int timeClose = 9;
    int timeShowBtnClose = 2;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Button> btnAd;
    eng::Ref<eng::SceneObject> goVideo;
    eng::Ref<eng::SceneObject> goFree;
    std::vector<std::shared_ptr<eng::Sprite>> spriteS;  // spriteS[k] shows with k + 1 seconds left
    eng::Ref<eng::Image> imgCountDown;
    eng::Ref<eng::Text> textTitle;
    eng::Ref<eng::Text> textOK;
    float time_Big = 0.15f;
    float time_Reback = 0.2f;
    float scaleBig = 1.25f;

    // ---- state
    bool isYes = false;
    int currentSecond = -1;
    SequenceHandle gaugeSequence;

    // r: the part of the countdown that has passed (0 … 1).
    void SetByRatio(float r);
    // The digit's scale at u seconds into its second.
    float Pulse(float u) const;
    void BtnYes();
    void BtnClose();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;
    void onStart() override;

private:
    Action yesCallback_, noCallback_;
    void ReleaseQueue();

    bool closing_ = false;
    bool broken_ = false;
    bool released_ = false;
};

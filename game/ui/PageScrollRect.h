#pragma once
// A horizontal scroll view whose content is a grid of equal pages. A drag
// ends on the nearest page; a short flick that stays on the same page turns
// one page against the flick (a flick to the left shows the next page).
// Pages glide on unscaled time, so paging works behind a frozen game.
//
// Fields (besides the scroll view's): duration (seconds per page width,
// default 0.2), btnPrevious, btnNext (optional buttons, shown only where
// there is a page to go to).
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/timing/SequenceHandle.h"

using PageChangedEvent = eng::UiEvent<int>;

class PageScrollRect : public eng::ScrollRect {
public:
    float duration = 0.2f;
    eng::Ref<eng::Button> btnPrevious;
    eng::Ref<eng::Button> btnNext;
    float pageWidth = 0;
    int prevPageIndex = 0;
    int prevPageIndexLate = 0;
    SequenceHandle moveHandle;
    // The page reached (inherited onPageChanged, raised when a move arrives).

    int PageCount() const;
    // Glides to the page (clamped); raises onPageChanged when it arrives.
    void ChangePage(int index);
    // Jumps to the page (clamped) without an event.
    void ImmediateChangePage(int index);
    // A move has arrived at `index`.
    void OnPageChanged(int index);
    bool IsMoving() const { return moveHandle.running(); }

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

    bool handlesPress() const override { return true; }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

private:
    int Clamp(int index) const;
    void SetButtons(int index);
    void StopMove();
    float ContentX() const;
    void SetContentX(float x);
};

#include "game/ui/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(PageScrollRect);

void PageScrollRect::read(eng::FieldReader& f) {
    ScrollRect::read(f);
    f.read("duration", duration);
    f.readRef("btnPrevious", btnPrevious);
    f.readRef("btnNext", btnNext);
}

void PageScrollRect::onCreate() {
    // Paging is ours: the view's own snapping stays off.
    setPaging(false);
    if (eng::RectTransform* c = content()) {
        if (auto* grid = c->getComponent<eng::GridLayoutGroup>()) pageWidth = grid->cellSize().x + grid->spacing().x;
    }
    if (pageWidth <= 0) pageWidth = pageSize().x;
    if (btnPrevious) btnPrevious->object().setActive(prevPageIndex > 0);
    if (btnPrevious) btnPrevious->onClick.addListener(this, [this] { ChangePage(prevPageIndexLate - 1); });
    if (btnNext) btnNext->onClick.addListener(this, [this] { ChangePage(prevPageIndexLate + 1); });
}

int PageScrollRect::PageCount() const {
    eng::RectTransform* c = content();
    if (!c) return 0;
    if (auto* grid = c->getComponent<eng::GridLayoutGroup>()) return static_cast<int>(grid->layoutChildren().size());
    int n = 0;
    for (auto& ch : c->object().children()) n += ch->activeSelf() ? 1 : 0;
    return n;
}

int PageScrollRect::Clamp(int index) const { return std::clamp(index, 0, std::max(0, PageCount() - 1)); }

float PageScrollRect::ContentX() const { return content() ? content()->anchoredPosition().x : 0.0f; }

void PageScrollRect::SetContentX(float x) {
    if (eng::RectTransform* c = content()) c->setAnchoredPosition({x, c->anchoredPosition().y});
}

void PageScrollRect::SetButtons(int index) {
    if (btnPrevious) btnPrevious->object().setActive(index > 0);
    if (btnNext) btnNext->object().setActive(index < PageCount() - 1);
}

void PageScrollRect::StopMove() {
    TimedCallbacks::SafeStopSequence(*this, moveHandle);
    moveHandle = {};
}

void PageScrollRect::OnPageChanged(int index) {
    prevPageIndexLate = index;
    SetButtons(index);
    onPageChanged.invoke(index);
}

void PageScrollRect::ChangePage(int index) {
    index = Clamp(index);
    const float destX = -pageWidth * static_cast<float>(index);
    const float from = ContentX();
    StopMove();
    if (from != destX && pageWidth > 0) {
        const float seconds = duration * std::abs(from - destX) / pageWidth;
        moveHandle = TimedCallbacks::CallLerpRealtime(
            *this, seconds, [this, from, destX](float t) { SetContentX(from + (destX - from) * t * t); },
            [this, index] { OnPageChanged(index); });
    }
    prevPageIndex = index;
}

void PageScrollRect::ImmediateChangePage(int index) {
    index = Clamp(index);
    StopMove();
    stopMovement();
    SetContentX(-pageWidth * static_cast<float>(index));
    SetButtons(index);
    prevPageIndex = prevPageIndexLate = index;
}

void PageScrollRect::onPointerDown(const eng::PointerEvent&) { StopMove(); }

void PageScrollRect::onBeginDrag(const eng::PointerEvent& e) {
    StopMove();
    ScrollRect::onBeginDrag(e);
}

void PageScrollRect::onEndDrag(const eng::PointerEvent& e) {
    bool wasDragging = isDragging();
    ScrollRect::onEndDrag(e);
    if (!wasDragging || pageWidth <= 0) return;
    stopMovement();
    int index = static_cast<int>(-std::round(ContentX() / pageWidth));
    float dx = lastDragDelta().x;
    if (index == prevPageIndex && std::abs(dx) >= 5) index -= dx > 0 ? 1 : -1;
    ChangePage(index);
}

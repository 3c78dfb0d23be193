/*
 * Runs a looping scale animation on a scene object, tracked in one shared map keyed by the
 * object's address. Starting one clears the object's earlier tweens and stores an intro; when that
 * completes, its callback swaps an endless sequence into the same entry, so a cancel reaches
 * whichever stage is running. An address can be reused after its object dies, so cancelling and
 * querying also compare the entry's reference with the object.
 */
#include "game/ui/AniTool.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

std::map<const eng::SceneObject*, AniTool::Entry> AniTool::adBtnAniSeqList;

void AniTool::Prune() {
    // Objects that died took their tweens with them; their slots may be reused.
    std::erase_if(adBtnAniSeqList, [](const auto& kv) { return !kv.second.target; });
}

void AniTool::SetAdBtnAni(eng::SceneObject& target, float delay, float interval) {
    Prune();
    eng::killTweensOf(target);
    CancelAdBtnAni(target);

    eng::Ref<eng::SceneObject> ref = target.ref();
    eng::Tween intro = eng::scaleTo(target, 1.0f, 0.3f).setDelay(delay).setEase(eng::Ease::OutBack).setUpdate(true);
    intro.onComplete([ref, interval] {
        if (!ref) return;
        eng::SceneObject& t = *ref;
        eng::Sequence loop = eng::Sequence::create();
        loop.append(eng::scaleTo(t, eng::Vec3{1.05f, 0.95f, 1}, 0.3f).setEase(eng::Ease::OutQuad));
        // Five yoyo passes, an odd number, end on the tall pose, which the next step eases back to
        // 1. One round lasts 0.3 + 5 * 0.3 + 0.3 = 2.1 seconds, plus the interval.
        loop.append(eng::scaleTo(t, eng::Vec3{0.95f, 1.05f, 1}, 0.3f)
                        .setEase(eng::Ease::InOutQuad)
                        .setLoops(5, eng::LoopType::Yoyo));
        loop.append(eng::scaleTo(t, 1.0f, 0.3f).setEase(eng::Ease::OutQuad));
        loop.appendInterval(interval);
        loop.setLoops(-1).setUpdate(true).setTarget(ref);
        auto it = adBtnAniSeqList.find(&t);
        if (it != adBtnAniSeqList.end()) it->second.tween = loop;
    });
    adBtnAniSeqList[&target] = Entry{ref, intro};
}

void AniTool::CancelAdBtnAni(eng::SceneObject& target) {
    auto it = adBtnAniSeqList.find(&target);
    if (it == adBtnAniSeqList.end()) return;
    // Worked out before the erase invalidates the iterator. An entry left by a dead object at this
    // address must not reset the new object's scale.
    bool same = it->second.target.get() == &target;
    it->second.tween.kill();
    adBtnAniSeqList.erase(it);
    if (same) target.setLocalScale({1, 1, 1});
}

bool AniTool::HasAdBtnAni(const eng::SceneObject& target) {
    auto it = adBtnAniSeqList.find(&target);
    return it != adBtnAniSeqList.end() && it->second.target.get() == &target && it->second.tween.isActive();
}

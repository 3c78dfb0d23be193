/*
 * Swaps the queue out under the lock and runs it unlocked, so a report may itself call Put or
 * Close; a Close made meanwhile doesn't stop the batch already taken.
 */
#include "game/ads/BridgeInbox.h"

void BridgeInbox::Put(Report report) {
    std::lock_guard lock(mutex_);
    if (!closed_) reports_.push_back(std::move(report));
}

void BridgeInbox::RunWaiting() {
    std::deque<Report> now;
    {
        std::lock_guard lock(mutex_);
        now.swap(reports_);
    }
    for (Report& r : now) r();
}

void BridgeInbox::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    reports_.clear();
}

size_t BridgeInbox::Waiting() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
}

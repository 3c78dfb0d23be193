#pragma once
// Reports from the native part arrive on its own threads; they wait here until
// the frame loop takes them, in the order they came. Shared by the bridge and
// the proxies it handed out, so a proxy that outlives the bridge reports into
// a closed inbox and nothing happens.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class BridgeInbox {
public:
    using Report = std::function<void()>;

    // Any thread.
    void Put(Report report);
    // The frame loop: runs every report waiting now (reports put meanwhile wait).
    void RunWaiting();
    // No more reports are kept.
    void Close();
    size_t Waiting() const;

private:
    mutable std::mutex mutex_;
    std::deque<Report> reports_;
    bool closed_ = false;
};

using BridgeInboxPtr = std::shared_ptr<BridgeInbox>;

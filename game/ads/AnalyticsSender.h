#pragma once
// Sends analytics events and people properties to the service's HTTP
// ingestion, from a thread of its own: the game thread only hands an event
// over (a short lock, no I/O). Events go in batches of up to `batchSize`, each
// with the project token, the distinct id, its time and an insert id that is
// never produced twice (the service drops repeats, so a retry is safe).
//
// What is not delivered yet is kept in a queue file in the data folder, read
// back and sent first at the next start; the queue is bounded, the oldest
// events dropped and counted. Network errors, 429 and 5xx answers are retried
// with exponential back-off and jitter (a longer Retry-After wins); any other
// 4xx drops the batch. Settings that cannot send keep everything queued.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/ads/AnalyticsQueue.h"
#include "game/ads/AnalyticsSettings.h"

class AnalyticsSender {
public:
    struct Stats {
        size_t queued = 0;       // waiting, in memory and in hand-over
        uint64_t dropped = 0;    // let go for room, over the queue file's life
        uint64_t delivered = 0;  // accepted by the service (this run)
        uint64_t rejected = 0;   // refused by the service as bad (this run)
        uint64_t attempts = 0;   // requests made (this run)
        int failuresInRow = 0;
    };

    // Reads the queue file and starts sending at once.
    AnalyticsSender(AnalyticsSettings settings, std::filesystem::path queueFile);
    // Shutdown() with the settings' exit budget.
    ~AnalyticsSender();
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    // ---- the game thread
    void SetDistinctId(std::string id);
    void Track(std::string_view event, AnalyticsItem::Props props);
    void Engage(std::string_view property, std::string_view value);
    // Going to the background: write the queue file and try to send now.
    void Flush();
    // Exit: stop taking events, write the queue file, one last try within
    // `budget`, write what is left. Idempotent.
    void Shutdown(std::chrono::milliseconds budget);
    void Shutdown() { Shutdown(std::chrono::milliseconds(settings_.exitBudgetMs)); }

    Stats stats() const;
    // Waits until `done` holds or `limit` passes (tests, tools).
    bool WaitFor(const std::function<bool(const Stats&)>& done, std::chrono::milliseconds limit) const;
    const AnalyticsSettings& settings() const { return settings_; }

    // 32 hexadecimal digits, unique in this process and random across processes.
    static std::string NewInsertId();

private:
    using Clock = std::chrono::steady_clock;

    void Hand(AnalyticsItem::Kind kind, std::string_view name, AnalyticsItem::Props props);
    void Run();
    void TakeIncoming();
    void Persist();
    // One request with the batch at the front.
    void SendBatch(std::chrono::milliseconds timeout);
    std::string Body(size_t count) const;
    void Publish();

    const AnalyticsSettings settings_;
    const std::filesystem::path file_;
    const std::string problem_;  // why it cannot send, or empty

    // Hand-over from the game thread.
    mutable std::mutex inMutex_;
    mutable std::condition_variable wake_;
    std::vector<AnalyticsItem> incoming_;
    std::string distinctId_;
    size_t queuedInThread_ = 0;  // the thread's queue as last published
    bool flushAsked_ = false;
    bool stopping_ = false;
    bool exited_ = false;  // the thread is done
    std::condition_variable exitWake_;
    std::atomic<bool> cancel_{false};  // ends a request in flight at exit

    // The sender thread's own.
    std::deque<AnalyticsItem> queue_;
    Clock::time_point headSince_{};  // when the oldest waiting event arrived
    Clock::time_point nextTry_{};
    Clock::time_point lastPersist_{};
    bool dirty_ = false;

    // Published for stats().
    mutable std::mutex statsMutex_;
    mutable std::condition_variable statsChanged_;
    Stats stats_;

    std::thread thread_;
    bool shutDown_ = false;  // game thread
};

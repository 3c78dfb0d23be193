/*
 * Moves events from the calling threads to one worker thread, which queues, saves and posts them.
 * Hand stamps an event and appends it to incoming_; Run drains that list with TakeIncoming, writes
 * the file with Persist and posts with SendBatch until Shutdown stops it. The queue, its time
 * marks and dirty_ belong to the worker and have no lock, while inMutex_ guards the hand-over and
 * statsMutex_ the counters. The two mutexes are never held together here, so their order cannot
 * cause a deadlock.
 */
#include "game/ads/AnalyticsSender.h"

#include <cinttypes>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {

// Wall-clock time, used for event timestamps only; waits are measured with the steady Clock, so
// changing the device's time does not stretch or skip them.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Status 0 is a request that got no answer, its reason being in the response's error text.
bool Retryable(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

// The first 16 digits are drawn once per process and the last 16 count up from 1, so two ids of
// one run differ in their second half.
std::string AnalyticsSender::NewInsertId() {
    static const uint64_t session = [] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ rd();
    }();
    static std::atomic<uint64_t> counter{0};
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016" PRIx64 "%016" PRIx64, session, counter.fetch_add(1) + 1);
    return buf;
}

// problem_ is computed from settings_, which therefore has to be declared before it. The thread
// starts in the body, when all members it uses are constructed.
AnalyticsSender::AnalyticsSender(AnalyticsSettings settings, std::filesystem::path queueFile)
    : settings_(std::move(settings)), file_(std::move(queueFile)), problem_(settings_.Problem()) {
    if (!problem_.empty()) {
        eng::Log::warn("analytics: sending is off (" + problem_ + "); events stay queued");
    }
    thread_ = std::thread([this] { Run(); });
}

AnalyticsSender::~AnalyticsSender() { Shutdown(); }

void AnalyticsSender::SetDistinctId(std::string id) {
    std::lock_guard lock(inMutex_);
    distinctId_ = std::move(id);
}

void AnalyticsSender::Track(std::string_view event, AnalyticsItem::Props props) {
    Hand(AnalyticsItem::Kind::Track, event, std::move(props));
}

void AnalyticsSender::Engage(std::string_view property, std::string_view value) {
    Hand(AnalyticsItem::Kind::Engage, property, {{std::string(property), std::string(value)}});
}

// Time and distinct id are fixed at hand-over, not at sending: an event that waits through an
// offline spell keeps its own time, and a later SetDistinctId does not change it.
void AnalyticsSender::Hand(AnalyticsItem::Kind kind, std::string_view name, AnalyticsItem::Props props) {
    AnalyticsItem item;
    item.kind = kind;
    item.name = name;
    item.props = std::move(props);
    item.timeMs = NowMs();
    item.insertId = NewInsertId();
    std::lock_guard lock(inMutex_);
    // Once Shutdown has begun, the worker may already have drained the list for the last time, so
    // the event is discarded.
    if (stopping_) return;
    item.distinctId = distinctId_;
    incoming_.push_back(std::move(item));
    if (incoming_.size() == 1) wake_.notify_one();  // later ones find it awake or lingering
}

void AnalyticsSender::Flush() {
    std::lock_guard lock(inMutex_);
    flushAsked_ = true;
    wake_.notify_one();
}

// `budget` only sets when the watchdog raises cancel_; the worker limits its last sends by
// settings_.exitBudgetMs itself, so whichever ends first applies.
void AnalyticsSender::Shutdown(std::chrono::milliseconds budget) {
    if (shutDown_) return;
    shutDown_ = true;
    {
        std::lock_guard lock(inMutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    // A request still hanging when the budget is spent is cut off.
    std::thread watchdog([this, budget] {
        std::unique_lock lock(inMutex_);
        // The predicate is tested before waiting, so a worker that finished earlier is noticed at
        // once and cancel_ stays false.
        if (!exitWake_.wait_for(lock, budget, [this] { return exited_; })) cancel_ = true;
    });
    thread_.join();
    watchdog.join();
}

AnalyticsSender::Stats AnalyticsSender::stats() const {
    Stats s;
    {
        std::lock_guard lock(statsMutex_);
        s = stats_;
    }
    std::lock_guard lock(inMutex_);
    // Replaces the queued figure of the last Publish, which misses events handed over since.
    s.queued = queuedInThread_ + incoming_.size();
    return s;
}

// `done` runs with statsMutex_ held, so it must not call stats(), which locks the same mutex.
bool AnalyticsSender::WaitFor(const std::function<bool(const Stats&)>& done, std::chrono::milliseconds limit) const {
    std::unique_lock lock(statsMutex_);
    return statsChanged_.wait_for(lock, limit, [&] { return done(stats_); });
}

// ---------------------------------------------------------------- the thread

void AnalyticsSender::Publish() {
    // Carries the count from one lock to the other, so neither is held while waiting for the
    // second.
    size_t handing;
    {
        std::lock_guard lock(inMutex_);
        queuedInThread_ = queue_.size();
        handing = incoming_.size();
    }
    std::lock_guard lock(statsMutex_);
    stats_.queued = queue_.size() + handing;
    statsChanged_.notify_all();
}

void AnalyticsSender::TakeIncoming() {
    std::vector<AnalyticsItem> now;
    {
        std::lock_guard lock(inMutex_);
        now.swap(incoming_);
    }
    if (now.empty()) return;
    // Set only when the queue was empty, so the linger time runs from the oldest event and later
    // arrivals do not put it off.
    if (queue_.empty()) headSince_ = Clock::now();
    uint64_t droppedNow = 0;
    for (auto& item : now) {
        queue_.push_back(std::move(item));
        // With maxQueued 3, a full queue that takes in two events loses its two oldest and still
        // holds 3.
        if (queue_.size() > size_t(settings_.maxQueued)) {
            queue_.pop_front();
            ++droppedNow;
        }
    }
    if (droppedNow) {
        eng::Log::warnOnce("analytics.dropped", "analytics: the queue is full; the oldest events are dropped");
        std::lock_guard lock(statsMutex_);
        stats_.dropped += droppedNow;
    }
    dirty_ = true;
}

void AnalyticsSender::Persist() {
    // Copied first so that the file is written without the lock and stats() does not wait for the
    // disk.
    uint64_t dropped;
    {
        std::lock_guard lock(statsMutex_);
        dropped = stats_.dropped;
    }
    if (!AnalyticsQueueFile::Write(file_, queue_, dropped)) {
        eng::Log::warnOnce("analytics.persist", "analytics: the queue file could not be written");
    }
    dirty_ = false;
    lastPersist_ = Clock::now();
}

// The items must all be of one kind, as SendBatch ensures, since the two kinds have different
// layouts and addresses.
std::string AnalyticsSender::Body(size_t count) const {
    nlohmann::ordered_json batch = nlohmann::ordered_json::array();
    for (size_t i = 0; i < count; ++i) {
        const AnalyticsItem& it = queue_[i];
        nlohmann::ordered_json one;
        if (it.kind == AnalyticsItem::Kind::Track) {
            nlohmann::ordered_json p;
            p["token"] = settings_.token;
            p["distinct_id"] = it.distinctId;
            p["time"] = it.timeMs;
            p["$insert_id"] = it.insertId;
            for (const auto& [k, v] : it.props) p[k] = v;
            one["event"] = it.name;
            one["properties"] = std::move(p);
        } else {
            one["$token"] = settings_.token;
            one["$distinct_id"] = it.distinctId;
            one["$time"] = it.timeMs;
            one["$set"] = {{it.props[0].first, it.props[0].second}};
        }
        batch.push_back(std::move(one));
    }
    return batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSender::SendBatch(std::chrono::milliseconds timeout) {
    static thread_local eng::HttpClient http;
    // The queue must not be empty here. A batch is the leading run of one kind: Track, Track,
    // Engage, Track goes out as three requests of 2, 1 and 1 events, which keeps the order.
    const AnalyticsItem::Kind kind = queue_.front().kind;
    size_t count = 0;
    while (count < queue_.size() && count < size_t(settings_.batchSize) && queue_[count].kind == kind) ++count;
    const std::string url = settings_.endpoint + (kind == AnalyticsItem::Kind::Track ? "/track" : "/engage");
    const eng::HttpResponse r =
        http.post(url, Body(count), {"Content-Type: application/json", "Accept: text/plain"}, timeout, &cancel_);
    const auto now = Clock::now();
    std::lock_guard lock(statsMutex_);
    ++stats_.attempts;
    // Delivered and refused batches both leave the queue; keeping a refused one at the front would
    // block everything behind it.
    if (r.ok() || !Retryable(r.status)) {
        if (r.ok()) {
            stats_.delivered += count;
        } else {
            stats_.rejected += count;
            eng::Log::warnOnce("analytics.rejected", "analytics: the service refused a batch (status " +
                                                         std::to_string(r.status) + "); it is dropped");
        }
        queue_.erase(queue_.begin(), queue_.begin() + long(count));
        headSince_ = now - std::chrono::milliseconds(settings_.lingerMs);  // the rest has waited enough
        stats_.failuresInRow = 0;
        nextTry_ = now;
        // Until the next Persist the file still lists these events; if the process dies first,
        // they are sent again under the same insert ids.
        dirty_ = true;
        return;
    }
    ++stats_.failuresInRow;
    // With retryBaseMs 1000 and retryMaxMs 60000, the third failure in a row shifts by 2: the step
    // is 4000 ms and the wait 2000 to 4000 ms. The cap of 30 keeps the shift within 64 bits for
    // the base values Parse accepts.
    const int shift = std::min(stats_.failuresInRow - 1, 30);
    const int64_t full = std::min<int64_t>(int64_t(settings_.retryBaseMs) << shift, settings_.retryMaxMs);
    static thread_local std::minstd_rand jitter{std::random_device{}()};
    // Between half and the whole of the step, so many devices do not retry in step.
    int64_t waitMs = full / 2 + int64_t(jitter() % uint64_t(full / 2 + 1));
    waitMs = std::max<int64_t>(waitMs, std::chrono::duration_cast<std::chrono::milliseconds>(r.retryAfter).count());
    nextTry_ = now + std::chrono::milliseconds(waitMs);
    eng::Log::warnOnce("analytics.retry", "analytics: sending failed (" +
                                              (r.status ? "status " + std::to_string(r.status) : r.error) +
                                              "); retrying with back-off");
}

void AnalyticsSender::Run() {
    {
        AnalyticsQueueFile saved = AnalyticsQueueFile::Read(file_);
        if (saved.damagedLines) {
            eng::Log::warn("analytics: " + std::to_string(saved.damagedLines) +
                           " damaged lines of the queue file were left out");
            // Has the file rewritten without the damaged lines even if no new event arrives.
            dirty_ = true;
        }
        queue_ = std::move(saved.items);
        std::lock_guard lock(statsMutex_);
        stats_.dropped = saved.dropped;
    }
    const bool canSend = problem_.empty();
    const auto linger = std::chrono::milliseconds(settings_.lingerMs);
    const auto persistEvery = std::chrono::milliseconds(settings_.persistMs);
    headSince_ = Clock::now() - linger;  // what the last run left goes at once
    lastPersist_ = Clock::now();
    nextTry_ = Clock::now();
    for (;;) {
        TakeIncoming();
        bool flush = false;
        bool stop = false;
        {
            std::lock_guard lock(inMutex_);
            // Read and cleared under one lock, so a Flush that comes later in this pass stays set
            // for the next.
            flush = std::exchange(flushAsked_, false);
            stop = stopping_;
        }
        if (stop) break;
        auto now = Clock::now();
        // A flush ends a running back-off, so the send below may start now.
        if (flush) nextTry_ = std::min(nextTry_, now);
        // Saving comes before sending, as the request may block for up to timeoutMs.
        if (dirty_ && (flush || now - lastPersist_ >= persistEvery)) Persist();
        const bool full = queue_.size() >= size_t(settings_.batchSize);
        // With batchSize 10 and lingerMs 2000, three events wait until the oldest is two seconds
        // old, while a tenth sends the batch at once. Back-off holds in either case.
        if (canSend && !queue_.empty() && now >= nextTry_ && (full || flush || now - headSince_ >= linger)) {
            Publish();
            SendBatch(std::chrono::milliseconds(settings_.timeoutMs));
            Publish();
            // Goes round without sleeping, so a backlog leaves batch after batch; after a failure
            // nextTry_ leads the next pass to the wait.
            continue;
        }
        Publish();
        // Sleep until something is due: a send, the queue file, or news.
        Clock::time_point until = Clock::time_point::max();
        if (canSend && !queue_.empty()) until = std::max(nextTry_, headSince_ + linger);
        if (dirty_) until = std::min(until, lastPersist_ + persistEvery);
        std::unique_lock lock(inMutex_);
        // Hand, Flush and Shutdown set these under inMutex_, so news that came after the checks
        // above is seen here and the thread does not sleep through it.
        auto news = [this] { return !incoming_.empty() || flushAsked_ || stopping_; };
        // Nothing is due, so it waits without a limit; clock arithmetic on the largest time point
        // could overflow.
        if (until == Clock::time_point::max())
            wake_.wait(lock, news);
        else
            wake_.wait_until(lock, until, news);
    }
    // Exit: write first (a cut-off exit keeps everything), then the last try.
    TakeIncoming();
    Persist();
    const auto deadline = Clock::now() + std::chrono::milliseconds(settings_.exitBudgetMs);
    while (canSend && !queue_.empty() && !cancel_.load()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        const uint64_t before = stats().attempts;
        // With 300 ms left and a timeoutMs of 10000, the request gets 300 ms.
        SendBatch(std::min(left, std::chrono::milliseconds(settings_.timeoutMs)));
        // A refused batch resets failuresInRow, so the loop goes on to the next one.
        if (stats().failuresInRow > 0 || stats().attempts == before) break;  // one failure ends the try
    }
    // Takes what was just delivered or refused out of the file, so the next start does not send it
    // again.
    Persist();
    Publish();
    {
        std::lock_guard lock(inMutex_);
        exited_ = true;
    }
    exitWake_.notify_all();
}

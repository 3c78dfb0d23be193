/*
 * Lets a test script the answers to posted requests and read back what was posted. Server threads
 * run Handle, which holds, answers and records a request under one mutex, while the test steers it
 * with AnswerWith, Hang and Release and reads copies through Requests, Accepted and Events.
 * Records, unused answers and the port survive a Stop, so a later Start carries on from them.
 */
#pragma once
// A real HTTP server on 127.0.0.1 standing in for the analytics service's
// ingestion: it records every request, answers the statuses the test lines
// up (then 200), can hang requests until released, and can go down and come
// back on the same port.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

class IngestServer {
public:
    struct Request {
        std::string path;
        std::string contentType;
        nlohmann::ordered_json body;
        int status = 0;
        // Arrival time, taken before any hanging, so it does not include the time a request was
        // held.
        std::chrono::steady_clock::time_point at;
    };
    struct Answer {
        int status;
        // Zero sends no Retry-After header.
        int retryAfterSeconds = 0;
    };

    IngestServer() { Start(); }
    ~IngestServer() { Stop(); }

    // Call it only while stopped: assigning to a thread_ that is still joinable would end the
    // process.
    void Start() {
        server_ = std::make_unique<httplib::Server>();
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server_->Post("/track", handle);
        server_->Post("/engage", handle);
        // The first start takes a free port. Later ones reuse it, so an address already given out
        // by Base() stays valid.
        if (port_ == 0)
            port_ = server_->bind_to_any_port("127.0.0.1");
        else
            server_->bind_to_port("127.0.0.1", port_);
        // Binding comes first, on the caller's thread, so the port is known on return. The wait
        // below keeps a quick Stop from meeting a server that is not listening yet.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        if (!server_) return;
        // A request still held in Handle would keep the listener from finishing, and the join
        // below would block.
        Release();
        server_->stop();
        thread_.join();
        server_.reset();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Replaces the answers not used yet instead of adding to them.
    void AnswerWith(std::vector<IngestServer::Answer> answers) {
        std::lock_guard lock(m_);
        answers_.assign(answers.begin(), answers.end());
    }
    void Hang(bool on) {
        std::lock_guard lock(m_);
        hang_ = on;
    }
    void Release() {
        std::lock_guard lock(m_);
        hang_ = false;
        changed_.notify_all();
    }
    int Hanging() const {
        std::lock_guard lock(m_);
        return hanging_;
    }

    // Returns a copy made under the lock, so a caller can walk through it while new requests
    // arrive.
    std::vector<Request> Requests() const {
        std::lock_guard lock(m_);
        return requests_;
    }
    // The items of every accepted request to `path`, in arrival order.
    std::vector<nlohmann::ordered_json> Accepted(const std::string& path) const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& r : Requests()) {
            if (r.path == path && r.status == 200) {
                for (const auto& item : r.body) out.push_back(item);
            }
        }
        return out;
    }
    // Accepted event names in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : Accepted("/track")) out.push_back(e.value("event", ""));
        return out;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_);
        Request r;
        r.path = req.path;
        r.contentType = req.get_header_value("Content-Type");
        // With exceptions off, a body that is not JSON becomes a discarded value and the request
        // is still recorded.
        r.body = nlohmann::ordered_json::parse(req.body, nullptr, false);
        r.at = std::chrono::steady_clock::now();
        if (hang_) {
            ++hanging_;
            // Waiting gives up the lock, so other requests can enter and the test can call Hanging
            // or Release.
            changed_.wait(lock, [this] { return !hang_; });
            --hanging_;
        }
        // Chosen after the hanging, so answers lined up in the meantime still apply. Both paths
        // share one queue: after answers 500 and 429, the third request gets 200.
        IngestServer::Answer a{200};
        if (!answers_.empty()) {
            a = answers_.front();
            answers_.pop_front();
        }
        r.status = a.status;
        requests_.push_back(std::move(r));
        res.status = a.status;
        if (a.retryAfterSeconds) res.set_header("Retry-After", std::to_string(a.retryAfterSeconds));
        res.set_content(a.status == 200 ? "1" : "0", "text/plain");
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    // Guards the answers, the records and the two hang fields. It is mutable so that const readers
    // can lock it.
    mutable std::mutex m_;
    std::condition_variable changed_;
    std::deque<IngestServer::Answer> answers_;
    std::vector<Request> requests_;
    bool hang_ = false;
    int hanging_ = 0;
};

#pragma once
// Blocking HTTP POST over libcurl, for background threads (analytics
// senders). One client per thread; it keeps its connection open between
// requests. Only http and https addresses are followed, never redirects to
// anything else.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct HttpResponse {
    int status = 0;                      // 0: no answer (network error, timeout)
    std::string body;                    // at most 64 KiB kept
    std::chrono::seconds retryAfter{0};  // the server's Retry-After, 0 when none
    std::string error;                   // why there was no answer

    bool ok() const { return status >= 200 && status < 300; }
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `timeout` bounds the whole request, connection included; setting
    // `*cancel` from another thread ends it early (no answer).
    HttpResponse post(std::string_view url, std::string_view body, const std::vector<std::string>& headers,
                      std::chrono::milliseconds timeout, const std::atomic<bool>* cancel = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng

/*
 * Sends one blocking POST at a time on a reused libcurl handle and turns the outcome into an
 * HttpResponse. While post waits, libcurl passes incoming bytes to KeepBody and, when a cancel
 * flag was given, polls Progress. A completed exchange fills in the status, even one such as 404;
 * a failed one fills in the error and leaves the status 0.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {

namespace {

constexpr size_t kMaxBody = size_t(64) << 10;

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t KeepBody(char* data, size_t size, size_t n, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * n;
    // With 65000 bytes held and 1000 arriving, 536 are appended and the rest dropped.
    if (body->size() < kMaxBody) body->append(data, std::min(bytes, kMaxBody - body->size()));
    // Reports dropped bytes as taken too, because libcurl aborts the transfer when the count is
    // short.
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A nonzero result makes libcurl abort, which post reports as an error with status 0.
    return cancel && cancel->load() ? 1 : 0;
}

}  // namespace

struct HttpClient::Impl {
    CURL* curl = nullptr;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->curl = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (impl_->curl) curl_easy_cleanup(impl_->curl);
}

HttpResponse HttpClient::post(std::string_view url, std::string_view body, const std::vector<std::string>& headers,
                              std::chrono::milliseconds timeout, const std::atomic<bool>* cancel) {
    HttpResponse r;
    CURL* c = impl_->curl;
    if (!c) {
        r.error = "no HTTP client";
        return r;
    }
    // Clears the last request's options, among them pointers to its locals, but keeps open
    // connections.
    curl_easy_reset(c);
    // libcurl needs a terminated string, which a string_view does not promise.
    const std::string address(url);
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy the body, so it must stay alive until the transfer ends. The explicit
    // size lets it contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    if (cancel) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, cancel);
    }
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        r.status = int(status);
        curl_off_t retry = 0;
        if (curl_easy_getinfo(c, CURLINFO_RETRY_AFTER, &retry) == CURLE_OK && retry > 0) {
            r.retryAfter = std::chrono::seconds(retry);
        }
    } else {
        r.error = curl_easy_strerror(code);
    }
    // The transfer uses the list, so it is freed only afterwards, on success and failure alike.
    curl_slist_free_all(list);
    return r;
}

}  // namespace eng

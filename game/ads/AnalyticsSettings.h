#pragma once
// Where and how analytics events are sent: the content file "Analytics.json".
// The project token is a secret of sorts: it goes on the wire and nowhere else
// (never into a log).
#include <string>
#include <string_view>

struct AnalyticsSettings {
    bool enabled = true;      // false: events are neither kept nor sent
    std::string endpoint;     // the service's base address, http or https
    std::string token;        // the project token
    int batchSize = 50;       // events per request, 1 to 50
    int maxQueued = 2000;     // kept while offline; beyond it the oldest go
    int timeoutMs = 10000;    // one request, connection included
    int retryBaseMs = 2000;   // first back-off; doubles per failure
    int retryMaxMs = 600000;  // longest back-off
    int lingerMs = 1000;      // a first event waits this long for company
    int persistMs = 1000;     // the queue file is rewritten at most this often
    int exitBudgetMs = 1500;  // the last attempt at exit
    bool mirrorLog = false;   // the local event log for developers

    // Why these settings cannot send (events then stay queued), or empty.
    std::string Problem() const;

    // Unknown keys are ignored; values of the wrong kind or out of range keep
    // the default and are named in `warnings` (one line each).
    static AnalyticsSettings Parse(std::string_view json, std::string* warnings = nullptr);
    // "Analytics.json" from the content folders (defaults without it).
    static AnalyticsSettings Load();

    static constexpr const char* kResource = "Analytics.json";
};

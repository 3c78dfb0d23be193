/*
 * Turns queued events into lines of JSON and back. Write puts the header first and then one
 * compact object per event; Read walks the text line by line, keeps what passes FromJson and
 * counts the rest as damaged. The short keys written by ToJson are the ones FromJson looks up, so
 * the two must change together.
 */
#include "game/ads/AnalyticsQueue.h"

#include <nlohmann/json.hpp>

#include "engine/files/AtomicFile.h"

namespace {

constexpr size_t kMaxFileBytes = size_t(32) << 20;

nlohmann::json ToJson(const AnalyticsItem& item) {
    // Starts as an array so that an event without properties is saved as [] and not as null, which
    // FromJson would refuse.
    nlohmann::json props = nlohmann::json::array();
    for (const auto& [k, v] : item.props) props.push_back({k, v});
    return {{"k", item.kind == AnalyticsItem::Kind::Track ? "track" : "engage"},
            {"n", item.name},
            {"p", std::move(props)},
            {"d", item.distinctId},
            {"t", item.timeMs},
            {"i", item.insertId}};
}

// May leave `out` half filled when it returns false, so the caller must then discard it.
bool FromJson(const nlohmann::json& j, AnalyticsItem& out) {
    if (!j.is_object()) return false;
    auto text = [&](const char* key, std::string& s) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        s = it->get<std::string>();
        return true;
    };
    std::string kind;
    if (!text("k", kind) || (kind != "track" && kind != "engage")) return false;
    out.kind = kind == "track" ? AnalyticsItem::Kind::Track : AnalyticsItem::Kind::Engage;
    if (!text("n", out.name) || !text("d", out.distinctId) || !text("i", out.insertId) || out.insertId.empty()) {
        return false;
    }
    auto t = j.find("t");
    if (t == j.end() || !t->is_number_integer()) return false;
    out.timeMs = t->get<int64_t>();
    auto p = j.find("p");
    if (p == j.end() || !p->is_array()) return false;
    for (const auto& pair : *p) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return false;
        out.props.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    // An Engage item must carry exactly one pair, because AnalyticsSender::Body reads props[0]
    // unchecked.
    return out.kind == AnalyticsItem::Kind::Track || out.props.size() == 1;
}

}  // namespace

AnalyticsQueueFile AnalyticsQueueFile::Read(const std::filesystem::path& file) {
    AnalyticsQueueFile q;
    const auto text = eng::AtomicFile::read(file, kMaxFileBytes);
    if (!text) return q;
    size_t at = 0;
    bool first = true;
    while (at < text->size()) {
        size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        const std::string_view line(text->data() + at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // Only the first non-empty line can be the header; without one the events still load and
        // `dropped` stays 0.
        if (first && j.is_object() && j.contains("queue")) {
            first = false;
            if (auto d = j.find("dropped"); d != j.end() && d->is_number_unsigned()) q.dropped = d->get<uint64_t>();
            continue;
        }
        first = false;
        AnalyticsItem item;
        if (!j.is_discarded() && FromJson(j, item))
            q.items.push_back(std::move(item));
        else
            ++q.damagedLines;
    }
    return q;
}

bool AnalyticsQueueFile::Write(const std::filesystem::path& file, const std::deque<AnalyticsItem>& items,
                               uint64_t dropped) {
    std::string text = nlohmann::json{{"queue", 1}, {"dropped", dropped}}.dump() + "\n";
    for (const auto& item : items) {
        // Line breaks inside strings are escaped, so an event stays on one line; invalid UTF-8 is
        // replaced, where the default handler would throw.
        text += ToJson(item).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += '\n';
    }
    return eng::AtomicFile::write(file, text);
}

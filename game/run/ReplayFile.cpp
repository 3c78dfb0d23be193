/*
 * Turns a recorded run into lines of text and back, and keeps a folder of recent ones. Write puts
 * out a header, entries that start with a key word and a frame number, and an end line. Parse
 * reads line by line and gives up at the first it cannot accept, so a caller gets a whole replay
 * or none. Load and Save add the file handling around these two. A change to a key word or to the
 * words on a line has to be made in both Write and Parse.
 */
#include "game/run/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"

namespace {

constexpr const char* kMagic = "hushrun replay 1";
constexpr size_t kMaxBytes = size_t(8) << 20;

std::string hexFloat(float f) {
    char buf[48];
    // %a takes a double, and widening a float to double loses nothing.
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(f));
    return buf;
}

bool readFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    // The number must fill the whole word, so "1.5x" is refused. NaN is the one value that differs
    // from itself, which the last test uses. On failure out is left as it was.
    if (errno != 0 || *end != '\0' || !(v == v)) return false;
    out = v;
    return true;
}

bool readInt(const std::string& s, long long lo, long long hi, long long& out) {
    // strtoll would skip leading spaces and accept a plus sign; this check refuses both. A lone
    // "-" gets past it but fails below, as no digit is consumed.
    if (s.empty() || (s[0] != '-' && (s[0] < '0' || s[0] > '9'))) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool readU64(const std::string& s, std::uint64_t& out) {
    // A minus sign must be refused here, because strtoull would take "-1" and wrap it to the
    // largest value.
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

}  // namespace

std::string ReplayFile::Write() const {
    std::ostringstream out;
    out << kMagic << "\nversion " << version << "\n";
    if (level > 0)
        out << "run level " << level << "\n";
    else
        out << "run survival\n";
    out << "seed " << seed << "\n";
    if (chain) out << "chain " << *chain << "\n";
    // In frame order, so a reader checks one rising sequence.
    size_t t = 0, i = 0;
    auto flushUpTo = [&](int frame) {
        while (t < frameTimes.size() && frameTimes[t].frame <= frame) {
            out << "dt " << frameTimes[t].frame << " " << hexFloat(frameTimes[t].seconds) << "\n";
            ++t;
        }
        while (i < touches.size() && touches[i].frame <= frame) {
            const Touch& p = touches[i++];
            out << (p.press ? "p " : "r ") << p.frame << " " << hexFloat(p.x) << " " << hexFloat(p.y) << "\n";
        }
    };
    for (const Event& e : events) {
        flushUpTo(e.frame);
        out << "e " << e.frame << " " << e.kind;
        // Only a coin carries a fourth word; Parse demands it there and refuses it on the other
        // kinds.
        if (e.kind == "coin") out << " " << e.value;
        out << "\n";
    }
    flushUpTo(endFrame);
    out << "end " << endFrame << "\n";
    return out.str();
}

std::optional<ReplayFile> ReplayFile::Parse(const std::string& text, const std::string& thisVersion,
                                            std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a replay file";
        return std::nullopt;
    }
    ReplayFile r;
    bool hasRun = false, hasSeed = false, ended = false;
    int lastFrame = 0;
    int lineNo = 1;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (ended) return fail("text after the end");
        const auto w = words(line);
        if (w.empty()) return fail("an empty line");
        long long n = 0;
        auto frameAt = [&](size_t k) {
            // Frames start at 1 and may repeat but not fall: after frame 7, another 7 passes and a
            // 6 is refused. Success also moves lastFrame on, so callers test the key and word
            // count first and then take the frame from lastFrame.
            if (w.size() <= k || !readInt(w[k], 1, 100000000, n) || n < lastFrame) return false;
            lastFrame = static_cast<int>(n);
            return true;
        };
        const std::string& key = w[0];
        if (key == "version" && w.size() == 2 && r.version.empty()) {
            r.version = w[1];
            // Checked as soon as it is read, so a replay from another version is reported as that
            // and not as some later line that fails. A second version line is not accepted by this
            // branch and ends as unreadable.
            if (r.version != thisVersion) return fail("recorded by version " + r.version + ", this is " + thisVersion);
        } else if (key == "run" && !hasRun && w.size() == 3 && w[1] == "level" && readInt(w[2], 1, 100000, n)) {
            r.level = static_cast<int>(n), hasRun = true;
        } else if (key == "run" && !hasRun && w.size() == 2 && w[1] == "survival") {
            hasRun = true;
        } else if (key == "seed" && !hasSeed && w.size() == 2 && readU64(w[1], r.seed)) {
            hasSeed = true;
        } else if (key == "chain" && !r.chain && w.size() == 2) {
            std::uint64_t c = 0;
            if (!readU64(w[1], c)) return fail("a bad chain seed");
            r.chain = c;
        } else if (key == "dt" && w.size() == 3 && frameAt(1)) {
            FrameTime f{lastFrame, 0};
            // A frame time lies between 0 and 1 second, both included; this also stops an infinite
            // value, which readFloat lets through.
            if (!readFloat(w[2], f.seconds) || f.seconds < 0 || f.seconds > 1) return fail("a bad frame time");
            r.frameTimes.push_back(f);
        } else if ((key == "p" || key == "r") && w.size() == 4 && frameAt(1)) {
            Touch p{lastFrame, key == "p"};
            if (!readFloat(w[2], p.x) || !readFloat(w[3], p.y)) return fail("a bad position");
            r.touches.push_back(p);
        } else if (key == "e" && w.size() >= 3 && frameAt(1)) {
            Event e{lastFrame, w[2]};
            const bool coin = e.kind == "coin";
            // For "found" and "goal" the value stays 0, so comparing two events with == depends on
            // their frame and kind alone.
            if (!(coin ? w.size() == 4 && readInt(w[3], -(1LL << 53), 1LL << 53, e.value)
                       : w.size() == 3 && (e.kind == "found" || e.kind == "goal")))
                return fail("a bad event");
            r.events.push_back(e);
        } else if (key == "end" && w.size() == 2 && frameAt(1)) {
            r.endFrame = lastFrame, ended = true;
        } else {
            return fail("cannot read \"" + line.substr(0, 40) + "\"");
        }
    }
    // The chain seed is not required, since only some runs set one. The header lines may come in
    // any order, which is why they are checked after the loop.
    if (r.version.empty() || !hasRun || !hasSeed) return fail("the header is incomplete");
    // Without the end line a file cut off between two lines would pass for a shorter run.
    if (!ended) return fail("the file ends early");
    return r;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, const std::string& thisVersion,
                                           std::string& error) {
    auto bytes = eng::AtomicFile::readRegular(file, kMaxBytes);
    if (!bytes) {
        error = bytes.error.empty() ? file.string() + ": cannot be read" : bytes.error;
        return std::nullopt;
    }
    auto r = Parse(bytes.bytes, thisVersion, error);
    // Parse knows only the text, so the path is put in front of its message here.
    if (!r) error = file.string() + ": " + error;
    return r;
}

std::filesystem::path ReplayFile::Save(const std::filesystem::path& folder, int keep) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Numbered names sort by age; the next is one past the newest.
    std::vector<std::filesystem::path> old;
    long long newest = 0;
    // The error code form does not throw: a folder that cannot be listed leaves newest at 0 and
    // nothing to delete.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        const auto name = it->path().filename().string();
        long long n = 0;
        // The prefix and suffix take 11 characters, so a longer name has at least one between
        // them. Other files in the folder are neither counted nor deleted. The upper bound keeps
        // newest + 1 from overflowing.
        if (name.size() > 11 && name.rfind("run_", 0) == 0 && name.ends_with(".replay") &&
            readInt(name.substr(4, name.size() - 11), 0, 1LL << 60, n)) {
            old.push_back(it->path());
            newest = std::max(newest, n);
        }
    }
    char name[40];
    // Zero padding makes text order match number order for the sort below: 00000009 comes before
    // 00000010.
    std::snprintf(name, sizeof name, "run_%08lld.replay", newest + 1);
    const auto target = folder / name;
    std::string why;
    // Written before anything is removed, so a failed save costs no older replay.
    if (!eng::AtomicFile::write(target, Write(), false, &why)) {
        eng::Log::warn("replay not saved: " + why);
        return {};
    }
    std::sort(old.begin(), old.end());
    // The 1 is the new file: with 5 old ones and keep 3, the 3 oldest go and 2 stay beside it.
    // With keep 0 the result is one more than old holds, hence the second bound in the loop.
    const size_t drop = old.size() + 1 > static_cast<size_t>(keep) ? old.size() + 1 - static_cast<size_t>(keep) : 0;
    for (size_t k = 0; k < drop && k < old.size(); ++k) std::filesystem::remove(old[k], ec);
    return target;
}

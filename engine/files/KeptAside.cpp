/*
 * Sets a file, or bytes handed over by the caller, aside under a timestamped name in the same
 * folder. Both routes pick a free name, put the copy there, record it in a process-wide list and
 * then prune, in that order, so the new copy counts towards the limit. The copies on disk are
 * found again by name alone, while the list covers only this process and lasts until take()
 * empties it. With the data folder read-only, neither route changes anything.
 */
#include "engine/files/KeptAside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"

namespace eng {
namespace {

std::vector<KeptAside::Entry>& kept() {
    static std::vector<KeptAside::Entry> k;
    return k;
}

// Fixed-width fields from year down to second make text order equal time order, and UTC avoids the
// repeated hour of a clock change.
std::string utcStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// lstat makes a dangling link count as present, so its name is not taken for free.
bool present(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// <dir>/<name>.damaged-<stamp>, then -002, -003... within one second. A number
// is never reused, so the names sort in the order the copies were kept.
std::filesystem::path freeName(const std::filesystem::path& dir, std::string_view name) {
    std::string base = std::string(name) + KeptAside::kMarker + utcStamp();
    int last = 0;  // 1 stands for the bare stamp
    for (const auto& p : KeptAside::list(dir, name)) {
        std::string f = p.filename().native();
        if (f == base) {
            last = std::max(last, 1);
        } else if (f.size() == base.size() + 4 && f.compare(0, base.size(), base) == 0 && f[base.size()] == '-') {
            // Skips the dash and reads the number: with the bare stamp and -002 on disk, last ends
            // as 2 and the new copy gets -003. If pruning has removed those and only -003 is left,
            // the next is still -004.
            last = std::max(last, std::atoi(f.c_str() + base.size() + 1));
        }
    }
    // The extra check covers a folder that could not be listed: a bare name that exists after all
    // leads to -002.
    if (last == 0 && !present(dir / base)) return dir / base;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", std::max(last, 1) + 1);
    return dir / (base + suffix);
}

void prune(const std::filesystem::path& dir, std::string_view name) {
    auto copies = KeptAside::list(dir, name);
    // The comparison comes first because an unsigned subtraction would wrap when there are fewer
    // copies than the limit.
    size_t excess = copies.size() > KeptAside::kMaxPerName ? copies.size() - KeptAside::kMaxPerName : 0;
    for (const auto& p : copies) {
        if (excess == 0) break;
        // A folder kept aside is never removed: only files and links go.
        if (AtomicFile::describeSpecial(p) == "a folder") continue;
        // The list runs oldest first, and only a successful removal lowers the excess. With two
        // copies too many and a folder as the oldest, the second and third oldest go instead.
        if (::unlink(p.c_str()) == 0) --excess;
    }
}

void remember(const std::filesystem::path& original, const std::filesystem::path& keptAs, std::string_view reason) {
    kept().push_back({original, keptAs, std::string(reason)});
}

}  // namespace

std::optional<std::filesystem::path> KeptAside::keep(const std::filesystem::path& file, std::string_view reason,
                                                     std::string* error) {
    // Here nullopt comes back with error untouched, as there was nothing to do or nothing may be
    // done; a failed rename does fill it.
    if (DataDir::readOnly() || !present(file)) return std::nullopt;
    std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const std::string name = file.filename().native();
    // rename would silently replace a file already at the target, hence the search for a free name
    // first.
    std::filesystem::path target = freeName(dir, name);
    // rename() moves a link or a FIFO itself, never what it points to.
    if (::rename(file.c_str(), target.c_str()) != 0) {
        if (error) *error = "cannot keep " + file.string() + " aside: " + std::strerror(errno);
        return std::nullopt;
    }
    remember(file, target, reason);
    prune(dir, name);
    return target;
}

std::optional<std::filesystem::path> KeptAside::keepBytes(const std::filesystem::path& dir, std::string_view name,
                                                          std::string_view bytes, std::string_view reason,
                                                          std::string* error) {
    if (DataDir::readOnly()) return std::nullopt;
    std::filesystem::path target = freeName(dir, name);
    // Written durably, as these bytes may have no other copy on disk. AtomicFile::write fills in
    // error itself, and a failure records nothing.
    if (!AtomicFile::write(target, bytes, true, error)) return std::nullopt;
    // The original is recorded as the path the name would have in dir, whether or not a file
    // stands there.
    remember(dir / std::string(name), target, reason);
    prune(dir, name);
    return target;
}

// Looser than list(): the marker may stand anywhere in the name, and no stamp has to follow it.
bool KeptAside::isKeptAsideName(std::string_view fileName) { return fileName.find(kMarker) != std::string_view::npos; }

std::vector<std::filesystem::path> KeptAside::list(const std::filesystem::path& dir, std::string_view name) {
    std::vector<std::filesystem::path> out;
    std::string prefix = std::string(name) + kMarker;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string f = it->path().filename().native();
        // Something must follow the marker, so a name that ends with it is not listed. An
        // unreadable folder gives an empty list.
        if (f.size() > prefix.size() && f.compare(0, prefix.size(), prefix) == 0) out.push_back(it->path());
    }
    // The UTC stamps (and their -NN suffixes) sort as text.
    std::sort(out.begin(), out.end());
    return out;
}

// A live view of the list: later keeps add to it and take() empties it, so don't hold on to its
// elements.
const std::vector<KeptAside::Entry>& KeptAside::recent() { return kept(); }

std::vector<KeptAside::Entry> KeptAside::take() {
    std::vector<KeptAside::Entry> out;
    // The swap empties the shared list as it hands the entries over, so each one is taken once.
    out.swap(kept());
    return out;
}

}  // namespace eng

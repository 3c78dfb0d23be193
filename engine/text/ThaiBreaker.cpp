#include "engine/text/ThaiBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

static_assert(sizeof(thwchar_t) == sizeof(char32_t), "libthai's wide characters are UTF-32 here");

// libthai opens its dictionary with fopen: a packed asset (an APK's) is
// copied out to the data folder first.
std::filesystem::path onDisk(const std::filesystem::path& bundled) {
    if (bundled.empty() || bundled.is_absolute()) return bundled;
    auto bytes = ContentFile::read(bundled);
    if (!bytes) return {};
    auto out = DataDir::path() / "thbrk.tri";
    if (ContentFile::read(out) == bytes) return out;
    return AtomicFile::write(out, *bytes) ? out : std::filesystem::path();
}

struct Dictionary {
    ThBrk* brk = nullptr;
    Dictionary() {
        auto bundled = onDisk(Resources::resolve("Text/thbrk", {".tri"}));
        if (!bundled.empty()) brk = th_brk_new(bundled.c_str());
        if (!brk) brk = th_brk_new(nullptr);
        if (!brk) Log::warnOnce("thai-dict", "text: no Thai word dictionary; Thai breaks between letters");
    }
    ~Dictionary() {
        if (brk) th_brk_delete(brk);
    }
};

// libthai's breaker keeps no state between calls, but its shared dictionary
// is not documented as thread safe: one caller at a time.
std::mutex gMutex;

Dictionary& dictionary() {
    static Dictionary d;
    return d;
}

}  // namespace

std::vector<size_t> ThaiBreaker::wordStarts(std::u32string_view thai) {
    std::vector<size_t> out;
    if (thai.size() < 2) return out;
    std::lock_guard lock(gMutex);
    ThBrk* brk = dictionary().brk;
    if (!brk) return out;
    std::wstring s(thai.begin(), thai.end());  // libthai wants a terminated string
    std::vector<int> pos(thai.size());
    int n = th_brk_wc_find_breaks(brk, reinterpret_cast<const thwchar_t*>(s.c_str()), pos.data(), pos.size());
    for (int i = 0; i < n; ++i) {
        if (pos[i] > 0 && static_cast<size_t>(pos[i]) < thai.size()) out.push_back(static_cast<size_t>(pos[i]));
    }
    return out;
}

bool ThaiBreaker::available() {
    std::lock_guard lock(gMutex);
    return dictionary().brk != nullptr;
}

}  // namespace eng

/*
 * Stores and loads rasterised images as checksummed files, keyed by source text and scale. read
 * and write both find the file through entryFile and agree on a 48-byte header followed by packed
 * pixel rows; read checks the header, dimensions and checksum before it returns a surface. write
 * adds to a running estimate of the folder's size and calls trim when that passes the bound. The
 * folder, bound, counters and write-failure flag are process-wide and have no locking here.
 */
#include "engine/render/RasterCache.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/ContentHash.h"
#include "engine/files/DataDir.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'H', 'R', 'P', 'X'};
constexpr uint32_t kFormat = 1;
constexpr int kMaxSide = 4096;  // as the loader's own cap
constexpr const char* kExtension = ".px";
// Temporary files older than this were left by a process that died mid-write.
constexpr auto kStaleTemporary = std::chrono::minutes(10);

std::optional<std::filesystem::path> gFolder;  // unset: beside the data folder
uint64_t gMaxBytes = RasterCache::kDefaultMaxBytes;
bool gUnwritable = false;  // warned once; no more attempts this process
int64_t gKnownBytes = -1;  // the folder's size as last counted, plus what we wrote since
RasterCache::Counters gCounters;

// The seed holds the scale's exact bits above the format number: scale 1 gives 0x3f80000000000001.
// Changing kFormat therefore changes the file names as well.
uint64_t keyHash(std::string_view source, float scale) {
    return ContentHash::of(source, (uint64_t(std::bit_cast<uint32_t>(scale)) << 32) | kFormat);
}
// The same source under another seed, kept in the header to catch two sources whose file names
// collide.
uint64_t checkHash(std::string_view source) { return ContentHash::of(source, 0x5eed5eed5eed5eedull); }

// Copying bytes avoids any alignment demand on p. The values keep the host's byte order; a host of
// the other order would read format 1 as 0x01000000 and miss.
void put32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }
void put64(unsigned char* p, uint64_t v) { std::memcpy(p, &v, 8); }
uint32_t get32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint64_t get64(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// pread may return less than asked, so this loops until n bytes are in. End of file and errors
// both fail, and the buffer may then be partly filled.
bool readAll(int fd, void* into, size_t n, off_t at) {
    auto* p = static_cast<unsigned char*>(into);
    while (n > 0) {
        ssize_t got = ::pread(fd, p, n, at);
        if (got <= 0) return false;
        p += got;
        at += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

void warnUnwritable(const std::filesystem::path& dir, const std::string& why) {
    // Stops later writes from trying again until setFolder clears the flag; reads go on.
    gUnwritable = true;
    Log::warnOnce("raster-cache", "raster cache folder '" + dir.string() + "' cannot be written (" + why +
                                      "); art is rasterised at every start");
}

// Removes the oldest entries (and stale temporaries) until the folder holds at most
// three quarters of the bound, so that not every write has to count again.
void trim(const std::filesystem::path& dir) {
    struct Entry {
        std::filesystem::path file;
        std::filesystem::file_time_type time;
        uint64_t bytes;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    // The error-code forms keep a missing or unreadable folder from throwing; the walk just ends.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        auto time = it->last_write_time(e);
        // A file can vanish between being listed and being examined, so a failed query skips it.
        if (e) continue;
        std::string name = it->path().filename().string();
        if (AtomicFile::isTemporaryName(name)) {
            if (now - time > kStaleTemporary) std::filesystem::remove(it->path(), e);
            continue;
        }
        // Files with other extensions are neither counted nor removed.
        if (it->path().extension() != kExtension) continue;
        uint64_t bytes = it->file_size(e);
        if (e) continue;
        entries.push_back({it->path(), time, bytes});
        total += bytes;
    }
    if (total > gMaxBytes) {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
        for (const Entry& e : entries) {
            // With the default bound of 160 MiB, removal stops at 120 MiB. Dividing before
            // multiplying keeps a huge bound from overflowing.
            if (total <= gMaxBytes / 4 * 3) break;
            std::error_code rm;
            // Another process may have removed it first; a reader holding it open still reads it whole.
            std::filesystem::remove(e.file, rm);
            total -= e.bytes;
        }
    }
    // The fresh count replaces the estimate that write had been adding to.
    gKnownBytes = static_cast<int64_t>(total);
}

}  // namespace

void RasterCache::setFolder(std::filesystem::path dir) {
    gFolder = std::move(dir);
    // Another folder gets a new chance to be written, and -1 makes the first write count its
    // contents.
    gUnwritable = false;
    gKnownBytes = -1;
}

std::filesystem::path RasterCache::folder() { return gFolder ? *gFolder : besideDataFolder(DataDir::path()); }

std::filesystem::path RasterCache::besideDataFolder(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    std::filesystem::path d = dataDir.lexically_normal();
    if (!d.has_filename()) d = d.parent_path();  // "…/app/" names the folder "app"
    // A data folder /data/app gives /data/app-cache.
    return d.parent_path() / (d.filename().string() + "-cache");
}

void RasterCache::setMaxBytes(uint64_t bytes) { gMaxBytes = bytes; }
uint64_t RasterCache::maxBytes() { return gMaxBytes; }

std::filesystem::path RasterCache::entryFile(std::string_view source, float scale) {
    std::filesystem::path dir = folder();
    if (dir.empty()) return {};
    char name[32];
    // Zero padding gives names of a fixed length: 16 hex digits and the extension, well within the
    // buffer.
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(keyHash(source, scale)), kExtension);
    return dir / name;
}

SDL_Surface* RasterCache::read(std::string_view source, float scale, int w, int h) {
    std::filesystem::path file = entryFile(source, scale);
    // With the cache off this counts as neither a hit nor a miss.
    if (file.empty()) return nullptr;
    // O_NOFOLLOW makes a symbolic link at the entry's name fail to open, which counts as a miss.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ++gCounters.misses;
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    struct stat st {};
    unsigned char head[kHeaderBytes];
    // The order matters: the header is read only from a regular file long enough to hold it, and
    // its fields are compared only once it was read whole.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(kHeaderBytes) &&
        readAll(fd, head, kHeaderBytes, 0) && std::memcmp(head, kMagic, 4) == 0 && get32(head + 4) == kFormat &&
        get64(head + 8) == checkHash(source) && get64(head + 16) == source.size() &&
        get32(head + 24) == std::bit_cast<uint32_t>(scale)) {
        const uint32_t ew = get32(head + 28), eh = get32(head + 32);
        // A damaged header can make this product meaningless, but it is used only after both sides
        // are bounded, which caps it at 4096 * 4096 * 4 bytes, or 64 MiB. The file length must
        // then match exactly, so short and overlong files both miss.
        const size_t pixels = size_t(ew) * eh * 4;
        bool sizeOk = ew > 0 && eh > 0 && ew <= uint32_t(kMaxSide) && eh <= uint32_t(kMaxSide) &&
                      (w <= 0 || uint32_t(w) == ew) && (h <= 0 || uint32_t(h) == eh) &&
                      static_cast<uint64_t>(st.st_size) == kHeaderBytes + pixels;
        if (sizeOk) s = SDL_CreateRGBSurfaceWithFormat(0, int(ew), int(eh), 32, SDL_PIXELFORMAT_RGBA32);
        // The pixels are read in one block, which is right only when the surface's rows have no
        // padding. The checksum comes last because it needs them in memory.
        if (s && (s->pitch != int(ew) * 4 || !readAll(fd, s->pixels, pixels, kHeaderBytes) ||
                  ContentHash::of(s->pixels, pixels) != get64(head + 40))) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    ::close(fd);
    if (s)
        ++gCounters.hits;
    else
        ++gCounters.misses;
    return s;
}

bool RasterCache::write(std::string_view source, float scale, SDL_Surface* surface) {
    // read creates its surfaces in this same format, and the header has no field for another.
    if (gUnwritable || !surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    std::filesystem::path file = entryFile(source, scale);
    if (file.empty()) return false;
    const std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        warnUnwritable(dir, ec.message());
        return false;
    }
    const int w = surface->w, h = surface->h;
    const size_t row = size_t(w) * 4;
    // The zero fill also settles bytes 36 to 39 of the header, which no field below writes.
    std::string bytes(kHeaderBytes + row * size_t(h), '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    // Surface rows may be padded to a larger pitch, so they are copied one by one to lie packed in
    // the file.
    for (int y = 0; y < h; ++y) {
        std::memcpy(out + kHeaderBytes + row * size_t(y),
                    static_cast<const unsigned char*>(surface->pixels) + surface->pitch * y, row);
    }
    std::memcpy(out, kMagic, 4);
    put32(out + 4, kFormat);
    put64(out + 8, checkHash(source));
    put64(out + 16, source.size());
    put32(out + 24, std::bit_cast<uint32_t>(scale));
    put32(out + 28, uint32_t(w));
    put32(out + 32, uint32_t(h));
    // Taken over the packed rows, the same bytes that read hashes after loading.
    put64(out + 40, ContentHash::of(out + kHeaderBytes, row * size_t(h)));
    std::string error;
    if (!AtomicFile::write(file, bytes, false, &error)) {
        warnUnwritable(dir, error);
        return false;
    }
    ++gCounters.writes;
    // The first count already includes the file just written, so nothing is added then. Later
    // writes only add, so a replaced entry counts twice until trim counts again.
    if (gKnownBytes < 0)
        trim(dir);
    else
        gKnownBytes += static_cast<int64_t>(bytes.size());
    if (static_cast<uint64_t>(gKnownBytes) > gMaxBytes) trim(dir);
    return true;
}

RasterCache::Counters RasterCache::counters() { return gCounters; }
void RasterCache::resetCounters() { gCounters = {}; }

}  // namespace eng

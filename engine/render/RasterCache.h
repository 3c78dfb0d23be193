#pragma once
// Rasterised SVG art kept on disk between starts, so that a start after the
// first reads pixels instead of drawing vectors again.
//
// One file per (source document bytes, raster scale), named by a hash of both:
// a changed document or another scale simply misses. An entry is a small
// header (magic, format, a second hash and the length of the source, the
// scale, the size, a checksum of the pixels) and the raw RGBA32 rows, so a
// hit is two reads and a checksum. Anything that does not match in every
// field (damaged, truncated, another format, another program's file) is
// ignored and later replaced, never trusted.
//
// Writes go to a temporary file that is renamed into place, so two processes
// filling the cache at once each leave whole entries (the last rename wins,
// and both wrote the same pixels). The folder is kept under maxBytes() by
// removing the oldest entries. A folder that cannot be written gives one
// warning; the art is then rasterised at every start, as without a cache.
#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace eng {

class RasterCache {
public:
    static constexpr uint64_t kDefaultMaxBytes = uint64_t(160) << 20;
    static constexpr size_t kHeaderBytes = 48;

    // The folder for entries; empty turns the cache off. Until set, it is the
    // folder beside the data folder (besideDataFolder(DataDir::path())).
    static void setFolder(std::filesystem::path dir);
    static std::filesystem::path folder();
    // "<data folder>-cache", a sibling, so clearing the cache never touches saves.
    static std::filesystem::path besideDataFolder(const std::filesystem::path& dataDir);
    static void setMaxBytes(uint64_t bytes);
    static uint64_t maxBytes();

    // The cached raster of `source` at `scale` as a new RGBA32 surface (the
    // caller frees it), or nullptr without a sound entry. w and h, when
    // positive, are the size the entry must have.
    static SDL_Surface* read(std::string_view source, float scale, int w = 0, int h = 0);
    // Stores an RGBA32 raster; false when it was not stored.
    static bool write(std::string_view source, float scale, SDL_Surface* surface);
    // Where the entry for (source, scale) lives (it may not exist).
    static std::filesystem::path entryFile(std::string_view source, float scale);

    // Hits and misses since the start (or since resetCounters()), for reports and tests.
    struct Counters {
        int hits = 0, misses = 0, writes = 0;
    };
    static Counters counters();
    static void resetCounters();
};

}  // namespace eng

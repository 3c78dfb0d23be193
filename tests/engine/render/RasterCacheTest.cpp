// The raster cache hands back exactly what the rasteriser drew, and nothing
// it cannot vouch for: damaged, truncated or foreign entries and changed art
// are drawn again and replaced; two processes filling it leave whole entries.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// The shapes keep their coordinates whatever the size, which changes the canvas alone. Fill and
// size are both part of the text, so changing either gives a different document to the cache.
std::string Doc(const char* fill, int size = 24) {
    std::string s = std::to_string(size);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s +
           "'><circle cx='12' cy='12' r='9' fill='" + fill +
           "'/><rect x='2' y='2' width='5' height='14' fill='#123456'/></svg>";
}

// A file that cannot be opened yields an empty string, not an error.
std::string Bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line runs.
void Put(const fs::path& f, const std::string& bytes) { std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes; }

// Compares row by row because the pitch may include padding beyond the w * 4 bytes of pixels. A
// null surface equals nothing, not even another null, so a failed load cannot pass as a match.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// The roots, cache folder, byte limit, counters and log sink are shared by the whole process, so
// SetUp points them at a fresh folder and TearDown puts back what later tests rely on.
class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        roots_ = Resources::roots();
        dir_ = testing_support::freshDir("raster");
        fs::create_directories(dir_ / "Sprites");
        Resources::setRoots({dir_});
        Resources::clearCache();
        cache_ = dir_ / "cache";
        RasterCache::setFolder(cache_);
        RasterCache::resetCounters();
        // A warning given once in an earlier test would otherwise stay silent here, and the count
        // of warnings would depend on the order of tests.
        Log::resetOnceKeys();
        Log::setSink([this](LogLevel l, const std::string& m) {
            if (l == LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        Log::setSink(nullptr);
        RasterCache::setMaxBytes(RasterCache::kDefaultMaxBytes);
        RasterCache::setFolder(RasterCache::besideDataFolder(testing_support::testDataDir()));
        Resources::clearCache();
        Resources::setRoots(roots_);
    }
    void WriteArt(const std::string& name, const std::string& svg) {
        std::ofstream(dir_ / "Sprites" / (name + ".svg"), std::ios::binary | std::ios::trunc) << svg;
    }
    // The art's pixels as a fresh start would get them.
    SDL_Surface* LoadPixels(const std::string& name) {
        // Without this the texture could come from memory, and neither the raster cache nor the
        // rasteriser would be asked.
        Resources::clearCache();
        auto tex = SpriteLoader::loadTexture("Sprites/" + name);
        if (!tex) return nullptr;
        // The surface belongs to the texture, which may go when this returns, so the caller gets a
        // copy and must free it.
        return SDL_DuplicateSurface(tex->surface());
    }

    fs::path dir_, cache_;
    std::vector<std::string> warnings;

private:
    std::vector<fs::path> roots_;
};

TEST_F(RasterCacheTest, ALaterStartReadsWhatTheFirstDrewAndChangedArtIsDrawnAgain) {
    const std::string doc = Doc("#e04040");
    WriteArt("ball", doc);
    // Drawn without going through the cache, as the reference for both loads. It adds nothing to
    // the write counter, which is 1 after the first load.
    SDL_Surface* drawn = Texture::rasteriseSvg(doc, SpriteLoader::svgScale());
    SDL_Surface* first = LoadPixels("ball");
    EXPECT_EQ(RasterCache::counters().writes, 1);
    ASSERT_TRUE(fs::exists(RasterCache::entryFile(doc, SpriteLoader::svgScale())));

    SDL_Surface* second = LoadPixels("ball");
    EXPECT_EQ(RasterCache::counters().hits, 1);
    EXPECT_EQ(RasterCache::counters().writes, 1);
    EXPECT_TRUE(SamePixels(drawn, first));
    EXPECT_TRUE(SamePixels(drawn, second));

    // Another scale is another entry.
    SpriteLoader::setSvgScale(2.0f);
    SDL_Surface* big = LoadPixels("ball");
    // Put back before the assertion below, since a failing ASSERT leaves the test at once and the
    // scale would stay at 2 for the tests after it.
    SpriteLoader::setSvgScale(1.0f);
    ASSERT_NE(big, nullptr);
    // 24 units at scale 2 make 48 pixels.
    EXPECT_EQ(big->w, 48);
    EXPECT_EQ(RasterCache::counters().writes, 2);

    // Same name, other text: entries are found by the document's text and scale, so the old one no
    // longer matches. This is the third write, after those for scale 1 and scale 2.
    const std::string changed = Doc("#40e040");
    WriteArt("ball", changed);
    SDL_Surface* after = LoadPixels("ball");
    SDL_Surface* redrawn = Texture::rasteriseSvg(changed, 1.0f);
    EXPECT_TRUE(SamePixels(after, redrawn));
    EXPECT_FALSE(SamePixels(after, first));
    EXPECT_EQ(RasterCache::counters().writes, 3);
    EXPECT_TRUE(warnings.empty());
    for (SDL_Surface* s : {drawn, first, second, big, after, redrawn}) SDL_FreeSurface(s);
}

TEST_F(RasterCacheTest, DamagedTruncatedOrForeignEntriesAreIgnoredAndReplaced) {
    const std::string doc = Doc("#4080e0");
    WriteArt("ball", doc);
    SDL_Surface* good = LoadPixels("ball");
    ASSERT_NE(good, nullptr);
    const fs::path entry = RasterCache::entryFile(doc, 1.0f);
    const std::string sound = Bytes(entry);
    // The pixels are stored without row padding: 24 * 24 * 4 = 2304 bytes after the header.
    ASSERT_EQ(sound.size(), RasterCache::kHeaderBytes + size_t(good->w) * good->h * 4);

    // Changes one bit and keeps the length, so a check of the file size alone would not notice.
    auto flip = [&](size_t at) {
        std::string s = sound;
        s[at] = static_cast<char>(s[at] ^ 0x20);
        return s;
    };
    // The cases cover wrong content at the right length as well as wrong lengths. The flip 7 bytes
    // from the end lands in the last but one pixel, which only a check over the pixels themselves
    // can find.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a pixel flipped", flip(sound.size() - 7)},
        {"the magic flipped", flip(0)},
        {"the width flipped", flip(28)},
        {"the source hash flipped", flip(9)},
        {"truncated in the pixels", sound.substr(0, sound.size() - 100)},
        {"truncated in the header", sound.substr(0, 20)},
        {"empty", ""},
        {"one byte too long", sound + "x"},
        {"another program's file", std::string(sound.size(), 'A')},
        {"a PNG under our name", "\x89PNG\r\n\x1a\n" + std::string(200, '\0')},
    };
    for (const Case& c : cases) {
        Put(entry, c.bytes);
        // Reset for each case, so that exactly one write below means this entry was drawn again
        // and stored.
        RasterCache::resetCounters();
        // Asked directly first, because LoadPixels gives the right picture whether the entry was
        // refused or not.
        EXPECT_EQ(RasterCache::read(doc, 1.0f), nullptr) << c.what;
        SDL_Surface* again = LoadPixels("ball");
        EXPECT_TRUE(SamePixels(good, again)) << c.what;
        EXPECT_EQ(RasterCache::counters().writes, 1) << c.what;
        // Byte for byte the same, so an entry must depend on the document, scale and pixels alone
        // and carry nothing that varies between writes, such as a time.
        EXPECT_EQ(Bytes(entry), sound) << c.what << ": the entry is replaced by a sound one";
        SDL_FreeSurface(again);
    }
    // A folder in the entry's place is not read either, and the art still draws.
    fs::remove(entry);
    fs::create_directories(entry);
    EXPECT_EQ(RasterCache::read(doc, 1.0f), nullptr);
    SDL_Surface* beside = LoadPixels("ball");
    EXPECT_TRUE(SamePixels(good, beside));
    SDL_FreeSurface(beside);
    SDL_FreeSurface(good);
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenWarnsOnceAndTheArtStillDraws) {
    // A regular file as parent stops the folder from being made even for root, whom permission
    // bits would not stop.
    Put(dir_ / "blocker", "a file, so nothing can be made below it");
    RasterCache::setFolder(dir_ / "blocker" / "cache");
    WriteArt("a", Doc("#101010"));
    WriteArt("b", Doc("#202020"));
    SDL_Surface* a = LoadPixels("a");
    SDL_Surface* b = LoadPixels("b");
    SDL_Surface* drawn = Texture::rasteriseSvg(Doc("#101010"), 1.0f);
    EXPECT_TRUE(SamePixels(a, drawn));
    ASSERT_NE(b, nullptr);
    // Two pictures were loaded, so the second one must not repeat the warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("raster cache folder"), std::string::npos) << warnings[0];
    EXPECT_EQ(RasterCache::counters().writes, 0);
    for (SDL_Surface* s : {a, b, drawn}) SDL_FreeSurface(s);
}

TEST_F(RasterCacheTest, TheFolderIsKeptUnderItsBound) {
    // 64 * 64 * 4 = 16384 bytes.
    SDL_Surface* s = Texture::rasteriseSvg(Doc("#808080", 64), 1.0f);  // 16 KiB of pixels an entry
    ASSERT_NE(s, nullptr);
    RasterCache::setMaxBytes(100 * 1024);
    // Thirty entries come to 480 KiB against a bound of 100 KiB, so at most six can remain. The
    // text passed to write serves only to identify the entry and need not be SVG, as the pixels
    // are handed in.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(RasterCache::write("doc " + std::to_string(i), 1.0f, s));
    uint64_t total = 0;
    for (const auto& e : fs::directory_iterator(cache_)) total += e.file_size();
    EXPECT_LE(total, RasterCache::maxBytes());
    SDL_Surface* newest = RasterCache::read("doc 29", 1.0f);
    EXPECT_TRUE(SamePixels(newest, s)) << "the newest entry stays";
    SDL_FreeSurface(newest);
    SDL_FreeSurface(s);
}

TEST_F(RasterCacheTest, TwoProcessesFillingItAtOnceLeaveAReadableCache) {
    std::vector<std::string> docs;
    std::vector<SDL_Surface*> drawn;
    for (int i = 0; i < 12; ++i) {
        docs.push_back(Doc(i % 2 ? "#aa3300" : "#0033aa", 40 + i));
        drawn.push_back(Texture::rasteriseSvg(docs.back(), 1.0f));
    }
    // The two processes walk the documents in opposite orders, so they keep crossing on the same
    // entries. A read may find nothing while the other side is writing; pixels are compared only
    // after both are done.
    auto fill = [&](int order) {
        for (int round = 0; round < 15; ++round) {
            for (size_t k = 0; k < docs.size(); ++k) {
                size_t i = order ? docs.size() - 1 - k : k;
                RasterCache::write(docs[i], 1.0f, drawn[i]);
                SDL_Surface* got = RasterCache::read(docs[i], 1.0f);
                if (got) SDL_FreeSurface(got);
            }
        }
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fill(1);
        // Leaves without running destructors or returning to the test runner; otherwise the child
        // would go on to TearDown and the remaining tests as a second copy of the parent.
        _exit(0);
    }
    fill(0);
    int status = 0;
    // The child must have ended before the checks below, or they would look at a folder still
    // being written.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (size_t i = 0; i < docs.size(); ++i) {
        SDL_Surface* got = RasterCache::read(docs[i], 1.0f);
        EXPECT_TRUE(SamePixels(got, drawn[i])) << "entry " << i;
        if (got) SDL_FreeSurface(got);
    }
    // A file with any other ending would be a leftover of an unfinished write.
    for (const auto& e : fs::directory_iterator(cache_)) {
        EXPECT_EQ(e.path().extension(), ".px") << "left behind: " << e.path();
    }
    for (SDL_Surface* s : drawn) SDL_FreeSurface(s);
}

}  // namespace

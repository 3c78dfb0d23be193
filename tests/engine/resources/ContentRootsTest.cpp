// Content is found from the program's own folder, read through SDL's files,
// and the build tree serves only a program that carries no content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/resources/ContentFile.h"
#include "engine/resources/ContentRoots.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

void touchDir(const fs::path& p) { fs::create_directories(p); }

TEST(ContentRoots, FollowTheProgramsFolder) {
    ASSERT_EQ(std::getenv("GAME_ASSETS_DIR"), nullptr);
    const fs::path root = testing_support::freshDir("layouts");
    const std::vector<fs::path> buildTree = {ENGINE_DEFAULT_GENERATED_DIR, ENGINE_DEFAULT_ASSETS_DIR};

    // Installed: <prefix>/bin/hushrun with <prefix>/share/hushrun/assets.
    touchDir(root / "prefix/bin");
    touchDir(root / "prefix/share/hushrun/assets");
    EXPECT_EQ(ContentRoots::find(root / "prefix/bin/"), (std::vector<fs::path>{root / "prefix/share/hushrun/assets"}));

    // Carried: an assets folder next to the program.
    touchDir(root / "portable/assets");
    EXPECT_EQ(ContentRoots::find(root / "portable/"), (std::vector<fs::path>{root / "portable/assets"}));

    // Neither (a program in the build tree): the build tree's content.
    touchDir(root / "bare");
    EXPECT_EQ(ContentRoots::find(root / "bare/"), buildTree);
    EXPECT_EQ(ContentRoots::find(""), buildTree);

    // The environment's folder comes first, and still leaves a bare program the build tree.
    ::setenv("GAME_ASSETS_DIR", (root / "env").c_str(), 1);
    auto withEnv = ContentRoots::find(root / "prefix/bin/");
    auto bareEnv = ContentRoots::find(root / "bare/");
    ::unsetenv("GAME_ASSETS_DIR");
    EXPECT_EQ(withEnv, (std::vector<fs::path>{root / "env", root / "prefix/share/hushrun/assets"}));
    ASSERT_EQ(bareEnv.size(), 3u);
    EXPECT_EQ(bareEnv.front(), root / "env");
}

TEST(ContentFile, ReadsWholeFilesAndOnlyFiles) {
    const fs::path dir = testing_support::freshDir("content");
    std::string bytes(70000, 'x');
    bytes[0] = '\0';  // binary content survives
    bytes.back() = 'z';
    std::ofstream(dir / "a.bytes", std::ios::binary) << bytes;
    std::ofstream(dir / "empty.txt");
    fs::create_directories(dir / "folder.json");

    EXPECT_EQ(ContentFile::read(dir / "a.bytes"), bytes);
    EXPECT_EQ(ContentFile::read(dir / "empty.txt"), std::string());
    EXPECT_EQ(ContentFile::read(dir / "missing.txt"), std::nullopt);
    EXPECT_EQ(ContentFile::read(dir / "folder.json"), std::nullopt);
    EXPECT_TRUE(ContentFile::exists(dir / "a.bytes"));
    EXPECT_FALSE(ContentFile::exists(dir / "folder.json"));
    EXPECT_FALSE(ContentFile::exists(dir / "missing.txt"));
}

}  // namespace
}  // namespace eng

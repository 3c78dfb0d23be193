#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/files/DataDir.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives every test a fresh, empty persistent data folder.
class FreshDataDir : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        const char* base = std::getenv("GAME_TEST_TMP");
        std::filesystem::path root =
            base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path() / "hushrun_tests";
        std::string name = std::string(info.test_suite_name()) + "." + info.name() + "." + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        auto dir = root / name;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        eng::DataDir::setPath(dir);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDataDir);
    const int rc = RUN_ALL_TESTS();
    if (testing_support::leakCheckSkipped()) {
        std::fflush(nullptr);
        ::_exit(rc);
    }
    return rc;
}

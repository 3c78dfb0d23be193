#include "tests/support/TestSupport.h"

#include "engine/files/DataDir.h"

namespace testing_support {

std::filesystem::path testDataDir() { return eng::DataDir::path(); }

std::filesystem::path freshDir(const char* name) {
    auto p = testDataDir() / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p;
}

} // namespace testing_support

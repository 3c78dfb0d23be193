#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

namespace {
bool setImmutable(const std::filesystem::path& path, bool on) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
}  // namespace

Immutable::Immutable(std::filesystem::path path) : path_(std::move(path)), ok_(setImmutable(path_, true)) {}
Immutable::~Immutable() {
    if (ok_) setImmutable(path_, false);
}

}  // namespace testing_support

namespace testing_support {
namespace {
bool gSkipLeakCheck = false;
}
void skipLeakCheckAtExit() { gSkipLeakCheck = true; }
bool leakCheckSkipped() { return gSkipLeakCheck; }
}  // namespace testing_support

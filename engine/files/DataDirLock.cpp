/*
 * Keeps one locked descriptor in a process-wide slot: the lock lasts as long as that descriptor is
 * open, so acquire stores it and release closes it. The lock file stays on disk after release,
 * because deleting it could let two processes lock different files under the same name.
 */
#include "engine/files/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace eng {
namespace {

struct Held {
    std::filesystem::path dir;
    int fd = -1;
};

std::optional<Held>& held() {
    static std::optional<Held> h;
    return h;
}

// Gives 0 for an empty, unreadable or non-numeric file, and acquire then leaves the pid out of its
// message. Reading one byte less than the zeroed buffer keeps the text terminated for strtol.
long readPid(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(buf, nullptr, 10);
}

}  // namespace

DataDirLock::Result DataDirLock::acquire(const std::filesystem::path& dir) {
    Result r;
    auto& h = held();
    if (h && h->dir == dir) {
        r.status = Status::Acquired;
        return r;
    }
    // The old lock goes before the new one is tried, so a failed acquire leaves this process
    // holding none.
    release();
    std::filesystem::path file = dir / kFileName;
    // O_NOFOLLOW: a link planted as the lock file is not followed (the open fails).
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        r.error = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
        return r;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            r.status = Status::HeldElsewhere;
            r.holderPid = readPid(fd);
            r.error = "another process" +
                      (r.holderPid > 0 ? " (pid " + std::to_string(r.holderPid) + ")" : std::string()) +
                      " is already using the data folder " + dir.string();
        } else {
            r.error = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return r;
    }
    // The holder's pid, for the message of the process that is refused.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Reached only with the lock won, and the open does not truncate, so a refused process leaves
    // the holder's pid intact. A failed write is ignored, since the pid serves only the message
    // and flock does the excluding.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    h = Held{dir, fd};
    r.status = Status::Acquired;
    return r;
}

void DataDirLock::release() {
    auto& h = held();
    if (!h) return;
    ::close(h->fd);  // closing the last descriptor drops the flock
    h.reset();
}

bool DataDirLock::holds(const std::filesystem::path& dir) {
    auto& h = held();
    return h && h->dir == dir;
}

}  // namespace eng

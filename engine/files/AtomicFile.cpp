/*
 * Performs whole-file writes and size-capped reads with raw POSIX calls. A write goes from a fresh
 * temporary file beside the target, through an optional fsync, to a rename; a failure on the way
 * leaves the target's old contents in place and tries to remove the temporary file. A read opens
 * first and then examines the open descriptor, so the checks and the bytes concern the same file
 * even if the path is replaced meanwhile. The sweep finds leftovers by the name pattern that write
 * builds, so the two must change together.
 */
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// The kernel may take fewer bytes than offered, so the loop moves on by what was taken: if 6 of 10
// go through, the next call offers the last 4. On false, errno still holds the reason, which the
// caller must save before its next system call.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A regular file gives "", which callers use as "nothing special". The symbolic link case can only
// come from an lstat, as fstat sees what was opened.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISREG(mode)) return "";
    return "a special file";
}

// The error number is passed in because cleanup calls such as close and unlink may overwrite errno
// before the message is built.
std::string systemError(const std::string& what, const std::filesystem::path& file, int err) {
    return "cannot " + what + " " + file.string() + ": " + std::strerror(err);
}

void setError(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& target, std::string_view bytes, bool durable, std::string* error) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = target;
    // The pid keeps processes apart and the counter keeps writes within this one apart, threads
    // included: process 812 writing save.dat twice uses save.dat.tmp812_0 and then
    // save.dat.tmp812_1. Adding to the full path keeps the file in the target's folder, since
    // rename cannot cross file systems.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    // O_EXCL | O_NOFOLLOW: a file or link planted under the temporary name is never written through.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, systemError("create", tmp, errno));
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (ok && durable) ok = ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    // Some file systems report a write error only at close, so this result counts too. An earlier
    // error is kept, being the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        setError(error, systemError("write", tmp, err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        // describeSpecial makes its own system call, hence the copy of errno taken just before.
        std::string special = describeSpecial(target);
        setError(error, special == "a folder" ? "cannot replace " + target.string() + ": it is a folder"
                                              : systemError("replace", target, err));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is a change to the folder, so the folder needs its own fsync to survive a power
    // loss. The outcome does not alter the return value, because the target already has its new
    // contents.
    if (durable) {
        int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

AtomicFile::ReadResult AtomicFile::readRegular(const std::filesystem::path& file, size_t maxBytes) {
    ReadResult r;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) {
            r.status = ReadStatus::Missing;
            r.error = file.string() + " does not exist";
        } else if (err == ELOOP) {
            r.status = ReadStatus::NotRegular;
            r.error = file.string() + " is a symbolic link, not a regular file";
        } else {
            r.status = ReadStatus::Failed;
            r.error = systemError("open", file, err);
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The status is left at its initial value, Failed, here and on a read error below.
        r.error = systemError("examine", file, errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.error = file.string() + " is " + kindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return r;
    }
    // Refusing on the reported size avoids allocating a buffer for a huge file; the count after
    // the loop catches one that grew later.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.error = file.string() + " is too large (" + std::to_string(st.st_size) + " bytes; at most " +
                  std::to_string(maxBytes) + " are accepted)";
        ::close(fd);
        return r;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file may have grown since fstat; read on, within the cap.
            if (bytes.size() >= maxBytes + 1) break;
            // The buffer may reach one byte past the cap, which tells a full file from an
            // oversized one. With a cap of 100 and a 100-byte file it grows to 101: a read of 0
            // means the file fits, while a read of 1 makes got 101 and the result TooLarge.
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = systemError("read", file, errno);
            ::close(fd);
            return r;
        }
        // The buffer has room at each read, so 0 can only mean the end of the file.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.error = file.string() + " is too large (at most " + std::to_string(maxBytes) + " bytes are accepted)";
        return r;
    }
    // Drops the unused room left by growing the buffer, or by a file that shrank after fstat.
    bytes.resize(got);
    r.status = ReadStatus::Ok;
    r.bytes = std::move(bytes);
    return r;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& file, size_t maxBytes) {
    auto r = readRegular(file, maxBytes);
    if (!r) return std::nullopt;
    return std::move(r.bytes);
}

std::string AtomicFile::describeSpecial(const std::filesystem::path& path) {
    struct stat st {};
    // A failed lstat also gives "", so an empty answer does not prove that a file exists.
    if (::lstat(path.c_str(), &st) != 0) return "";
    return kindOf(st.st_mode);
}

bool AtomicFile::isTemporaryName(std::string_view name) {
    // <anything>.tmp<digits>_<digits>
    size_t at = name.rfind(".tmp");
    // Searching from the right copes with targets that contain ".tmp" themselves: a.tmp.tmp12_3
    // leaves "12_3" to check. A name that starts with the marker has no target part and is
    // refused.
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = name.substr(at + 4);
    size_t underscore = rest.find('_');
    if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i == underscore) continue;
        // A second underscore fails here as well. The cast is needed because isdigit is undefined
        // for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    }
    return true;
}

int AtomicFile::sweepTemporaries(const std::filesystem::path& dir) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened or read further ends the loop without an error, and the count
    // so far is returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().native())) continue;
        // Only plain files and links: never descend into or remove a folder.
        if (describeSpecial(it->path()) == "a folder") continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace eng

/*
 * Keeps the chosen folder and the read-only flag in function-local statics, which are ready even
 * if first used during static initialisation. The first path() without an earlier setPath()
 * settles the default and tries to create it. Creation errors are dropped at that point; problem()
 * finds their effect by testing the folder itself. The flag is only stored here, so code that
 * changes files has to ask for it.
 */
#include "engine/files/DataDir.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/files/AtomicFile.h"

namespace eng {
namespace {

std::optional<std::filesystem::path>& current() {
    static std::optional<std::filesystem::path> p;
    return p;
}

bool& readOnlyFlag() {
    static bool r = false;
    return r;
}

std::filesystem::path platformDefault() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("HushStudio", "HushRun")) {
        // The text is copied first because SDL allocated it and SDL_free releases it.
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::temp_directory_path() / "hushrun";
}

}  // namespace

const std::filesystem::path& DataDir::path() {
    auto& p = current();
    if (!p) {
        p = platformDefault();
        std::error_code ec;
        std::filesystem::create_directories(*p, ec);
    }
    // The reference is to the static itself, so a later setPath() changes what an earlier caller
    // sees through it.
    return *p;
}

void DataDir::setPath(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    current() = p;
}

std::string DataDir::problem() {
    const auto& dir = path();
    std::error_code ec;
    // status follows links, so a link to a folder is accepted, while a dangling one counts as not
    // existing.
    auto st = std::filesystem::status(dir, ec);
    if (!std::filesystem::exists(st)) {
        return "the data folder " + dir.string() + " does not exist and cannot be created";
    }
    if (!std::filesystem::is_directory(st)) {
        // describeSpecial returns "" for a regular file, so that word is filled in here.
        std::string kind = AtomicFile::describeSpecial(dir);
        return "the data folder " + dir.string() + " is " + (kind.empty() ? std::string("a file") : kind) +
               ", not a folder";
    }
    std::filesystem::path probe = dir / (".probe" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        // EEXIST means the probe name is already taken; this is not reported as a problem, and the
        // unlink below tries to clear it.
        if (err != EEXIST) return "the data folder " + dir.string() + " is not writable: " + std::strerror(err);
    } else {
        ::close(fd);
    }
    ::unlink(probe.c_str());
    return "";
}

void DataDir::setReadOnly(bool on) { readOnlyFlag() = on; }
bool DataDir::readOnly() { return readOnlyFlag(); }

}  // namespace eng

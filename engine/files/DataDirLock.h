#pragma once
// One writer per data folder: an exclusive lock on a file in the folder
// ("writer.lock"), held for the life of the process. A second process that
// asks for the same folder is refused, and learns the holder's process id.
// The lock is the kernel's (flock), so it goes away with the process however
// it ends, a SIGKILL included. Readers that never write do not take it.
#include <filesystem>
#include <string>

namespace eng {

class DataDirLock {
public:
    static constexpr const char* kFileName = "writer.lock";

    enum class Status {
        Acquired,       // this process is the folder's one writer
        HeldElsewhere,  // another process holds it
        Unusable,       // the lock file cannot be made (the folder is not a writable folder)
    };
    struct Result {
        Status status = Status::Unusable;
        long holderPid = 0;  // for HeldElsewhere, when the holder wrote it
        std::string error;   // for a person: the folder and why
    };

    // Takes the lock of `dir` without waiting. Taking the folder already held
    // succeeds again; taking another folder lets the previous one go.
    static Result acquire(const std::filesystem::path& dir);
    // Lets go of the lock held by this process, if any.
    static void release();
    static bool holds(const std::filesystem::path& dir);
};

}  // namespace eng

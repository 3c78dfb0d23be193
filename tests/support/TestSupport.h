#pragma once
// Shared test helpers. Every test runs with its own empty persistent data
// folder (see TestMain.cpp); testDataDir() names it.
#include <filesystem>

namespace testing_support {
std::filesystem::path testDataDir();
// A fresh empty folder below the test's data folder.
std::filesystem::path freshDir(const char* name);

// The leak checker cannot walk a process that hosts a Java VM (its tracer
// faults on the VM's guarded pages): such a process ends right after its
// tests, without the check. Set by the test VM when it starts.
void skipLeakCheckAtExit();
bool leakCheckSkipped();

// Makes a file or folder immutable (the file system's flag, which holds even
// for root) for its lifetime: nothing can be renamed over it or created in it.
// ok() is false where the file system has no such flag (tests then skip).
class Immutable {
public:
    explicit Immutable(std::filesystem::path path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};
}  // namespace testing_support

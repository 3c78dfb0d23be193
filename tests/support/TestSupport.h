#pragma once
// Shared test helpers. Every test runs with its own empty persistent data
// folder (see TestMain.cpp); testDataDir() names it.
#include <filesystem>

namespace testing_support {
std::filesystem::path testDataDir();
// A fresh empty folder below the test's data folder.
std::filesystem::path freshDir(const char* name);
} // namespace testing_support

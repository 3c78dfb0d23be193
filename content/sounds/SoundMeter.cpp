// Measures the shipped sounds in a folder and prints one table row per file;
// with --check it also holds them to the mix's rules and fails on any break.
//   sound_meter <dir> [--check] [--music <name>]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "content/sounds/SoundReport.h"

// Exits with 2 for bad usage, 1 for an empty folder, an unreadable file or a broken rule, and 0
// otherwise. Rules are judged only after every file is measured, as some compare files with each
// other.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_meter <dir> [--check] [--music <name>]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    bool check = false;
    std::string music = "bgm";
    for (int i = 2; i < argc; ++i) {
        // Unknown arguments are ignored, and so is --music when no name follows it.
        if (!std::strcmp(argv[i], "--check"))
            check = true;
        else if (!std::strcmp(argv[i], "--music") && i + 1 < argc)
            music = argv[++i];
    }
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec`, a folder that can't be opened gives an empty range instead of throwing, and the
    // test below reports it.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".ogg" || ext == ".wav") files.push_back(e.path());
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "sound_meter: no sounds in %s\n", dir.string().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the table the same from run to run.
    std::sort(files.begin(), files.end());
    const sounds::MixRules rules;
    std::vector<sounds::SoundFigures> all;
    int unreadable = 0;
    for (const auto& f : files) {
        std::string error;
        // An unreadable file still gets its row; `unreadable` is what makes the run fail.
        all.push_back(sounds::measureFile(f, f.stem() == music, rules, error));
        if (!error.empty()) {
            std::fprintf(stderr, "sound_meter: %s: %s\n", f.string().c_str(), error.c_str());
            ++unreadable;
        }
    }
    sounds::printTable(std::cout, all);
    if (!check) return unreadable ? 1 : 0;
    auto broken = sounds::checkMix(all, rules);
    for (const auto& b : broken) std::cout << "FAIL " << b << "\n";
    if (broken.empty() && !unreadable) std::cout << "every rule met (" << all.size() << " files)\n";
    return broken.empty() && !unreadable ? 0 : 1;
}

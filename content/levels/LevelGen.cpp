// Writes the generated level templates: level_gen <output folder> <first> <last>.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/levels/LevelDesigner.h"

// Checks the arguments, then designs and writes one file per level, stopping at the first that
// fails: exit code 2 means bad arguments, 1 a failed write.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: level_gen <output folder> <first level> <last level>\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    int first = std::atoi(argv[2]);
    int last = std::atoi(argv[3]);
    // atoi gives 0 for text that is no number, so such input ends here too.
    if (first < 1 || last < first || last > 999) {
        std::cerr << "level_gen: bad level range " << argv[2] << " .. " << argv[3] << "\n";
        return 2;
    }
    std::error_code ec;
    // An error is not reported here: if the folder is missing, the first file fails to open and
    // the check after writing stops the run.
    std::filesystem::create_directories(dir, ec);
    for (int n = first; n <= last; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%03d.json", n);
        std::ofstream f(dir / name, std::ios::binary);
        f << LevelDesigner(n).Build().dump(1) << "\n";
        if (!f) {
            std::cerr << "level_gen: cannot write " << (dir / name).string() << "\n";
            return 1;
        }
    }
    return 0;
}

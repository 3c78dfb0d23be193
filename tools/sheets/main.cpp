// sheet_tool: the sheet authoring step.
//   sheet_tool encrypt <Skin|Bg|LevelBlock|Activity> <plain.json> <out.txt> [--keys <CipherKeys.json>]
//   sheet_tool decrypt <in.txt> <plain.json> [--keys <CipherKeys.json>]
//   sheet_tool check <Skin|Bg|LevelBlock|Activity> <plain.json>
// Without --keys the key settings come from the game's resources.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "game/data/CipherKeys.h"
#include "game/data/SpreadSheetHelper.h"

namespace {

// Returns 2, so a script can tell a malformed command line from a failed operation, which exits
// with 1.
int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  sheet_tool encrypt <Skin|Bg|LevelBlock|Activity> <plain.json> <out.txt> [--keys <file>]\n"
                 "  sheet_tool decrypt <in.txt> <plain.json> [--keys <file>]\n"
                 "  sheet_tool check <Skin|Bg|LevelBlock|Activity> <plain.json>\n");
    return 2;
}

// Throws on an unknown name, so it must be called inside main's second try block, which turns the
// exception into a message and exit status 1.
EuSheetType sheetType(const std::string& name) {
    auto t = SpreadSheetHelper::SheetTypeOf(name);
    if (!t) throw SpreadSheetHelper::Error("unknown sheet \"" + name + "\"");
    return *t;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A --keys with nothing after it falls through to args and upsets the argument counts
        // tested below.
        if (a == "--keys" && i + 1 < argc) {
            // Keys load while arguments are still being parsed, so --keys may stand anywhere and
            // takes effect before the command runs. This loop lies outside the later try block and
            // needs its own handler.
            try {
                CipherKeys::LoadFile(argv[++i]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "sheet_tool: %s\n", e.what());
                return 1;
            }
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return usage();
    try {
        const std::string& cmd = args[0];
        // The count includes the command itself: encrypt, sheet, input and output make 4. The
        // sheet name is resolved before Encrypt is entered, so a bad name stops the command first.
        if (cmd == "encrypt" && args.size() == 4) {
            std::printf("%s\n", SpreadSheetHelper::Encrypt(sheetType(args[1]), args[2], args[3]).c_str());
        } else if (cmd == "decrypt" && args.size() == 3) {
            std::printf("%s\n", SpreadSheetHelper::Decrypt(args[1], args[2]).c_str());
        } else if (cmd == "check" && args.size() == 3) {
            auto text = eng::AtomicFile::read(args[2]);
            if (!text) throw SpreadSheetHelper::Error("cannot read " + args[2]);
            // The ok line is reached only when Validate does not throw; main uses no return value
            // from it.
            SpreadSheetHelper::Validate(sheetType(args[1]), *text);
            std::printf("%s: ok\n", args[2].c_str());
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sheet_tool: %s\n", e.what());
        return 1;
    }
    return 0;
}

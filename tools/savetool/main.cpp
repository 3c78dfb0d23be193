// save_tool: a player's stored record as XML, and back.
//   save_tool <data folder | data.escape> show [--backup]
//   save_tool <data folder | data.escape> write <record.xml> [--backup]
//   options: --keys <CipherKeys.json>
// "show" prints the record of the save file (or, with --backup, of its copy
// in the preference store); "write" stores an edited XML record encrypted.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "game/data/CipherKeys.h"
#include "game/data/SaveInspector.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  save_tool <data folder | data.escape> show [--backup] [--keys <file>]\n"
                 "  save_tool <data folder | data.escape> write <record.xml> [--backup] [--keys <file>]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool backup = false;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--backup") {
                backup = true;
            } else if (a == "--keys" && i + 1 < argc) {
                CipherKeys::LoadFile(argv[++i]);
            } else {
                args.push_back(a);
            }
        }
        if (args.size() < 2) return usage();
        std::filesystem::path where = args[0];
        std::error_code ec;
        if (std::filesystem::is_regular_file(where, ec)) where = where.parent_path().empty() ? "." : where.parent_path();
        if (!std::filesystem::is_directory(where, ec)) {
            std::fprintf(stderr, "save_tool: %s is not a data folder\n", args[0].c_str());
            return 1;
        }
        eng::DataDir::setPath(where);
        auto source = backup ? SaveInspector::Source::Backup : SaveInspector::Source::SaveFile;
        std::string error;
        if (args[1] == "show" && args.size() == 2) {
            auto xml = SaveInspector::ShowRecord(source, error);
            if (!xml) {
                std::fprintf(stderr, "save_tool: %s\n", error.c_str());
                return 1;
            }
            std::fwrite(xml->data(), 1, xml->size(), stdout);
        } else if (args[1] == "write" && args.size() == 3) {
            auto xml = eng::AtomicFile::read(args[2]);
            if (!xml) {
                std::fprintf(stderr, "save_tool: cannot read %s\n", args[2].c_str());
                return 1;
            }
            if (!SaveInspector::WriteRecord(source, *xml, error)) {
                std::fprintf(stderr, "save_tool: %s\n", error.c_str());
                return 1;
            }
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_tool: %s\n", e.what());
        return 1;
    }
    return 0;
}

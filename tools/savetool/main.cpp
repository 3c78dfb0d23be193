// save_tool: a player's stored record as XML, and back.
//   save_tool <data folder | data.escape> show [--backup]
//   save_tool <kept-aside copy> show
//   save_tool <data folder | data.escape> write <record.xml> [--backup]
//   options: --keys <CipherKeys.json>
// "show" prints the record of the save file (or, with --backup, of its copy
// in the preference store, or of one file such as data.escape.damaged-...)
// and changes nothing, also while the game runs; "write" stores an edited XML
// record encrypted and, as a writer, needs the game closed (the folder's lock).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/files/DataDirLock.h"
#include "game/data/CipherKeys.h"
#include "game/data/SaveInspector.h"
#include "game/data/StorageMgr.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage:\n"
                 "  save_tool <data folder | data.escape> show [--backup] [--keys <file>]\n"
                 "  save_tool <kept-aside copy> show [--keys <file>]\n"
                 "  save_tool <data folder | data.escape> write <record.xml> [--backup] [--keys <file>]\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "save_tool: %s\n", message.c_str());
    return 1;
}

}  // namespace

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
        const bool show = args[1] == "show" && args.size() == 2;
        const bool write = args[1] == "write" && args.size() == 3;
        if (!show && !write) return usage();

        std::filesystem::path where = args[0];
        std::error_code ec;
        // Looking never changes the folder: no lock, no renames, no writes.
        eng::DataDir::setReadOnly(show);
        if (where.filename() != StorageMgr::FileName && !std::filesystem::is_directory(where, ec) &&
            std::filesystem::exists(std::filesystem::symlink_status(where, ec))) {
            // One file: a kept-aside copy of the save file or of the backup.
            if (!show || backup) return fail("a single file can only be shown (without --backup)");
            std::string error;
            auto xml = SaveInspector::ShowFile(where, error);
            if (!xml) return fail(error);
            std::fwrite(xml->data(), 1, xml->size(), stdout);
            return 0;
        }
        if (where.filename() == StorageMgr::FileName) where = where.parent_path().empty() ? "." : where.parent_path();
        if (!std::filesystem::is_directory(where, ec)) return fail(args[0] + " is not a data folder");
        eng::DataDir::setPath(where);
        auto source = backup ? SaveInspector::Source::Backup : SaveInspector::Source::SaveFile;
        std::string error;
        if (show) {
            auto xml = SaveInspector::ShowRecord(source, error);
            if (!xml) return fail(error);
            std::fwrite(xml->data(), 1, xml->size(), stdout);
            return 0;
        }
        auto lock = eng::DataDirLock::acquire(where);
        if (lock.status == eng::DataDirLock::Status::HeldElsewhere) {
            return fail("the game is running with " + where.string() +
                        (lock.holderPid > 0 ? " (process " + std::to_string(lock.holderPid) + ")" : "") +
                        "; close it before writing");
        }
        if (lock.status != eng::DataDirLock::Status::Acquired) return fail(lock.error);
        auto xml = eng::AtomicFile::readRegular(args[2], StorageMgr::MaxFileBytes);
        if (!xml) return fail(xml.error);
        if (!SaveInspector::WriteRecord(source, xml.bytes, error)) return fail(error);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

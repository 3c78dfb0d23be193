#pragma once
// Support and test access to a player's stored record in the current data
// folder: the record of the save file or of its backup as readable XML, and
// an edited XML record written back encrypted. Other data sets of the save
// file and other preferences are kept.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveInspector {
public:
    enum class Source { SaveFile, Backup };

    // The record's XML, indented; nullopt with `error` set when there is no
    // record or it does not decrypt.
    static std::optional<std::string> ShowRecord(Source source, std::string& error);
    // The same for one file: a save file (a kept-aside copy of one, too) or a
    // kept-aside backup text. Reads only.
    static std::optional<std::string> ShowFile(const std::filesystem::path& file, std::string& error);

    // The XML must read as a record (members may be missing, values must be
    // well formed); it is stored as given. False with `error` set otherwise.
    static bool WriteRecord(Source target, std::string_view xml, std::string& error);
};

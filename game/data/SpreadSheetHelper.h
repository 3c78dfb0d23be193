#pragma once
// Authoring conversions of the design sheets between their plain JSON form
// and the encrypted "Data/" resource that ships. Encrypting first reads the
// plain rows with the sheet's row type, so an authoring mistake stops the
// build with the sheet, row and field named.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

enum class EuSheetType { Skin = 0, Bg = 1, LevelBlock = 2, Activity = 3 };
enum class EuSaveType { temp_Decrypt = 0, temp_Encrypt = 1, Release = 2 };

class SpreadSheetHelper {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static std::string SheetName(EuSheetType type);
    static std::optional<EuSheetType> SheetTypeOf(std::string_view sheetName);
    // "Skin_明文.txt" (plain), "Skin加密.txt" (encrypted), "Skin.txt" (the shipped resource).
    static std::string FileName(EuSheetType type, EuSaveType save);

    // Throws Error naming the sheet when the plain text does not read as its rows.
    static void Validate(EuSheetType type, std::string_view plainJson);

    // Reads `source`, converts, writes `target` atomically; returns the log
    // line. Throws Error on an unreadable, undecryptable or invalid source.
    static std::string Decrypt(const std::filesystem::path& source, const std::filesystem::path& target);
    static std::string Encrypt(EuSheetType type, const std::filesystem::path& source,
                               const std::filesystem::path& target);
};

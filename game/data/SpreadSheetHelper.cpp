#include "game/data/SpreadSheetHelper.h"

#include "engine/files/AtomicFile.h"
#include "game/data/ActivityData.h"
#include "game/data/AesStringCipher.h"
#include "game/data/BgData.h"
#include "game/data/JsonHelper.h"
#include "game/data/SkinData.h"
#include "game/data/StageBlockData.h"

namespace {

std::string readOrThrow(const std::filesystem::path& file) {
    auto text = eng::AtomicFile::read(file);
    if (!text) throw SpreadSheetHelper::Error("cannot read " + file.string());
    return *text;
}

void writeOrThrow(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!eng::AtomicFile::write(file, bytes)) throw SpreadSheetHelper::Error("cannot write " + file.string());
}

}  // namespace

std::string SpreadSheetHelper::SheetName(EuSheetType type) {
    switch (type) {
        case EuSheetType::Skin:
            return "Skin";
        case EuSheetType::Bg:
            return "Bg";
        case EuSheetType::LevelBlock:
            return "LevelBlock";
        case EuSheetType::Activity:
            return "Activity";
    }
    return {};
}

std::optional<EuSheetType> SpreadSheetHelper::SheetTypeOf(std::string_view sheetName) {
    for (auto t : {EuSheetType::Skin, EuSheetType::Bg, EuSheetType::LevelBlock, EuSheetType::Activity}) {
        if (SheetName(t) == sheetName) return t;
    }
    return std::nullopt;
}

std::string SpreadSheetHelper::FileName(EuSheetType type, EuSaveType save) {
    switch (save) {
        case EuSaveType::temp_Decrypt:
            return SheetName(type) + "_明文" + ".txt";
        case EuSaveType::temp_Encrypt:
            return SheetName(type) + "加密" + ".txt";
        case EuSaveType::Release:
            return SheetName(type) + ".txt";
    }
    return {};
}

void SpreadSheetHelper::Validate(EuSheetType type, std::string_view plainJson) {
    try {
        switch (type) {
            case EuSheetType::Skin:
                JsonHelper::JsonToArray<SkinData>(plainJson);
                break;
            case EuSheetType::Bg:
                JsonHelper::JsonToArray<BgData>(plainJson);
                break;
            case EuSheetType::LevelBlock:
                JsonHelper::JsonToArray<StageBlockData>(plainJson);
                break;
            case EuSheetType::Activity:
                JsonHelper::JsonToArray<ActivityData>(plainJson);
                break;
        }
    } catch (const JsonHelper::Error& e) {
        throw Error("sheet \"" + SheetName(type) + "\": " + e.what());
    }
}

std::string SpreadSheetHelper::Decrypt(const std::filesystem::path& source, const std::filesystem::path& target) {
    auto plain = AesStringCipher::Decrypt(readOrThrow(source));
    if (!plain) throw Error(source.string() + " does not decrypt (damaged or wrong key)");
    writeOrThrow(target, *plain);
    return "读：" + source.string() + "   解密→   写：" + target.string();
}

std::string SpreadSheetHelper::Encrypt(EuSheetType type, const std::filesystem::path& source,
                                       const std::filesystem::path& target) {
    std::string plain = readOrThrow(source);
    Validate(type, plain);
    writeOrThrow(target, AesStringCipher::Encrypt(plain));
    return "读：" + source.string() + "   加密→   写：" + target.string();
}

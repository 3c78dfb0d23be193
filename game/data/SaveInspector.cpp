#include "game/data/SaveInspector.h"

#include <pugixml.hpp>

#include "engine/files/AtomicFile.h"
#include "game/data/AesStringCipher.h"
#include "game/data/DataContractXml.h"
#include "game/data/StogeConst.h"
#include "game/data/StorageMgr.h"
#include "game/data/XmlText.h"

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string indented(const std::string& xml) {
    pugi::xml_document doc;
    // A text made only of blanks is kept (it is the single child of its
    // element), so that show and then write give back the same record.
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) return xml;
    return XmlText::Write(doc.document_element(), true);
}

std::optional<std::string> decrypted(const std::string& cipher, std::string& error) {
    auto plain = AesStringCipher::Decrypt(cipher);
    if (!plain) {
        error = "the record does not decrypt (damaged or wrong key)";
        return std::nullopt;
    }
    replaceAll(*plain, "KVOii", "KvInt");
    return indented(*plain);
}

}  // namespace

std::optional<std::string> SaveInspector::ShowFile(const std::filesystem::path& file, std::string& error) {
    auto read = eng::AtomicFile::readRegular(file, StorageMgr::MaxFileBytes);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    std::string cipher;
    if (auto sets = StorageMgr::ParseFile(read.bytes)) {
        switch (StorageMgr::FindTextIn(*sets, StogeConst::GameDataTag, cipher)) {
            case StorageMgr::FindResult::Missing:
                error = file.string() + " holds no record";
                return std::nullopt;
            case StorageMgr::FindResult::Unreadable:
                error = "the record in " + file.string() + " is damaged";
                return std::nullopt;
            case StorageMgr::FindResult::Found:
                break;
        }
    } else {
        // A kept-aside backup holds the cipher text alone.
        cipher = read.bytes;
    }
    return decrypted(cipher, error);
}

std::optional<std::string> SaveInspector::ShowRecord(Source source, std::string& error) {
    std::string cipher;
    if (source == Source::SaveFile) {
        switch (StorageMgr::FindText(StogeConst::GameDataTag, cipher)) {
            case StorageMgr::FindResult::Missing:
                error = "the save file holds no record";
                return std::nullopt;
            case StorageMgr::FindResult::Unreadable:
                error = "the save file is damaged";
                return std::nullopt;
            case StorageMgr::FindResult::Found:
                break;
        }
    } else {
        if (!StorageMgr::ExistsBackup(StogeConst::GameDataTag)) {
            error = "the preference store holds no backup record";
            return std::nullopt;
        }
        cipher = StorageMgr::LoadBackup(StogeConst::GameDataTag);
    }
    return decrypted(cipher, error);
}

bool SaveInspector::WriteRecord(Source target, std::string_view xml, std::string& error) {
    if (!DataContractXml::XMLToData(xml)) {
        error = "the XML does not read as a record";
        return false;
    }
    std::string text(xml);
    replaceAll(text, "KvInt", "KVOii");
    std::string cipher = AesStringCipher::Encrypt(text);
    bool ok = target == Source::SaveFile ? StorageMgr::Save(StogeConst::GameDataTag, cipher)
                                         : StorageMgr::SaveBackup(StogeConst::GameDataTag, cipher);
    if (!ok) error = "the record could not be written: " + StorageMgr::LastError();
    return ok;
}

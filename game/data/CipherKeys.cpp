/*
 * Holds the one set of key material the game uses. Get loads it from the resources on first need,
 * unless Use or LoadFile has already supplied it. Parse checks the presence and size of each field
 * and throws an error naming the source, so a bad setting is reported here rather than when a
 * cipher first uses it.
 */
#include "game/data/CipherKeys.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "game/data/Base64.h"

namespace {

std::optional<CipherKeys::Material>& current() {
    static std::optional<CipherKeys::Material> m;
    return m;
}

[[noreturn]] void fail(std::string_view source, const std::string& why) {
    throw std::runtime_error("cipher key settings " + std::string(source) + ": " + why);
}

std::string field(const nlohmann::json& doc, const char* name, std::string_view source) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_string()) fail(source, std::string("missing text \"") + name + "\"");
    return it->get<std::string>();
}

// Checks the decoded length, as the text length alone does not fix the number of bytes.
std::string decodedField(const nlohmann::json& doc, const char* name, size_t bytes, std::string_view source) {
    auto raw = Base64::Decode(field(doc, name, source));
    if (!raw || raw->size() != bytes) {
        fail(source, std::string("\"") + name + "\" must be Base64 of " + std::to_string(bytes) + " bytes");
    }
    return *raw;
}

}  // namespace

CipherKeys::Material CipherKeys::Parse(std::string_view json, std::string_view sourceName) {
    // Parsing runs with exceptions off, so broken JSON arrives as a discarded value and gets the
    // same kind of error as other bad settings.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) fail(sourceName, "not a JSON object");
    Material m;
    m.prefsKey = field(doc, "sKEY", sourceName);
    if (m.prefsKey.size() != 32) fail(sourceName, "\"sKEY\" must be a 32-character text");
    std::string ivText = field(doc, "sIV", sourceName);
    // 16 bytes encode to (16 + 2) / 3 * 4 = 24 characters. Decode skips whitespace, so this test
    // is what keeps extra spaces out.
    if (ivText.size() != 24) fail(sourceName, "\"sIV\" must be a 24-character Base64 text");
    m.prefsIv = decodedField(doc, "sIV", 16, sourceName);
    m.textKey = decodedField(doc, "textKey", 32, sourceName);
    return m;
}

const CipherKeys::Material& CipherKeys::Get() {
    auto& m = current();
    if (!m) {
        auto text = eng::Resources::loadText(ResourcePath);
        if (!text) fail(ResourcePath, "not found among the resources");
        m = Parse(*text, ResourcePath);
    }
    return *m;
}

// Takes the material as given; the sizes that Parse would check are up to the caller.
void CipherKeys::Use(Material material) { current() = std::move(material); }

void CipherKeys::LoadFile(const std::filesystem::path& file) {
    auto text = eng::AtomicFile::read(file);
    if (!text) fail(file.string(), "cannot be read");
    // Parse throws before the assignment, so a bad file leaves the current keys in place.
    current() = Parse(*text, file.string());
}

// Ends the life of the material, so a reference from Get must not be used after it.
void CipherKeys::ResetForTests() { current().reset(); }

#pragma once
// Key material of the game's ciphers, read from the settings file that ships
// with the build ("Keys/CipherKeys" among the resources) instead of being
// compiled in. The values never change between versions: stored preferences,
// saves and sheets depend on them.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

class CipherKeys {
public:
    static constexpr const char* ResourcePath = "Keys/CipherKeys";

    struct Material {
        std::string prefsKey;  // 32 bytes: the preference value cipher's AES-256 key (the key text)
        std::string prefsIv;   // 16 bytes: its IV (from a 24-character Base64 text)
        std::string textKey;   // 32 bytes: the AES string encryptor's key
    };

    // Loaded on first use; throws std::runtime_error naming the file when it is
    // missing or malformed (a broken build, not something to play on with).
    static const Material& Get();

    // Parses a settings text; throws std::runtime_error on bad content.
    static Material Parse(std::string_view json, std::string_view sourceName);
    // Replaces the loaded material (tools given another file, tests).
    static void Use(Material material);
    static void LoadFile(const std::filesystem::path& file);
    static void ResetForTests();
};

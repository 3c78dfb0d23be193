#pragma once
// Preference values kept in the engine's preference store under hashed keys
// with encrypted values. Store key: MD5 of the key name's UTF-8 bytes as 32
// lowercase hex digits. Store value: the value's text (int as decimal, flag as
// "1"/"0", float as its shortest round-trip text) encrypted with AES-256-CBC,
// zero padding, key and IV from the game's key settings, as Base64.
//
// CBC with zero padding cannot tell a damaged value from a good one by itself;
// a value that does not decode, does not decrypt or does not give UTF-8 text
// reads as missing (the default), so a damaged store never stops the game.
#include <optional>
#include <string>
#include <string_view>

class CryptoPrefs {
public:
    static void SetInt(std::string_view key, int val);
    static void SetBool(std::string_view key, bool val);
    static void SetFloat(std::string_view key, float val);
    static void SetString(std::string_view key, std::string_view val);

    // The default when the key is missing or its value is damaged; 0 when the
    // stored text is not a number.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // True when the stored text is "1".
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Flushes the preference store to disk.
    static bool Save();

    static std::string GetHash(std::string_view key);
    static std::string Encrypt(std::string_view rawString);
    // Trailing zero characters left by the padding are removed.
    static std::optional<std::string> Decrypt(std::string_view encString);
    // With explicit key material (32-byte key, 16-byte IV).
    static std::string Encrypt(std::string_view rawString, std::string_view key, std::string_view iv);
    static std::optional<std::string> Decrypt(std::string_view encString, std::string_view key, std::string_view iv);
};

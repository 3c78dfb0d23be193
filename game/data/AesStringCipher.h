#pragma once
// The text cipher of the design sheets and the stored player record.
//
// Cipher text framing (version 1):
//   Base64( 0x01 | nonce[12] | ciphertext[n] | tag[16] )
// AES-256-GCM over the UTF-8 bytes of the plain text, with a fresh random
// 96-bit nonce for every encryption and the version byte as additional
// authenticated data. Decryption checks the tag before anything parses the
// result, so a damaged, truncated, edited or wrong-key text is rejected as a
// whole. A new framing gets a new version byte; old ones stay readable.
#include <optional>
#include <string>
#include <string_view>

class AesStringCipher {
public:
    static constexpr unsigned char Version = 1;
    static constexpr size_t NonceSize = 12;
    static constexpr size_t TagSize = 16;
    static constexpr size_t KeySize = 32;

    // With the game's key (CipherKeys).
    static std::string Encrypt(std::string_view plain);
    static std::optional<std::string> Decrypt(std::string_view cipherText);

    // With an explicit 32-byte key.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view key);
};

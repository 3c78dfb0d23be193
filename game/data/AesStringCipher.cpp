/*
 * Encrypts text with AES-256-GCM through OpenSSL and wraps the result in Base64, or undoes both.
 * The forms without a key take the game's key from CipherKeys and call the keyed forms. The two
 * directions fail differently: encryption throws, while decryption returns nullopt for a wrong key
 * size, a malformed text or a tag that does not match. Both throw when no cipher context can be
 * created.
 */
#include "game/data/AesStringCipher.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "game/data/Base64.h"
#include "game/data/CipherKeys.h"

namespace {

using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CtxPtr newCtx() {
    CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("AES: out of memory");
    return ctx;
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::string AesStringCipher::Encrypt(std::string_view plain) { return Encrypt(plain, CipherKeys::Get().textKey); }

// Can still throw, because CipherKeys::Get does so when the key settings cannot be loaded.
std::optional<std::string> AesStringCipher::Decrypt(std::string_view cipherText) {
    return Decrypt(cipherText, CipherKeys::Get().textKey);
}

std::string AesStringCipher::Encrypt(std::string_view plain, std::string_view key) {
    if (key.size() != KeySize) throw std::invalid_argument("AES: the key must be 32 bytes");
    const unsigned char version = Version;
    // Sized once for the whole frame, so the nonce, body and tag are written in place. A 5-byte
    // text takes 1 + 12 + 5 + 16 = 34 bytes, which Base64 turns into 48 characters.
    std::string out(1 + NonceSize + plain.size() + TagSize, '\0');
    out[0] = char(version);
    unsigned char* nonce = bytes(out) + 1;
    if (RAND_bytes(nonce, int(NonceSize)) != 1) throw std::runtime_error("AES: no random nonce");

    auto ctx = newCtx();
    int len = 0;
    // The cipher is chosen first without a key, since the nonce length has to be set before the
    // key and nonce are loaded. The update with a null output passes the version byte as
    // authenticated data and produces no ciphertext.
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(NonceSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, &version, 1) == 1;
    unsigned char* body = nonce + NonceSize;
    int total = 0;
    // An empty text has no body to encrypt, but its tag still covers the version byte.
    if (ok && !plain.empty()) {
        ok = EVP_EncryptUpdate(ctx.get(), body, &len, bytes(plain), int(plain.size())) == 1;
        total = len;
    }
    // The tag exists only after the final step, so it is fetched last and placed right behind the
    // body.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), body + total, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(TagSize), body + plain.size()) == 1;
    if (!ok) throw std::runtime_error("AES: encryption failed");
    return Base64::Encode(out);
}

std::optional<std::string> AesStringCipher::Decrypt(std::string_view cipherText, std::string_view key) {
    if (key.size() != KeySize) return std::nullopt;
    auto raw = Base64::Decode(cipherText);
    // The shortest valid frame is 1 + 12 + 16 = 29 bytes, that of an empty text. Testing the size
    // first makes reading the version byte valid and keeps the body size below from wrapping
    // around.
    if (!raw || raw->size() < 1 + NonceSize + TagSize || uint8_t((*raw)[0]) != Version) return std::nullopt;
    const unsigned char version = Version;
    const unsigned char* nonce = bytes(*raw) + 1;
    const unsigned char* body = nonce + NonceSize;
    size_t bodySize = raw->size() - 1 - NonceSize - TagSize;
    std::string tag = raw->substr(raw->size() - TagSize);

    std::string plain(bodySize, '\0');
    auto ctx = newCtx();
    int len = 0;
    // Must mirror the set-up in Encrypt, including the version byte as authenticated data, or the
    // tag will not match.
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(NonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, &version, 1) == 1;
    int total = 0;
    if (ok && bodySize > 0) {
        ok = EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, body, int(bodySize)) == 1;
        total = len;
    }
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(TagSize), tag.data()) == 1;
    // The final step is where the tag is checked: nothing is returned before it passes.
    if (!ok || EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + total, &len) != 1) return std::nullopt;
    return plain;
}

#include "game/data/CryptoPrefs.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

#include "engine/prefs/PrefStore.h"
#include "game/data/Base64.h"
#include "game/data/CipherKeys.h"

namespace {

constexpr size_t kBlock = 16;

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        bool overlong = (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

std::string trimmed(std::string_view s) {
    auto isWs = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isWs(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWs(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return std::string(s);
}

std::string floatText(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? p : buf);
}

using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool cbc(bool encrypt, std::string_view in, std::string& out, std::string_view key, std::string_view iv) {
    if (key.size() != 32 || iv.size() != kBlock || in.size() % kBlock != 0) return false;
    out.assign(in.size(), '\0');
    if (in.empty()) return true;
    CtxPtr ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    auto v = reinterpret_cast<const unsigned char*>(iv.data());
    int len = 0, fin = 0;
    bool ok = EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
              EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                               reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &fin) == 1;
    return ok && size_t(len + fin) == in.size();
}

}  // namespace

std::string CryptoPrefs::GetHash(std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(key.data(), key.size(), digest, &n, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (unsigned i = 0; i < n; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string CryptoPrefs::Encrypt(std::string_view rawString, std::string_view key, std::string_view iv) {
    std::string padded(rawString);
    padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
    std::string out;
    if (!cbc(true, padded, out, key, iv)) throw std::runtime_error("AES-CBC encryption failed");
    return Base64::Encode(out);
}

std::optional<std::string> CryptoPrefs::Decrypt(std::string_view encString, std::string_view key, std::string_view iv) {
    auto raw = Base64::Decode(encString);
    std::string out;
    if (!raw || !cbc(false, *raw, out, key, iv)) return std::nullopt;
    while (!out.empty() && out.back() == '\0') out.pop_back();
    if (!validUtf8(out)) return std::nullopt;
    return out;
}

std::string CryptoPrefs::Encrypt(std::string_view rawString) {
    const auto& k = CipherKeys::Get();
    return Encrypt(rawString, k.prefsKey, k.prefsIv);
}

std::optional<std::string> CryptoPrefs::Decrypt(std::string_view encString) {
    const auto& k = CipherKeys::Get();
    return Decrypt(encString, k.prefsKey, k.prefsIv);
}

void CryptoPrefs::SetString(std::string_view key, std::string_view val) {
    eng::PrefStore::setString(GetHash(key), Encrypt(val));
}
void CryptoPrefs::SetInt(std::string_view key, int val) { SetString(key, std::to_string(val)); }
void CryptoPrefs::SetBool(std::string_view key, bool val) { SetString(key, val ? "1" : "0"); }
void CryptoPrefs::SetFloat(std::string_view key, float val) { SetString(key, floatText(val)); }

std::string CryptoPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string h = GetHash(key);
    if (!eng::PrefStore::hasKey(h)) return std::string(defaultValue);
    std::string stored = eng::PrefStore::getString(h);
    if (stored == defaultValue) return stored;
    auto plain = Decrypt(stored);
    if (!plain) {
        static bool warned = false;
        if (!warned) {
            std::fprintf(stderr, "warning: a preference value is damaged and reads as its default\n");
            warned = true;
        }
        return std::string(defaultValue);
    }
    return *plain;
}

int CryptoPrefs::GetInt(std::string_view key, int defaultValue) {
    std::string t = trimmed(GetString(key, std::to_string(defaultValue)));
    int out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return (ec == std::errc() && p == t.data() + t.size()) ? out : 0;
}

bool CryptoPrefs::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

float CryptoPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::string t = trimmed(GetString(key, floatText(defaultValue)));
    float out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return (ec == std::errc() && p == t.data() + t.size()) ? out : 0.0f;
}

bool CryptoPrefs::HasKey(std::string_view key) { return eng::PrefStore::hasKey(GetHash(key)); }
void CryptoPrefs::DeleteKey(std::string_view key) { eng::PrefStore::deleteKey(GetHash(key)); }
bool CryptoPrefs::Save() { return eng::PrefStore::save(); }

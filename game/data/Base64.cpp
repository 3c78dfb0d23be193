/*
 * Converts bytes to Base64 and back, packing three bytes into a 24-bit value that is read as four
 * 6-bit indexes. Decoding collects the indexes through a reverse table built at compile time and
 * returns nullopt at the first sign of malformed text, never a partial result.
 */
#include "game/data/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Entries left at -1 mark characters outside the alphabet. Indexing goes through unsigned char, so
// characters above 127 cannot become negative indexes.
constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return r;
}

constexpr auto kReverse = makeReverse();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v =
            (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One leftover byte becomes two characters and "==", two become three and "=". The single byte
    // "M" (0x4D) gives indexes 19 and 16, so "TQ==".
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int n = 0;    // sextets in the current group
    int pad = 0;  // '=' seen; only more padding or whitespace may follow
    for (char c : text) {
        if (isSpace(c)) continue;
        // A full group resets n to 0, so "=" straight after it is refused, as is a third "=" after
        // "TQ==".
        if (c == '=') {
            // Padding fills the last group: after 2 or 3 sextets, at most 2 of it.
            if (n + pad < 2 || ++pad > 2 || n + pad > 4) return std::nullopt;
            continue;
        }
        if (pad > 0) return std::nullopt;
        int v = kReverse[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        if (++n == 4) {
            out += char((acc >> 16) & 0xFF);
            out += char((acc >> 8) & 0xFF);
            out += char(acc & 0xFF);
            acc = 0;
            n = 0;
        }
    }
    if (pad > 0) {
        // Catches padding that stops short, such as "TQ=", where n is 2 and pad is 1.
        if (n + pad != 4) return std::nullopt;
        if (n == 2) {
            // Two sextets carry 12 bits and give one byte after dropping 4; three carry 18 and
            // give two bytes after dropping 2.
            out += char((acc >> 4) & 0xFF);
        } else {
            out += char((acc >> 10) & 0xFF);
            out += char((acc >> 2) & 0xFF);
        }
    } else if (n != 0) {
        return std::nullopt;
    }
    return out;
}

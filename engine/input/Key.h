#pragma once
// Keys by the key they produce (layout-aware), for game code that must not
// see SDL. Letters and digits are their lower-case characters: Key('a'),
// keyFromChar('7').
#include <cstdint>

namespace eng {

enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    F1 = (1 << 30) | 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = (1 << 30) | 79,
    Left,
    Down,
    Up,
    Back = (1 << 30) | 270,  // the Android back key
};

constexpr Key keyFromChar(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<Key>(static_cast<unsigned char>(c));
}

}  // namespace eng

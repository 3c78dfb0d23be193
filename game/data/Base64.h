#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) for the cipher texts.
#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Ignores ASCII whitespace; nullopt on any other character outside the
    // alphabet, misplaced padding or a length that is not a whole number of groups.
    static std::optional<std::string> Decode(std::string_view text);
};

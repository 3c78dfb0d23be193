#pragma once
// Fills "{0}", "{1}", ... in translated texts. "{{" and "}}" stand for braces;
// a format part after a colon ("{0:D2}") is accepted, and "D<n>" pads integers
// with zeros. A placeholder without an argument or an unbalanced brace makes
// the format fail: tryFormat answers nullopt, format() answers the text as it
// was (logged once), so a bad translation never crashes a screen.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class TextFormat {
public:
    static std::optional<std::string> tryFormat(std::string_view fmt, const std::vector<std::string>& args);
    static std::string format(std::string_view fmt, const std::vector<std::string>& args);

    template <class... A>
    static std::string format(std::string_view fmt, const A&... args) {
        return format(fmt, std::vector<std::string>{toText(args)...});
    }
    template <class... A>
    static std::optional<std::string> tryFormat(std::string_view fmt, const A&... args) {
        return tryFormat(fmt, std::vector<std::string>{toText(args)...});
    }

    static std::string toText(const std::string& s) { return s; }
    static std::string toText(std::string_view s) { return std::string(s); }
    static std::string toText(const char* s) { return s ? s : ""; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string toText(T v) {
        if constexpr (std::is_same_v<T, bool>)
            return v ? "True" : "False";
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(v);
        else
            return floatText(static_cast<double>(v));
    }

private:
    static std::string floatText(double v);
};

}  // namespace eng

/*
 * Fills "{0}"-style placeholders in a text with arguments that are already strings. tryFormat
 * scans once from left to right and gives up with nullopt on the first malformed or out-of-range
 * placeholder, so no half-filled text is returned; format wraps it, logging the failure and
 * showing the raw text. Arguments are inserted as they are, and braces inside them are not read as
 * placeholders.
 */
#include "engine/text/TextFormat.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Accepts an optional '-' followed by at least one digit, so "-", "+5" and "3.5" are not integers.
bool isInteger(const std::string& s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// Zero-pads integers for a "D" spec. The sign does not count towards the width: "-5" with "D3" has
// the digits "5", gains two zeros and becomes "-005". Longer numbers are not cut, and with other
// specs or non-integer values the text comes back unchanged.
std::string applySpec(const std::string& value, std::string_view spec) {
    if (spec.size() >= 2 && (spec[0] == 'D' || spec[0] == 'd') && isInteger(value)) {
        int width = std::atoi(std::string(spec.substr(1)).c_str());
        bool neg = value[0] == '-';
        std::string digits = neg ? value.substr(1) : value;
        if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
        return neg ? "-" + digits : digits;
    }
    return value;
}

}  // namespace

std::optional<std::string> TextFormat::tryFormat(std::string_view fmt, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        size_t close = fmt.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view inner = fmt.substr(i + 1, close - i - 1);
        std::string_view spec;
        // "{0:D2}" splits into index "0" and spec "D2"; without a colon the spec stays empty and
        // the argument goes in as is.
        if (size_t colon = inner.find(':'); colon != std::string_view::npos) {
            spec = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
        while (!inner.empty() && inner.back() == ' ') inner.remove_suffix(1);
        // Three digits at most keeps the index at 999 or below, so the sum cannot overflow before
        // the range check.
        if (inner.empty() || inner.size() > 3) return std::nullopt;
        size_t index = 0;
        for (char d : inner) {
            if (d < '0' || d > '9') return std::nullopt;
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) return std::nullopt;
        out += applySpec(args[index], spec);
        // Moves to the closing brace; the loop's own step then goes past it, so it is not taken
        // for a stray '}'.
        i = close;
    }
    return out;
}

std::string TextFormat::format(std::string_view fmt, const std::vector<std::string>& args) {
    if (auto s = tryFormat(fmt, args)) return *s;
    Log::warnOnce("format:" + std::string(fmt),
                  "text: bad format '" + std::string(fmt) + "' for " + std::to_string(args.size()) + " argument(s)");
    return std::string(fmt);
}

std::string TextFormat::floatText(double v) {
    char buf[64];
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as "0.3", and whole
    // values print without a decimal point. The longest result fits the buffer easily.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace eng

#pragma once
// Text helpers: comma-separated id lists and version comparison.
// (DataToXML / XMLToData of the same Part live with the data code in game/data.)
#include <string_view>
#include <vector>

class StringExtensions {
public:
    // "1,2,3" → {1, 2, 3}; "" → {}. Each piece is parsed as int.Parse does in
    // the invariant culture: optional spaces around, an optional '+' or '-',
    // decimal digits. A piece that is not a number (including an empty piece,
    // as in "1,,2" or "1,") throws std::invalid_argument; one beyond the int
    // range throws std::out_of_range. Both are errors of the caller's data.
    static std::vector<int> ToIntList(std::string_view str);

    // 0 when the texts are equal or equal part by part after splitting on '.'
    // (so "1.02" equals "1.2"). Otherwise non-zero: the difference a − b of
    // the first differing parts, clamped to the int range; a part that is not
    // a number is compared as text (−1 or +1); when one text has more parts and
    // the common parts are equal, the difference of the part counts.
    static int CompareVersion(std::string_view a, std::string_view b);
};

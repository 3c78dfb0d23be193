#pragma once
// Thai writes no spaces between words, so where a Thai line may break is a
// dictionary question: libthai answers it. The dictionary is found once: a
// "Text/thbrk.tri" in the content roots (bundled with builds that carry their
// own content, as an APK does), else libthai's installed one.
#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

class ThaiBreaker {
public:
    // Word starts inside `thai` (0 < pos < size), in order. Empty when libthai
    // has no dictionary (logged once); the caller then breaks between clusters.
    static std::vector<size_t> wordStarts(std::u32string_view thai);
    // Whether a dictionary was found (tests).
    static bool available();
};

}  // namespace eng

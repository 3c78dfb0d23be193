#pragma once
// Stable, readable names for parameterised cases: a case's `name` (or `what`)
// when it has one, the value itself for numbers, else its index. Without this
// the runner names cases after their bytes, which change from build to build.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace testing_support {

inline std::string identifier(std::string s) {
    for (char& c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    return s.empty() ? "unnamed" : s;
}

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        if constexpr (requires { std::string(info.param.name); })
            return identifier(info.param.name);
        else if constexpr (requires { std::string(info.param.what); })
            return identifier(info.param.what);
        else if constexpr (std::is_integral_v<P>)
            return std::to_string(info.param);
        else
            return "case" + std::to_string(info.index);
    }
};

}  // namespace testing_support

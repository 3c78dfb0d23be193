#pragma once
// The save file's wrapper for lists: one field `target`, written as
// {"target":[...]} so that a list is always inside a JSON object.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

template <class T>
struct Serialization {
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> items) : target(std::move(items)) {}
    std::vector<T> ToList() const { return target; }
};

template <class T>
void to_json(nlohmann::json& j, const Serialization<T>& s) {
    j = nlohmann::json{{"target", s.target}};
}

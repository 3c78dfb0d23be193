/*
 * Keeps one process-wide table of layer names and turns names into signed offsets from "Default"
 * and back. Replacing the table bumps a version, which SpriteRenderer compares to notice that a
 * value it resolved earlier is stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace eng {
namespace {

struct Table {
    std::vector<std::string> names{"Default"};
    int defaultIndex = 0;
    unsigned version = 1;
};
Table& table() {
    static Table t;
    return t;
}

}  // namespace

void SortingLayers::set(std::vector<std::string> names) {
    Table& t = table();
    auto it = std::find(names.begin(), names.end(), "Default");
    if (it == names.end()) {
        names.insert(names.begin(), "Default");
        it = names.begin();
    }
    // With {"Back", "Default", "Front"} the index is 1, so find gives -1, 0 and 1. It must be
    // taken before names is moved from.
    t.defaultIndex = static_cast<int>(it - names.begin());
    t.names = std::move(names);
    ++t.version;
}

const std::vector<std::string>& SortingLayers::names() { return table().names; }

bool SortingLayers::find(std::string_view name, int& value) {
    const Table& t = table();
    // The first match wins for duplicate names; without a match, value is left untouched.
    for (size_t i = 0; i < t.names.size(); ++i) {
        if (t.names[i] == name) {
            value = static_cast<int>(i) - t.defaultIndex;
            return true;
        }
    }
    return false;
}

std::string SortingLayers::nameOf(int value) {
    const Table& t = table();
    int i = value + t.defaultIndex;
    return i >= 0 && i < static_cast<int>(t.names.size()) ? t.names[i] : std::string();
}

unsigned SortingLayers::version() { return table().version; }

}  // namespace eng

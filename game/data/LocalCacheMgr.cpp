#include "game/data/LocalCacheMgr.h"

std::map<std::string, std::any, std::less<>>& LocalCacheMgr::entries() {
    static std::map<std::string, std::any, std::less<>> e;
    return e;
}

bool LocalCacheMgr::Exists(std::string_view tag) { return entries().find(tag) != entries().end(); }

bool LocalCacheMgr::Remove(std::string_view tag) {
    auto& e = entries();
    auto it = e.find(tag);
    if (it == e.end()) return false;
    e.erase(it);
    return true;
}

void LocalCacheMgr::Clear() { entries().clear(); }

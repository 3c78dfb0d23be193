#include "game/data/LocalCacheMgr.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace {
std::string readableName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}
}  // namespace

std::map<std::string, std::any, std::less<>>& LocalCacheMgr::entries() {
    static std::map<std::string, std::any, std::less<>> e;
    return e;
}

const std::any* LocalCacheMgr::find(std::string_view tag) {
    auto& e = entries();
    auto it = e.find(tag);
    return it == e.end() ? nullptr : &it->second;
}

void LocalCacheMgr::ReportTypeMismatch(std::string_view tag, const std::type_info& stored,
                                       const std::type_info& wanted) {
    eng::Log::error("cache tag '" + std::string(tag) + "' holds a " + readableName(stored) + ", read as a " +
                    readableName(wanted) + "; the reader gets nothing");
}

bool LocalCacheMgr::Exists(std::string_view tag) { return find(tag) != nullptr; }

bool LocalCacheMgr::Remove(std::string_view tag) {
    auto& e = entries();
    auto it = e.find(tag);
    if (it == e.end()) return false;
    e.erase(it);
    return true;
}

void LocalCacheMgr::Clear() { entries().clear(); }

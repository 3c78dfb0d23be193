#pragma once
// Shared reading of the configuration data assets: a JSON object whose keys
// are field names. Unknown keys and values of the wrong kind are reported with
// the asset's name and leave the default in place.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Template;
}

class ConfigAsset {
public:
    // Loads the asset; a missing or broken asset is reported and yields an empty object.
    ConfigAsset(const std::string& resourcePath);

    void get(const char* key, bool& out);
    void get(const char* key, int& out);
    void get(const char* key, float& out);
    void get(const char* key, std::string& out);
    // Reports keys that no get() asked for.
    void finish();
    bool found() const { return found_; }

private:
    template <class T>
    void getAs(const char* key, T& out, bool (nlohmann::json::*test)() const noexcept, const char* kind);
    std::string path_;
    nlohmann::json json_;
    nlohmann::json seen_ = nlohmann::json::object();
    bool found_ = false;
};

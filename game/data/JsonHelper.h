#pragma once
// Sheet JSON to rows. A sheet is a JSON array of objects, one per row; keys
// are the row record's field names, missing keys keep the record's defaults,
// unknown keys are ignored, and a value of the wrong JSON type is an error
// naming the row and the field.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class JsonHelper {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Typed field access for one row object; each reader leaves the field
    // unchanged when the key is missing.
    class Fields {
    public:
        Fields(const nlohmann::json& object, size_t row) : object_(object), row_(row) {}
        void Int(const char* key, int32_t& field) const;
        void Float(const char* key, float& field) const;
        void Bool(const char* key, bool& field) const;
        void Text(const char* key, std::string& field) const;
        // A text of comma-separated ids ("3,7,12"); absent or empty gives no ids.
        void IdList(const char* key, std::string& text, std::vector<int32_t>& ids) const;
        // Fails the row with "expected ..." on the field unless `ok`.
        void Require(bool ok, const char* key, const char* expected) const;

    private:
        [[noreturn]] void fail(const char* key, const char* expected) const;
        const nlohmann::json* find(const char* key) const;
        const nlohmann::json& object_;
        size_t row_;
    };

    // Rows of type T (which has `static void ReadFields(const Fields&, T&)`), in
    // sheet order. The array is read as the value of "array" in an object
    // wrapped around it. Throws Error.
    template <class T>
    static std::vector<T> JsonToArray(std::string_view json) {
        std::string wrapped;
        wrapped.reserve(json.size() + 12);
        wrapped.append("{ \"array\": ").append(json).append("}");
        auto doc = nlohmann::json::parse(wrapped, nullptr, false);
        if (doc.is_discarded()) throw Error("not valid JSON");
        const auto& array = doc["array"];
        if (!array.is_array()) throw Error("not a JSON array of rows");
        std::vector<T> rows;
        rows.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_object()) throw Error("row " + std::to_string(i) + " is not a JSON object");
            T row{};
            T::ReadFields(Fields(array[i], i), row);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    template <class T>
    static std::vector<T> GetJsonArray(std::string_view json) {
        return JsonToArray<T>(json);
    }
};

#pragma once
// Data-contract XML as the record is stored: a root element named after the
// type in the namespace of types without a namespace, one child per member in
// ordinal order of the member names, XML Schema lexical values, arrays as
// "int"/"long" items in the serialization arrays namespace, nil elements for
// absent members. UTF-8, no declaration, no indentation. Reading takes members
// by element name; missing members keep their zero value, and any malformed
// value fails the whole read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/data/GameData.h"

class DataContractXml {
public:
    static constexpr const char* Namespace = "http://schemas.datacontract.org/2004/07/";
    static constexpr const char* ArraysNamespace = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
    static constexpr const char* InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

    // The record's stored arrays as they are (call PreSerialize first).
    // `isShorten` is accepted for callers; the output is always compact.
    static std::string DataToXML(const GameData& data, bool isShorten = false);
    static std::optional<GameData> XMLToData(std::string_view xml);

    class Writer {
    public:
        explicit Writer(std::string rootName) : root_(std::move(rootName)) {}
        void Int(const std::string& name, int64_t value);
        void Bool(const std::string& name, bool value);
        void Text(const std::string& name, const std::optional<std::string>& value);
        void IntArray(const std::string& name, const std::optional<std::vector<int32_t>>& items);
        void LongArray(const std::string& name, const std::optional<std::vector<int64_t>>& items);
        std::string Finish() const;

    private:
        struct Member {
            enum class Kind { Scalar, Nil, Ints, Longs } kind = Kind::Scalar;
            std::string text;
            std::vector<int64_t> items;
        };
        std::string root_;
        std::map<std::string, Member> members_;  // std::string order is ordinal order
    };

    class Reader {
    public:
        // Fails (ok() false) unless the text is XML whose root is `rootName` in Namespace.
        Reader(std::string_view xml, std::string_view rootName);
        bool ok() const { return ok_; }

        // Each leaves `out` unchanged when the member is missing; a malformed
        // value clears ok().
        void Int(const char* name, int32_t& out);
        void Long(const char* name, int64_t& out);
        void Bool(const char* name, bool& out);
        void Text(const char* name, std::string& out);
        void IntArray(const char* name, std::optional<std::vector<int32_t>>& out);
        void LongArray(const char* name, std::optional<std::vector<int64_t>>& out);

    private:
        pugi::xml_node member(const char* name);
        bool scalarText(pugi::xml_node node, std::string& text);
        template <class T>
        void array(const char* name, const char* item, std::optional<std::vector<T>>& out);

        pugi::xml_document doc_;
        std::map<std::string, pugi::xml_node, std::less<>> members_;
        bool ok_ = false;
    };
};

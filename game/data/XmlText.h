#pragma once
// XML text out of a parsed tree, as standard readers read it back: '&', '<'
// and '>' escaped, and a carriage return written as the character reference
// "&#xD;" (a raw one would be read back as a line feed, since readers
// normalise line ends). Compact (the stored record) or indented by two spaces
// (the save inspector), where an element holding text stays on one line with
// its text exactly as it is, blanks included.
#include <string>
#include <string_view>

#include <pugixml.hpp>

class XmlText {
public:
    static std::string Write(pugi::xml_node element, bool indent);
    static void AppendEscaped(std::string& out, std::string_view text, bool attribute);
};

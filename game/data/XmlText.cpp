#include "game/data/XmlText.h"

namespace {

bool holdsText(pugi::xml_node e) {
    for (pugi::xml_node c : e.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return true;
    }
    return false;
}

void writeElement(std::string& out, pugi::xml_node e, bool indent, int depth) {
    if (indent && depth > 0) out.append(size_t(depth) * 2, ' ');
    out += '<';
    out += e.name();
    for (pugi::xml_attribute a : e.attributes()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        XmlText::AppendEscaped(out, a.value(), true);
        out += '"';
    }
    if (!e.first_child()) {
        out += "/>";
        if (indent) out += '\n';
        return;
    }
    out += '>';
    // Text and elements mixed, or text alone: written inline, so no blank is added or lost.
    const bool inline_ = !indent || holdsText(e);
    if (!inline_) out += '\n';
    for (pugi::xml_node c : e.children()) {
        switch (c.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                XmlText::AppendEscaped(out, c.value(), false);
                break;
            case pugi::node_element:
                if (inline_) {
                    writeElement(out, c, false, 0);
                } else {
                    writeElement(out, c, true, depth + 1);
                }
                break;
            default:
                break;  // comments and processing instructions carry no value
        }
    }
    if (!inline_ && depth > 0) out.append(size_t(depth) * 2, ' ');
    out += "</";
    out += e.name();
    out += '>';
    if (indent) out += '\n';
}

}  // namespace

void XmlText::AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#xD;";
                break;
            case '"':
                if (attribute) {
                    out += "&quot;";
                } else {
                    out += c;
                }
                break;
            case '\n':
                if (attribute) {
                    out += "&#xA;";
                } else {
                    out += c;
                }
                break;
            case '\t':
                if (attribute) {
                    out += "&#x9;";
                } else {
                    out += c;
                }
                break;
            default:
                out += c;
        }
    }
}

std::string XmlText::Write(pugi::xml_node element, bool indent) {
    std::string out;
    writeElement(out, element, indent, 0);
    return out;
}

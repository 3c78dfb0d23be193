#include "game/data/DataContractXml.h"

#include <charconv>

#include "game/data/GameData.h"
#include "game/data/XmlText.h"

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class T>
bool parseInteger(std::string_view text, T& out) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseBool(std::string_view text, bool& out) {
    std::string_view s = trimmed(text);
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

std::string_view prefixOf(std::string_view qname) {
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qname.substr(0, colon);
}

std::string_view localOf(std::string_view qname) {
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// The namespace URI bound to `prefix` at `node` ("" prefix: the default namespace).
std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix) {
    std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (n.type() != pugi::node_element) continue;
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    }
    return {};
}

bool isElement(pugi::xml_node node, std::string_view local, std::string_view ns) {
    return node.type() == pugi::node_element && localOf(node.name()) == local &&
           namespaceOf(node, prefixOf(node.name())) == ns;
}

bool isNil(pugi::xml_node node) {
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view name = a.name();
        if (localOf(name) != "nil" || prefixOf(name).empty()) continue;
        if (namespaceOf(node, prefixOf(name)) != DataContractXml::InstanceNamespace) continue;
        bool nil = false;
        return parseBool(a.value(), nil) && nil;
    }
    return false;
}

}  // namespace

// --- Writer -------------------------------------------------------------------

void DataContractXml::Writer::Int(const std::string& name, int64_t value) {
    members_[name] = Member{Member::Kind::Scalar, std::to_string(value), {}};
}

void DataContractXml::Writer::Bool(const std::string& name, bool value) {
    members_[name] = Member{Member::Kind::Scalar, value ? "true" : "false", {}};
}

void DataContractXml::Writer::Text(const std::string& name, const std::optional<std::string>& value) {
    members_[name] = value ? Member{Member::Kind::Scalar, *value, {}} : Member{Member::Kind::Nil, {}, {}};
}

void DataContractXml::Writer::IntArray(const std::string& name, const std::optional<std::vector<int32_t>>& items) {
    members_[name] = items ? Member{Member::Kind::Ints, {}, std::vector<int64_t>(items->begin(), items->end())}
                           : Member{Member::Kind::Nil, {}, {}};
}

void DataContractXml::Writer::LongArray(const std::string& name, const std::optional<std::vector<int64_t>>& items) {
    members_[name] = items ? Member{Member::Kind::Longs, {}, *items} : Member{Member::Kind::Nil, {}, {}};
}

std::string DataContractXml::Writer::Finish() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(root_.c_str());
    root.append_attribute("xmlns:i") = InstanceNamespace;
    root.append_attribute("xmlns") = Namespace;
    for (const auto& [name, m] : members_) {
        pugi::xml_node e = root.append_child(name.c_str());
        switch (m.kind) {
            case Member::Kind::Scalar:
                if (!m.text.empty()) e.text().set(m.text.c_str());
                break;
            case Member::Kind::Nil:
                e.append_attribute("i:nil") = "true";
                break;
            case Member::Kind::Ints:
            case Member::Kind::Longs: {
                e.append_attribute("xmlns:a") = ArraysNamespace;
                const char* item = m.kind == Member::Kind::Ints ? "a:int" : "a:long";
                for (int64_t v : m.items) e.append_child(item).text().set(std::to_string(v).c_str());
                break;
            }
        }
    }
    return XmlText::Write(root, false);
}

// --- Reader -------------------------------------------------------------------

DataContractXml::Reader::Reader(std::string_view xml, std::string_view rootName) {
    // As a standard XML reader: raw line ends (CR LF, CR) read as LF, and a
    // carriage return survives only as "&#xD;", which is how it is written.
    // Blanks are kept exactly.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    auto result = doc_.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result) return;
    pugi::xml_node root = doc_.document_element();
    if (!isElement(root, rootName, Namespace)) return;
    for (pugi::xml_node child : root.children()) {
        if (!isElement(child, localOf(child.name()), Namespace)) continue;
        members_.emplace(std::string(localOf(child.name())), child);  // the first of a name wins
    }
    ok_ = true;
}

pugi::xml_node DataContractXml::Reader::member(const char* name) {
    auto it = members_.find(std::string_view(name));
    return it == members_.end() ? pugi::xml_node() : it->second;
}

bool DataContractXml::Reader::scalarText(pugi::xml_node node, std::string& text) {
    text.clear();
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            text += c.value();
        } else if (c.type() == pugi::node_element) {
            return false;
        }
    }
    return true;
}

void DataContractXml::Reader::Int(const char* name, int32_t& out) {
    pugi::xml_node n = member(name);
    if (!n) return;
    std::string t;
    if (isNil(n) || !scalarText(n, t) || !parseInteger(t, out)) ok_ = false;
}

void DataContractXml::Reader::Long(const char* name, int64_t& out) {
    pugi::xml_node n = member(name);
    if (!n) return;
    std::string t;
    if (isNil(n) || !scalarText(n, t) || !parseInteger(t, out)) ok_ = false;
}

void DataContractXml::Reader::Bool(const char* name, bool& out) {
    pugi::xml_node n = member(name);
    if (!n) return;
    std::string t;
    if (isNil(n) || !scalarText(n, t) || !parseBool(t, out)) ok_ = false;
}

void DataContractXml::Reader::Text(const char* name, std::string& out) {
    pugi::xml_node n = member(name);
    if (!n) return;
    if (isNil(n)) {
        out.clear();
        return;
    }
    if (!scalarText(n, out)) ok_ = false;
}

template <class T>
void DataContractXml::Reader::array(const char* name, const char* item, std::optional<std::vector<T>>& out) {
    pugi::xml_node n = member(name);
    if (!n) return;
    if (isNil(n)) {
        out.reset();
        return;
    }
    std::vector<T> items;
    std::string t;
    for (pugi::xml_node c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        T v{};
        if (!isElement(c, item, ArraysNamespace) || isNil(c) || !scalarText(c, t) || !parseInteger(t, v)) {
            ok_ = false;
            return;
        }
        items.push_back(v);
    }
    out = std::move(items);
}

void DataContractXml::Reader::IntArray(const char* name, std::optional<std::vector<int32_t>>& out) {
    array(name, "int", out);
}

void DataContractXml::Reader::LongArray(const char* name, std::optional<std::vector<int64_t>>& out) {
    array(name, "long", out);
}

// --- The record ---------------------------------------------------------------

std::string DataContractXml::DataToXML(const GameData& d, bool /*isShorten*/) {
    Writer w("GameData");
    w.Int("Data0", d.beginPlayTime);
    w.Text("Data1", d.lastPlayedVersion);
    w.Int("Data2", d.lastPlayTime);
    w.Int("Data3", d.dailyLoginCount);
    w.Int("Data4", d.adCount);
    w.Int("Data5", d.stage);
    w.Int("Data6", d.girlSkinId);
    w.Int("Data7", d.coin);
    w.IntArray("Data8", d.avatarIdArray);
    w.Int("Data9", d.shopCount);
    w.IntArray("Data10", d.newAvatarIdArray);
    w.Bool("Data11", d.isRandomAvatar);
    w.Int("Data12", d.catId);
    w.Bool("Data13", d.isRandomCat);
    w.Int("Data14", d.catHeadgearId);
    w.Bool("Data15", d.isRandomCatHeadgear);
    w.Int("Data16", d.catFaceItemId);
    w.Bool("Data17", d.isRandomCatFaceItem);
    w.LongArray("Data18", d.lastAdRewardTimeArray);
    w.Int("Data19", d.lastDateLoginTime);
    w.Bool("Data20", d.isDeleteAd);
    w.Int("Data21", d.highScore);
    w.Int("Data22", d.lastPlayActivityId);
    w.Int("Data24", d.activityAdCount);
    w.Int("Data25", d.activitLevelCount);
    w.Int("Data29", d.activityBeginTime);
    return w.Finish();
}

std::optional<GameData> DataContractXml::XMLToData(std::string_view xml) {
    Reader r(xml, "GameData");
    if (!r.ok()) return std::nullopt;
    GameData d;
    r.Long("Data0", d.beginPlayTime);
    r.Text("Data1", d.lastPlayedVersion);
    r.Long("Data2", d.lastPlayTime);
    r.Int("Data3", d.dailyLoginCount);
    r.Int("Data4", d.adCount);
    r.Int("Data5", d.stage);
    r.Int("Data6", d.girlSkinId);
    r.Int("Data7", d.coin);
    r.IntArray("Data8", d.avatarIdArray);
    r.Int("Data9", d.shopCount);
    r.IntArray("Data10", d.newAvatarIdArray);
    r.Bool("Data11", d.isRandomAvatar);
    r.Int("Data12", d.catId);
    r.Bool("Data13", d.isRandomCat);
    r.Int("Data14", d.catHeadgearId);
    r.Bool("Data15", d.isRandomCatHeadgear);
    r.Int("Data16", d.catFaceItemId);
    r.Bool("Data17", d.isRandomCatFaceItem);
    r.LongArray("Data18", d.lastAdRewardTimeArray);
    r.Long("Data19", d.lastDateLoginTime);
    r.Bool("Data20", d.isDeleteAd);
    r.Int("Data21", d.highScore);
    r.Int("Data22", d.lastPlayActivityId);
    r.Int("Data24", d.activityAdCount);
    r.Int("Data25", d.activitLevelCount);
    r.Long("Data29", d.activityBeginTime);
    if (!r.ok()) return std::nullopt;
    return d;
}

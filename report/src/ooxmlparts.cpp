/*
 * Supplies the package-level helpers of an Office Open XML file: reading and writing XML parts,
 * arithmetic on part names and relationship targets, namespace lookup, and two wrappers around
 * pugixml documents. Relationships holds one ".rels" part, and ContentTypes holds
 * "[Content_Types].xml". Part names are kept without a leading slash, while content-type overrides
 * store them with one, so withSlash bridges the two. Relationships always has a root after load,
 * but ContentTypes creates or replaces its root only on its first write.
 */
#include "ooxmlparts.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>
#include <vector>

namespace tv::report::ooxml {

namespace {

// Part names and extensions compare without case in a package.
bool sameName(std::string_view a, std::string_view b)
{
    // Compares byte by byte with ASCII case folding, after checking that the lengths match:
    // "Word/Document.XML" equals "word/document.xml".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string withSlash(const std::string &part)
{
    // "word/document.xml" becomes "/word/document.xml", and an empty name becomes "/".
    return part.empty() || part.front() != '/' ? "/" + part : part;
}

std::string folderOf(const std::string &part)
{
    // "word/media/a.png" gives "word/media"; a name with no slash gives "".
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

std::vector<std::string> segments(std::string_view path)
{
    std::vector<std::string> out;
    std::size_t begin = 0;
    // The loop uses <= so that a trailing slash yields a last empty segment. "a//b/" gives "a",
    // "", "b", "", and an empty path gives one empty segment.
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        out.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return out;
}

std::string extensionOf(const std::string &part)
{
    const auto dot = part.rfind('.');
    const auto slash = part.rfind('/');
    // A dot that lies before the last slash belongs to a folder: "word.d/file" has no extension,
    // while "a.tar.gz" gives "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return part.substr(dot + 1);
}

} // namespace

bool parseXml(pugi::xml_document &document, const std::string &bytes)
{
    // Declarations are parsed as nodes so the encoding below can be rewritten, and a text node
    // made only of whitespace survives when it is an element's sole child.
    const unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    if (!document.load_buffer(bytes.data(), bytes.size(), flags))
        return false;
    // Whatever the part was encoded in, it is written back as UTF-8.
    if (pugi::xml_node declaration = document.first_child();
        declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("UTF-8");
    // A buffer that parses but has no root element, such as a lone declaration, still counts as a
    // failure.
    return document.document_element() != nullptr;
}

std::string serializeXml(const pugi::xml_document &document)
{
    std::ostringstream out;
    // A declaration is written here only when the document has none, and format_no_declaration
    // stops save from adding a second one. format_raw adds no indentation, so text keeps exactly
    // the whitespace it was parsed with.
    if (document.first_child().type() != pugi::node_declaration)
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::string relationshipsPartOf(const std::string &part)
{
    const std::string folder = folderOf(part);
    // "document.xml" gives "_rels/document.xml.rels", and an empty part name gives "_rels/.rels",
    // the package's own relationships part.
    const std::string name = part.substr(folder.empty() ? 0 : folder.size() + 1);
    return (folder.empty() ? std::string() : folder + "/") + "_rels/" + name + ".rels";
}

std::optional<std::string> resolveTarget(const std::string &sourcePart, std::string_view target)
{
    if (target.empty())
        return std::nullopt;
    std::vector<std::string> path;
    // A relative target starts from the source's folder, and a leading slash starts from the
    // package root. From "word/document.xml", "media/a.png" resolves to "word/media/a.png" and
    // "../docProps/app.xml" resolves to "docProps/app.xml".
    if (target.front() != '/')
        for (std::string &s : segments(folderOf(sourcePart)))
            if (!s.empty())
                path.push_back(std::move(s));
    for (std::string &s : segments(target)) {
        if (s.empty() || s == ".")
            continue;
        if (s == "..") {
            // A ".." that would climb above the package root makes the target unresolvable.
            if (path.empty())
                return std::nullopt;
            path.pop_back();
            continue;
        }
        path.push_back(std::move(s));
    }
    // A target that names the root itself, such as "/", resolves to nothing.
    if (path.empty())
        return std::nullopt;
    std::string out;
    for (const std::string &s : path)
        out += (out.empty() ? "" : "/") + s;
    // Percent escapes are decoded only after joining, so "image%201.png" becomes "image 1.png".
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(out)).toStdString();
}

std::string relativeTarget(const std::string &sourcePart, const std::string &targetPart)
{
    const std::string folder = folderOf(sourcePart);
    // The third test keeps "wordx/a.xml" from counting as inside "word". A source at the package
    // root always gets an absolute target, such as "/docProps/core.xml".
    if (!folder.empty() && targetPart.size() > folder.size() &&
        targetPart.compare(0, folder.size(), folder) == 0 && targetPart[folder.size()] == '/')
        return targetPart.substr(folder.size() + 1);
    return "/" + targetPart;
}

bool isSafePartName(std::string_view name)
{
    // Names are kept without the leading slash, so one here is refused, as is a name longer than
    // 1024 characters.
    if (name.empty() || name.front() == '/' || name.size() > 1024)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':')
            return false;
    // Only "." and ".." segments are refused; empty segments, as in "a//b", pass.
    for (const std::string &s : segments(name))
        if (s == "." || s == "..")
            return false;
    return true;
}

std::string_view prefixOf(std::string_view qualifiedName)
{
    // Splits at the first colon: "w:t" gives prefix "w" and local name "t", and "t" gives an empty
    // prefix and "t".
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string_view localNameOf(std::string_view qualifiedName)
{
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix)
{
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // Walks from the node up through its ancestors, so the nearest declaration wins and an inner
    // one shadows an outer one. The view points into the document's attribute storage.
    for (; node; node = node.parent())
        if (node.type() == pugi::node_element)
            if (const pugi::xml_attribute a = node.attribute(attribute.c_str()))
                return a.value();
    return {};
}

// Relationships ---------------------------------------------------------------

void Relationships::load(const std::string &bytes)
{
    m_xml.reset();
    // Bad bytes, or XML whose root is not Relationships, leave an empty list rather than an error,
    // so load cannot fail.
    if (!parseXml(m_xml, bytes))
        m_xml.reset();
    ensureRoot();
}

void Relationships::ensureRoot()
{
    // The root is recognised by its name alone; its namespace is not checked.
    if (m_xml.child("Relationships"))
        return;
    m_xml.reset();
    m_xml.append_child("Relationships").append_attribute("xmlns") = kNsPackageRelationships;
}

std::optional<Relationship> Relationships::find(std::string_view id) const
{
    // Returns the first relationship with that Id; a missing attribute reads as an empty string,
    // and TargetMode matches "External" in any case.
    for (const pugi::xml_node r : m_xml.child("Relationships").children("Relationship"))
        if (id == r.attribute("Id").value())
            return Relationship{r.attribute("Id").value(), r.attribute("Type").value(),
                                r.attribute("Target").value(),
                                sameName(r.attribute("TargetMode").value(), "External")};
    return std::nullopt;
}

std::optional<Relationship> Relationships::firstOfType(std::string_view type) const
{
    for (const pugi::xml_node r : m_xml.child("Relationships").children("Relationship"))
        if (type == r.attribute("Type").value())
            return find(r.attribute("Id").value());
    return std::nullopt;
}

std::string Relationships::add(const std::string &type, const std::string &target, bool external)
{
    pugi::xml_node root = m_xml.child("Relationships");
    // The new id is one past the highest "rId" number, or 1 if there is none: "rId1", "rId7" and
    // "rIdX" give "rId8". Ids of twelve or more characters are not read as numbers, which keeps n
    // within int range.
    int next = 1;
    for (const pugi::xml_node r : root.children("Relationship")) {
        const std::string_view id = r.attribute("Id").value();
        if (id.size() > 3 && id.substr(0, 3) == "rId") {
            int n = 0;
            bool digits = id.size() < 12;
            for (const char c : id.substr(3))
                digits = digits && std::isdigit(static_cast<unsigned char>(c));
            if (digits) {
                for (const char c : id.substr(3))
                    n = n * 10 + (c - '0');
                next = std::max(next, n + 1);
            }
        }
    }
    std::string id = "rId" + std::to_string(next);
    // Steps past any id that a relationship left out of the count already holds.
    while (find(id))
        id = "rId" + std::to_string(++next);
    pugi::xml_node r = root.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = type.c_str();
    r.append_attribute("Target") = target.c_str();
    if (external)
        r.append_attribute("TargetMode") = "External";
    return id;
}

std::vector<Relationship> Relationships::all() const
{
    std::vector<Relationship> out;
    // Relationships come in document order.
    for (const pugi::xml_node r : m_xml.child("Relationships").children("Relationship"))
        out.push_back(*find(r.attribute("Id").value()));
    return out;
}

std::size_t Relationships::count() const
{
    const auto all = m_xml.child("Relationships").children("Relationship");
    return static_cast<std::size_t>(std::distance(all.begin(), all.end()));
}

std::string Relationships::serialize() const
{
    return serializeXml(m_xml);
}

// ContentTypes ----------------------------------------------------------------

bool ContentTypes::load(const std::string &bytes)
{
    m_xml.reset();
    // Returns false on a parse failure or a root other than Types; the first write through root
    // then discards that document.
    return parseXml(m_xml, bytes) && m_xml.child("Types");
}

pugi::xml_node ContentTypes::root()
{
    pugi::xml_node types = m_xml.child("Types");
    // Anything in the document without a Types root is dropped and replaced by an empty list.
    if (!types) {
        m_xml.reset();
        types = m_xml.append_child("Types");
        types.append_attribute("xmlns") = kNsContentTypes;
    }
    return types;
}

std::string ContentTypes::overrideOf(const std::string &part) const
{
    // Overrides store names with a leading slash and match them without regard to case; the result
    // is empty when none matches.
    const std::string name = withSlash(part);
    for (const pugi::xml_node o : m_xml.child("Types").children("Override"))
        if (sameName(o.attribute("PartName").value(), name))
            return o.attribute("ContentType").value();
    return {};
}

std::string ContentTypes::typeOf(const std::string &part) const
{
    if (std::string type = overrideOf(part); !type.empty())
        return type;
    // A part without an extension matches only a Default whose Extension is empty.
    const std::string extension = extensionOf(part);
    for (const pugi::xml_node d : m_xml.child("Types").children("Default"))
        if (sameName(d.attribute("Extension").value(), extension))
            return d.attribute("ContentType").value();
    return {};
}

void ContentTypes::setOverride(const std::string &part, const std::string &type)
{
    pugi::xml_node types = root();
    const std::string name = withSlash(part);
    // An existing entry has its type replaced in place, so a part never gains a second override
    // through this call.
    for (pugi::xml_node o : types.children("Override"))
        if (sameName(o.attribute("PartName").value(), name)) {
            o.attribute("ContentType").set_value(type.c_str());
            return;
        }
    pugi::xml_node o = types.append_child("Override");
    o.append_attribute("PartName") = name.c_str();
    o.append_attribute("ContentType") = type.c_str();
}

bool ContentTypes::hasDefault(const std::string &extension) const
{
    for (const pugi::xml_node d : m_xml.child("Types").children("Default"))
        if (sameName(d.attribute("Extension").value(), extension))
            return true;
    return false;
}

void ContentTypes::ensureDefault(const std::string &extension, const std::string &type)
{
    // An existing default is left as it is, even when its type differs from the one given.
    if (hasDefault(extension))
        return;
    pugi::xml_node types = root();
    // Defaults come before overrides in the list.
    pugi::xml_node d = types.child("Override") ? types.insert_child_before("Default", types.child("Override"))
                                               : types.append_child("Default");
    d.append_attribute("Extension") = extension.c_str();
    d.append_attribute("ContentType") = type.c_str();
}

std::string ContentTypes::serialize() const
{
    return serializeXml(m_xml);
}

} // namespace tv::report::ooxml

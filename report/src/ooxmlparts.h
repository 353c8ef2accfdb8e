#pragma once

// The package-level pieces of an Office Open XML file that the word-processor
// document needs: namespaces and types, part-name arithmetic, the
// relationships of a part and the content-type list. Part names are kept as
// zip entry names, without the leading "/" that the package notation adds.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::report::ooxml {

inline constexpr const char *kNsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char *kNsRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char *kNsPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char *kNsContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr const char *kNsWordDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr const char *kNsDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char *kNsPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr const char *kNsCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr const char *kNsDublinCore = "http://purl.org/dc/elements/1.1/";
inline constexpr const char *kNsDcTerms = "http://purl.org/dc/terms/";
inline constexpr const char *kNsExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";

inline constexpr const char *kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char *kRelImage =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// Voice notes: a relationship of our own, which word processors pass over.
inline constexpr const char *kRelVoiceNote = "urn:thermavist:relationships:voice-note";
inline constexpr const char *kRelSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr const char *kRelCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char *kRelExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";

inline constexpr const char *kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char *kTypeTemplate =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr const char *kTypeSettings =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr const char *kTypeCoreProperties =
    "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr const char *kTypeExtendedProperties =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr const char *kTypeRelationships = "application/vnd.openxmlformats-package.relationships+xml";

inline constexpr const char *kContentTypesPart = "[Content_Types].xml";
inline constexpr const char *kPackageRelsPart = "_rels/.rels";

// XML as the parts hold it: whitespace-only text is kept where it is the only
// content (a w:t holding one blank), the declaration is kept and says UTF-8.
bool parseXml(pugi::xml_document &document, const std::string &bytes);
std::string serializeXml(const pugi::xml_document &document);

// "word/document.xml" -> "word/_rels/document.xml.rels".
std::string relationshipsPartOf(const std::string &part);
// A relationship's target as a part name, resolved against the source part's
// folder; nothing when it leaves the package or is empty.
std::optional<std::string> resolveTarget(const std::string &sourcePart, std::string_view target);
// The target that a relationship from sourcePart to targetPart writes.
std::string relativeTarget(const std::string &sourcePart, const std::string &targetPart);
// A part name that is safe to keep: no absolute path, no "." or ".." segment,
// no backslash, no control character, no drive letter.
bool isSafePartName(std::string_view name);

// The namespace a prefix stands for at a node (empty prefix: the default one).
std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix);
std::string_view prefixOf(std::string_view qualifiedName);
std::string_view localNameOf(std::string_view qualifiedName);

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};

// The relationships of one part (its ".rels" part, made when missing).
class Relationships {
public:
    void load(const std::string &bytes);
    std::optional<Relationship> find(std::string_view id) const;
    std::optional<Relationship> firstOfType(std::string_view type) const;
    // Adds one under an id no other relationship of the part has.
    std::string add(const std::string &type, const std::string &target, bool external = false);
    std::vector<Relationship> all() const;
    std::size_t count() const;
    std::string serialize() const;

private:
    void ensureRoot();
    pugi::xml_document m_xml;
};

// The content-type list: defaults by extension and overrides by part.
class ContentTypes {
public:
    bool load(const std::string &bytes);
    // The type of a part: its override, else the default of its extension.
    std::string typeOf(const std::string &part) const;
    std::string overrideOf(const std::string &part) const;
    void setOverride(const std::string &part, const std::string &type);
    void ensureDefault(const std::string &extension, const std::string &type);
    bool hasDefault(const std::string &extension) const;
    std::string serialize() const;

private:
    pugi::xml_node root();
    pugi::xml_document m_xml;
};

} // namespace tv::report::ooxml

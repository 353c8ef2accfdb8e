#pragma once

// What the word-processor document's source files share: the parsed parts,
// the text index that maps positions to XML nodes, and the run-level edits
// every operation is built from.

#include "ooxmlparts.h"

#include "thermavist/report/worddocument.h"

#include <pugixml.hpp>

#include <QCoreApplication>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace tv::report {

namespace word {

inline QString tr(const char *text)
{
    return QCoreApplication::translate("tv::report::WordDocument", text);
}

inline bool is(pugi::xml_node node, std::string_view name)
{
    return node && name == node.name();
}

// The element children of a node, skipping text and comments.
template <typename F> void forEachChildElement(pugi::xml_node node, F &&f)
{
    for (pugi::xml_node c = node.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (c.type() == pugi::node_element)
            f(c);
        c = next;
    }
}

// Every element below a node (and the node), in document order, without recursion.
void forEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)> &f);

// The child of `container` that holds `node`.
pugi::xml_node topIn(pugi::xml_node container, pugi::xml_node node);
// Whether a run holds anything besides its properties.
bool hasContent(pugi::xml_node run);
void removeEmptyRuns(pugi::xml_node root);
// Moves nodes to the front of a paragraph, after its properties, in order.
void moveToFront(pugi::xml_node paragraph, const std::vector<pugi::xml_node> &nodes);
// The child indexes that lead from an ancestor down to a node, and back.
std::vector<int> pathFrom(pugi::xml_node ancestor, pugi::xml_node node);
pugi::xml_node follow(pugi::xml_node root, const std::vector<int> &path);

// Makes "w:t" text, tabs and breaks of a text; characters XML cannot hold are dropped.
void appendTextContent(pugi::xml_node run, const QString &text);
// A w:t's text, setting xml:space so that blanks at its ends stay.
void setRunText(pugi::xml_node t, const QString &text);

} // namespace word

// One counted piece of the text: a w:t (several characters), a tab, break or
// object (one), or a paragraph mark (one; node is the paragraph).
struct TextAtom {
    qsizetype start = 0;
    qsizetype length = 0;
    pugi::xml_node node;
    pugi::xml_node run;
    pugi::xml_node paragraph;
    bool mark = false;
};

// The body elements a range crossing paragraphs touches (after its ends were
// split): from `first` to `last` in `container`; a table among them is taken
// whole, so `effective` may reach further than the range.
struct ElementSpan {
    pugi::xml_node container;
    pugi::xml_node first;
    pugi::xml_node last;
    pugi::xml_node startParagraph;
    pugi::xml_node endParagraph;
    bool firstIsParagraph = false;
    bool lastIsParagraph = false;
    bool lastMarkIncluded = false;
    TextRange effective;
};

// A lazily loaded XML part.
struct XmlPart {
    std::string name;
    std::unique_ptr<pugi::xml_document> xml;
    bool loaded() const { return xml != nullptr; }
};

struct WordDocument::Impl {
    DocxPackage package;
    QString name;
    std::unique_ptr<pugi::xml_document> document;
    ooxml::Relationships relationships;
    ooxml::Relationships packageRelationships;
    ooxml::ContentTypes contentTypes;
    XmlPart settings;
    XmlPart coreProperties;
    XmlPart appProperties;

    pugi::xml_node root() const { return document->document_element(); }
    pugi::xml_node body() const { return root().child("w:body"); }

    // The text index, rebuilt after every change.
    void invalidate() { m_indexed = false; }
    const QString &text() const;
    const std::vector<TextAtom> &atoms() const;
    // The atom holding a position; nullptr past the end.
    const TextAtom *atomAt(qsizetype position) const;
    // The positions of the first and past the last atom below a node.
    std::optional<TextRange> spanOf(pugi::xml_node node) const;

    // Splits the run at a position so that the position starts a run.
    void splitAt(qsizetype position);
    // Removes the atoms of a paragraph inside [from, to) and the runs they empty.
    void removeAtoms(pugi::xml_node paragraph, qsizetype from, qsizetype to);
    // Replaces a range inside one paragraph by runs that `build` appends to
    // the run it is given (its first run, with the formatting of the range
    // already in it); returns the new range.
    core::Result<TextRange> replaceWithRuns(TextRange range,
                                            const std::function<void(pugi::xml_node run)> &build);
    core::Status checkRange(TextRange range) const;
    core::Status removeRange(TextRange range);
    std::optional<ElementSpan> elementSpan(TextRange range) const;

    // Relationships from the main part; new ones get fresh ids.
    std::string addRelationship(const std::string &type, const std::string &target, bool external = false);
    // A new part name "word/media/<stem>N.<extension>".
    std::string newMediaPart(const std::string &stem, const std::string &extension) const;
    int nextDrawingId() const;

    // settings.xml, core.xml and app.xml, made when missing.
    // Existing parts are read on open; these make them when missing.
    pugi::xml_node settingsRoot();
    pugi::xml_node corePropertiesRoot();
    pugi::xml_node appPropertiesRoot();
    // Reads a part named by a relationship of the main part (or of the
    // package), if there is one.
    void loadExisting(XmlPart &part, const char *relationshipType, bool fromPackageRoot);

    void flush();

private:
    void build() const;
    pugi::xml_node ensurePart(XmlPart &part, const char *relationshipType, bool fromPackageRoot,
                              const char *defaultName, const char *contentType, const char *skeleton);

    mutable bool m_indexed = false;
    mutable QString m_text;
    mutable std::vector<TextAtom> m_atoms;
};

struct DocumentBlock::Data {
    std::unique_ptr<pugi::xml_document> scratch;
    std::vector<pugi::xml_node> fragments;
    bool lastOpen = false;
    qsizetype length = 0;
    std::map<std::string, ooxml::Relationship> relationships;
};

} // namespace tv::report

// The text index: the document read as the characters positions count in.

#include "worddocumentimpl.h"

#include <algorithm>

namespace tv::report {

using word::is;

namespace {

// Stands for each drawing, picture, embedded object, symbol or note reference, so each takes
// exactly one position.
constexpr char16_t kObjectCharacter = u'\uFFFC';

bool isDescendantOrSelf(pugi::xml_node node, pugi::xml_node ancestor)
{
    // Walks up the parents, so a node counts as inside itself.
    for (; node; node = node.parent())
        if (node == ancestor)
            return true;
    return false;
}

// Walks the body in document order, appending each counted piece to the atoms and its characters
// to the text, so an atom's start is the text length before it.
class Indexer {
public:
    Indexer(QString &text, std::vector<TextAtom> &atoms) : m_text(text), m_atoms(atoms) {}

    void block(pugi::xml_node container)
    {
        // Paragraphs and tables count. Content controls and custom XML are looked through. Any
        // other body element adds no positions.
        word::forEachChildElement(container, [&](pugi::xml_node c) {
            if (is(c, "w:p"))
                paragraph(c);
            else if (is(c, "w:tbl"))
                table(c);
            else if (is(c, "w:sdt"))
                block(c.child("w:sdtContent"));
            else if (is(c, "w:customXml"))
                block(c);
        });
    }

private:
    void table(pugi::xml_node node)
    {
        word::forEachChildElement(node, [&](pugi::xml_node c) {
            if (is(c, "w:tr"))
                row(c);
            else if (is(c, "w:sdt"))
                table(c.child("w:sdtContent"));
            else if (is(c, "w:customXml"))
                table(c);
        });
    }

    void row(pugi::xml_node node)
    {
        word::forEachChildElement(node, [&](pugi::xml_node c) {
            if (is(c, "w:tc"))
                block(c);
            else if (is(c, "w:sdt"))
                row(c.child("w:sdtContent"));
            else if (is(c, "w:customXml"))
                row(c);
        });
    }

    void paragraph(pugi::xml_node p)
    {
        // The mark comes after the paragraph's content and has no run. Every paragraph, an empty
        // one too, takes one position: paragraphs "Hi" and "" give "Hi\r\r", with the letters at 0
        // and 1 and the marks at 2 and 3.
        inlines(p, p);
        add(p, {}, p, QStringLiteral("\r"), true);
    }

    void inlines(pugi::xml_node node, pugi::xml_node p)
    {
        // Only these wrappers are looked through. Text in elements not listed here, such as w:del
        // or w:moveFrom, takes no positions.
        word::forEachChildElement(node, [&](pugi::xml_node c) {
            const std::string_view name = c.name();
            if (name == "w:r")
                run(c, p);
            else if (name == "w:sdt")
                inlines(c.child("w:sdtContent"), p);
            else if (name == "w:hyperlink" || name == "w:smartTag" || name == "w:customXml" ||
                     name == "w:ins" || name == "w:moveTo" || name == "w:fldSimple" || name == "w:dir" ||
                     name == "w:bdo")
                inlines(c, p);
        });
    }

    void run(pugi::xml_node r, pugi::xml_node p)
    {
        word::forEachChildElement(r, [&](pugi::xml_node c) {
            const std::string_view name = c.name();
            // fldChar is handled even inside a code, so nested fields keep their count.
            if (name == "w:fldChar") {
                field(c.attribute("w:fldCharType").value());
                return;
            }
            // While any field code is open, nothing counts.
            if (m_inCode > 0)
                return;
            // A page break reads as \f, any other break or a carriage return as \v. Hyphens map to
            // U+2011 and U+00AD.
            if (name == "w:t")
                add(c, r, p, QString::fromUtf8(c.text().get()), false);
            else if (name == "w:tab" || name == "w:ptab")
                add(c, r, p, QStringLiteral("\t"), false);
            else if (name == "w:br")
                add(c, r, p,
                    std::string_view(c.attribute("w:type").value()) == "page" ? QStringLiteral("\f")
                                                                              : QStringLiteral("\v"),
                    false);
            else if (name == "w:cr")
                add(c, r, p, QStringLiteral("\v"), false);
            else if (name == "w:noBreakHyphen")
                add(c, r, p, QString(QChar(0x2011)), false);
            else if (name == "w:softHyphen")
                add(c, r, p, QString(QChar(0x00AD)), false);
            else if (name == "w:drawing" || name == "w:pict" || name == "w:object" || name == "w:sym" ||
                     name == "w:footnoteReference" || name == "w:endnoteReference")
                add(c, r, p, QString(QChar(kObjectCharacter)), false);
        });
    }

    // Field codes are not text; results are.
    void field(std::string_view type)
    {
        // m_fields holds, per open field, whether it is still in its code, and m_inCode counts
        // those that are. For begin outer, begin inner: 2. Inner separate: 1. Inner end pops a
        // field already out of its code: 1. Outer separate: 0. A field that ends without a
        // separator gives its count back at its end.
        if (type == "begin") {
            m_fields.push_back(true);
            ++m_inCode;
        } else if (type == "separate") {
            if (!m_fields.empty() && m_fields.back()) {
                m_fields.back() = false;
                --m_inCode;
            }
        } else if (type == "end" && !m_fields.empty()) {
            if (m_fields.back())
                --m_inCode;
            m_fields.pop_back();
        }
    }

    void add(pugi::xml_node node, pugi::xml_node run, pugi::xml_node p, const QString &text, bool mark)
    {
        // An empty w:t makes no atom. Each atom is thus at least one long, and atoms lie back to
        // back without overlap, which atomAt's binary search relies on.
        if (text.isEmpty())
            return;
        m_atoms.push_back(TextAtom{m_text.size(), text.size(), node, run, p, mark});
        m_text += text;
    }

    QString &m_text;
    std::vector<TextAtom> &m_atoms;
    std::vector<bool> m_fields;
    int m_inCode = 0;
};

} // namespace

// Impl: the index -------------------------------------------------------------

void WordDocument::Impl::build() const
{
    // The whole index is rebuilt from the body each time; nothing is updated in place.
    m_text.clear();
    m_atoms.clear();
    Indexer(m_text, m_atoms).block(body());
    m_indexed = true;
}

const QString &WordDocument::Impl::text() const
{
    if (!m_indexed)
        build();
    return m_text;
}

const std::vector<TextAtom> &WordDocument::Impl::atoms() const
{
    if (!m_indexed)
        build();
    return m_atoms;
}

const TextAtom *WordDocument::Impl::atomAt(qsizetype position) const
{
    const std::vector<TextAtom> &all = atoms();
    // upper_bound finds the first atom starting after the position, so the one before it is the
    // only candidate. Atoms are contiguous, so only a position at or past the text's end misses.
    auto it = std::upper_bound(all.begin(), all.end(), position,
                               [](qsizetype p, const TextAtom &a) { return p < a.start; });
    if (it == all.begin())
        return nullptr;
    --it;
    return position < it->start + it->length ? &*it : nullptr;
}

std::optional<TextRange> WordDocument::Impl::spanOf(pugi::xml_node node) const
{
    const std::vector<TextAtom> &all = atoms();
    // The atoms below a node are consecutive in document order, so the scan stops at the first one
    // outside. A paragraph's mark atom has the paragraph as its node, so a paragraph's span
    // includes its mark. A node without atoms gives nullopt.
    const auto inside = [&](const TextAtom &a) { return isDescendantOrSelf(a.node, node); };
    const auto first = std::find_if(all.begin(), all.end(), inside);
    if (first == all.end())
        return std::nullopt;
    auto last = first;
    while (last + 1 != all.end() && inside(*(last + 1)))
        ++last;
    return TextRange{first->start, last->start + last->length};
}

} // namespace tv::report

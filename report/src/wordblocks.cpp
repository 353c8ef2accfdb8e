// Copy and paste of document stretches: the page block of a template is
// copied once and pasted once per image, each copy with relationships,
// drawing ids and bookmarks of its own.

#include "worddocumentimpl.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tv::report {

using word::follow;
using word::hasContent;
using word::is;
using word::moveToFront;
using word::pathFrom;
using word::topIn;
using word::tr;

namespace {

using RangeResult = core::Result<TextRange>;

// A copy of a paragraph under `holder` that keeps only the text in [from, to).
pugi::xml_node clippedCopy(pugi::xml_node holder, pugi::xml_node paragraph,
                           const std::vector<TextAtom> &atoms, qsizetype from, qsizetype to)
{
    // Each atom of the paragraph outside [from, to) is recorded by its path of child indexes from
    // the paragraph, since the same path leads to the matching node in the copy; the mark is never
    // dropped. With from 5 and to 9, atoms starting at 3 and 9 go and one at 5 stays.
    std::vector<std::vector<int>> dropped;
    for (const TextAtom &a : atoms)
        if (a.paragraph == paragraph && !a.mark && (a.start < from || a.start >= to))
            dropped.push_back(pathFrom(paragraph, a.node));
    pugi::xml_node copy = holder.append_copy(paragraph);
    // Later nodes first, so that the paths of earlier ones stay right.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
        pugi::xml_node n = follow(copy, *it);
        n.parent().remove_child(n);
    }
    // Runs left with only properties are removed after the walk, not during it, so the walk keeps
    // its place; runs already empty in the original go as well.
    std::vector<pugi::xml_node> empty;
    word::forEachElement(copy, [&](pugi::xml_node n) {
        if (is(n, "w:r") && !hasContent(n))
            empty.push_back(n);
    });
    for (pugi::xml_node r : empty)
        r.parent().remove_child(r);
    return copy;
}

// The attributes below a node that hold relationship ids.
std::vector<pugi::xml_attribute> relationshipAttributes(pugi::xml_node root)
{
    std::vector<pugi::xml_attribute> found;
    word::forEachElement(root, [&](pugi::xml_node n) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view prefix = ooxml::prefixOf(a.name());
            // Declarations such as xmlns:r are skipped; an attribute counts when its prefix
            // resolves, on its element or above, to the relationships namespace, as with r:embed
            // or r:id.
            if (!prefix.empty() && prefix != "xmlns" &&
                ooxml::namespaceOf(n, prefix) == ooxml::kNsRelationships)
                found.push_back(a);
        }
    });
    return found;
}

} // namespace

qsizetype DocumentBlock::length() const
{
    // A default-constructed block has no data and so has length 0.
    return m_data ? m_data->length : 0;
}

core::Result<DocumentBlock> WordDocument::copy(TextRange range)
{
    using R = core::Result<DocumentBlock>;
    if (const core::Status valid = m->checkRange(range); !valid)
        return R::failure(valid.error());
    // The range check above still requires the start to lie inside the document, even for an empty
    // range.
    if (range.length() == 0)
        return DocumentBlock();
    // Splitting the runs at both ends changes the XML but not the text, so every atom then lies
    // wholly inside or outside the range and the clip drops whole atoms.
    m->splitAt(range.start);
    m->splitAt(range.end);

    auto data = std::make_shared<DocumentBlock::Data>();
    data->scratch = std::make_unique<pugi::xml_document>();
    pugi::xml_node holder = data->scratch->append_child("block");
    // The copies resolve their prefixes as they did in the document.
    for (const pugi::xml_attribute a : m->root().attributes())
        if (std::string_view(a.name()).substr(0, 6) == "xmlns:")
            holder.append_attribute(a.name()) = a.value();

    const std::vector<TextAtom> &atoms = m->atoms();
    const TextAtom *first = m->atomAt(range.start);
    const TextAtom *last = m->atomAt(range.end - 1);
    // Within one paragraph and short of its mark, the single fragment is an open paragraph, and
    // paste merges its runs into the target paragraph instead of adding one.
    if (first->paragraph == last->paragraph && !last->mark) {
        data->fragments.push_back(clippedCopy(holder, first->paragraph, atoms, range.start, range.end));
        data->lastOpen = true;
        data->length = range.length();
    } else {
        const auto span = m->elementSpan(range);
        if (!span)
            return R::failure(tr("%1: the range cannot be copied").arg(m->name).toStdString());
        // Only the end paragraphs are clipped; tables and other block elements between them are
        // copied whole, while section properties and non-element nodes are left out.
        for (pugi::xml_node n = span->first; n; n = n.next_sibling()) {
            if (n == span->first && span->firstIsParagraph)
                data->fragments.push_back(
                    clippedCopy(holder, n, atoms, range.start,
                                n == span->last ? range.end : std::numeric_limits<qsizetype>::max()));
            else if (n == span->last && span->lastIsParagraph)
                data->fragments.push_back(clippedCopy(holder, n, atoms, 0, range.end));
            else if (n.type() == pugi::node_element && !is(n, "w:sectPr"))
                data->fragments.push_back(holder.append_copy(n));
            if (n == span->last)
                break;
        }
        // lastOpen tells paste to merge the last fragment into the paragraph at the paste
        // position, since its mark wasn't copied; length is the effective span, which covers a
        // whole table when an end falls inside one.
        data->lastOpen = span->lastIsParagraph && !span->lastMarkIncluded;
        data->length = span->effective.length();
    }
    // Each referenced relationship is stored with the block by id, and paste looks there before
    // the pasting document's own table; ids with no relationship are not stored.
    for (const pugi::xml_attribute a : relationshipAttributes(holder))
        if (const auto relationship = m->relationships.find(a.value()))
            data->relationships.emplace(a.value(), *relationship);

    DocumentBlock block;
    block.m_data = std::move(data);
    return block;
}

RangeResult WordDocument::paste(qsizetype position, const DocumentBlock &block)
{
    if (const core::Status valid = m->checkRange({position, position}); !valid)
        return RangeResult::failure(valid.error());
    if (block.empty())
        return TextRange{position, position};
    const DocumentBlock::Data &data = *block.m_data;
    // After the split a run begins at position; anchor is the paragraph's top-level child holding
    // it, and at the mark there is no anchor and content is appended.
    m->splitAt(position);
    const TextAtom *at = m->atomAt(position);
    pugi::xml_node paragraph = at->paragraph;
    pugi::xml_node anchor = at->mark ? pugi::xml_node() : topIn(paragraph, at->node);
    // The reported range starts at the anchor, which can lie before position: with a hyperlink
    // covering 10 to 20 and position 14, content goes before the whole hyperlink and the range
    // starts at 10.
    const qsizetype start = anchor ? m->spanOf(anchor)->start : position;

    std::vector<pugi::xml_node> pasted;
    const std::size_t count = data.fragments.size();
    // A single open fragment is inline content: its runs go before the anchor and the target keeps
    // its own properties.
    if (count == 1 && data.lastOpen) {
        word::forEachChildElement(data.fragments.front(), [&](pugi::xml_node c) {
            if (!is(c, "w:pPr"))
                pasted.push_back(anchor ? paragraph.insert_copy_before(c, anchor) : paragraph.append_copy(c));
        });
    } else {
        // The paragraph is split at the position: what comes before it joins
        // the first pasted paragraph, what follows keeps the paragraph's mark.
        std::vector<pugi::xml_node> head;
        // With no anchor, head takes all of the paragraph's content.
        for (pugi::xml_node c = paragraph.first_child(); c && c != anchor; c = c.next_sibling())
            if (c.type() == pugi::node_element && !is(c, "w:pPr"))
                head.push_back(c);
        pugi::xml_node container = paragraph.parent();
        for (std::size_t i = 0; i < count; ++i) {
            pugi::xml_node fragment = data.fragments[i];
            // The open last fragment runs into the split paragraph: appended, then moved ahead of
            // what remains from the anchor on; head already left at i == 0, so it does not come
            // first.
            if (i + 1 == count && data.lastOpen) {
                std::vector<pugi::xml_node> content;
                word::forEachChildElement(fragment, [&](pugi::xml_node c) {
                    if (!is(c, "w:pPr"))
                        content.push_back(paragraph.append_copy(c));
                });
                moveToFront(paragraph, content);
                pasted.insert(pasted.end(), content.begin(), content.end());
                continue;
            }
            pugi::xml_node clone = container.insert_copy_before(fragment, paragraph);
            pasted.push_back(clone);
            if (i == 0 && !head.empty()) {
                if (is(clone, "w:p")) {
                    moveToFront(clone, head);
                } else {
                    // Before a table or other non-paragraph, the text ahead of position needs a
                    // paragraph of its own, copying the split paragraph's properties without
                    // section properties so no extra section break appears.
                    pugi::xml_node before = container.insert_child_before("w:p", clone);
                    if (pugi::xml_node pPr = paragraph.child("w:pPr"))
                        before.append_copy(pPr).remove_child("w:sectPr");
                    moveToFront(before, head);
                }
            }
        }
    }

    // Each paste refers to the pictures through relationships of its own,
    // numbers its drawings anew and leaves the bookmarks to the original.
    std::map<std::string, std::string> renumbered;
    long long drawingId = m->nextDrawingId();
    std::vector<pugi::xml_node> bookmarks;
    for (pugi::xml_node root : pasted) {
        for (pugi::xml_attribute a : relationshipAttributes(root)) {
            const std::string old = a.value();
            // The map is shared by all pasted roots, so a picture referred to twice in one paste
            // gets one new relationship; ids found in neither table stay as they are.
            auto it = renumbered.find(old);
            if (it == renumbered.end()) {
                const auto kept = data.relationships.find(old);
                const auto relationship = kept != data.relationships.end() ? std::optional(kept->second)
                                                                           : m->relationships.find(old);
                if (!relationship)
                    continue;
                it = renumbered
                         .emplace(old, m->addRelationship(relationship->type, relationship->target,
                                                          relationship->external))
                         .first;
            }
            a.set_value(it->second.c_str());
        }
        word::forEachElement(root, [&](pugi::xml_node n) {
            const std::string_view name = n.name();
            // Bookmarks are only collected here and removed after the walk, which removing them
            // now would break.
            if (name == "w:bookmarkStart" || name == "w:bookmarkEnd")
                bookmarks.push_back(n);
            else if (ooxml::localNameOf(name) == "docPr")
                n.attribute("id").set_value(drawingId++);
            // w14:paraId and w14:textId are dropped from every pasted element so the copies don't
            // repeat the original's values.
            n.remove_attribute("w14:paraId");
            n.remove_attribute("w14:textId");
        });
    }
    for (pugi::xml_node b : bookmarks)
        b.parent().remove_child(b);
    // Atoms and text are rebuilt on next use.
    m->invalidate();
    return TextRange{start, start + data.length};
}

} // namespace tv::report

/*
 * Loads a docx package into a WordprocessingML tree, presents its text as one string of positions
 * and carries out position-based edits on the XML. fromPackage parses and checks the main part,
 * then loads relationships, content types and the optional settings and property parts. Edits go
 * through Impl: the range is checked, runs are split at its ends with splitAt so whole atoms can
 * be moved or removed, the tree is changed and invalidate makes text and atoms rebuild. Missing
 * parts are created on first use by ensurePart, and flush, which package() and save both call
 * first, writes the tree and the loaded parts back into the package.
 */
#include "worddocumentimpl.h"

#include <algorithm>
#include <limits>

namespace tv::report {

using word::hasContent;
using word::is;
using word::moveToFront;
using word::removeEmptyRuns;
using word::topIn;
using word::tr;

namespace {

using RangeResult = core::Result<TextRange>;

// Deeper documents are refused on open, so that the walks below stay shallow.
constexpr int kMaxDepth = 200;

// Body and table cells are the containers whose children are block-level elements such as
// paragraphs and tables.
bool isContainer(pugi::xml_node node)
{
    return is(node, "w:body") || is(node, "w:tc");
}

pugi::xml_node commonContainer(pugi::xml_node a, pugi::xml_node b)
{
    // Containers above a are gathered, then b's ancestors are walked upward and the first found in
    // that list is returned: two paragraphs in one cell give that w:tc, a cell paragraph and a
    // body paragraph give w:body, and none gives a null node.
    std::vector<pugi::xml_node> chain;
    for (pugi::xml_node n = a.parent(); n; n = n.parent())
        if (isContainer(n))
            chain.push_back(n);
    for (pugi::xml_node n = b.parent(); n; n = n.parent())
        if (isContainer(n) && std::find(chain.begin(), chain.end(), n) != chain.end())
            return n;
    return {};
}

void ensureParagraph(pugi::xml_node container)
{
    // A container left with no paragraph, table or content control gets an empty paragraph, placed
    // before w:sectPr when there is one so the section properties stay last.
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling())
        if (is(c, "w:p") || is(c, "w:tbl") || is(c, "w:sdt"))
            return;
    if (pugi::xml_node sectPr = container.child("w:sectPr"))
        container.insert_child_before("w:p", sectPr);
    else
        container.append_child("w:p");
}

struct DepthWalker : pugi::xml_tree_walker {
    bool tooDeep = false;
    // Called for each node in document order; returning false stops the traversal at the first
    // node deeper than kMaxDepth, and tooDeep records that.
    bool for_each(pugi::xml_node &) override
    {
        tooDeep = depth() > kMaxDepth;
        return !tooDeep;
    }
};

} // namespace

namespace word {

// The child of `container` that holds `node`.
pugi::xml_node topIn(pugi::xml_node container, pugi::xml_node node)
{
    // Returns a null node when node is not below container.
    while (node && node.parent() != container)
        node = node.parent();
    return node;
}

// The child indexes that lead from an ancestor down to a node.
std::vector<int> pathFrom(pugi::xml_node ancestor, pugi::xml_node node)
{
    std::vector<int> path;
    // Indexes count siblings of every kind, text and comments included, matching follow, which
    // steps through all children; the third child of the second child gives {1, 2}.
    for (; node && node != ancestor; node = node.parent()) {
        int index = 0;
        for (pugi::xml_node s = node.previous_sibling(); s; s = s.previous_sibling())
            ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

pugi::xml_node follow(pugi::xml_node root, const std::vector<int> &path)
{
    // An index past the last child yields a null node, and every later step stays null.
    for (const int index : path) {
        pugi::xml_node c = root.first_child();
        for (int i = 0; i < index && c; ++i)
            c = c.next_sibling();
        root = c;
    }
    return root;
}

bool hasContent(pugi::xml_node run)
{
    // Only element children other than w:rPr count; bare text nodes do not.
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && !is(c, "w:rPr"))
            return true;
    return false;
}

void removeEmptyRuns(pugi::xml_node root)
{
    // Runs are collected first and removed after the walk so the walk never stands on a removed
    // node.
    std::vector<pugi::xml_node> empty;
    word::forEachElement(root, [&](pugi::xml_node n) {
        if (is(n, "w:r") && !hasContent(n))
            empty.push_back(n);
    });
    for (pugi::xml_node r : empty)
        r.parent().remove_child(r);
}

// Moves nodes to the front of a paragraph, after its properties, in order.
void moveToFront(pugi::xml_node paragraph, const std::vector<pugi::xml_node> &nodes)
{
    // Each node goes after the one moved before it: a paragraph pPr, X with nodes {A, B} becomes
    // pPr, A, B, X; without pPr the first node is prepended.
    pugi::xml_node after = paragraph.child("w:pPr");
    for (pugi::xml_node n : nodes)
        after = after ? paragraph.insert_move_after(n, after) : paragraph.prepend_move(n);
}

void forEachElement(pugi::xml_node root, const std::function<void(pugi::xml_node)> &f)
{
    // Preorder walk without recursion that visits root itself; after a leaf it climbs to the
    // nearest node with a next sibling and stops on reaching root, so nothing beside or above root
    // is visited.
    pugi::xml_node n = root;
    while (n) {
        if (n.type() == pugi::node_element)
            f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling())
            n = n.parent();
        if (!n || n == root)
            break;
        n = n.next_sibling();
    }
}

void setRunText(pugi::xml_node t, const QString &text)
{
    // xml:space="preserve" keeps leading and trailing spaces of the text.
    t.text().set(text.toUtf8().constData());
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

void appendTextContent(pugi::xml_node run, const QString &text)
{
    // Plain characters gather in pending and are flushed as one w:t whenever a control character
    // becomes its own element: "a\tb" gives w:t "a", w:tab, w:t "b", and "\r\n" gives two w:br.
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            setRunText(run.append_child("w:t"), pending);
        pending.clear();
    };
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\t') {
            flush();
            run.append_child("w:tab");
        } else if (u == '\n' || u == '\r' || u == '\v') {
            flush();
            run.append_child("w:br");
        } else if (u == '\f') {
            flush();
            run.append_child("w:br").append_attribute("w:type") = "page";
        } else if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) {
            pending += c;
        }
    }
    flush();
}

} // namespace word

core::Status WordDocument::Impl::checkRange(TextRange range) const
{
    // The end may equal the size but the start must be below it, so an empty range at the very end
    // is refused, as is every range in an empty text.
    const qsizetype size = text().size();
    if (range.start < 0 || range.end < range.start || range.end > size || range.start >= size)
        return core::Status::failure(tr("%1: the position %2 to %3 lies outside the document's %4 characters")
                                         .arg(name)
                                         .arg(range.start)
                                         .arg(range.end)
                                         .arg(size)
                                         .toStdString());
    return {};
}

// Impl: run-level edits ---------------------------------------------------------

void WordDocument::Impl::splitAt(qsizetype position)
{
    // Makes a run start exactly at position without changing the text; nothing happens at a mark
    // or when no content precedes the atom in its run. A run with w:t "Hello" starting at 10,
    // split at 12, becomes runs "He" and "llo" with the same properties; offsets are UTF-16 units.
    const TextAtom *atom = atomAt(position);
    if (!atom || atom->mark)
        return;
    const qsizetype offset = position - atom->start;
    pugi::xml_node run = atom->run;
    pugi::xml_node child = atom->node;
    if (offset == 0) {
        bool contentBefore = false;
        for (pugi::xml_node c = child.previous_sibling(); c; c = c.previous_sibling())
            contentBefore = contentBefore || (c.type() == pugi::node_element && !is(c, "w:rPr"));
        if (!contentBefore)
            return;
    }
    // index places child among all of the run's children, so follow finds its twin in the copy.
    int index = 0;
    for (pugi::xml_node c = run.first_child(); c != child; c = c.next_sibling())
        ++index;
    const QString text = QString::fromUtf8(child.text().get());

    // The run is copied before either half is trimmed, so both keep its properties.
    pugi::xml_node second = run.parent().insert_copy_after(run, run);
    // The first keeps what comes before the position.
    while (child.next_sibling())
        run.remove_child(child.next_sibling());
    if (offset == 0)
        run.remove_child(child);
    else
        word::setRunText(child, text.left(offset));
    // The second keeps its properties and what comes from the position on.
    pugi::xml_node secondChild = word::follow(second, {index});
    // Everything before the twin except w:rPr leaves the second run.
    for (pugi::xml_node c = second.first_child(); c != secondChild;) {
        pugi::xml_node next = c.next_sibling();
        if (!is(c, "w:rPr"))
            second.remove_child(c);
        c = next;
    }
    if (offset > 0)
        word::setRunText(secondChild, text.mid(offset));
    invalidate();
}

void WordDocument::Impl::removeAtoms(pugi::xml_node paragraph, qsizetype from, qsizetype to)
{
    // Removes whole atoms starting in [from, to); callers split at both bounds first so no atom
    // straddles one. Emptied runs go too, each checked once and only when it is a w:r.
    std::vector<pugi::xml_node> nodes;
    for (const TextAtom &a : atoms())
        if (a.paragraph == paragraph && !a.mark && a.start >= from && a.start < to)
            nodes.push_back(a.node);
    std::vector<pugi::xml_node> runs;
    for (pugi::xml_node n : nodes) {
        pugi::xml_node run = n.parent();
        run.remove_child(n);
        if (std::find(runs.begin(), runs.end(), run) == runs.end())
            runs.push_back(run);
    }
    for (pugi::xml_node r : runs)
        if (is(r, "w:r") && !hasContent(r))
            r.parent().remove_child(r);
    invalidate();
}

RangeResult WordDocument::Impl::replaceWithRuns(TextRange range,
                                                const std::function<void(pugi::xml_node)> &build)
{
    if (const core::Status valid = checkRange(range); !valid)
        return RangeResult::failure(valid.error());
    // A range crossing paragraphs or taking in a mark is removed first and then treated as an
    // empty place at its start, so the new run lands in one paragraph.
    if (range.length() > 0) {
        const TextAtom *first = atomAt(range.start);
        const TextAtom *last = atomAt(range.end - 1);
        if (last->mark || last->paragraph != first->paragraph) {
            if (const core::Status removed = removeRange(range); !removed)
                return RangeResult::failure(removed.error());
            range.end = range.start;
        }
    }
    splitAt(range.start);
    splitAt(range.end);
    const TextAtom *at = atomAt(range.start);
    pugi::xml_node paragraph = at->paragraph;
    std::vector<const TextAtom *> inRange;
    for (const TextAtom &a : atoms())
        if (a.paragraph == paragraph && !a.mark && a.start >= range.start && a.start < range.end)
            inRange.push_back(&a);

    // The new text takes the formatting of the range's first character, or of
    // the character before the place, as typing would.
    pugi::xml_node formatRun;
    if (!inRange.empty()) {
        formatRun = inRange.front()->run;
    } else if (const TextAtom *before = range.start > 0 ? atomAt(range.start - 1) : nullptr;
               before && !before->mark && before->paragraph == paragraph) {
        formatRun = before->run;
    } else if (!at->mark) {
        formatRun = at->run;
    }
    // The new run goes before the range's first run or the run at the place; at the mark anchor is
    // null and it is appended to the paragraph.
    pugi::xml_node anchor = !inRange.empty() ? inRange.front()->run : (at->mark ? pugi::xml_node() : at->run);

    pugi::xml_document scratch;
    pugi::xml_node holder = scratch.append_child("holder");
    pugi::xml_node first = holder.append_child("w:r");
    if (formatRun && formatRun.child("w:rPr")) {
        first.append_copy(formatRun.child("w:rPr"));
    } else if (pugi::xml_node markFormat = paragraph.child("w:pPr").child("w:rPr")) {
        pugi::xml_node rPr = first.append_copy(markFormat);
        for (const char *change : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
            rPr.remove_child(change);
    }
    // build works on a run in a scratch document; the holder's children are copied into the
    // paragraph afterwards.
    build(first);

    // The new length comes from the size change: replacing "abc" with "hello" in a text of 100
    // leaves 102, so inserted = 102 - 100 + 3 = 5; before is taken after the splits, which change
    // no text.
    const qsizetype before = text().size();
    std::vector<pugi::xml_node> doomed;
    for (const TextAtom *a : inRange)
        doomed.push_back(a->node);
    for (pugi::xml_node c = holder.first_child(); c; c = c.next_sibling()) {
        if (anchor)
            anchor.parent().insert_copy_before(c, anchor);
        else
            paragraph.append_copy(c);
    }
    // Old atoms are removed only after insertion, since the anchor can be one of their runs; runs
    // they leave empty go too.
    for (pugi::xml_node n : doomed) {
        pugi::xml_node run = n.parent();
        run.remove_child(n);
        if (!hasContent(run))
            run.parent().remove_child(run);
    }
    invalidate();
    const qsizetype inserted = text().size() - before + range.length();
    return TextRange{range.start, range.start + inserted};
}

core::Status WordDocument::Impl::removeRange(TextRange range)
{
    if (const core::Status valid = checkRange(range); !valid)
        return valid;
    if (range.length() == 0)
        return {};
    splitAt(range.start);
    splitAt(range.end);
    const TextAtom *first = atomAt(range.start);
    const TextAtom *last = atomAt(range.end - 1);
    // Within one paragraph short of its mark only atoms go; otherwise whole top-level elements
    // between the ends are removed.
    if (first->paragraph == last->paragraph && !last->mark) {
        removeAtoms(first->paragraph, range.start, range.end);
        return {};
    }
    auto span = elementSpan(range);
    if (!span)
        return core::Status::failure(tr("%1: the range cannot be removed").arg(name).toStdString());

    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node n = span->first; n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && !is(n, "w:sectPr"))
            doomed.push_back(n);
        if (n == span->last)
            break;
    }
    // head is the start paragraph only when it is itself top-level; a range starting inside a
    // table removes that table whole.
    pugi::xml_node head = span->firstIsParagraph ? span->startParagraph : pugi::xml_node();
    pugi::xml_node survivor;
    // survivor is the paragraph whose mark outlives the removal: the end paragraph when its mark
    // is kept, else the element right after the span if it is a paragraph.
    if (span->lastIsParagraph && !span->lastMarkIncluded) {
        survivor = span->endParagraph;
    } else {
        pugi::xml_node next = span->last.next_sibling();
        while (next && next.type() != pugi::node_element)
            next = next.next_sibling();
        if (is(next, "w:p"))
            survivor = next;
    }

    // What is left of the first paragraph joins the paragraph whose mark
    // survives; without one, the first paragraph keeps its own.
    std::vector<pugi::xml_node> cut;
    // From head, atoms from range.start on are cut; from survivor, only when it is the end
    // paragraph, those before range.end.
    for (const TextAtom &a : atoms()) {
        if (head && a.paragraph == head && !a.mark && a.start >= range.start)
            cut.push_back(a.node);
        if (survivor == span->endParagraph && a.paragraph == survivor && !a.mark && a.start < range.end)
            cut.push_back(a.node);
    }
    for (pugi::xml_node n : cut)
        n.parent().remove_child(n);
    if (head)
        removeEmptyRuns(head);
    if (survivor)
        removeEmptyRuns(survivor);

    // Removing from the middle of P1 to the middle of P3 moves what is left of P1 to the front of
    // P3, then P1 and P2 go, leaving one paragraph with P3's properties.
    if (survivor && head) {
        std::vector<pugi::xml_node> content;
        word::forEachChildElement(head, [&](pugi::xml_node c) {
            if (!is(c, "w:pPr"))
                content.push_back(c);
        });
        moveToFront(survivor, content);
    }
    // survivor is never removed, and head is kept only when there is no survivor, so its leftover
    // text and mark remain.
    for (pugi::xml_node n : doomed)
        if (n != survivor && (survivor || n != head))
            span->container.remove_child(n);
    ensureParagraph(span->container);
    invalidate();
    return {};
}

std::optional<ElementSpan> WordDocument::Impl::elementSpan(TextRange range) const
{
    // effective widens an end to the full span of its top-level element when that isn't the
    // paragraph itself: a range from inside a table to a later body paragraph starts at the
    // table's start. Fails when an atom, the shared container or a span is missing.
    const TextAtom *first = atomAt(range.start);
    const TextAtom *last = atomAt(range.end - 1);
    if (!first || !last)
        return std::nullopt;
    ElementSpan span;
    span.startParagraph = first->paragraph;
    span.endParagraph = last->paragraph;
    span.container = commonContainer(span.startParagraph, span.endParagraph);
    if (!span.container)
        return std::nullopt;
    span.first = topIn(span.container, span.startParagraph);
    span.last = topIn(span.container, span.endParagraph);
    span.firstIsParagraph = span.first == span.startParagraph;
    span.lastIsParagraph = span.last == span.endParagraph;
    span.lastMarkIncluded = last->mark;
    const auto firstSpan = spanOf(span.first);
    const auto lastSpan = spanOf(span.last);
    if (!firstSpan || !lastSpan)
        return std::nullopt;
    span.effective = {span.firstIsParagraph ? range.start : firstSpan->start,
                      span.lastIsParagraph ? range.end : lastSpan->end};
    return span;
}

// Impl: parts -------------------------------------------------------------------

std::string WordDocument::Impl::addRelationship(const std::string &type, const std::string &target,
                                                bool external)
{
    // Returns the new relationship's id.
    return relationships.add(type, target, external);
}

std::string WordDocument::Impl::newMediaPart(const std::string &stem, const std::string &extension) const
{
    // Tries numbers from 1 up and returns the first unused name: stem "img" and extension "png"
    // give word/media/img1.png, then img2.png.
    for (int n = 1;; ++n) {
        std::string candidate = "word/media/" + stem + std::to_string(n) + "." + extension;
        if (!package.contains(candidate))
            return candidate;
    }
}

int WordDocument::Impl::nextDrawingId() const
{
    // Each docPr id is clamped to [0, INT_MAX - 1] before the maximum, so highest + 1 always fits
    // an int; a body with no drawings gives 1.
    long long highest = 0;
    word::forEachElement(body(), [&](pugi::xml_node n) {
        if (ooxml::localNameOf(n.name()) == "docPr")
            highest =
                std::max(highest, std::clamp(n.attribute("id").as_llong(), 0LL,
                                             static_cast<long long>(std::numeric_limits<int>::max() - 1)));
    });
    return static_cast<int>(highest + 1);
}

void WordDocument::Impl::loadExisting(XmlPart &part, const char *relationshipType, bool fromPackageRoot)
{
    // Settings are found through the main part's relationships, the property parts through the
    // package's.
    const ooxml::Relationships &rels = fromPackageRoot ? packageRelationships : relationships;
    const auto relationship = rels.firstOfType(relationshipType);
    if (!relationship || relationship->external)
        return;
    const auto resolved =
        ooxml::resolveTarget(fromPackageRoot ? std::string() : package.mainPart(), relationship->target);
    if (!resolved)
        return;
    // The name is kept even when the part is absent or not well-formed, so ensurePart later
    // rebuilds it under that name and reuses the relationship instead of adding one.
    part.name = *resolved;
    if (const std::string *bytes = package.part(part.name)) {
        auto xml = std::make_unique<pugi::xml_document>();
        if (ooxml::parseXml(*xml, *bytes))
            part.xml = std::move(xml);
    }
}

pugi::xml_node WordDocument::Impl::ensurePart(XmlPart &part, const char *relationshipType,
                                              bool fromPackageRoot, const char *defaultName,
                                              const char *contentType, const char *skeleton)
{
    if (part.loaded())
        return part.xml->document_element();
    // Only when loadExisting found no relationship is a default name and a new relationship added;
    // main-part relationships use a target relative to that part, package ones the full name.
    if (part.name.empty()) {
        part.name = defaultName;
        if (fromPackageRoot)
            packageRelationships.add(relationshipType, part.name);
        else
            relationships.add(relationshipType, ooxml::relativeTarget(package.mainPart(), part.name));
    }
    contentTypes.setOverride(part.name, contentType);
    part.xml = std::make_unique<pugi::xml_document>();
    ooxml::parseXml(*part.xml, skeleton);
    return part.xml->document_element();
}

pugi::xml_node WordDocument::Impl::settingsRoot()
{
    return ensurePart(
        settings, ooxml::kRelSettings, false, "word/settings.xml", ooxml::kTypeSettings,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>");
}

pugi::xml_node WordDocument::Impl::corePropertiesRoot()
{
    return ensurePart(
        coreProperties, ooxml::kRelCoreProperties, true, "docProps/core.xml", ooxml::kTypeCoreProperties,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>");
}

pugi::xml_node WordDocument::Impl::appPropertiesRoot()
{
    return ensurePart(
        appProperties, ooxml::kRelExtendedProperties, true, "docProps/app.xml",
        ooxml::kTypeExtendedProperties,
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
        "<Application>Thermavist</Application></Properties>");
}

void WordDocument::Impl::flush()
{
    const std::string &main = package.mainPart();
    package.setPart(main, ooxml::serializeXml(*document));
    const std::string relsPart = ooxml::relationshipsPartOf(main);
    // The main part's relationships are written only when that part exists or has entries, so no
    // empty relationships part is created.
    if (package.contains(relsPart) || relationships.count() > 0)
        package.setPart(relsPart, relationships.serialize());
    package.setPart(ooxml::kPackageRelsPart, packageRelationships.serialize());
    for (const XmlPart *part : {&settings, &coreProperties, &appProperties})
        if (part->loaded())
            package.setPart(part->name, ooxml::serializeXml(*part->xml));
    // Defaults are set before the content types are serialized last, after every other part above
    // has been written.
    contentTypes.ensureDefault("rels", ooxml::kTypeRelationships);
    contentTypes.ensureDefault("xml", "application/xml");
    package.setPart(ooxml::kContentTypesPart, contentTypes.serialize());
}

// WordDocument ----------------------------------------------------------------

WordDocument::WordDocument(std::unique_ptr<Impl> impl) : m(std::move(impl))
{}
// Defined here, where Impl is complete, as the std::unique_ptr<Impl> member needs to destroy it.
WordDocument::WordDocument(WordDocument &&) noexcept = default;
WordDocument &WordDocument::operator=(WordDocument &&) noexcept = default;
WordDocument::~WordDocument() = default;

core::Result<WordDocument> WordDocument::open(const QString &path)
{
    auto package = DocxPackage::open(path);
    if (!package.ok())
        return core::Result<WordDocument>::failure(package.error());
    return fromPackage(std::move(package).value(), path);
}

core::Result<WordDocument> WordDocument::fromPackage(DocxPackage package, const QString &name)
{
    using R = core::Result<WordDocument>;
    const auto refuse = [&](const char *reason) {
        return R::failure(
            tr("%1 cannot be opened as a word-processor document: %2").arg(name, tr(reason)).toStdString());
    };
    auto impl = std::make_unique<Impl>();
    impl->package = std::move(package);
    impl->name = name;
    const std::string &main = impl->package.mainPart();
    impl->document = std::make_unique<pugi::xml_document>();
    if (!ooxml::parseXml(*impl->document, *impl->package.part(main)))
        return refuse("its main part is not well-formed XML");
    pugi::xml_node root = impl->root();
    // The root must be w:document in the main namespace and have a body.
    if (!is(root, "w:document") || ooxml::namespaceOf(root, "w") != ooxml::kNsMain || !impl->body())
        return refuse("its main part is not a transitional WordprocessingML document body");
    // The depth check runs right after parsing, before any other code walks the tree.
    DepthWalker depth;
    impl->document->traverse(depth);
    if (depth.tooDeep)
        return refuse("its XML is nested too deeply");

    const std::string *rels = impl->package.part(ooxml::relationshipsPartOf(main));
    // A missing relationships part loads as empty.
    impl->relationships.load(rels ? *rels : std::string());
    const std::string *packageRels = impl->package.part(ooxml::kPackageRelsPart);
    impl->packageRelationships.load(packageRels ? *packageRels : std::string());
    // A package without an office-document relationship gets one to the main part, so the package
    // relationships flush writes lead to it.
    if (!impl->packageRelationships.firstOfType(ooxml::kRelOfficeDocument))
        impl->packageRelationships.add(ooxml::kRelOfficeDocument, main);
    impl->contentTypes.load(*impl->package.part(ooxml::kContentTypesPart));
    impl->loadExisting(impl->settings, ooxml::kRelSettings, false);
    impl->loadExisting(impl->coreProperties, ooxml::kRelCoreProperties, true);
    impl->loadExisting(impl->appProperties, ooxml::kRelExtendedProperties, true);
    return WordDocument(std::move(impl));
}

QString WordDocument::text() const
{
    return m->text();
}

qsizetype WordDocument::length() const
{
    return m->text().size();
}

std::optional<TextRange> WordDocument::find(const QString &what, qsizetype from,
                                            Qt::CaseSensitivity sensitivity) const
{
    const QString &all = m->text();
    // An empty search string or a start past the end finds nothing; a negative start counts from
    // 0.
    if (what.isEmpty() || from > all.size())
        return std::nullopt;
    const qsizetype at = all.indexOf(what, std::max<qsizetype>(from, 0), sensitivity);
    if (at < 0)
        return std::nullopt;
    return TextRange{at, at + what.size()};
}

RangeResult WordDocument::replace(TextRange range, const QString &text)
{
    // The text takes the formatting replaceWithRuns picks for the range.
    return m->replaceWithRuns(range, [&](pugi::xml_node run) { word::appendTextContent(run, text); });
}

core::Status WordDocument::remove(TextRange range)
{
    return m->removeRange(range);
}

RangeResult WordDocument::insertPageBreak(TextRange range)
{
    return m->replaceWithRuns(
        range, [](pugi::xml_node run) { run.append_child("w:br").append_attribute("w:type") = "page"; });
}

const DocxPackage &WordDocument::package()
{
    // Flushes first so the returned package matches the current tree, which is why this is not
    // const.
    m->flush();
    return m->package;
}

core::Status WordDocument::save(const QString &path)
{
    m->flush();
    return m->package.save(path);
}

} // namespace tv::report

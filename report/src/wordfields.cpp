// Document variables, DOCVARIABLE fields and the built-in properties.

#include "worddocumentimpl.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tv::report {

using word::is;

namespace {

using RangeResult = core::Result<TextRange>;

// The order the settings part must list its elements in; a word processor
// may call a file damaged when they come in another.
constexpr std::array kSettingsOrder = {"w:writeProtection",
                                       "w:view",
                                       "w:zoom",
                                       "w:removePersonalInformation",
                                       "w:removeDateAndTime",
                                       "w:doNotDisplayPageBoundaries",
                                       "w:displayBackgroundShape",
                                       "w:printPostScriptOverText",
                                       "w:printFractionalCharacterWidth",
                                       "w:printFormsData",
                                       "w:embedTrueTypeFonts",
                                       "w:embedSystemFonts",
                                       "w:saveSubsetFonts",
                                       "w:saveFormsData",
                                       "w:mirrorMargins",
                                       "w:alignBordersAndEdges",
                                       "w:bordersDoNotSurroundHeader",
                                       "w:bordersDoNotSurroundFooter",
                                       "w:gutterAtTop",
                                       "w:hideSpellingErrors",
                                       "w:hideGrammaticalErrors",
                                       "w:activeWritingStyle",
                                       "w:proofState",
                                       "w:formsDesign",
                                       "w:attachedTemplate",
                                       "w:linkStyles",
                                       "w:stylePaneFormatFilter",
                                       "w:stylePaneSortMethod",
                                       "w:documentType",
                                       "w:mailMerge",
                                       "w:revisionView",
                                       "w:trackRevisions",
                                       "w:doNotTrackMoves",
                                       "w:doNotTrackFormatting",
                                       "w:documentProtection",
                                       "w:autoFormatOverride",
                                       "w:styleLockTheme",
                                       "w:styleLockQFSet",
                                       "w:defaultTabStop",
                                       "w:autoHyphenation",
                                       "w:consecutiveHyphenLimit",
                                       "w:hyphenationZone",
                                       "w:doNotHyphenateCaps",
                                       "w:showEnvelope",
                                       "w:summaryLength",
                                       "w:clickAndTypeStyle",
                                       "w:defaultTableStyle",
                                       "w:evenAndOddHeaders",
                                       "w:bookFoldRevPrinting",
                                       "w:bookFoldPrinting",
                                       "w:bookFoldPrintingSheets",
                                       "w:drawingGridHorizontalSpacing",
                                       "w:drawingGridVerticalSpacing",
                                       "w:displayHorizontalDrawingGridEvery",
                                       "w:displayVerticalDrawingGridEvery",
                                       "w:doNotUseMarginsForDrawingGridOrigin",
                                       "w:drawingGridHorizontalOrigin",
                                       "w:drawingGridVerticalOrigin",
                                       "w:doNotShadeFormData",
                                       "w:noPunctuationKerning",
                                       "w:characterSpacingControl",
                                       "w:printTwoOnOne",
                                       "w:strictFirstAndLastChars",
                                       "w:noLineBreaksAfter",
                                       "w:noLineBreaksBefore",
                                       "w:savePreviewPicture",
                                       "w:doNotValidateAgainstSchema",
                                       "w:saveInvalidXml",
                                       "w:ignoreMixedContent",
                                       "w:alwaysShowPlaceholderText",
                                       "w:doNotDemarcateInvalidXml",
                                       "w:saveXmlDataOnly",
                                       "w:useXSLTWhenSaving",
                                       "w:saveThroughXslt",
                                       "w:showXMLTags",
                                       "w:alwaysMergeEmptyNamespace",
                                       "w:updateFields",
                                       "w:hdrShapeDefaults",
                                       "w:footnotePr",
                                       "w:endnotePr",
                                       "w:compat",
                                       "w:docVars",
                                       "w:rsids",
                                       "m:mathPr",
                                       "w:attachedSchema",
                                       "w:themeFontLang",
                                       "w:clrSchemeMapping",
                                       "w:doNotIncludeSubdocsInStats",
                                       "w:doNotAutoCompressPictures",
                                       "w:forceUpgrade",
                                       "w:captions",
                                       "w:readModeInkLockDown",
                                       "w:smartTagType",
                                       "sl:schemaLibrary",
                                       "w:shapeDefaults",
                                       "w:doNotEmbedSmartTags",
                                       "w:decimalSymbol",
                                       "w:listSeparator"};

// The position of a name in kSettingsOrder, found by a linear search; names the list lacks
// (extension elements of later versions, unknown ones) rank -1.
int settingsRank(std::string_view name)
{
    const auto it = std::find(kSettingsOrder.begin(), kSettingsOrder.end(), name);
    return it == kSettingsOrder.end() ? -1 : static_cast<int>(it - kSettingsOrder.begin());
}

// The settings child of that name, made in its place when missing.
pugi::xml_node settingsChild(pugi::xml_node settings, const char *name)
{
    // An existing child is returned untouched. Only the first child of that name is looked at.
    if (pugi::xml_node existing = settings.child(name))
        return existing;
    const int rank = settingsRank(name);
    pugi::xml_node lastKnown;
    // The new element goes before the first listed sibling that ranks after it. Unlisted siblings
    // (rank -1) never trigger the insert and never serve as an anchor. For example, with w:zoom,
    // w:compat and w:rsids present, a new w:docVars passes w:zoom and w:compat, which rank lower
    // and become lastKnown, and is inserted before w:rsids.
    for (pugi::xml_node c = settings.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const int other = settingsRank(c.name());
        if (other > rank)
            return settings.insert_child_before(name, c);
        if (other >= 0)
            lastKnown = c;
    }
    // Extension elements of later versions stay last.
    return lastKnown ? settings.insert_child_after(name, lastKnown) : settings.append_child(name);
}

// pugixml hands out UTF-8 strings, and "" for a missing attribute or text, so absent values read
// as an empty QString.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The variable a field code names, as the word processor reads
// "DOCVARIABLE name \* switches" (quoted names too).
std::optional<QString> docVariableName(const QString &code)
{
    // The keyword matches in any case but must end the code or be followed by whitespace. So
    // "docvariable Site" is read while "DOCVARIABLEX" is not.
    const QString trimmed = code.trimmed();
    const QLatin1String keyword("DOCVARIABLE");
    if (!trimmed.startsWith(keyword, Qt::CaseInsensitive) ||
        (trimmed.size() > keyword.size() && !trimmed.at(keyword.size()).isSpace()))
        return std::nullopt;
    QString rest = trimmed.mid(keyword.size()).trimmed();
    // A quoted name runs to the next quote, or to the end when none closes it. `DOCVARIABLE "My
    // Var" \* MERGEFORMAT` gives `My Var`.
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    // An unquoted name ends where the first " \" switch begins. `DOCVARIABLE  Site \* MERGEFORMAT
    // ` gives `Site`, while inner blanks without a backslash stay, so `DOCVARIABLE a b` gives `a
    // b`.
    if (const qsizetype switches = rest.indexOf(QStringLiteral(" \\")); switches >= 0)
        rest = rest.left(switches);
    rest = rest.trimmed();
    // The keyword with nothing after it names no variable.
    return rest.isEmpty() ? std::nullopt : std::optional(rest);
}

// A new run at the end of the model's parent, carrying a copy of the model's run properties so
// that it looks the same.
pugi::xml_node appendRunLike(pugi::xml_node model)
{
    pugi::xml_node run = model.parent().append_child("w:r");
    if (pugi::xml_node rPr = model.child("w:rPr"))
        run.append_copy(rPr);
    return run;
}

// A complex field gathered while walking the body. code collects the w:instrText seen before the
// separator. Once inResult is set, the w:t nodes up to the end go to results. separateRun and
// endRun are the runs holding those w:fldChar elements and stay null when absent.
struct OpenField {
    QString code;
    bool inResult = false;
    pugi::xml_node separateRun;
    pugi::xml_node endRun;
    std::vector<pugi::xml_node> results;
};

// Where a built-in property lives: a child of the core or extended properties.
struct PropertyPlace {
    // Set when the property lives in the extended (app) properties rather than the core ones.
    bool extended;
    const char *ns;
    const char *localName;
    // The prefix to declare when the root binds none for ns; empty means prefixFor falls back to
    // "ns".
    const char *prefix;
};

PropertyPlace placeOf(DocumentProperty property)
{
    // Author is stored as dc:creator, Comments as dc:description, and Keywords under the cp
    // namespace rather than Dublin Core.
    switch (property) {
    case DocumentProperty::Title: return {false, ooxml::kNsDublinCore, "title", "dc"};
    case DocumentProperty::Subject: return {false, ooxml::kNsDublinCore, "subject", "dc"};
    case DocumentProperty::Author: return {false, ooxml::kNsDublinCore, "creator", "dc"};
    case DocumentProperty::Keywords: return {false, ooxml::kNsCoreProperties, "keywords", "cp"};
    case DocumentProperty::Comments: return {false, ooxml::kNsDublinCore, "description", "dc"};
    case DocumentProperty::Company: return {true, ooxml::kNsExtendedProperties, "Company", ""};
    }
    // Reached only by a value outside the listed enumerators; it reads and writes the title.
    return {false, ooxml::kNsDublinCore, "title", "dc"};
}

pugi::xml_node propertyChild(pugi::xml_node root, const PropertyPlace &place)
{
    // Matching goes by local name and the namespace the prefix resolves to, not by prefix text. A
    // file that binds Dublin Core to another prefix is still found. A null node means the property
    // is missing.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && ooxml::localNameOf(c.name()) == place.localName &&
            ooxml::namespaceOf(c, ooxml::prefixOf(c.name())) == place.ns)
            return c;
    return {};
}

// The prefix the root binds to a namespace, declaring one when it has none.
std::string prefixFor(pugi::xml_node root, const PropertyPlace &place)
{
    // An empty result tells setProperty to write the child unprefixed, because the root's default
    // namespace already is the property's.
    if (ooxml::namespaceOf(root, "") == place.ns)
        return {};
    // Only declarations on the root itself are reused; the first prefix bound to the namespace
    // wins.
    for (const pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        if (name.substr(0, 6) == "xmlns:" && place.ns == std::string_view(a.value()))
            return std::string(name.substr(6));
    }
    // With no binding, a new prefix is declared on the root, numbered while namespaceOf finds it
    // taken. If "dc" is already bound to another namespace, "dc1" is tried next, then "dc2", and
    // so on.
    std::string prefix = *place.prefix ? place.prefix : "ns";
    for (int n = 1; !ooxml::namespaceOf(root, prefix).empty(); ++n)
        prefix = std::string(*place.prefix ? place.prefix : "ns") + std::to_string(n);
    root.append_attribute(("xmlns:" + prefix).c_str()) = place.ns;
    return prefix;
}

} // namespace

// Variables -----------------------------------------------------------------------

bool WordDocument::hasVariable(const QString &name) const
{
    // True for a variable whose value is empty, too.
    return variable(name).has_value();
}

std::optional<QString> WordDocument::variable(const QString &name) const
{
    // Without a settings part there are no variables; this const path does not create one.
    if (!m->settings.loaded())
        return std::nullopt;
    // Names compare as exact UTF-8 bytes, so case matters. With duplicate names the first in
    // document order wins, and a missing w:val reads as empty.
    const QByteArray key = name.toUtf8();
    for (pugi::xml_node v : m->settings.xml->document_element().child("w:docVars").children("w:docVar"))
        if (key == v.attribute("w:name").value())
            return utf8(v.attribute("w:val").value());
    return std::nullopt;
}

std::vector<std::pair<QString, QString>> WordDocument::variables() const
{
    std::vector<std::pair<QString, QString>> out;
    // In document order, duplicates included.
    if (m->settings.loaded())
        for (pugi::xml_node v : m->settings.xml->document_element().child("w:docVars").children("w:docVar"))
            out.emplace_back(utf8(v.attribute("w:name").value()), utf8(v.attribute("w:val").value()));
    return out;
}

bool WordDocument::addVariable(const QString &name, const QString &value)
{
    // Never overwrites: an existing name leaves its value as it is.
    if (hasVariable(name))
        return false;
    setVariable(name, value);
    return true;
}

void WordDocument::setVariable(const QString &name, const QString &value)
{
    // Creates settings.xml and its w:docVars in schema order when they are missing, so this works
    // on a document that had neither.
    pugi::xml_node vars = settingsChild(m->settingsRoot(), "w:docVars");
    const QByteArray key = name.toUtf8();
    const QByteArray text = value.toUtf8();
    for (pugi::xml_node v : vars.children("w:docVar"))
        if (key == v.attribute("w:name").value()) {
            // Updates the first docVar of that name, adding w:val when it lacks one.
            v.attribute("w:val") ? v.attribute("w:val").set_value(text.constData())
                                 : v.append_attribute("w:val").set_value(text.constData());
            return;
        }
    // A new variable is appended after the existing ones.
    pugi::xml_node v = vars.append_child("w:docVar");
    v.append_attribute("w:name") = key.constData();
    v.append_attribute("w:val") = text.constData();
}

// Fields --------------------------------------------------------------------------

QString WordDocument::variableFieldCode(const QString &name)
{
    // docVariableName reads this back by trimming, so the extra blanks around the name do not
    // become part of it.
    return QStringLiteral("DOCVARIABLE  %1 ").arg(name);
}

// Writes a complex field as begin, code, separate, result and end, each in its own run with the
// range's formatting. The result already shows the variable's current value, so the field reads
// right before any update. An unknown variable gets an empty result.
RangeResult WordDocument::insertVariableField(TextRange range, const QString &name)
{
    const QString value = variable(name).value_or(QString());
    const QByteArray code = variableFieldCode(name).toUtf8();
    return m->replaceWithRuns(range, [&](pugi::xml_node first) {
        first.append_child("w:fldChar").append_attribute("w:fldCharType") = "begin";
        pugi::xml_node instr = appendRunLike(first).append_child("w:instrText");
        // Keeps the blanks around the name in the stored code, which pugixml would otherwise leave
        // to the reader to strip.
        instr.append_attribute("xml:space") = "preserve";
        instr.text().set(code.constData());
        appendRunLike(first).append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
        // An empty value gets no result run at all; updateFields later adds one after the separate
        // run when the variable has a value.
        if (!value.isEmpty())
            word::appendTextContent(appendRunLike(first), value);
        appendRunLike(first).append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
    });
}

// The walk only collects. All edits come after it, so the tree does not change under the walk.
void WordDocument::updateFields()
{
    std::vector<OpenField> open;
    std::vector<OpenField> done;
    std::vector<pugi::xml_node> simple;
    word::forEachElement(m->body(), [&](pugi::xml_node n) {
        const std::string_view name = n.name();
        if (name == "w:fldChar") {
            const std::string_view type = n.attribute("w:fldCharType").value();
            // Fields nest, so open is a stack. separate and end apply to the innermost open field,
            // and a stray separate or end with nothing open is ignored. A field that never ends
            // stays in open and is not updated. Inner fields end first, so done lists them before
            // their outer field.
            if (type == "begin") {
                open.emplace_back();
            } else if (type == "separate" && !open.empty()) {
                open.back().inResult = true;
                open.back().separateRun = n.parent();
            } else if (type == "end" && !open.empty()) {
                open.back().endRun = n.parent();
                done.push_back(std::move(open.back()));
                open.pop_back();
            }
        } else if (name == "w:instrText" && !open.empty() && !open.back().inResult) {
            open.back().code += utf8(n.text().get());
        } else if (name == "w:t" && !open.empty() && open.back().inResult) {
            open.back().results.push_back(n);
        } else if (name == "w:fldSimple") {
            simple.push_back(n);
        }
    });

    const auto valueOf = [&](const QString &code) -> std::optional<QString> {
        const auto variableName = docVariableName(code);
        return variableName ? variable(*variableName) : std::nullopt;
    };
    for (OpenField &f : done) {
        const auto value = valueOf(f.code);
        // Fields that are not DOCVARIABLE, or that name a variable the settings lack, are left as
        // they are.
        if (!value)
            continue;
        // The first result w:t takes the whole value and the others are removed. Results "Old" and
        // "Value" in two w:t become one w:t holding the new value. Runs emptied this way are
        // cleared by removeEmptyRuns below.
        if (!f.results.empty()) {
            word::setRunText(f.results.front(), *value);
            for (std::size_t i = 1; i < f.results.size(); ++i)
                f.results[i].parent().remove_child(f.results[i]);
            continue;
        }
        // With no result text, one is built after the separate run. If the field has no separator,
        // one is first inserted before the end run with that run's formatting.
        pugi::xml_node model = f.separateRun ? f.separateRun : f.endRun;
        pugi::xml_node parent = model.parent();
        if (!f.separateRun) {
            pugi::xml_node separate = parent.insert_child_before("w:r", f.endRun);
            if (pugi::xml_node rPr = model.child("w:rPr"))
                separate.append_copy(rPr);
            separate.append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
            model = separate;
        }
        pugi::xml_node result = parent.insert_child_after("w:r", model);
        if (pugi::xml_node rPr = model.child("w:rPr"))
            result.append_copy(rPr);
        word::appendTextContent(result, *value);
    }
    for (pugi::xml_node f : simple) {
        const auto value = valueOf(utf8(f.attribute("w:instr").value()));
        if (!value)
            continue;
        // The first run's properties are copied into a scratch document first, because the run
        // holding them is removed next. The single new run keeps that formatting.
        pugi::xml_node run = f.child("w:r");
        pugi::xml_node rPr = run.child("w:rPr");
        pugi::xml_document keep;
        if (rPr)
            rPr = keep.append_copy(rPr);
        // Only direct w:r children are replaced; other children of the simple field remain.
        while (f.child("w:r"))
            f.remove_child(f.child("w:r"));
        pugi::xml_node fresh = f.append_child("w:r");
        if (rPr)
            fresh.append_copy(rPr);
        word::appendTextContent(fresh, *value);
    }
    // Positions shift after these edits, so the text index is dropped and rebuilt on next use.
    word::removeEmptyRuns(m->body());
    m->invalidate();

    // Setting w:updateFields asks the word processor to refresh the remaining fields when it opens
    // the file.
    pugi::xml_node update = settingsChild(m->settingsRoot(), "w:updateFields");
    (update.attribute("w:val") ? update.attribute("w:val") : update.append_attribute("w:val"))
        .set_value("true");
}

// Properties ----------------------------------------------------------------------

QString WordDocument::property(DocumentProperty property) const
{
    // A missing part or element reads as an empty string; nothing is created here.
    const PropertyPlace place = placeOf(property);
    const XmlPart &part = place.extended ? m->appProperties : m->coreProperties;
    if (!part.loaded())
        return {};
    return utf8(propertyChild(part.xml->document_element(), place).text().get());
}

void WordDocument::setProperty(DocumentProperty property, const QString &value)
{
    const PropertyPlace place = placeOf(property);
    // The part is created when missing. A new property element is appended at the end of the root
    // under the prefix prefixFor picks, and its text replaces any content the element had.
    pugi::xml_node root = place.extended ? m->appPropertiesRoot() : m->corePropertiesRoot();
    pugi::xml_node child = propertyChild(root, place);
    if (!child) {
        const std::string prefix = prefixFor(root, place);
        child = root.append_child(
            (prefix.empty() ? std::string() : prefix + ":").append(place.localName).c_str());
    }
    child.text().set(value.toUtf8().constData());
}

} // namespace tv::report

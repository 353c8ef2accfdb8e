/*
 * Parses two kinds of resource text: a newline-separated document template, read by position into
 * six fields, and a "|"-separated file filter, turned into file dialog entries.
 */
#include "thermavist/app/documenttemplates.h"

namespace tv::app {

DocumentTemplateText parseDocumentTemplate(const QString &text)
{
    const QStringList fields = text.split(u'\n');
    DocumentTemplateText parsed;
    // value() returns an empty string past the end, so a text with fewer than six lines leaves the
    // later fields empty instead of failing.
    parsed.windowTitle = fields.value(0);
    parsed.documentName = fields.value(1);
    parsed.fileTypeName = fields.value(2);
    parsed.filterName = fields.value(3);
    parsed.extension = fields.value(4);
    parsed.registryType = fields.value(5);
    return parsed;
}

QStringList dialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts are read as name and pattern pairs, and an odd last part is dropped. "Image
    // (*.iri)|*.iri||" gives the single entry "Image (*.IRI *.iri)" before the empty pair stops
    // the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (name.isEmpty() || patterns.isEmpty())
            break; // the "||" that ends the list
        // The name carries its patterns in brackets already; Qt reads the last bracket.
        const qsizetype bracket = name.indexOf(u'(');
        if (bracket > 0)
            name = name.left(bracket).trimmed();
        QStringList both;
        for (const QString &pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
            for (const QString &cased : {pattern.toUpper(), pattern.toLower()})
                if (!both.contains(cased))
                    both.append(cased);
        }
        entries.append(QStringLiteral("%1 (%2)").arg(name, both.join(u' ')));
    }
    return entries;
}

} // namespace tv::app

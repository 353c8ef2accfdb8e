#pragma once

// The texts that describe a kind of document, and the file filters of the
// open dialogs, as the program's numbered messages hold them.

#include <QString>
#include <QStringList>

namespace tv::app {

// A document template's message: window title, document name, file-type
// name, filter name, extension and registry type, separated by "\n".
struct DocumentTemplateText {
    QString windowTitle;
    QString documentName;
    QString fileTypeName;
    QString filterName;
    QString extension;
    QString registryType;
};
DocumentTemplateText parseDocumentTemplate(const QString &text);

// A filter message ("IR Files(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|...||")
// as the entries of a file dialog ("IR Files (*.IRI *.iri ...)"). File names
// on Linux are case-sensitive while the patterns were written for a system
// whose are not, so every pattern is given in upper and lower case.
QStringList dialogFilters(const QString &filter);

} // namespace tv::app

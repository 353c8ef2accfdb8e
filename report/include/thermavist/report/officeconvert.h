#pragma once

// Conversion of a saved document by LibreOffice, run headless: to PDF for a
// preview or print, to the old .doc format when the user asks for it, or from
// a .doc/.dot into .docx so that the document model can read it.

#include "thermavist/core/result.h"

#include <QString>

namespace tv::report {

inline constexpr int kOfficeTimeoutMs = 120000;

// The LibreOffice program on PATH ("soffice", else "libreoffice"); empty when
// it is not installed.
QString officeProgram();

// Converts `input` to "pdf", "doc" or "docx" and returns the path of the
// result: outDir + "/" + the input's base name + "." + the format. The
// converter writes into a private folder inside outDir and the result is
// renamed under its final name only when complete, so an existing file of
// that name is either replaced whole or left as it was. LibreOffice runs with
// a profile of its own, so that an instance the user has open does not take
// the job over, and is stopped after timeoutMs.
core::Result<QString> convertWithOffice(const QString &input, const QString &outputFormat,
                                        const QString &outDir, int timeoutMs = kOfficeTimeoutMs);

} // namespace tv::report

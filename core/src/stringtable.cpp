/*
 * Keeps the program's user-visible texts in a table keyed by number and hands them out
 * untranslated, translated, or as a list of numbers. Every lookup is a binary search, so the table
 * must stay in ascending number order. QT_TRANSLATE_NOOP only marks the texts for extraction under
 * the "Strings" context. Translation happens at run time, when appString asks QCoreApplication.
 */
#include "thermavist/core/stringtable.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace tv::core {

namespace {

// One table entry: the number callers use to name a text, and the English source text, which is
// also the translation key.
struct NumberedString {
    int id;
    const char *text;
};

// Sorted by number.
constexpr NumberedString kStrings[] = {
    {106, QT_TRANSLATE_NOOP("Strings", "Did you know...")},
    {107, QT_TRANSLATE_NOOP("Strings", "Tips file does not exist in the prescribed directory")},
    {108, QT_TRANSLATE_NOOP("Strings", "Trouble reading the tips file")},
    {128, QT_TRANSLATE_NOOP("Strings", "Thermavist")},
    {129, QT_TRANSLATE_NOOP("Strings", "\nThermavist\nThermavist\nIR Image(*.IRI)\n.IRI\nIRI\n")},
    {130, QT_TRANSLATE_NOOP("Strings", "Information")},
    {133, QT_TRANSLATE_NOOP("Strings", "DataView")},
    {135, QT_TRANSLATE_NOOP("Strings", "Insert Property")},
    {136, QT_TRANSLATE_NOOP("Strings", "Temperature")},
    {137, QT_TRANSLATE_NOOP("Strings", "AvgTemp")},
    {138, QT_TRANSLATE_NOOP("Strings", "Other Colors")},
    {141, QT_TRANSLATE_NOOP("Strings", "Image Palette")},
    {150, QT_TRANSLATE_NOOP(
              "Strings", "KL Radiometex R-series device cannot be opened. Please check if it is connected!")},
    {152, QT_TRANSLATE_NOOP("Strings", "Target directory does not exist. Do you want to create it?")},
    {154,
     QT_TRANSLATE_NOOP("Strings", "The default language is changed.Do you want to restart application?")},
    {156, QT_TRANSLATE_NOOP("Strings", "Cannot excute MS Excel Application!")},
    {157, QT_TRANSLATE_NOOP("Strings", "Report.doc")},
    {158, QT_TRANSLATE_NOOP("Strings", "MaxTemp")},
    {159, QT_TRANSLATE_NOOP("Strings", "MinTemp")},
    {160, QT_TRANSLATE_NOOP("Strings", "DeltaTemp")},
    {163, QT_TRANSLATE_NOOP("Strings", "Feedback")},
    {164, QT_TRANSLATE_NOOP("Strings", "Bug Report")},
    {167, QT_TRANSLATE_NOOP("Strings", "Object Parameter")},
    {168, QT_TRANSLATE_NOOP("Strings", "Value")},
    {169, QT_TRANSLATE_NOOP("Strings", "\nWord Report\nWord Report\nWord(*.doc)\n.doc\ndoc\n")},
    {170, QT_TRANSLATE_NOOP("Strings", "Emissivity")},
    {174, QT_TRANSLATE_NOOP("Strings", "File Name")},
    {183, QT_TRANSLATE_NOOP("Strings", "Word Document")},
    {184, QT_TRANSLATE_NOOP("Strings", "Word templates")},
    {185, QT_TRANSLATE_NOOP("Strings", "Property")},
    {186, QT_TRANSLATE_NOOP("Strings", "Create report file was failed!")},
    {188, QT_TRANSLATE_NOOP("Strings", "Path Name")},
    {189, QT_TRANSLATE_NOOP("Strings", "Photo")},
    {190, QT_TRANSLATE_NOOP("Strings", "Visual Image")},
    {191, QT_TRANSLATE_NOOP("Strings", "VisPicture")},
    {195, QT_TRANSLATE_NOOP("Strings", "Temp-A")},
    {196, QT_TRANSLATE_NOOP("Strings", "Temp-B")},
    {197, QT_TRANSLATE_NOOP("Strings", "Ratio")},
    {198,
     QT_TRANSLATE_NOOP("Strings", "Can not open  device!\nPlease check whether the cable is connected.")},
    {199,
     QT_TRANSLATE_NOOP("Strings", "IR Files(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG Files(*.IMG)|*.IMG|IRI "
                                  "Files(*.IRI)|*.IRI|JPG Files(*.JPG)|*.JPG|||")},
    {200, QT_TRANSLATE_NOOP("Strings", "System setup")},
    {202, QT_TRANSLATE_NOOP("Strings", "IRVideo Files(*.IRV)|*.IRV||")},
    {203, QT_TRANSLATE_NOOP("Strings", "File range error!\n Please check!")},
    {204, QT_TRANSLATE_NOOP("Strings", "Print document occur an error,please check you print.")},
    {205, QT_TRANSLATE_NOOP("Strings", "Communication error,please try again!")},
    {206, QT_TRANSLATE_NOOP("Strings", "\nIRVideo\nIRVideo\nIRVideo(*.IRV)\n.IRV\nIRV\n")},
    {207, QT_TRANSLATE_NOOP(
              "Strings", "%d file(s) was read from KL Radiometex R-series.\n\nThe file was store at [%s].")},
    {208, QT_TRANSLATE_NOOP("Strings", "All file was erased!")},
    {210, QT_TRANSLATE_NOOP("Strings", "Gauge")},
    {212, QT_TRANSLATE_NOOP("Strings", "Synchronize time success.")},
    {213, QT_TRANSLATE_NOOP("Strings", "Cannot open COM port!")},
    {220, QT_TRANSLATE_NOOP("Strings",
                            "There are not enough spaces in the disk %s,please change the save position.")},
    {224, QT_TRANSLATE_NOOP("Strings", "The No:%d file checksum error,Please try it again!")},
    {225, QT_TRANSLATE_NOOP("Strings", "Radiate Power")},
    {277, QT_TRANSLATE_NOOP("Strings", "\nExcel Report\nExcel Report\nExcel(*.xls)\n.xls\nxls\n")},
    {290, QT_TRANSLATE_NOOP("Strings", "RV9 device cannot be opened. Please check if it is connected!")},
    {33092, QT_TRANSLATE_NOOP("Strings", "%d file(s) was read from R8.\n\nThe file was store at [%s].")},
    {61217, QT_TRANSLATE_NOOP("Strings", "Open the device Error,please check the cable. ")},
    {61219,
     QT_TRANSLATE_NOOP("Strings", "The image cannot be restored after deletion. Do you want to delete it?")},
    {61225, QT_TRANSLATE_NOOP("Strings", "Save image to  [%s].")},
    {61227, QT_TRANSLATE_NOOP("Strings", "Save file  to [%s].")},
    {61229, QT_TRANSLATE_NOOP("Strings", "F2 [Calibrate]  F3 [Near Focus]  F4 [Far Focus]")},
    {61233, QT_TRANSLATE_NOOP("Strings", "F5 [Control] F6 [Filter 1] F7 [Filter 2] F8 [Filter 3]")},
    {61241, QT_TRANSLATE_NOOP("Strings",
                              "The IRD data will add to the list,Do you want to clear the existing list?")},
};

// lower_bound finds the first entry whose number is not below id, and the equality check rejects
// gaps. For example, id 110 lands on entry 128 and yields nullptr. With a duplicated number, only
// the first of the pair can be reached.
const NumberedString *find(int id)
{
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const NumberedString &s, int key) { return s.id < key; });
    return it != std::end(kStrings) && it->id == id ? it : nullptr;
}

} // namespace

// Returns the untranslated source text, or nullptr for a number not in the table. The pointer
// refers to a string literal, so it stays valid for the whole run.
const char *sourceString(int id)
{
    const NumberedString *s = find(id);
    return s ? s->text : nullptr;
}

// The translation is found only if kStringContext names the same context the table entries are
// marked with. Without an installed translation, Qt returns the source text. An unknown number
// gives a null QString rather than a placeholder.
QString appString(int id)
{
    const NumberedString *s = find(id);
    return s ? QCoreApplication::translate(kStringContext, s->text) : QString();
}

// Lists every number in table order, which is ascending, for callers that need to walk all the
// texts.
QList<int> stringNumbers()
{
    QList<int> numbers;
    for (const NumberedString &s : kStrings)
        numbers.append(s.id);
    return numbers;
}

// Replaces each literal "%s" in the translated text 61227 with path. No printf formatting is
// applied, so any other specifier stays as written. If a translation lacks "%s", the path does not
// appear in the message.
QString savedFileMessage(const QString &path)
{
    return appString(61227).replace(QStringLiteral("%s"), path);
}

} // namespace tv::core

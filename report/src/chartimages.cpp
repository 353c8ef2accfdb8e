/*
 * Opens thermal image files, runs their analysis and copies the measured objects into chart
 * records, with every temperature in degrees Celsius. collectImageFile builds a fresh document for
 * each file, opens it, recomputes its analysis objects and hands it to collectDocument.
 * addImageFile puts the result into an ImageChartCollection, and refreshValues reopens every
 * checked image to update the stored values. Failures come back as messages that name the file.
 */
#include "thermavist/report/chartimages.h"

#include "thermavist/analysis/analysisobject.h"
#include "thermavist/analysis/autospots.h"
#include "thermavist/analysis/deltatwo.h"
#include "thermavist/analysis/spot.h"
#include "thermavist/core/document.h"
#include "thermavist/core/units.h"

#include <QFileInfo>

#include <algorithm>

namespace tv::report {

namespace {

QString fixedText(const std::array<char, 20> &text)
{
    // The text is read up to the first NUL or all 20 bytes, so a header field without a terminator
    // is still bounded.
    const auto end = std::find(text.begin(), text.end(), '\0');
    return QString::fromLatin1(text.data(), qsizetype(end - text.begin())).trimmed();
}

} // namespace

CollectedImage collectDocument(const core::COrvexMfDoc &document)
{
    CollectedImage collected;
    collected.image.path = document.path();
    collected.image.label = QFileInfo(document.path()).fileName();
    collected.image.captureTime = fixedText(document.header().captureTime);
    const bool fahrenheit = document.unit() == core::TempUnit::Fahrenheit;
    const auto celsius = [fahrenheit](float t) {
        return fahrenheit ? static_cast<float>(core::fahrenheitToCelsius(t)) : t;
    };
    for (const auto &documentObject : document.objects()) {
        ChartObject object;
        object.name = documentObject->name();
        object.kind = documentObject->typeCode();
        // Only spot, difference and area objects receive values; any other object is still listed,
        // with just its name and kind.
        if (const auto *spot = dynamic_cast<const analysis::SpotObject *>(documentObject.get())) {
            // A spot counts as measured only when it has a value and no out-of-range text.
            object.measured = spot->hasValue() && spot->outOfRangeText().empty();
            object.value = celsius(spot->temperature());
        } else if (const auto *delta = dynamic_cast<const analysis::DeltaTwoObject *>(documentObject.get())) {
            // A 9 °F difference becomes 9 / 1.8 = 5 °C, without the 32-degree offset used for
            // absolute temperatures.
            object.measured = delta->hasValue();
            // A difference converts by the scale alone.
            object.value = fahrenheit ? static_cast<float>(delta->delta() / 1.8) : delta->delta();
        } else if (const auto *area = dynamic_cast<const analysis::AreaObject *>(documentObject.get())) {
            if (const auto &stats = area->stats()) {
                object.measured = true;
                // For an area the average goes into value, which seriesValue reads for both the
                // Value and the Average part.
                object.value = celsius(stats->avgTemp);
                object.maximum = celsius(stats->maxTemp);
                object.minimum = celsius(stats->minTemp);
            }
        }
        collected.objects.push_back(std::move(object));
    }
    return collected;
}

core::Result<CollectedImage> collectImageFile(const QString &path, const core::DocumentIo &io,
                                              core::Settings &settings)
{
    using R = core::Result<CollectedImage>;
    core::AutoAnswers answers;
    answers.setRawSize(std::nullopt);
    core::COrvexMfDoc document(settings);
    // The I/O, the answer object and the analysis types are all attached before OnOpenDocument,
    // the call that reads the file. recomputeAll runs only after a successful open, so the objects
    // hold current values.
    document.setIo(&io);
    document.setQuestions(&answers);
    analysis::installAnalysis(document);
    if (!document.OnOpenDocument(path)) {
        // If the last message is "scan.img: bad header", it is returned unchanged. Otherwise the
        // path is put in front of it, or in front of a generic reason when there are no messages.
        const QStringList &messages = answers.messages();
        // The document's messages mostly name the file already.
        if (!messages.isEmpty() && messages.last().contains(path))
            return R::failure(messages.last().toStdString());
        const std::string reason =
            messages.isEmpty() ? "not a thermal image this program can read" : messages.last().toStdString();
        return R::failure(path.toStdString() + ": " + reason);
    }
    analysis::recomputeAll(document);
    CollectedImage collected = collectDocument(document);
    // The caller's path replaces the document's own, so the duplicate check in addImage and later
    // refreshes compare the same text.
    collected.image.path = path;
    return collected;
}

core::Result<std::uint32_t> addImageFile(ImageChartCollection &collection, const QString &path,
                                         const core::DocumentIo &io, core::Settings &settings)
{
    auto collected = collectImageFile(path, io, settings);
    if (!collected.ok())
        return core::Result<std::uint32_t>::failure(collected.error());
    return collection.addImage(std::move(collected.value().image), std::move(collected.value().objects));
}

std::vector<std::string> refreshValues(ImageChartCollection &collection, const core::DocumentIo &io,
                                       core::Settings &settings)
{
    std::vector<std::string> problems;
    // Ids and paths are copied out first, so the loop keeps no pointers into the collection while
    // updateValues changes it.
    std::vector<std::pair<std::uint32_t, QString>> checked;
    for (const ChartImage *image : collection.checkedImages())
        checked.emplace_back(image->id, image->path);
    for (const auto &[id, path] : checked) {
        const auto collected = collectImageFile(path, io, settings);
        // A file that fails to reopen is reported and its image keeps its earlier values; the
        // other images are still refreshed.
        if (!collected.ok()) {
            problems.push_back(collected.error());
            continue;
        }
        collection.updateValues(id, collected->objects);
    }
    return problems;
}

} // namespace tv::report

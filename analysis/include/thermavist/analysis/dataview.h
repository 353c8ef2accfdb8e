#pragma once

#include "thermavist/analysis/analysisobject.h"

#include <QString>

#include <span>
#include <utility>
#include <vector>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::analysis {

// One row of the "DataView" list: "Object", "Temperature", "Property".
struct DataRow {
    QString object;
    QString temperature;
    QString property;
    friend bool operator==(const DataRow &, const DataRow &) = default;
};

// The rows of one object: areas "MaxTemp", "AvgTemp", "MinTemp"; spots
// "Temperature"; DeltaTwo "Temp-A", "Temp-B", "DeltaTemp". Hidden objects give none.
std::vector<DataRow> objectRows(const AnalysisObject &object, bool decimalComma);

// The rows of a still-image document's objects in list order.
std::vector<DataRow> dataViewRows(const core::COrvexMfDoc &document);

// The rows of a live document: "Max", the "Radiate Power" row of its
// temperature, "S0", then every other object.
std::vector<DataRow> liveDataViewRows(std::span<AnalysisObject *const> objects, bool decimalComma,
                                      int radianceSteps);

// "Export To Clipboard": each row's three cells joined by tabs, ended by "\n".
QString dataViewClipboardText(std::span<const DataRow> rows);

// Values published to reports under "%s_A", "%s_B", "%s_Delta", "%s_Ratio"
// (DeltaTwo), "%s_AVG", "%s_MAX", "%s_MIN" (areas) and the bare name (spots), "%.1f".
std::vector<std::pair<QString, QString>> publishedValues(const AnalysisObject &object);

} // namespace tv::analysis

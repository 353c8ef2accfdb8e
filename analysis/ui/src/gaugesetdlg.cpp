/*
 * Sets a manual display temperature range, the gauge limits, for one document or for every image
 * the provider lists. Two Field spin boxes hold the maximum and minimum as text. Apply parses them
 * and has CorrectManualRange correct them against the current document's curve limits. It writes
 * any corrected value back into its field, then applies the range to each target document using
 * that document's own scale and frame statistics.
 */
#include "thermavist/analysis/ui/gaugesetdlg.h"

#include "thermavist/analysis/manualrange.h"
#include "thermavist/analysis/tempscale.h"
#include "thermavist/analysis/temptext.h"
#include "thermavist/analysis/ui/objectpropertydialog.h"
#include "thermavist/core/document.h"
#include "thermavist/core/numbers.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tv::analysis::ui {

// The text is what counts: it takes the characters of a number only, reads
// through parseNumber and steps by 0.1 with its arrows, so whatever was typed
// stays until Apply reads it.
class CGaugeSet::Field : public QAbstractSpinBox {
public:
    Field(bool decimalComma, QWidget *parent) : QAbstractSpinBox(parent), m_decimalComma(decimalComma)
    {
        // Accelerated stepping speeds up the arrows while one is held down.
        setAccelerated(true);
    }

    std::optional<double> number() const { return core::parseNumber(text()); }
    void setNumber(double value)
    {
        lineEdit()->setText(core::withDecimalComma(core::formatFixedText(value, 1), m_decimalComma));
    }
    void setText(const QString &text) { lineEdit()->setText(text); }

    QValidator::State validate(QString &input, int &) const override
    {
        const QString allowed =
            m_decimalComma ? QStringLiteral("-1234567890.,") : QStringLiteral("-1234567890.");
        // Any character other than digits, the minus sign and the allowed separators is refused
        // outright; a comma is allowed only in decimal-comma mode.
        if (!std::all_of(input.cbegin(), input.cend(), [&](QChar c) { return allowed.contains(c); }))
            return QValidator::Invalid;
        // Text made of allowed characters that does not yet parse, such as "-" or "1-2", is
        // Intermediate, so the user may keep typing.
        return core::parseNumber(input) ? QValidator::Acceptable : QValidator::Intermediate;
    }

    void stepBy(int steps) override
    {
        // An empty or unreadable field steps from zero, so one step up gives 0.1; the result is
        // rewritten with one decimal.
        setNumber(number().value_or(0.0) + steps * 0.1);
        selectAll();
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        // The content width fits "-8888.8" plus a space, and the style adds the frame and the
        // arrow buttons around it.
        const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("-8888.8 ")) + 2,
                         lineEdit()->sizeHint().height());
        return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
    }
    // Returning the same size as the minimum keeps layouts from squeezing the field below its
    // text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    StepEnabled stepEnabled() const override
    {
        // Read-only fields disable both arrows.
        return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
    }

private:
    bool m_decimalComma = false;
};

CGaugeSet::CGaugeSet(core::COrvexMfDoc &document, ImageList allImages, QWidget *parent)
    : QDialog(parent), refused(showRefusal), m_document(document), m_allImages(std::move(allImages))
{
    setObjectName(QStringLiteral("CGaugeSet"));
    setWindowTitle(tr("Gauge Advance Setting"));

    // decimalPoint being false means the document writes numbers with a comma.
    const bool comma = !document.decimalPoint();
    const core::TempUnit unit = document.unit();
    const core::DisplayRange &range = document.displayRange();
    m_max = new Field(comma, this);
    m_max->setObjectName(QStringLiteral("max"));
    // Range limits are stored in tenths of a degree and shown through TemperatureNumber in the
    // document's unit.
    m_max->setText(TemperatureNumber(range.upperTemp10 * 0.1, unit, comma));
    m_min = new Field(comma, this);
    m_min->setObjectName(QStringLiteral("min"));
    m_min->setText(TemperatureNumber(range.lowerTemp10 * 0.1, unit, comma));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    const auto addRow = [&](int row, const QString &label, Field *field, const char *unitName) {
        auto *text = new QLabel(label, this);
        text->setBuddy(field);
        auto *unitLabel = new QLabel(QString::fromUtf8(core::unitSuffix(unit)), this);
        unitLabel->setObjectName(QString::fromLatin1(unitName));
        fields->addWidget(text, row, 0);
        fields->addWidget(field, row, 1);
        fields->addWidget(unitLabel, row, 2);
    };
    addRow(0, tr("Max"), m_max, "maxUnit");
    addRow(1, tr("Min"), m_min, "minUnit");
    fields->setColumnStretch(1, 1);

    m_applyToAll = new QCheckBox(tr("Apply to all image"), this);
    m_applyToAll->setObjectName(QStringLiteral("applyToAll"));

    auto *buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton *applyButton = buttons->addButton(tr("Apply"), QDialogButtonBox::ApplyRole);
    applyButton->setObjectName(QStringLiteral("apply"));
    // Making Apply the default button means Enter applies the range instead of closing the dialog.
    applyButton->setDefault(true);
    // Both leave what Apply did in place: the dialog only ever changes on Apply.
    buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("close"));
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    connect(applyButton, &QPushButton::clicked, this, &CGaugeSet::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(2);
    layout->addWidget(m_applyToAll);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::vector<core::COrvexMfDoc *> CGaugeSet::targets() const
{
    // Without the check box, or without an image provider, only this dialog's document is changed.
    if (!m_applyToAll->isChecked() || !m_allImages)
        return {&m_document};
    std::vector<core::COrvexMfDoc *> documents = m_allImages();
    // This document is put first when the provider's list leaves it out, so it is always among the
    // targets.
    if (std::find(documents.begin(), documents.end(), &m_document) == documents.end())
        documents.insert(documents.begin(), &m_document);
    return documents;
}

void CGaugeSet::apply()
{
    core::TempConverter *converter = m_document.converter();
    // Without a converter on this document there are no curve limits to check against, so Apply
    // does nothing.
    if (!converter)
        return;
    const std::optional<double> upper = m_max->number();
    const std::optional<double> lower = m_min->number();
    if (!upper || !lower) {
        // If both fields fail, the maximum field gets the focus because it is tested first.
        Field *field = upper ? m_min : m_max;
        if (refused)
            refused(this, tr("Please enter the temperature as a number."));
        field->setFocus();
        field->selectAll();
        return;
    }

    const ConverterScale scale(*converter);
    // The entry is corrected once, against this document's curve limits, and the same corrected
    // upper and lower values are then given to every target.
    const ManualRangeEntry entry =
        CorrectManualRange(*upper, *lower, m_document.unit(), scale.curveMin(), scale.curveMax());
    if (entry.upperRewritten)
        m_max->setNumber(entry.upperShown);
    if (entry.lowerRewritten)
        m_min->setNumber(entry.lowerShown);

    for (core::COrvexMfDoc *document : targets()) {
        core::TempConverter *documentConverter = document ? document->converter() : nullptr;
        // Null entries and documents without a converter are skipped silently and get no
        // rangeApplied signal.
        if (!documentConverter)
            continue;
        const ConverterScale documentScale(*documentConverter);
        const core::FrameStatistics &stats = document->statistics();
        // Each target pairs the document's editable display range with its own scale and with the
        // maxAD and minAD of its statistics.
        const ManualRangeTarget target{&document->editDisplayRange(), &documentScale, stats.maxAD,
                                       stats.minAD};
        // One at a time, so that only the documents that took the range are reported.
        if (SetManualRange(entry.upper, entry.lower, std::span(&target, 1)) == 1)
            emit rangeApplied(document);
    }
}

} // namespace tv::analysis::ui

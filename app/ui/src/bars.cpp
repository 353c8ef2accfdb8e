#include "thermavist/app/ui/bars.h"

#include "thermavist/analysis/dataview.h"
#include "thermavist/analysis/gauge.h"
#include "thermavist/analysis/palette.h"
#include "thermavist/analysis/pictureexport.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/commandactions.h"
#include "thermavist/core/document.h"
#include "thermavist/core/paramtext.h"
#include "thermavist/core/stringtable.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

QVBoxLayout *tightLayout(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}

std::vector<analysis::DataRow> rowsOf(const core::COrvexMfDoc *image)
{
    return image && image->hasFrame() ? analysis::dataViewRows(*image) : std::vector<analysis::DataRow>{};
}

} // namespace

DataViewBar::DataViewBar(CommandActions &actions, QWidget *parent)
    : QWidget(parent), m_actions(actions), m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("dataViewList"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setHeaderLabels({tr("Object"), tr("Temperature"), tr("Property")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_actions.buildPopup(kPopupDataView, this)->popup(m_list->viewport()->mapToGlobal(at));
    });
    tightLayout(this)->addWidget(m_list);
}

void DataViewBar::showImage(const core::COrvexMfDoc *image)
{
    m_list->clear();
    // The property names are numbered messages ("MaxTemp", "Temp-A", ...):
    // shown in the interface language.
    for (const analysis::DataRow &row : rowsOf(image))
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {row.object, row.temperature,
             QCoreApplication::translate(core::kStringContext, row.property.toUtf8().constData())}));
}

void DataViewBar::exportToClipboard() const
{
    std::vector<analysis::DataRow> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2)});
    }
    QGuiApplication::clipboard()->setText(analysis::dataViewClipboardText(rows));
}

PaletteBar::PaletteBar(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_list(new QListWidget(this))
{
    m_list->setObjectName(QStringLiteral("paletteList"));
    m_list->setIconSize(QSize(232, 14));
    m_list->setSpacing(1);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 9; ++i) {
        // The strips run bottom (cold) to top (hot); the list shows them left to right.
        QImage strip(analysis::paletteStripPath(programFolder, i));
        if (strip.height() > strip.width())
            strip = strip.transformed(QTransform().rotate(90)).mirrored(true, false);
        const QIcon icon = strip.isNull() ? QIcon() : QIcon(QPixmap::fromImage(strip.scaled(232, 14)));
        auto *item =
            new QListWidgetItem(icon, strip.isNull() ? tr("Palette%1").arg(i + 1) : QString(), m_list);
        item->setToolTip(tr("Palette%1").arg(i + 1));
        item->setData(Qt::UserRole, i);
    }
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (chosen)
            chosen(item->data(Qt::UserRole).toInt());
    });
    tightLayout(this)->addWidget(m_list);
}

void PaletteBar::showImage(const core::COrvexMfDoc *image)
{
    setEnabled(image != nullptr);
    const int number = image ? image->paletteNumber() : -1;
    m_list->setCurrentRow(number >= 0 && number < m_list->count() ? number : -1);
}

InformationBar::InformationBar(QWidget *parent) : QWidget(parent)
{
    static const char *const kLabels[core::kParamTextCount] = {
        QT_TR_NOOP("Range:"),      QT_TR_NOOP("Distance (m):"), QT_TR_NOOP("Maximum:"),
        QT_TR_NOOP("Minimum:"),    QT_TR_NOOP("Reference:"),    QT_TR_NOOP("Humidity:"),
        QT_TR_NOOP("Emissivity:"), QT_TR_NOOP("Date:"),         QT_TR_NOOP("Time:"),
        QT_TR_NOOP("Remark:"),     QT_TR_NOOP("Ambient:"),
    };
    auto *form = new QFormLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setLabelAlignment(Qt::AlignRight);
    for (const char *label : kLabels) {
        auto *value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(tr(label), value);
        m_values.append(value);
    }
}

void InformationBar::showImage(const core::COrvexMfDoc *image)
{
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i]->setText(image && image->hasFrame() ? image->ParamText(i) : QString());
}

QString InformationBar::valueText(int index) const
{
    return m_values.value(index) ? m_values[index]->text() : QString();
}

GaugeBar::GaugeBar(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_programFolder(programFolder)
{
    setMinimumSize(100, 160);
}

void GaugeBar::showImage(const core::COrvexMfDoc *image)
{
    m_image = image && image->hasFrame() ? image : nullptr;
    update();
}

void GaugeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_image)
        return;
    analysis::DrawGauge(painter, rect(), analysis::documentGaugeInput(*m_image, m_programFolder));
}

} // namespace tv::app::ui

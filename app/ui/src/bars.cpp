/*
 * Fills the docking bars that follow the active image: a data-view table of objects and their
 * temperatures, a palette chooser, an information form of shot details and parameters, and a
 * temperature gauge. Each bar's showImage takes the image to show, or null. A null image, or one
 * without a frame, empties the table, form and gauge; the palette bar instead disables itself only
 * for null. The data view reaches commands through a popup built by CommandActions, and the
 * palette bar reports clicks through its chosen callback. The information bar's pointer readout is
 * set apart from showImage.
 */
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

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace tv::app::ui {

namespace {

// Installs the bar's layout with 2-pixel margins; each bar puts its one child in it.
QVBoxLayout *tightLayout(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}

// A null or frameless image yields no rows, so the table clears rather than showing stale objects.
std::vector<analysis::DataRow> rowsOf(const core::COrvexMfDoc *image)
{
    return image && image->hasFrame() ? analysis::dataViewRows(*image) : std::vector<analysis::DataRow>{};
}

} // namespace

// The rows of the data view; replaced whole when the image's objects change.
class DataViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Needs an equality on DataRow; the reset brackets tell attached views to drop every old index
    // before the rows change.
    void setRows(std::vector<analysis::DataRow> rows)
    {
        if (rows == m_rows)
            return; // nothing moved: keep the selection and the scroll position
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<analysis::DataRow> &rows() const { return m_rows; }

    // A flat table: only the invisible root has rows, as Qt's table-model contract requires.
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        // The row comes from a valid model index, so it lies inside m_rows.
        const analysis::DataRow &row = m_rows[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case 0: return row.object;
        case 1: return row.temperature;
        default:
            // The property names are numbered messages ("MaxTemp", "Temp-A", ...):
            // shown in the interface language.
            return QCoreApplication::translate(core::kStringContext, row.property.toUtf8().constData());
        }
    }
    // Only the horizontal header has titles; the vertical one is hidden by the bar.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0: return DataViewBar::tr("Object");
        case 1: return DataViewBar::tr("Temperature");
        default: return DataViewBar::tr("Property");
        }
    }

private:
    std::vector<analysis::DataRow> m_rows;
};

// A read-only table that selects whole rows, sizes columns to their contents and stretches the
// last, with a popup on right click.
DataViewBar::DataViewBar(CommandActions &actions, QWidget *parent)
    : QWidget(parent), m_actions(actions), m_model(new DataViewModel(this)), m_table(new QTableView(this))
{
    m_table->setObjectName(QStringLiteral("dataViewTable"));
    m_table->setModel(m_model);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // Rows are the font height plus 4 pixels, so a 13-pixel font gives 17-pixel rows.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, which is why it is mapped
    // from the viewport.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_actions.buildPopup(kPopupDataView, this)->popup(m_table->viewport()->mapToGlobal(at));
    });
    tightLayout(this)->addWidget(m_table);
}

DataViewBar::~DataViewBar() = default;

void DataViewBar::showImage(const core::COrvexMfDoc *image)
{
    m_model->setRows(rowsOf(image));
}

int DataViewBar::rowCount() const
{
    return m_model->rowCount();
}

// Reads through data(), so column 2 gives the translated property name; a cell outside the table
// gets an invalid index and an empty string.
QString DataViewBar::cell(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

// Formats the stored rows, not the displayed cells.
void DataViewBar::exportToClipboard() const
{
    QGuiApplication::clipboard()->setText(analysis::dataViewClipboardText(m_model->rows()));
}

// Nine palettes, one list item each, whose UserRole data is the palette index 0 to 8.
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
        // A strip taller than wide is turned and flipped to lie flat; one already wide is only
        // scaled to the 232 × 14 icon.
        if (strip.height() > strip.width())
            strip = strip.transformed(QTransform().rotate(90)).mirrored(true, false);
        // A missing or unreadable strip gives a null image: that item shows its name, for example
        // "Palette1" for index 0, instead of an icon.
        const QIcon icon = strip.isNull() ? QIcon() : QIcon(QPixmap::fromImage(strip.scaled(232, 14)));
        auto *item =
            new QListWidgetItem(icon, strip.isNull() ? tr("Palette%1").arg(i + 1) : QString(), m_list);
        item->setToolTip(tr("Palette%1").arg(i + 1));
        item->setData(Qt::UserRole, i);
    }
    // A click does nothing while chosen is unset.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (chosen)
            chosen(item->data(Qt::UserRole).toInt());
    });
    tightLayout(this)->addWidget(m_list);
}

// A palette number outside 0 to count − 1, such as 9 or −1, clears the selection instead of
// marking a wrong row.
void PaletteBar::showImage(const core::COrvexMfDoc *image)
{
    setEnabled(image != nullptr);
    const int number = image ? image->paletteNumber() : -1;
    m_list->setCurrentRow(number >= 0 && number < m_list->count() ? number : -1);
}

// Rows run three shot lines, the pointer readout, then one row per parameter; m_values[i] is
// filled from ParamText(i), so the order of kLabels must follow those indexes.
InformationBar::InformationBar(QWidget *parent) : QWidget(parent)
{
    // Marked for translation only; tr() translates each label when its row is made.
    static const char *const kLabels[core::kParamTextCount] = {
        QT_TR_NOOP("Range:"),      QT_TR_NOOP("Distance (m):"), QT_TR_NOOP("Maximum:"),
        QT_TR_NOOP("Minimum:"),    QT_TR_NOOP("Reference:"),    QT_TR_NOOP("Humidity:"),
        QT_TR_NOOP("Emissivity:"), QT_TR_NOOP("Date:"),         QT_TR_NOOP("Time:"),
        QT_TR_NOOP("Remark:"),     QT_TR_NOOP("Ambient:"),
    };
    auto *form = new QFormLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setLabelAlignment(Qt::AlignRight);
    // What the shot is, then the pixel under the pointer, then its parameters.
    for (const char *label : {QT_TR_NOOP("File:"), QT_TR_NOOP("Camera:"), QT_TR_NOOP("Size:")}) {
        auto *value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(tr(label), value);
        m_shot.append(value);
    }
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("readout"));
    form->addRow(tr("Pointer:"), m_readout);
    for (const char *label : kLabels) {
        auto *value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(tr(label), value);
        m_values.append(value);
    }
}

// Every parameter value is written on each call, blank when nothing is shown, so no value from an
// earlier image remains.
void InformationBar::showImage(const core::COrvexMfDoc *image)
{
    const bool shown = image && image->hasFrame();
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i]->setText(shown ? image->ParamText(i) : QString());
    if (!shown) {
        for (QLabel *label : m_shot)
            label->clear();
        return;
    }
    // The camera model is taken from the image header and read as Latin-1.
    const std::string_view model = image->header().model();
    // The bar shows only the file name; the tooltip gives the full path with the platform's
    // separators.
    m_shot[0]->setText(QFileInfo(image->path()).fileName());
    m_shot[0]->setToolTip(QDir::toNativeSeparators(image->path()));
    m_shot[1]->setText(QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
    m_shot[2]->setText(tr("%1 × %2").arg(image->width()).arg(image->height()));
}

// value() returns null outside the list, giving an empty string; index 0 is the file, 1 the
// camera, 2 the size.
QString InformationBar::shotText(int index) const
{
    return m_shot.value(index) ? m_shot[index]->text() : QString();
}

void InformationBar::showReadout(const QString &text)
{
    m_readout->setText(text);
}

QString InformationBar::readoutText() const
{
    return m_readout->text();
}

// Same bounds rule as shotText, over the parameter rows.
QString InformationBar::valueText(int index) const
{
    return m_values.value(index) ? m_values[index]->text() : QString();
}

GaugeBar::GaugeBar(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_programFolder(programFolder)
{
    setMinimumSize(100, 160);
}

// Keeps only the pointer, without owning it, and draws from it at each repaint, so the bar must be
// shown null or another image before that document is destroyed.
void GaugeBar::showImage(const core::COrvexMfDoc *image)
{
    m_image = image && image->hasFrame() ? image : nullptr;
    update();
}

// The white fill is painted first, so with no image the bar is simply blank; the gauge is drawn
// from the image and the program folder.
void GaugeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_image)
        return;
    analysis::DrawGauge(painter, rect(), analysis::documentGaugeInput(*m_image, m_programFolder));
}

} // namespace tv::app::ui

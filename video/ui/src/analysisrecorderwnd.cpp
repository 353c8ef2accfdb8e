/*
 * Shows recorded analysis rows in a table and controls their recording and saving.
 * AnalysisTableModel exposes the window's AnalysisTable through Qt's model interface but reports
 * only m_shown rows, which refresh brings up to the table's current size. rowsAdded refreshes the
 * model, keeps the view at the end when it was there and rewrites the status line. Start and Stop
 * only emit signals; the recording state comes back through setRecording. Saving writes a CSV file
 * and then a workbook, and every way of closing asks about unsaved rows first and then emits
 * stopRecording.
 */
#include "thermavist/video/ui/analysisrecorderwnd.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace tv::video::ui {

// ---- the model --------------------------------------------------------------

int AnalysisTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children. m_shown rather than the table's size is
    // reported, so appended rows stay hidden until refresh announces them.
    return parent.isValid() ? 0 : m_shown;
}

int AnalysisTableModel::columnCount(const QModelIndex &parent) const
{
    // Seven columns: frame, object, type, then four values.
    return parent.isValid() ? 0 : 7;
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const AnalysisTable::Row &row = m_table.rows()[std::size_t(index.row())];
    // Frame and value columns are right aligned, object and type left aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 || index.column() >= 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return QString::number(row.frame);
    case 1: return row.object;
    case 2: return row.type;
    // Columns 3 to 6 map to values[0] to values[3]; column 6 gives values[3].
    default: return row.values[index.column() - 3];
    }
}

QVariant AnalysisTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0: return tr("Frame");
    case 1: return tr("Object");
    case 2: return tr("Type");
    // Section 3 is titled "Value 1" and section 6 "Value 4".
    default: return tr("Value %1").arg(section - 2);
    }
}

// A shrunken table resets the whole model; growth announces only the new rows, so with m_shown 5
// and 8 rows it inserts rows 5 to 7 and keeps the view's selection and scroll position. Equal
// sizes send nothing.
void AnalysisTableModel::refresh()
{
    const int rows = int(m_table.rows().size());
    if (rows < m_shown) {
        beginResetModel();
        m_shown = rows;
        endResetModel();
    } else if (rows > m_shown) {
        beginInsertRows({}, m_shown, rows - 1);
        m_shown = rows;
        endInsertRows();
    }
}

// ---- the window -------------------------------------------------------------

CAnalysisRecorderWnd::CAnalysisRecorderWnd(QString folder, QWidget *parent)
    : QDialog(parent), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("CAnalysisRecorderWnd"));
    setWindowTitle(tr("IR Analyse Object Data"));
    // The window reaches its message and question boxes only through these two callables.
    showMessage = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    askUnsaved = [this] {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, windowTitle(), tr("The recorded rows are not saved yet. Save them in %1?").arg(m_folder),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Save and Discard map directly; any other answer, Esc included, becomes Cancel.
        return answer == QMessageBox::Save      ? CloseAnswer::Save
               : answer == QMessageBox::Discard ? CloseAnswer::Discard
                                                : CloseAnswer::Cancel;
    };

    // The model reads the window's own table, which rowsAdded later tells it has grown.
    m_model = new AnalysisTableModel(m_table, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("rows"));
    m_view->setModel(m_model);
    m_view->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_view->horizontalHeader()->setMinimumSectionSize(
        m_view->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setAlternatingRowColors(true);

    m_byTime = new QRadioButton(tr("By &time, every"), this);
    m_byTime->setObjectName(QStringLiteral("byTime"));
    m_byTime->setChecked(true);
    m_byFrames = new QRadioButton(tr("By &frames, every"), this);
    m_byFrames->setObjectName(QStringLiteral("byFrames"));
    m_value = new QSpinBox(this);
    m_value->setObjectName(QStringLiteral("value"));
    // 86400 is the number of seconds in one day.
    m_value->setRange(1, 86400);
    m_value->setValue(1);
    const auto updateSuffix = [this] {
        m_value->setSuffix(m_byTime->isChecked() ? tr(" s") : tr(" frames"));
    };
    updateSuffix();
    // Only byTime's toggled is connected: switching an exclusive pair toggles both buttons, so one
    // signal catches every change.
    connect(m_byTime, &QRadioButton::toggled, this, updateSuffix);
    m_start = new QPushButton(QIcon::fromTheme(QStringLiteral("media-record")), tr("&Start"), this);
    m_start->setObjectName(QStringLiteral("start"));
    m_stop = new QPushButton(QIcon::fromTheme(QStringLiteral("media-playback-stop")), tr("S&top"), this);
    m_stop->setObjectName(QStringLiteral("stop"));
    m_save = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")), tr("Sa&ve"), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setToolTip(tr("Saves the rows as CSV and as a workbook in %1").arg(m_folder));
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("state"));
    connect(m_start, &QPushButton::clicked, this,
            [this] { emit startRecording(m_value->value(), m_byTime->isChecked() ? 1 : 0); });
    connect(m_stop, &QPushButton::clicked, this, [this] { emit stopRecording(); });
    connect(m_save, &QPushButton::clicked, this, &CAnalysisRecorderWnd::save);

    auto *pace = new QHBoxLayout;
    pace->addWidget(m_byTime);
    pace->addWidget(m_byFrames);
    pace->addWidget(m_value);
    pace->addWidget(m_start);
    pace->addWidget(m_stop);
    pace->addStretch(1);
    pace->addWidget(m_save);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_state, 1);
    bottom->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pace);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);
    resize(640, 360);
    // Sets the initial enabled states and the status line.
    setRecording(false);
}

void CAnalysisRecorderWnd::rowsAdded()
{
    QScrollBar *bar = m_view->verticalScrollBar();
    // Read before refresh, because inserting rows raises the maximum; a view scrolled up keeps its
    // place, while one at the bottom follows the new rows.
    const bool atEnd = bar->value() == bar->maximum();
    m_model->refresh();
    if (atEnd)
        m_view->scrollToBottom();
    // The %n form lets the translation choose the plural for the row count.
    m_state->setText(tr("%n row(s)", nullptr, int(m_table.rows().size())) +
                     (m_recording ? tr(" — recording") : QString()));
}

void CAnalysisRecorderWnd::setRecording(bool recording)
{
    // The pace controls are locked while recording so the pace sent at start cannot change
    // mid-run; rowsAdded then updates the status suffix.
    m_recording = recording;
    m_start->setEnabled(!recording);
    m_stop->setEnabled(recording);
    m_byTime->setEnabled(!recording);
    m_byFrames->setEnabled(!recording);
    m_value->setEnabled(!recording);
    rowsAdded();
}

core::Result<QStringList> CAnalysisRecorderWnd::saveFiles(const QDateTime &now)
{
    // The CSV file is written first, and its failure stops before the workbook is written.
    const core::Result<QString> csv = m_table.saveCsv(m_folder, now);
    if (!csv)
        return core::Result<QStringList>::failure(csv.error());
    const core::Result<QString> xlsx = m_table.saveXlsx(m_folder, now);
    if (!xlsx)
        return core::Result<QStringList>::failure(xlsx.error());
    // Recorded only after both files are written.
    m_savedRows = m_table.rows().size();
    return QStringList{*csv, *xlsx};
}

void CAnalysisRecorderWnd::save()
{
    const core::Result<QStringList> saved = saveFiles(QDateTime::currentDateTime());
    showMessage(saved ? tr("Saved %1 and %2.").arg(saved->value(0), saved->value(1))
                      : QString::fromStdString(saved.error()));
}

// Returns whether closing may go on; in the Save case a failed save shows its error and keeps the
// window open.
bool CAnalysisRecorderWnd::mayClose()
{
    if (!unsavedRows())
        return true;
    switch (askUnsaved()) {
    case CloseAnswer::Cancel: return false;
    case CloseAnswer::Discard: return true;
    case CloseAnswer::Save: {
        const core::Result<QStringList> saved = saveFiles(QDateTime::currentDateTime());
        if (!saved)
            showMessage(QString::fromStdString(saved.error()));
        return bool(saved);
    }
    }
    // Reached only for a value outside the enum.
    return true;
}

void CAnalysisRecorderWnd::accept()
{
    if (!mayClose())
        return;
    // Emitted only once closing is certain, so a cancelled close leaves the recording running.
    emit stopRecording();
    QDialog::accept();
}

void CAnalysisRecorderWnd::reject()
{
    // Esc and the window's close button (through QDialog::closeEvent) end the recording like OK.
    accept();
}

} // namespace tv::video::ui

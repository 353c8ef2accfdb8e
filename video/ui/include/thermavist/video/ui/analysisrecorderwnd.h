#pragma once

// The analysis-data recorder window: the table of rows the live window sends
// (one per analysis object per recorded frame), the start and stop of a
// recording by time or by frames, and the save as CSV and workbook.

#include "thermavist/video/analysisrecorder.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace tv::video::ui {

// The rows of an AnalysisTable for a table view; refresh() after rows were added.
class AnalysisTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit AnalysisTableModel(const AnalysisTable &table, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_table(table)
    {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const AnalysisTable &m_table;
    int m_shown = 0;
};

class CAnalysisRecorderWnd : public QDialog {
    Q_OBJECT

public:
    // `folder` is where the files are saved (the capture folder).
    CAnalysisRecorderWnd(QString folder, QWidget *parent = nullptr);

    AnalysisTable &table() { return m_table; }
    const QString &folder() const { return m_folder; }
    // After the live window sent rows.
    void rowsAdded();
    // The live window's state: recording or not, and at which pace.
    void setRecording(bool recording);
    bool unsavedRows() const { return m_table.rows().size() != m_savedRows; }

    // Saves the table as CSV and workbook in the folder; the paths, or the error.
    core::Result<QStringList> saveFiles(const QDateTime &now);

    // Asked on closing with unsaved rows: Save, Discard or Cancel (tests replace it).
    enum class CloseAnswer { Save, Discard, Cancel };
    std::function<CloseAnswer()> askUnsaved;
    std::function<void(const QString &text)> showMessage;

    void accept() override;
    void reject() override;

signals:
    // The component's events: start with a number and a mode (1 by time, else by frames), stop.
    void startRecording(int value, int mode);
    void stopRecording();

private:
    // False when the user cancelled closing.
    bool mayClose();
    void save();

    QString m_folder;
    AnalysisTable m_table;
    AnalysisTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QRadioButton *m_byTime = nullptr;
    QRadioButton *m_byFrames = nullptr;
    QSpinBox *m_value = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_state = nullptr;
    std::size_t m_savedRows = 0;
    bool m_recording = false;
};

} // namespace tv::video::ui

#pragma once

// The contents of the four docking bars: the active image's object values,
// the palette chooser, the image's information and its temperature scale.
// Each shows the image it is given and nothing when there is none.

#include <QWidget>

#include <functional>

class QTableView;
class QListWidget;
class QFormLayout;
class QLabel;

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::app::ui {

class CommandActions;

class DataViewModel;

// "DataView": object, temperature and property of every object.
class DataViewBar : public QWidget {
    Q_OBJECT

public:
    DataViewBar(CommandActions &actions, QWidget *parent = nullptr);
    ~DataViewBar() override;
    void showImage(const core::COrvexMfDoc *image);
    // "Export To Clipboard": the rows as tab-separated text.
    void exportToClipboard() const;
    QTableView *table() const { return m_table; }
    int rowCount() const;
    QString cell(int row, int column) const;

private:
    CommandActions &m_actions;
    DataViewModel *m_model;
    QTableView *m_table;
};

// "Image Palette": the nine palette strips; choosing one runs its command.
class PaletteBar : public QWidget {
    Q_OBJECT

public:
    PaletteBar(const QString &programFolder, QWidget *parent = nullptr);
    void showImage(const core::COrvexMfDoc *image);
    std::function<void(int paletteIndex)> chosen;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

// "Information": the image's measurement parameters.
class InformationBar : public QWidget {
    Q_OBJECT

public:
    explicit InformationBar(QWidget *parent = nullptr);
    void showImage(const core::COrvexMfDoc *image);
    QString valueText(int index) const;
    // The file name, camera model and frame size (0, 1, 2).
    QString shotText(int index) const;
    // The pixel under the pointer in the active view.
    void showReadout(const QString &text);
    QString readoutText() const;

private:
    QList<QLabel *> m_shot;
    QList<QLabel *> m_values;
    QLabel *m_readout = nullptr;
};

// "Gauge": the temperature scale of the image's display range.
class GaugeBar : public QWidget {
    Q_OBJECT

public:
    GaugeBar(const QString &programFolder, QWidget *parent = nullptr);
    void showImage(const core::COrvexMfDoc *image);
    QSize sizeHint() const override { return {110, 320}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_programFolder;
    const core::COrvexMfDoc *m_image = nullptr;
};

} // namespace tv::app::ui

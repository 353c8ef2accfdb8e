#pragma once

// The track view: a small chart of the last values of every analysis object
// of a running video. A double click opens its settings; F11 saves the chart
// as a JPEG picture in the capture folder.

#include "thermavist/core/result.h"
#include "thermavist/video/trackhistory.h"

#include <QDialog>

#include <functional>

namespace tv::video::ui {

class CTrackViewDlg : public QDialog {
    Q_OBJECT

public:
    CTrackViewDlg(int length, int updateRateMs, bool decimalComma, QString captureFolder,
                  QWidget *parent = nullptr);

    TrackHistory &history() { return m_history; }
    const TrackHistory &history() const { return m_history; }

    // One update of the histories from the current objects and frame, then a redraw.
    void updateTrack(const std::vector<ObjectReading> &objects, int frameMaxTemp10, int frameMinTemp10,
                     std::int64_t nowMs);

    // The chart as the window shows it, at `size`.
    QImage chartImage(QSize size) const;
    // F11: the chart into the first free "CAP-<n>.JPG" from 0 upward in the capture folder.
    core::Result<QString> saveChart();

    // Tells the user what happened (tests replace it; a message box by default).
    std::function<void(const QString &text)> showMessage;
    // Opens the settings (tests replace it; CTrackViewSet by default).
    std::function<std::optional<TrackViewSettings>(const TrackViewSettings &)> askSettings;

    QSize sizeHint() const override { return {420, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void paintChart(QPainter &painter, const QRect &area) const;

    TrackHistory m_history;
    bool m_decimalComma;
    QString m_captureFolder;
};

} // namespace tv::video::ui

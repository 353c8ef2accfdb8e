#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace tv::app::ui {

// The user guide: HTML pages in a browser with Back, Forward and Home.
// Links to other pages of the guide stay here; web and mail links go to the
// desktop's programs.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Loads a page (and scrolls to `anchor`); false when the file does not exist.
    bool open(const QString &helpFile, const QString &anchor = {});
    QString documentTitle() const;
    QTextBrowser *browser() const { return m_browser; }

    // The one help window: opens `page` of the guide whose start page is
    // `helpFile` ("name.html", "name.html#anchor" or "#anchor"; empty for the
    // start page) and brings the window to the front. A missing file is reported.
    static void showHelp(QWidget *parent, const QString &helpFile, const QString &page = {});

private:
    QTextBrowser *m_browser = nullptr;
    QUrl m_home;
};

} // namespace tv::app::ui

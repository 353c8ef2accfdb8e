#pragma once

// What the main window knows of a document window, whatever its kind: still
// image, word-processor report, spreadsheet report or live video. Each kind
// registers a DocumentKind; its windows are the view (first in the command
// routing) and hand out their document as the next target.

#include "thermavist/app/commandrouter.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace tv::core {
class COrvexMfDoc;
}

namespace tv::app::ui {

class DocumentWindow : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The menu bar shown while this window is active (129, 169, 170, 206, 277).
    virtual int menuId() const = 0;
    // The document behind the view: the second target of the routing.
    virtual CommandTarget *documentTarget() = 0;
    virtual QString filePath() const = 0;
    // The title of the sub-window: the file name, or the kind's name when untitled.
    virtual QString documentTitle() const = 0;
    virtual bool isModified() const = 0;
    // Saves under the current name; false with the reason when it failed.
    virtual bool save(QString &error) = 0;
    // A live document stops acquiring (before the window closes or is minimised).
    virtual void stop() {}
    // The still image the bars show; nullptr for documents that have none.
    virtual core::COrvexMfDoc *image() { return nullptr; }

signals:
    // Something the bars or the command states show has changed.
    void documentChanged();
    // A text for pane 1 of the status bar (the readout, messages).
    void statusText(const QString &text);
    // The pixel under the pointer as text, for the information bar; empty outside the image.
    void readoutText(const QString &text);
};

// A document template: what the main window opens files of one kind with.
class DocumentKind {
public:
    virtual ~DocumentKind() = default;
    virtual int menuId() const = 0;
    // The numbered template text ("\nThermavist\nThermavist\nIR Image(*.IRI)\n.IRI\nIRI\n").
    virtual int templateString() const = 0;
    // Whether a file with this name is this kind's (by its extension).
    virtual bool claims(const QString &path) const = 0;
    // Opens a file; nullptr with the reason when it cannot be opened.
    virtual std::unique_ptr<DocumentWindow> open(const QString &path, QString &error) = 0;
};

} // namespace tv::app::ui

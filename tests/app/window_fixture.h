#pragma once

// What the window tests share: an installation in a temporary folder and a
// way to answer the next modal dialog.

#include "thermavist/analysis/ui/orvexmfview.h"
#include "thermavist/app/appcore.h"
#include "thermavist/app/ui/imagewindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace tv::test {

using app::AppCore;
using app::Folders;
using app::StartupOptions;

inline const QString kSamples = QStringLiteral(TV_SOURCE_DIR "/data/samples/");

// An installation in a temporary folder, with the palettes and curves of the
// build tree beside it so that images render as in the program.
struct Installation {
    QTemporaryDir root;
    Folders folders;
    std::unique_ptr<AppCore> app;

    Installation()
    {
        const QString base = root.path();
        folders.application = base + "/app/";
        folders.config = base + "/config/";
        folders.data = base + "/data/";
        folders.documents = base + "/Documents";
        folders.executable = base + "/app/thermavist";
        const QDir shipped(QStringLiteral(TV_APP_DIR));
        QDirIterator it(shipped.path(),
                        {QStringLiteral("*.raw"), QStringLiteral("*.bmp"), QStringLiteral("*.dat")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = folders.application + shipped.relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
        start();
    }
    void start()
    {
        app = std::make_unique<AppCore>(folders, true);
        StartupOptions options;
        options.registerFileTypes = false;
        options.suppressTips = true;
        options.locale = QLocale::c();
        app->startUp(options);
    }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = root.path() + u'/' + name;
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        return path;
    }
};

// Runs `step` on the next modal dialog that opens.
inline void onNextDialog(const std::function<void(QDialog *)> &step)
{
    QTimer::singleShot(0, [step] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            step(dialog);
    });
}

// A drag with the left button over an image's view, in view coordinates.
inline void dragOver(app::ui::ImageWindow *image, QPoint from, QPoint to)
{
    QWidget *canvas = image->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, image->view()->toViewport(from));
    QTest::mouseMove(canvas, image->view()->toViewport(to));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, image->view()->toViewport(to));
}

} // namespace tv::test

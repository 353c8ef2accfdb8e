#include "thermavist/app/appcore.h"
#include "thermavist/app/appinfo.h"
#include "thermavist/app/commands.h"
#include "thermavist/app/ui/mainwindow.h"
#include "thermavist/app/ui/tipdialog.h"
#include "thermavist/core/memorytuning.h"
#include "thermavist/core/stringtable.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QProcess>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <cstdio>

namespace {

// Installs the chosen language's translations (ours, then the framework's).
void installTranslations(QApplication &application, const tv::app::LanguageChoice &language, QTranslator &own,
                         QTranslator &framework)
{
    if (language.english())
        return;
    if (own.load(language.translationFile))
        application.installTranslator(&own);
    if (framework.load(language.qtCatalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&framework);
}

} // namespace

int main(int argc, char *argv[])
{
    tv::core::keepLargeBuffersInHeap();
    QApplication application(argc, argv);
    // Qt takes the C library's numeric locale from the environment; our own
    // numbers never depend on it, and neither should a library's.
    std::setlocale(LC_NUMERIC, "C");
    tv::app::describeApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Infrared thermography workstation"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfterStart(
        QStringLiteral("quit-after-start"),
        QStringLiteral("Run the start-up (settings, language, file types), show the main window and exit."));
    parser.addOption(quitAfterStart);
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Start as usual, save a picture of the main window to <file> and exit."),
        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption camera(
        QStringLiteral("camera"),
        QStringLiteral("Open the live window of a camera of the device selection, e.g. \"QA104\" or "
                       "\"QA104 (emulated)\" for its emulator."),
        QStringLiteral("name"));
    parser.addOption(camera);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Images to open."),
                                 QStringLiteral("[files...]"));
    parser.process(application);

    tv::app::AppCore core(tv::app::foldersFromEnvironment());
    tv::app::StartupOptions options;
    const QStringList files = parser.positionalArguments();
    options.commandLineFile = files.value(0);
    options.suppressTips = parser.isSet(quitAfterStart) || parser.isSet(screenshot);
    const tv::app::StartupOutcome outcome = core.startUp(options);
    if (!core.settings().lastError().empty())
        std::fprintf(stderr, "thermavist: %s\n", core.settings().lastError().c_str());
    if (!outcome.fileTypes.ok)
        std::fprintf(stderr, "thermavist: file types not registered: %s\n",
                     qUtf8Printable(outcome.fileTypes.error));

    QTranslator ownTranslation, frameworkTranslation;
    installTranslations(application, core.state().language, ownTranslation, frameworkTranslation);

    application.setWindowIcon(QIcon(QStringLiteral(":/icons/thermavist.svg")));
    tv::app::ui::MainWindow window(core);
    window.restoreLayout();
    window.show();
    // The recent file of OpenOption "image" opens quietly: a file gone since
    // the last run is no error. Files named on the command line say why they fail.
    if (!files.isEmpty())
        window.openDocuments(files);
    else if (!outcome.openFile.isEmpty())
        window.openDocument(outcome.openFile, true);
    if (parser.isSet(camera))
        window.openDeviceVideo(parser.value(camera));
    else if (outcome.openVideo)
        window.runCommand(tv::app::cmd::DeviceVideo);
    if (outcome.showTips) {
        tv::app::ui::TipDialog tips(core.settings(), outcome.tipsFile, &window);
        tips.exec();
    }
    // exit, not quit: quitting closes the windows, and closing asks the exit question.
    if (parser.isSet(quitAfterStart))
        QTimer::singleShot(0, &application, [] { QCoreApplication::exit(0); });
    if (parser.isSet(screenshot)) {
        // Once the window has settled (docks laid out, picture painted).
        QTimer::singleShot(1500, &application, [&window, file = parser.value(screenshot)] {
            const bool saved = window.grab().save(file);
            if (!saved)
                std::fprintf(stderr, "thermavist: cannot write %s\n", qUtf8Printable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    const int status = application.exec();

    for (const tv::app::ExitStep step : core.exitSequence(tv::app::tickCountMs())) {
        switch (step) {
        case tv::app::ExitStep::UnloadLanguage:
            QCoreApplication::removeTranslator(&ownTranslation);
            QCoreApplication::removeTranslator(&frameworkTranslation);
            break;
        case tv::app::ExitStep::Restart: QProcess::startDetached(core.folders().executable, {}); break;
        case tv::app::ExitStep::EmptyClipboard:
            // Only what we put there: the user's own clipboard from other programs stays.
            if (QGuiApplication::clipboard()->ownsClipboard())
                QGuiApplication::clipboard()->clear();
            break;
        case tv::app::ExitStep::ReleaseUi:
        case tv::app::ExitStep::CloseReportDesigner: break; // the windows are gone with the event loop
        }
    }
    return status;
}

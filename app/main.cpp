#include "thermavist/app/appinfo.h"
#include "thermavist/app/ui/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    tv::app::describeApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Infrared thermography workstation"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfterStart(
        QStringLiteral("quit-after-start"),
        QStringLiteral("Start up, show the main window and exit at once (for tests)."));
    parser.addOption(quitAfterStart);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Image to open."),
                                 QStringLiteral("[file]"));
    parser.process(application);

    tv::app::ui::MainWindow window;
    window.show();
    if (parser.isSet(quitAfterStart))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}

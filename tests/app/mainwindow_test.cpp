#include "thermavist/app/ui/mainwindow.h"

#include <QMdiArea>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void titleAndWorkspace()
    {
        tv::app::ui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Thermavist"));
        QVERIFY(qobject_cast<QMdiArea *>(window.centralWidget()) != nullptr);
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"

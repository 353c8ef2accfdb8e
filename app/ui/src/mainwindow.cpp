#include "thermavist/app/ui/mainwindow.h"

#include <QMdiArea>

namespace tv::app::ui {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Thermavist"));
    setCentralWidget(new QMdiArea(this));
    resize(1024, 768);
}

} // namespace tv::app::ui

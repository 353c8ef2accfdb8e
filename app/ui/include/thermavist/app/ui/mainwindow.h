#pragma once

#include <QMainWindow>

namespace tv::app::ui {

// The program's main window. It holds the document windows, menus and bars.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace tv::app::ui

# The dialogs and windows of the desktop program besides the main window.
list(APPEND TV_APP_UI_DIALOG_SOURCES
  src/folderfield.cpp
  src/folderfield.h
  src/imagesetuppage.cpp
  include/thermavist/app/ui/imagesetuppage.h
  src/videosteppage.cpp
  include/thermavist/app/ui/videosteppage.h
  src/setupsheet.cpp
  include/thermavist/app/ui/setupsheet.h
  src/exitdialog.cpp
  include/thermavist/app/ui/exitdialog.h
  src/tipdialog.cpp
  include/thermavist/app/ui/tipdialog.h
  src/systemreportdialog.cpp
  include/thermavist/app/ui/systemreportdialog.h
  src/aboutdialog.cpp
  include/thermavist/app/ui/aboutdialog.h
  src/bugreportdialog.cpp
  include/thermavist/app/ui/bugreportdialog.h
  src/helpwindow.cpp
  include/thermavist/app/ui/helpwindow.h
  src/imagemosaicdialog.cpp
  include/thermavist/app/ui/imagemosaicdialog.h)

# The profile and histogram windows.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/graphwindow.cpp
  include/thermavist/analysis/ui/graphwindow.h
  src/graphsettingsdialog.cpp
  include/thermavist/analysis/ui/graphsettingsdialog.h
  src/profilewindow.cpp
  include/thermavist/analysis/ui/profilewindow.h
  src/histogramwindow.cpp
  include/thermavist/analysis/ui/histogramwindow.h)

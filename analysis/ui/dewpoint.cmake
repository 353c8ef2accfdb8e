# The dew-point dialog.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/dewpointdlg.cpp
  include/thermavist/analysis/ui/dewpointdlg.h)

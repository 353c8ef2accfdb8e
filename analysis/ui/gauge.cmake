# The colour scale's windows (scale-limits strip, manual range) and the custom zoom.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/scalelimitsdlg.cpp
  include/thermavist/analysis/ui/scalelimitsdlg.h
  src/gaugesetdlg.cpp
  include/thermavist/analysis/ui/gaugesetdlg.h
  src/setzoomdlg.cpp
  include/thermavist/analysis/ui/setzoomdlg.h)

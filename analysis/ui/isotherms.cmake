# The isotherm windows: single bands over the palette and the built ranges.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/isothermwindow.cpp
  include/thermavist/analysis/ui/isothermwindow.h
  src/multiisothermwindow.cpp
  include/thermavist/analysis/ui/multiisothermwindow.h)

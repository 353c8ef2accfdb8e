# The object property dialogs and the fields they share.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/colourbutton.cpp
  include/thermavist/analysis/ui/colourbutton.h
  src/objectpropertyform.cpp
  include/thermavist/analysis/ui/objectpropertyform.h
  src/objectpropertydialog.cpp
  include/thermavist/analysis/ui/objectpropertydialog.h
  src/spotpropertydlg.cpp
  include/thermavist/analysis/ui/spotpropertydlg.h
  src/rectpropertydlg.cpp
  include/thermavist/analysis/ui/rectpropertydlg.h
  src/linepropertydlg.cpp
  include/thermavist/analysis/ui/linepropertydlg.h
  src/circlepropertydlg.cpp
  include/thermavist/analysis/ui/circlepropertydlg.h
  src/polygonpropertydlg.cpp
  include/thermavist/analysis/ui/polygonpropertydlg.h
  src/deltatwopropertydlg.cpp
  include/thermavist/analysis/ui/deltatwopropertydlg.h
  src/objectpropertydialogs.cpp
  include/thermavist/analysis/ui/objectpropertydialogs.h)

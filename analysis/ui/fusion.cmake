# The visible-light picture window and its image fusion dialog.
list(APPEND TV_ANALYSIS_UI_SOURCES
  src/visiblepicturewindow.cpp
  include/thermavist/analysis/ui/visiblepicturewindow.h
  src/imagefusiondlg.cpp
  include/thermavist/analysis/ui/imagefusiondlg.h)

# Dew-point identification: the threshold, the marking and the live alarm rule.
list(APPEND TV_ANALYSIS_EXTRA_SOURCES
  src/dewpoint.cpp
  include/thermavist/analysis/dewpoint.h)

# Image fusion: the infrared layer over the visible-light picture.
list(APPEND TV_ANALYSIS_EXTRA_SOURCES src/fusion.cpp)

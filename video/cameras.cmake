list(APPEND TV_VIDEO_SOURCES
  src/cameramodels.cpp
  src/modelsettings.cpp
  src/cameradevice.cpp
  src/cameraopen.cpp
  src/curvechoice.cpp)

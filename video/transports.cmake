# Camera links: the interfaces, the real links on libusb, libraw1394 (when
# installed), POSIX UDP and FFmpeg, the loop links the emulators plug into,
# and the factory that picks one per model.
list(APPEND TV_VIDEO_SOURCES
  src/libusblink.cpp
  src/raw1394link.cpp
  src/udplink.cpp
  src/ffmpegstream.cpp
  src/looplinks.cpp
  src/linkfactory.cpp)
list(APPEND TV_VIDEO_DEPS PkgConfig::LIBUSB PkgConfig::FFMPEG Threads::Threads)
if(TARGET PkgConfig::LIBRAW1394)
  list(APPEND TV_VIDEO_DEPS PkgConfig::LIBRAW1394)
  list(APPEND TV_VIDEO_DEFINITIONS TV_HAVE_RAW1394)
endif()

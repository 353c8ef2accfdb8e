# Serial camera control: the port and its worker, the command blocks and sequences.
# The header is listed for moc: it declares the port's signals.
list(APPEND TV_VIDEO_SOURCES
  include/thermavist/video/serialctrl.h
  src/serialctrl.cpp
  src/serialcommands.cpp)
list(APPEND TV_VIDEO_DEPS Qt6::SerialPort)

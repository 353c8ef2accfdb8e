# The serial port against pseudo-terminal pairs, the command blocks and sequences.
list(APPEND TV_VIDEO_TEST_SOURCES serial_test.cpp)
list(APPEND TV_VIDEO_TEST_DEPS Qt6::SerialPort Qt6::Test)

# The camera links: loop links, UDP over localhost, streams from files, and
# the real links' failures without hardware.
list(APPEND TV_VIDEO_TEST_SOURCES links_test.cpp streamlink_test.cpp)

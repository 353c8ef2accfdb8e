# The dialogs of the desktop program, driven under the offscreen platform.
tv_add_test(app_dialogs_tests QTEST
  SOURCES
    dialogs_test.cpp
  DEPS
    app_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(app_dialogs_tests PROPERTIES AUTOMOC ON)

# What the exit dialog reads and writes, without a window.
target_sources(app_tests PRIVATE exitchoice_test.cpp)

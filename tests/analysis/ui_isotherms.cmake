# The isotherm windows, driven under the offscreen platform.
tv_add_test(analysis_isotherm_ui_tests QTEST
  SOURCES
    isothermwindows_test.cpp
  DEPS
    analysis_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(analysis_isotherm_ui_tests PROPERTIES AUTOMOC ON)

# The scale-limits strip, the manual range and the custom zoom, driven under the offscreen platform.
tv_add_test(analysis_gauge_ui_tests QTEST
  SOURCES
    gaugewindows_test.cpp
  DEPS
    analysis_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(analysis_gauge_ui_tests PROPERTIES AUTOMOC ON)

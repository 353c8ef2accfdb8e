# Dew-point identification: the rules headless, the dialog under the offscreen platform.
tv_add_test(dewpoint_tests
  SOURCES
    dewpoint_test.cpp
  DEPS
    analysis test_support)

tv_add_test(analysis_dewpoint_ui_tests QTEST
  SOURCES
    dewpointdlg_test.cpp
  DEPS
    analysis_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(analysis_dewpoint_ui_tests PROPERTIES AUTOMOC ON)

# Image fusion: the arithmetic headless, the window and dialog under the offscreen platform.
tv_add_test(fusion_tests
  SOURCES
    fusion_test.cpp
  DEPS
    analysis test_support)

tv_add_test(analysis_fusion_ui_tests QTEST
  SOURCES
    fusionwindows_test.cpp
  DEPS
    analysis_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(analysis_fusion_ui_tests PROPERTIES AUTOMOC ON)

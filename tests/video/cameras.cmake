list(APPEND TV_VIDEO_TEST_SOURCES cameramodels_test.cpp)

# The shipped per-model settings files are exactly what the generator makes.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME model_settings_generator
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/make_model_settings.py"
            --compare "${PROJECT_SOURCE_DIR}/data")
endif()

# The dialogs, driven under the offscreen platform.
tv_add_test(video_ui_tests QTEST
  SOURCES
    cameradialogs_test.cpp
  DEPS
    video_ui test_support
  ENV
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
set_target_properties(video_ui_tests PROPERTIES AUTOMOC ON)

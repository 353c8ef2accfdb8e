# thermavist-cli serial against a pseudo-terminal pair.
if(TARGET cli_tests)
  target_sources(cli_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/serial_test.cpp)
endif()

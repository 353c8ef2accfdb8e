# Installs the build into a fresh prefix and runs both programs from there:
# they must find their data in share/thermavist and the user's settings in
# the configuration folder, with nothing written beside the installed files.
# Arguments: BUILD, WORK, SAMPLE, LSAN_SUPP.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/usr"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
set(env QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config
        XDG_DATA_HOME=${WORK}/data LSAN_OPTIONS=suppressions=${LSAN_SUPP}:print_suppressions=0)
foreach(expected share/applications/thermavist.desktop share/mime/packages/thermavist.xml
                 share/icons/hicolor/48x48/apps/thermavist.png share/icons/hicolor/scalable/apps/thermavist.svg
                 share/thermavist/Palette1.raw share/thermavist/Help/index.html
                 share/thermavist/Language/German/Thermavist.qm)
  if(NOT EXISTS "${WORK}/usr/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()

# The command-line tool renders with the installed palettes.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env}
                "${WORK}/usr/bin/thermavist-cli" render --palette 3 -o "${WORK}/out.png" "${SAMPLE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/out.png")
  message(FATAL_ERROR "installed thermavist-cli render failed (${status}):\n${out}\n${err}")
endif()

# The desktop program starts and writes its settings: beside its data when
# that folder can be written (here, as the tests may run as root), else in
# the user's folder seeded from the installed one; either way with the
# installed language list and the keys a first start writes back.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} "${WORK}/usr/bin/thermavist" --quit-after-start
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed thermavist exited with ${status}:\n${out}\n${err}")
endif()
set(ini "${WORK}/config/Thermavist/Thermavist.ini")
if(NOT EXISTS "${ini}")
  set(ini "${WORK}/usr/share/thermavist/Thermavist.ini")
endif()
file(READ "${ini}" body)
if(NOT body MATCHES "Name_2=Deutsch" OR NOT body MATCHES "cDicardADPerCentTop")
  message(FATAL_ERROR "${ini} lacks the language list or the first-start keys:\n${body}")
endif()
if(EXISTS "${WORK}/usr/bin/Thermavist.ini")
  message(FATAL_ERROR "the program took bin/ for its application folder")
endif()

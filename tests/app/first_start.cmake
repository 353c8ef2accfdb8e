# Runs `thermavist --quit-after-start` from a fresh application folder with
# user folders under WORK and checks the files a first start leaves behind.
# Arguments: EXE, WORK, LSAN_SUPP.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/app")
file(COPY "${EXE}" DESTINATION "${WORK}/app")
get_filename_component(exe_name "${EXE}" NAME)
set(program "${WORK}/app/${exe_name}")

function(start_once)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C
            HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config XDG_DATA_HOME=${WORK}/data
            LSAN_OPTIONS=suppressions=${LSAN_SUPP}:print_suppressions=0
            "${program}" --quit-after-start
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "thermavist exited with ${status}\n${out}\n${err}")
  endif()
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "missing after first start: ${path}")
  endif()
endfunction()

function(expect_contains path text)
  file(READ "${path}" body)
  string(FIND "${body}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${path} lacks \"${text}\":\n${body}")
  endif()
endfunction()

start_once()

set(ini "${WORK}/app/Thermavist.ini")
set(profile "${WORK}/config/Thermavist/profile.ini")
expect_file("${ini}")
file(READ "${ini}" ini_text)
set(expected_ini "[Setting]\ncDicardADPerCentTop=0.05\ncDicardADPerCentBottom=0.05\nRunMode=0\nKValue=48\n")
if(NOT ini_text STREQUAL expected_ini)
  message(FATAL_ERROR "settings file after a first start:\n${ini_text}\nexpected:\n${expected_ini}")
endif()

expect_file("${profile}")
expect_contains("${profile}" "ImagePath=${WORK}/home/Documents/Thermal Images\n")
expect_contains("${profile}" "ReportPath=${WORK}/home/Documents\n")
if(NOT IS_DIRECTORY "${WORK}/home/Documents/Thermal Images")
  message(FATAL_ERROR "the image folder was not created")
endif()

expect_file("${WORK}/data/applications/thermavist.desktop")
expect_contains("${WORK}/data/applications/thermavist.desktop" "Exec=\"${program}\" %f\n")
expect_file("${WORK}/data/mime/packages/thermavist.xml")
expect_contains("${WORK}/data/mime/packages/thermavist.xml" "<glob pattern=\"*.ird\"/>")
foreach(ext iri img irv ird)
  expect_file("${WORK}/data/icons/hicolor/48x48/mimetypes/application-x-thermavist-${ext}.png")
endforeach()

# Nothing else appears in the application folder (no stray temporary files).
file(GLOB app_files RELATIVE "${WORK}/app" "${WORK}/app/*" "${WORK}/app/.*")
list(SORT app_files)
set(expected_files "Thermavist.ini;${exe_name}")
list(SORT expected_files)
if(NOT app_files STREQUAL expected_files)
  message(FATAL_ERROR "application folder holds: ${app_files}")
endif()

# A second start changes nothing.
file(READ "${profile}" profile_before)
file(READ "${WORK}/data/mime/packages/thermavist.xml" mime_before)
start_once()
file(READ "${ini}" ini_after)
file(READ "${profile}" profile_after)
file(READ "${WORK}/data/mime/packages/thermavist.xml" mime_after)
if(NOT ini_after STREQUAL ini_text OR NOT profile_after STREQUAL profile_before OR NOT mime_after STREQUAL mime_before)
  message(FATAL_ERROR "a second start changed the files")
endif()
message(STATUS "first start wrote the expected files")

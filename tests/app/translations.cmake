# Every text of the interface is translated: lupdate is run over the sources
# into copies of the .ts files, and lrelease must find nothing unfinished.
# Arguments: LUPDATE, LRELEASE, SOURCES_FILE (one path a line), WORK, and TS
# and INCLUDES (the -I options), both |-separated.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${SOURCES_FILE}" sources)
string(REPLACE "|" ";" TS "${TS}")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
foreach(ts IN LISTS TS)
  get_filename_component(language "${ts}" DIRECTORY)
  get_filename_component(language "${language}" NAME)
  set(copy "${WORK}/${language}.ts")
  configure_file("${ts}" "${copy}" COPYONLY)
  execute_process(COMMAND "${LUPDATE}" -no-obsolete -locations none ${INCLUDES} ${sources} -ts "${copy}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${ts}:\n${out}\n${err}")
  endif()
  execute_process(COMMAND "${LRELEASE}" "${copy}" -qm "${WORK}/${language}.qm"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # New texts without any translation are "untranslated", not "unfinished".
  if(NOT status EQUAL 0 OR NOT out MATCHES " 0 unfinished" OR out MATCHES "untranslated")
    message(FATAL_ERROR "${ts} lacks translations (run the update_translations target and translate):\n${out}${err}")
  endif()
endforeach()

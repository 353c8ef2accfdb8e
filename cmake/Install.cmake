# `cmake --install` lays the program out the way a Linux desktop expects:
#   <prefix>/bin/thermavist, thermavist-cli
#   <prefix>/share/thermavist/        the application folder's data (palettes,
#                                     curves, strips, guide, tips, languages)
#   <prefix>/share/applications/, share/mime/packages/, share/icons/hicolor/
# The programs find share/thermavist from bin/ (core::programFolder); the
# settings file then lives in the user's configuration folder.
include(GNUInstallDirs)

set(TV_INSTALL_DATA "${CMAKE_INSTALL_DATADIR}/thermavist")

install(TARGETS thermavist thermavist-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

foreach(file IN LISTS TV_DATA_FILES)
  get_filename_component(folder "${file}" DIRECTORY)
  install(FILES "${PROJECT_SOURCE_DIR}/data/${file}" DESTINATION "${TV_INSTALL_DATA}/${folder}")
endforeach()
install(FILES "${TV_APP_DIR}/Language/German/Thermavist.qm" DESTINATION "${TV_INSTALL_DATA}/Language/German")
install(FILES "${TV_APP_DIR}/Language/Chinese/Thermavist.qm" DESTINATION "${TV_INSTALL_DATA}/Language/Chinese")

install(FILES "${PROJECT_SOURCE_DIR}/desktop/thermavist.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/desktop/thermavist-mime.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME thermavist.xml)

# The program's icon in the theme's sizes, drawn from the one SVG at build time.
find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)
add_executable(render_icons "${PROJECT_SOURCE_DIR}/tools/render_icons.cpp")
tv_apply_common(render_icons)
target_link_libraries(render_icons PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
set(TV_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TV_ICON_SVG "${PROJECT_SOURCE_DIR}/app/ui/icons/thermavist.svg")
set(TV_ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
add_custom_command(OUTPUT "${TV_ICON_DIR}/256x256/apps/thermavist.png"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:render_icons> "${TV_ICON_SVG}" "${TV_ICON_DIR}" ${TV_ICON_SIZES}
  DEPENDS render_icons "${TV_ICON_SVG}"
  COMMENT "Drawing the program's icon in the theme sizes"
  VERBATIM)
add_custom_target(icons ALL DEPENDS "${TV_ICON_DIR}/256x256/apps/thermavist.png")
foreach(size IN LISTS TV_ICON_SIZES)
  install(FILES "${TV_ICON_DIR}/${size}x${size}/apps/thermavist.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${TV_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Installation and packages: the executable, its desktop entry, its icon in the hicolor theme
# (rendered at build time from the icon's pixel data), its AppStream metadata, its manual page,
# a Debian package through CPack (cmake/DebianPackage.cmake), and on Windows the resource script
# with icon and version and a ZIP.
#
# Everything installed is built with the game itself, so that `cmake --install` and `cpack` work
# in any tree where the game has been built.

include(GNUInstallDirs)

# A game's executable goes to games/ under the prefix (/usr/games, /usr/local/games), as the FHS
# has it for Unix systems.
if(WIN32)
  set(KOBANTO_INSTALL_GAMESDIR_DEFAULT .)  # the ZIP's top folder: unpack and run
else()
  set(KOBANTO_INSTALL_GAMESDIR_DEFAULT games)
endif()
set(KOBANTO_INSTALL_GAMESDIR ${KOBANTO_INSTALL_GAMESDIR_DEFAULT} CACHE STRING
  "Where the game's executable is installed, relative to the prefix")
# kobanto-odds goes beside the game: the README's odds are worked out by it.
set(KOBANTO_PROGRAMS kobanto kobanto-odds)
install(TARGETS ${KOBANTO_PROGRAMS} RUNTIME DESTINATION ${KOBANTO_INSTALL_GAMESDIR})

# The icon from its pixel data: PNGs for the icon theme, resources for kobanto.rc.
add_executable(kobanto_icons ${PROJECT_SOURCE_DIR}/packaging/make_icons.cpp)
target_link_libraries(kobanto_icons PRIVATE kobanto_shell kobanto_platform)

# The desktop's files: the icon theme, the desktop entry, the metadata.
if(NOT WIN32)
  set(KOBANTO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
  set(KOBANTO_ICON_PNGS)
  # The theme sizes that are a whole multiple of the 32-pixel original show its pixels as
  # squares; the menu sizes between are drawn for their own size, every pixel placed, since a
  # scaled icon would blur.
  foreach(size 16 22 24 32 48 64 128 256)
    math(EXPR remainder "${size} % 32")
    if(remainder EQUAL 0)
      set(mode png)
      math(EXPR argument "${size} / 32")
    else()
      set(mode drawn)
      set(argument ${size})
    endif()
    set(png ${KOBANTO_ICON_DIR}/${size}x${size}/kobanto.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KOBANTO_ICON_DIR}/${size}x${size}
      COMMAND kobanto_icons ${mode} ${png} ${argument}
      DEPENDS kobanto_icons
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND KOBANTO_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(kobanto_icon_files ALL DEPENDS ${KOBANTO_ICON_PNGS})
  add_dependencies(kobanto kobanto_icon_files)

  # The desktop entry starts the executable by its full path: a desktop session's PATH need not
  # hold games/. The path is the one of the prefix installed to, which is known only then (cpack
  # installs to /usr whatever the tree was configured with).
  set(KOBANTO_DESKTOP_FILE ${PROJECT_BINARY_DIR}/install/${KOBANTO_APP_ID}.desktop)
  install(CODE "
    set(KOBANTO_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${KOBANTO_INSTALL_GAMESDIR}/kobanto\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${KOBANTO_APP_ID}.desktop.in\"
      \"${KOBANTO_DESKTOP_FILE}\" @ONLY)")
  install(FILES ${KOBANTO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The metadata's release is the project's VERSION.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml
    ${PROJECT_BINARY_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The manual pages, compressed as man finds them (-n: no time stamp, so the same page gives the
# same bytes).
set(KOBANTO_MAN_PAGES)
foreach(program ${KOBANTO_PROGRAMS})
  set(page ${PROJECT_BINARY_DIR}/man/${program}.6)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${program}.6.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nkf ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${program}(6)"
    VERBATIM)
  list(APPEND KOBANTO_MAN_PAGES ${page}.gz)
endforeach()
add_custom_target(kobanto_man_page ALL DEPENDS ${KOBANTO_MAN_PAGES})
add_dependencies(kobanto kobanto_man_page)
if(NOT WIN32)
  install(FILES ${KOBANTO_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

if(WIN32 AND TARGET kobanto)
  enable_language(RC)
  set(KOBANTO_RC_DIR ${PROJECT_BINARY_DIR}/win_resources)
  add_custom_command(OUTPUT ${KOBANTO_RC_DIR}/kobanto_icon_image.bin ${KOBANTO_RC_DIR}/kobanto_icon_group.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOBANTO_RC_DIR}
    COMMAND kobanto_icons win ${KOBANTO_RC_DIR}
    DEPENDS kobanto_icons
    VERBATIM)
  add_custom_target(kobanto_win_resources DEPENDS ${KOBANTO_RC_DIR}/kobanto_icon_image.bin)
  target_sources(kobanto PRIVATE ${PROJECT_SOURCE_DIR}/shell/kobanto.rc)
  # The manifest is read by the resource compiler, which names no dependency on it.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/shell/kobanto.rc TARGET_DIRECTORY kobanto PROPERTIES
    OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/shell/kobanto.manifest)
  target_include_directories(kobanto PRIVATE ${KOBANTO_RC_DIR})
  add_dependencies(kobanto kobanto_win_resources)
  set_target_properties(kobanto PROPERTIES WIN32_EXECUTABLE ON)
endif()

# The packages: what every generator shares, then each generator's own settings.
set(CPACK_PACKAGE_NAME kobanto)
set(CPACK_PACKAGE_VENDOR "The Kobanto developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
if(WIN32)
  # kobanto.exe alone runs: everything but the system's DLLs is linked in. The settings file is
  # made beside it on the first exit. Beside it, a README for players and the licence, as text
  # files with Windows line ends that Notepad opens on a double click.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_STRIP_FILES ON)
  set(KOBANTO_ZIP_TEXT_DIR ${PROJECT_BINARY_DIR}/zip_text)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
    ${KOBANTO_ZIP_TEXT_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${KOBANTO_ZIP_TEXT_DIR}/LICENSE.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${KOBANTO_ZIP_TEXT_DIR}/README.txt ${KOBANTO_ZIP_TEXT_DIR}/LICENSE.txt
    DESTINATION .)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)
endif()
include(CPack)

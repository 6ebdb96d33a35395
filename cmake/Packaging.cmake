# Installation and packages: the executable (installed by view/), its desktop entry, its icon in
# the hicolor theme (rendered at build time from the icon's pixel data), its AppStream metadata,
# a Debian package through CPack, and on Windows the resource script with icon and version.

include(GNUInstallDirs)

set(KOBANTO_APP_ID io.github.kobanto.Kobanto)

# The icon from its pixel data: PNGs for the icon theme, resources for kobanto.rc.
add_executable(kobanto_icons ${PROJECT_SOURCE_DIR}/packaging/make_icons.cpp)
target_link_libraries(kobanto_icons PRIVATE kobanto_shell kobanto_platform)

set(KOBANTO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(KOBANTO_ICON_PNGS)
# Every theme size is a whole multiple of the 32-pixel original, so the pixels stay square.
foreach(scale 1 2 4 8)
  math(EXPR size "32 * ${scale}")
  set(png ${KOBANTO_ICON_DIR}/${size}x${size}/kobanto.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOBANTO_ICON_DIR}/${size}x${size}
    COMMAND kobanto_icons png ${png} ${scale}
    DEPENDS kobanto_icons
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND KOBANTO_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kobanto_icon_files ALL DEPENDS ${KOBANTO_ICON_PNGS})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KOBANTO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metadata's release is the project's VERSION.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml
  ${PROJECT_BINARY_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KOBANTO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
  target_include_directories(kobanto PRIVATE ${KOBANTO_RC_DIR})
  add_dependencies(kobanto kobanto_win_resources)
  set_target_properties(kobanto PROPERTIES WIN32_EXECUTABLE ON)
endif()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME kobanto)
set(CPACK_PACKAGE_VENDOR "The Kobanto developers")
set(CPACK_PACKAGE_CONTACT "The Kobanto developers <kobanto@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Blackjack for one player on a table of 32 x 32 pixels")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
  "Kobanto is a one-player blackjack game whose whole table is a borderless green square of 32 x 32 pixels on the desktop. Points and the window's position are kept between runs.")
# The Qt and C++ runtime libraries as dpkg-shlibdeps finds them, Qt's platform plugins (the
# libraries only recommend them, and without them no window opens); the faces the About window
# names are replaced by these free ones with the same metrics.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-mincho, fonts-liberation")
# Sessions with Wayland only need Qt's Wayland platform plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# The Debian package: `cpack -G DEB` in the build folder. Laid out as Debian's policy asks of a
# game: the executable in /usr/games, a manual page, the changelog and a machine-readable
# copyright file in /usr/share/doc/kobanto, binaries built with the hardening flags
# (cmake/Hardening.cmake) and stripped.

set(KOBANTO_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(KOBANTO_DEBIAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kobanto)

# The changelog's newest entry names the version being built, or the package would say one
# thing and its history another.
file(STRINGS ${KOBANTO_DEBIAN_DIR}/changelog KOBANTO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KOBANTO_CHANGELOG_TOP MATCHES "^kobanto \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog begins with \"${KOBANTO_CHANGELOG_TOP}\"; "
    "its newest entry must be for version ${PROJECT_VERSION}")
endif()
set(KOBANTO_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
configure_file(${KOBANTO_DEBIAN_DIR}/changelog ${KOBANTO_DEBIAN_CHANGELOG} COPYONLY)
add_custom_command(OUTPUT ${KOBANTO_DEBIAN_CHANGELOG}.gz
  COMMAND gzip -9nkf ${KOBANTO_DEBIAN_CHANGELOG}
  DEPENDS ${KOBANTO_DEBIAN_CHANGELOG}
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(kobanto_debian_changelog ALL DEPENDS ${KOBANTO_DEBIAN_CHANGELOG}.gz)
add_dependencies(kobanto kobanto_debian_changelog)

# The copyright file in the machine-readable format, its holder and licence text taken from
# LICENSE: a paragraph's lines are indented by one space, and an empty line is written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE KOBANTO_LICENSE)
if(NOT KOBANTO_LICENSE MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
  message(FATAL_ERROR "LICENSE is not the MIT (Expat) licence with one copyright line")
endif()
set(KOBANTO_COPYRIGHT_HOLDER ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" KOBANTO_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" KOBANTO_LICENSE_TEXT "${KOBANTO_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KOBANTO_LICENSE_TEXT " ${KOBANTO_LICENSE_TEXT}")
configure_file(${KOBANTO_DEBIAN_DIR}/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)

if(NOT WIN32)
  install(FILES ${KOBANTO_DEBIAN_CHANGELOG}.gz ${PROJECT_BINARY_DIR}/debian/copyright
    DESTINATION ${KOBANTO_DEBIAN_DOCDIR})
endif()

# A stripped executable keeps the compiler's .comment section (GCC's own start-up objects bring
# it): strip it as Debian's packaging tools do.
if(NOT WIN32 AND CMAKE_OBJCOPY)
  foreach(program ${KOBANTO_PROGRAMS})
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KOBANTO_INSTALL_GAMESDIR}/${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description (the summary is the synopsis line), in lines that fit a terminal of
# 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Kobanto is a one-player blackjack game whose whole table is a borderless
green square of 32 x 32 pixels that sits on the desktop. Three player hands
lie side by side, the dealer's hand along the top edge, and a small badge deals
the cards and then shows the round's result.
.
Bet up to three points on each hand, take one more card or stand, and play
against a dealer who draws by the house rule. The points and the window's
position are kept between runs.")
# What the game cannot run without: the Qt and C++ runtime libraries as dpkg-shlibdeps finds
# them, and Qt's platform plugins (the libraries only recommend them, and without them no window
# opens; they hold the X11 one, through which the game runs on Wayland sessions too).
# Recommended only: Qt's Wayland plugin, for a session without XWayland, and the free faces with
# the metrics of those the About window names; without them the About window keeps its layout in
# whatever faces the system has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-ipafont-mincho | fonts-japanese-mincho, fonts-liberation, qt6-wayland")

# The Debian package: `cpack -G DEB` in the build folder, the same package as
# `dpkg-buildpackage -b` makes from debian/, whose changelog, copyright file and control fields
# it takes. Laid out as Debian's policy asks of a game: the executables in /usr/games, manual
# pages, the changelog and a machine-readable copyright file in /usr/share/doc/kobanto, binaries
# built with the hardening flags (cmake/Hardening.cmake) and stripped.

set(KOBANTO_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)
set(KOBANTO_DEBIAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kobanto)
# debhelper installs the changelog and the copyright file itself when the package is built from
# debian/ (debian/rules switches this off); cpack and `cmake --install` need them from here.
option(KOBANTO_INSTALL_DEBIAN_DOCS "Install the Debian changelog and copyright file" ON)

# The changelog's newest entry names the version being built, or the package would say one
# thing and its history another.
file(STRINGS ${KOBANTO_DEBIAN_DIR}/changelog KOBANTO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KOBANTO_CHANGELOG_TOP MATCHES "^kobanto \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins with \"${KOBANTO_CHANGELOG_TOP}\"; "
    "its newest entry must be for version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${KOBANTO_DEBIAN_DIR}/changelog ${KOBANTO_DEBIAN_DIR}/control ${KOBANTO_DEBIAN_DIR}/copyright)
set(KOBANTO_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
configure_file(${KOBANTO_DEBIAN_DIR}/changelog ${KOBANTO_DEBIAN_CHANGELOG} COPYONLY)
add_custom_command(OUTPUT ${KOBANTO_DEBIAN_CHANGELOG}.gz
  COMMAND gzip -9nkf ${KOBANTO_DEBIAN_CHANGELOG}
  DEPENDS ${KOBANTO_DEBIAN_CHANGELOG}
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(kobanto_debian_changelog ALL DEPENDS ${KOBANTO_DEBIAN_CHANGELOG}.gz)
add_dependencies(kobanto kobanto_debian_changelog)

# The copyright file is in the machine-readable format, its holder and licence text those of
# LICENSE: a paragraph's lines indented by one space, an empty line written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE KOBANTO_LICENSE)
if(NOT KOBANTO_LICENSE MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
  message(FATAL_ERROR "LICENSE is not the MIT (Expat) licence with one copyright line")
endif()
set(KOBANTO_COPYRIGHT_HOLDER ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" KOBANTO_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" KOBANTO_LICENSE_TEXT "${KOBANTO_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KOBANTO_LICENSE_TEXT " ${KOBANTO_LICENSE_TEXT}")
file(READ ${KOBANTO_DEBIAN_DIR}/copyright KOBANTO_DEBIAN_COPYRIGHT)
string(FIND "${KOBANTO_DEBIAN_COPYRIGHT}" "\nCopyright: ${KOBANTO_COPYRIGHT_HOLDER}\n" KOBANTO_HOLDER_AT)
string(FIND "${KOBANTO_DEBIAN_COPYRIGHT}" "\nLicense: Expat\n${KOBANTO_LICENSE_TEXT}\n" KOBANTO_LICENSE_AT)
if(KOBANTO_HOLDER_AT EQUAL -1 OR KOBANTO_LICENSE_AT EQUAL -1)
  message(FATAL_ERROR "debian/copyright does not name the holder and licence text of LICENSE")
endif()

if(NOT WIN32 AND KOBANTO_INSTALL_DEBIAN_DOCS)
  install(FILES ${KOBANTO_DEBIAN_CHANGELOG}.gz ${KOBANTO_DEBIAN_DIR}/copyright
    DESTINATION ${KOBANTO_DEBIAN_DOCDIR})
endif()

# The binary package's fields as debian/control gives them, so that cpack and dpkg-buildpackage
# make the same package. A field's value runs on over the lines that begin with a space.
file(READ ${KOBANTO_DEBIAN_DIR}/control KOBANTO_DEBIAN_CONTROL)
function(kobanto_control_field result field)
  if(NOT KOBANTO_DEBIAN_CONTROL MATCHES "\n${field}:[ \n]([^\n]*(\n [^\n]*)*)")
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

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
kobanto_control_field(KOBANTO_DEBIAN_SECTION Section)
kobanto_control_field(KOBANTO_DEBIAN_PRIORITY Priority)
kobanto_control_field(KOBANTO_DEBIAN_MAINTAINER Maintainer)
kobanto_control_field(KOBANTO_DEBIAN_DEPENDS Depends)
kobanto_control_field(KOBANTO_DEBIAN_RECOMMENDS Recommends)
kobanto_control_field(KOBANTO_DEBIAN_DESCRIPTION Description)
set(CPACK_DEBIAN_PACKAGE_SECTION ${KOBANTO_DEBIAN_SECTION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY ${KOBANTO_DEBIAN_PRIORITY})
set(CPACK_PACKAGE_CONTACT ${KOBANTO_DEBIAN_MAINTAINER})
# The synopsis is the description's first line; the extended description follows it, each line
# without the space that continues the field.
string(FIND "${KOBANTO_DEBIAN_DESCRIPTION}" "\n " KOBANTO_SYNOPSIS_END)
string(SUBSTRING "${KOBANTO_DEBIAN_DESCRIPTION}" 0 ${KOBANTO_SYNOPSIS_END}
  CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR KOBANTO_SYNOPSIS_END "${KOBANTO_SYNOPSIS_END} + 2")
string(SUBSTRING "${KOBANTO_DEBIAN_DESCRIPTION}" ${KOBANTO_SYNOPSIS_END} -1
  CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(REPLACE "\n " "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# What the game cannot run without: the Qt and C++ runtime libraries as dpkg-shlibdeps finds
# them (debhelper's substitution variables), and Qt's platform plugins (the libraries only
# recommend them, and without them no window opens; they hold the X11 one, through which the
# game runs on Wayland sessions too). Recommended only: Qt's Wayland plugin, for a session
# without XWayland, and the free faces with the metrics of those the About window names; without
# them the About window keeps its layout in whatever faces the system has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REGEX REPLACE "\\$\\{[^}]*\\}, *" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${KOBANTO_DEBIAN_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ${KOBANTO_DEBIAN_RECOMMENDS})

# The same package bytes from every build of the same tree: every file's time is the changelog
# entry's (as dpkg-buildpackage does), unless SOURCE_DATE_EPOCH names another. CPack reads it
# from its environment while it writes the archives.
# (dpkg-parsechangelog comes with dpkg-dev, which a system that builds Debian packages has.)
find_program(KOBANTO_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(KOBANTO_DPKG_PARSECHANGELOG)
  execute_process(COMMAND ${KOBANTO_DPKG_PARSECHANGELOG} -l ${KOBANTO_DEBIAN_DIR}/changelog
      -STimestamp
    OUTPUT_VARIABLE KOBANTO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/debian/cpack_project_config.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
    "  set(ENV{SOURCE_DATE_EPOCH} ${KOBANTO_SOURCE_DATE_EPOCH})\n"
    "endif()\n")
else()
  message(STATUS "No dpkg-parsechangelog (dpkg-dev): a Debian package's file times are the "
    "build's unless SOURCE_DATE_EPOCH is set")
endif()

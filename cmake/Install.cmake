# Installs the game as a desktop program (executable, desktop entry, icons,
# manual pages, README and its docs/ pages) and packages it for Debian with
# CPack. The translations' catalogues are installed by po/CMakeLists.txt.
#
# Where the executable goes: Debian puts games in /usr/games (and locally
# built ones in /usr/local/games), and only those two are on a user's PATH;
# under any other prefix, such as ~/.local, a games directory would be on
# no PATH, so there it goes to bin. The choice is made when installing,
# because `cmake --install --prefix` may name another prefix than the one
# configured, and the desktop entry names the executable by its absolute
# path so that it starts wherever the executable went.

include(GNUInstallDirs)

set(CHECKERS_INSTALL_EXEC_DIR "" CACHE STRING
    "Directory under the install prefix for the executable; empty: games under /usr and /usr/local, ${CMAKE_INSTALL_BINDIR} elsewhere")
set(CHECKERS_PACKAGE_MAINTAINER "Checkers Developers <dev@checkers.invalid>" CACHE STRING
    "Maintainer named in the Debian package")

if(NOT TARGET checkers)
  message(STATUS "No checkers program is built: nothing to install or package")
  return()
endif()

if(IS_ABSOLUTE "${CHECKERS_INSTALL_EXEC_DIR}")
  message(FATAL_ERROR "CHECKERS_INSTALL_EXEC_DIR must be relative to the install prefix")
endif()

set(checkers_data ${PROJECT_SOURCE_DIR}/data)
set(checkers_build_data ${PROJECT_BINARY_DIR}/data)

# --- executable and desktop entry -------------------------------------------

install(CODE "
  set(CHECKERS_INSTALL_EXEC_DIR [==[${CHECKERS_INSTALL_EXEC_DIR}]==])
  set(CHECKERS_DEFAULT_BIN_DIR [==[${CMAKE_INSTALL_BINDIR}]==])
  set(CHECKERS_DESKTOP_ENTRY [==[${checkers_data}/checkers.desktop]==])
  set(CHECKERS_DESKTOP_DESTINATION [==[${CMAKE_INSTALL_DATADIR}/applications]==])
  set(CHECKERS_STAGING_DIR [==[${checkers_build_data}/desktop-entry]==])
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)
install(TARGETS checkers RUNTIME DESTINATION "\${CHECKERS_EXEC_DIR}")
# The engine for other programs, beside the game, where its databases are found.
install(TARGETS checkers-engine RUNTIME DESTINATION "\${CHECKERS_EXEC_DIR}")

# --- icons ------------------------------------------------------------------

install(FILES ${checkers_data}/icons/checkers.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(CHECKERS_ICON_SIZES 16 32 48 64 128 256)
foreach(size IN LISTS CHECKERS_ICON_SIZES)
  install(FILES ${checkers_data}/icons/checkers-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME checkers.png)
endforeach()

# The PNG icons are committed, so that building needs no SVG renderer; after
# a change to the SVG this target renders them anew into the source tree,
# and with ImageMagick also the XPM copies that the program carries as its
# window icons.
find_program(CHECKERS_RSVG_CONVERT rsvg-convert)
find_program(CHECKERS_IMAGEMAGICK_CONVERT convert)
set(CHECKERS_WINDOW_ICON_SIZES 16 32 48 64)
if(CHECKERS_RSVG_CONVERT)
  set(render_commands)
  foreach(size IN LISTS CHECKERS_ICON_SIZES)
    list(APPEND render_commands
         COMMAND ${CHECKERS_RSVG_CONVERT} -w ${size} -h ${size}
                 -o ${checkers_data}/icons/checkers-${size}.png ${checkers_data}/icons/checkers.svg)
  endforeach()
  if(CHECKERS_IMAGEMAGICK_CONVERT)
    foreach(size IN LISTS CHECKERS_WINDOW_ICON_SIZES)
      # The array in the XPM file is named after the file: checkers_SIZE.
      list(APPEND render_commands
           COMMAND ${CHECKERS_IMAGEMAGICK_CONVERT} ${checkers_data}/icons/checkers-${size}.png
                   ${PROJECT_SOURCE_DIR}/ui/assets/icon/checkers_${size}.xpm)
    endforeach()
  endif()
  add_custom_target(checkers-icons ${render_commands}
                    COMMENT "Rendering the PNG icons from checkers.svg" VERBATIM)
endif()

# --- manual page, AppStream metainfo, documentation --------------------------

set(CHECKERS_APPSTREAM_ID org.checkersdevelopers.checkers)
set(CHECKERS_DEBIAN_RELEASE 1)
set(CHECKERS_DEBIAN_VERSION ${PROJECT_VERSION}-${CHECKERS_DEBIAN_RELEASE})

configure_file(${checkers_data}/checkers.6 ${checkers_build_data}/checkers.6 @ONLY)
configure_file(${checkers_data}/checkers.ru.6 ${checkers_build_data}/checkers.ru.6 @ONLY)
configure_file(${checkers_data}/checkers.metainfo.xml
               ${checkers_build_data}/${CHECKERS_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${checkers_data}/debian/copyright ${checkers_build_data}/copyright @ONLY)
configure_file(${checkers_data}/debian/changelog ${checkers_build_data}/changelog.Debian @ONLY)

# Compressed without name or time stamp, as Debian wants manual pages and
# changelogs; without gzip the manual page is installed as it is.
find_program(CHECKERS_GZIP gzip)
set(checkers_compressed)
foreach(file checkers.6 checkers.ru.6 changelog.Debian)
  if(CHECKERS_GZIP)
    add_custom_command(OUTPUT ${checkers_build_data}/${file}.gz
                       COMMAND ${CHECKERS_GZIP} -9 -n -c ${checkers_build_data}/${file}
                               > ${checkers_build_data}/${file}.gz
                       DEPENDS ${checkers_build_data}/${file}
                       COMMENT "Compressing ${file}")
    list(APPEND checkers_compressed ${checkers_build_data}/${file}.gz)
    set(checkers_${file}_installed ${checkers_build_data}/${file}.gz)
  else()
    set(checkers_${file}_installed ${checkers_build_data}/${file})
  endif()
endforeach()
if(checkers_compressed)
  add_custom_target(checkers-compressed-docs ALL DEPENDS ${checkers_compressed})
endif()

install(FILES ${checkers_checkers.6_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The Russian manual page under the same name, in the Russian section.
get_filename_component(checkers_ru_page_name ${checkers_checkers.ru.6_installed} NAME)
string(REPLACE "checkers.ru.6" "checkers.6" checkers_ru_page_name ${checkers_ru_page_name})
install(FILES ${checkers_checkers.ru.6_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6
        RENAME ${checkers_ru_page_name})
install(FILES ${checkers_build_data}/${CHECKERS_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The file type of PDN games, so that the desktop offers the program for them.
install(FILES ${checkers_data}/checkers-pdn.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
# The README's pages (the rules, the endgame databases, the tools), where its
# links find them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md")
# The licence, in the form Debian reads, and the package's changelog.
install(FILES ${checkers_build_data}/copyright ${checkers_changelog.Debian_installed}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- endgame databases -------------------------------------------------------

# The files the build makes (up to four pieces), and those of a larger set
# made with `checkers-endgame generate` into a directory of one's own.
set(CHECKERS_ENDGAME_EXTRA_DIR "" CACHE PATH
    "A directory of further endgame files (.egdb) to install and package, e.g. five pieces")
install(DIRECTORY ${CHECKERS_ENDGAME_BUILD_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/checkers/endgame
        FILES_MATCHING PATTERN "*.egdb")
if(CHECKERS_ENDGAME_EXTRA_DIR)
  install(DIRECTORY ${CHECKERS_ENDGAME_EXTRA_DIR}/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/checkers/endgame
          FILES_MATCHING PATTERN "*.egdb")
endif()

# --- learned evaluation -----------------------------------------------------

# The pattern weights and networks of both rule sets, beside the endgame files.
install(FILES ${checkers_data}/weights/russian.weights ${checkers_data}/weights/english.weights
              ${checkers_data}/weights/russian.network ${checkers_data}/weights/english.network
        DESTINATION ${CMAKE_INSTALL_DATADIR}/checkers/weights)

# The problem collections of both rule sets.
install(FILES ${checkers_data}/problems/russian.pdn ${checkers_data}/problems/english.pdn
        DESTINATION ${CMAKE_INSTALL_DATADIR}/checkers/problems)

# --- opening book -----------------------------------------------------------

# The opening books of both rule sets, beside the weights.
foreach(rules russian english)
  if(EXISTS ${checkers_data}/book/${rules}.book)
    install(FILES ${checkers_data}/book/${rules}.book
            DESTINATION ${CMAKE_INSTALL_DATADIR}/checkers/book)
  endif()
endforeach()

# --- Debian package ---------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME checkers)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Checkers Developers")
set(CPACK_PACKAGE_CONTACT "${CHECKERS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draughts game against the computer or between two players")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop game of draughts (checkers) on the 8x8 board with twelve men a
side. One person plays against the computer, or two people take turns at one
board. It plays by Russian or by English rules, at six levels of computer
strength, and moves can be taken back and replayed.")
# The package is laid out as installed under /usr. CPack installs with
# DESTDIR, so that CMAKE_INSTALL_PREFIX is /usr while installing, which is
# what the desktop entry must name.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CHECKERS_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHECKERS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# `make package_source`: the source tree without build trees and git.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "/out/" "/\\.cache/")
include(CPack)

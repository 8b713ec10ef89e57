# Runs while installing (`cmake --install`, or CPack), before the executable
# is installed. It sets CHECKERS_EXEC_DIR, the executable's directory under
# the prefix being installed to, and installs the desktop entry with the
# absolute path of the executable in its Exec and TryExec keys.
#
# Set by the install rules before this script: CHECKERS_INSTALL_EXEC_DIR (the
# configured choice, or empty), CHECKERS_DEFAULT_BIN_DIR, CHECKERS_DESKTOP_ENTRY
# (the source entry), CHECKERS_DESKTOP_DESTINATION (relative to the prefix)
# and CHECKERS_STAGING_DIR (a directory of the build tree).

if(NOT CHECKERS_INSTALL_EXEC_DIR STREQUAL "")
  set(CHECKERS_EXEC_DIR "${CHECKERS_INSTALL_EXEC_DIR}")
elseif(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(CHECKERS_EXEC_DIR games)
else()
  set(CHECKERS_EXEC_DIR "${CHECKERS_DEFAULT_BIN_DIR}")
endif()

# A relative prefix (`--prefix out`) is taken from the working directory,
# as the files themselves are; the entry needs it absolute.
get_filename_component(checkers_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(checkers_program "${checkers_prefix}/${CHECKERS_EXEC_DIR}/checkers")

# A desktop entry's values are strings in which a backslash is written
# doubled; Exec also needs a path with unusual characters in double quotes,
# inside which \ " ` and $ take a backslash, and every % is written %%.
string(REPLACE "\\" "\\\\" checkers_try_exec "${checkers_program}")
if(checkers_program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(checkers_exec "${checkers_program}")
else()
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" checkers_exec "${checkers_program}")
  string(REPLACE "\\" "\\\\" checkers_exec "${checkers_exec}")
  string(REPLACE "%" "%%" checkers_exec "${checkers_exec}")
  set(checkers_exec "\"${checkers_exec}\"")
endif()

file(READ "${CHECKERS_DESKTOP_ENTRY}" checkers_entry)
foreach(line "TryExec=checkers" "Exec=checkers %f")
  if(NOT checkers_entry MATCHES "\n${line}\n")
    message(FATAL_ERROR "${CHECKERS_DESKTOP_ENTRY} must have the line ${line}, which installing replaces")
  endif()
endforeach()
string(REPLACE "\nTryExec=checkers\n" "\nTryExec=${checkers_try_exec}\n" checkers_entry "${checkers_entry}")
string(REPLACE "\nExec=checkers %f\n" "\nExec=${checkers_exec} %f\n" checkers_entry "${checkers_entry}")

# One staging file for each destination, so that installs into different
# places from one build tree do not overwrite each other's entry.
string(SHA1 checkers_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(checkers_staged "${CHECKERS_STAGING_DIR}/${checkers_key}/checkers.desktop")
file(WRITE "${checkers_staged}" "${checkers_entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CHECKERS_DESKTOP_DESTINATION}"
     TYPE FILE PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${checkers_staged}")

# Finds FLTK 1.3 from its headers and shared library, and defines the
# imported target Fltk13::fltk.
#
# FLTK's own CMake package file is not used: Debian's libfltk1.3-dev ships
# one that names /usr/bin/fluid, which lives in another package (a
# Recommends that a --no-install-recommends install leaves out), and
# loading it then fails. The headers and the library are all this program
# needs. When fltk-config is on the PATH, its include directory and prefix
# are searched first, so that an FLTK built by hand is found through it.
#
# Result variables: Fltk13_FOUND, Fltk13_VERSION, Fltk13_INCLUDE_DIR and
# Fltk13_LIBRARY (the last two are cache entries and may be set by hand).

find_program(Fltk13_CONFIG fltk-config DOC "FLTK's fltk-config script (optional)")
mark_as_advanced(Fltk13_CONFIG)
set(fltk13_hints)
if(Fltk13_CONFIG)
  foreach(query includedir prefix)
    execute_process(COMMAND ${Fltk13_CONFIG} --${query} OUTPUT_VARIABLE answer
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND IS_DIRECTORY "${answer}")
      list(APPEND fltk13_hints "${answer}")
    endif()
  endforeach()
endif()

find_path(Fltk13_INCLUDE_DIR FL/Fl.H HINTS ${fltk13_hints} PATH_SUFFIXES include
          DOC "Directory holding FL/Fl.H of FLTK 1.3")
find_library(Fltk13_LIBRARY NAMES fltk HINTS ${fltk13_hints} PATH_SUFFIXES lib
             DOC "FLTK 1.3's main library")

if(Fltk13_INCLUDE_DIR AND EXISTS "${Fltk13_INCLUDE_DIR}/FL/Enumerations.H")
  file(STRINGS "${Fltk13_INCLUDE_DIR}/FL/Enumerations.H" fltk13_version_lines
       REGEX "^#define FL_(MAJOR|MINOR|PATCH)_VERSION[ \t]+[0-9]+")
  foreach(part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define FL_${part}_VERSION[ \t]+([0-9]+).*" "\\1" fltk13_${part}
                         "${fltk13_version_lines}")
  endforeach()
  set(Fltk13_VERSION "${fltk13_MAJOR}.${fltk13_MINOR}.${fltk13_PATCH}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(
  Fltk13
  REQUIRED_VARS Fltk13_LIBRARY Fltk13_INCLUDE_DIR
  VERSION_VAR Fltk13_VERSION
  REASON_FAILURE_MESSAGE "FLTK 1.3 is needed (on Debian: apt-get install libfltk1.3-dev)")

if(Fltk13_FOUND AND NOT Fltk13_VERSION MATCHES "^1\\.3\\.")
  message(FATAL_ERROR "FLTK ${Fltk13_VERSION} found in ${Fltk13_INCLUDE_DIR}; this program is written for FLTK 1.3")
endif()

if(Fltk13_FOUND AND NOT TARGET Fltk13::fltk)
  add_library(Fltk13::fltk UNKNOWN IMPORTED)
  set_target_properties(Fltk13::fltk PROPERTIES IMPORTED_LOCATION "${Fltk13_LIBRARY}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${Fltk13_INCLUDE_DIR}")
  # A static library brings none of the libraries it uses; fltk-config
  # knows them.
  if(Fltk13_LIBRARY MATCHES "\\.a$" AND Fltk13_CONFIG)
    execute_process(COMMAND ${Fltk13_CONFIG} --ldstaticflags OUTPUT_VARIABLE fltk13_static_flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    separate_arguments(fltk13_static_flags UNIX_COMMAND "${fltk13_static_flags}")
    set_property(TARGET Fltk13::fltk PROPERTY INTERFACE_LINK_LIBRARIES ${fltk13_static_flags})
  endif()
endif()

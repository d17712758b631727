# cmake -DSOURCE_DIR=<src> -P CheckPortable.cmake
# Fails, naming every offender, when a file of SOURCE_DIR outside platform/ reaches the system
# where the systems differ: a POSIX or Windows header, or files opened or named through the C
# or C++ library (which take a name in the ANSI code page on Windows). platform/ holds those.
cmake_minimum_required(VERSION 3.25)
set(system_headers
  "unistd.h" "fcntl.h" "sys/.*" "dirent.h" "pwd.h" "grp.h" "termios.h" "pty.h" "poll.h"
  "dlfcn.h" "spawn.h" "pthread.h" "signal.h" "csignal" "windows.h" "io.h" "direct.h"
  "filesystem" "fstream")
set(system_calls
  "std::filesystem" "fopen" "freopen" "std::rename" "fstream" "setenv" "_putenv")
string(REPLACE ";" "|" system_calls_regex "${system_calls}")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "no folder ${SOURCE_DIR}")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^platform/")
if(NOT sources)
  message(FATAL_ERROR "no source file outside platform/ in ${SOURCE_DIR}")
endif()
set(faults "")
foreach(source ${sources})
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^<]*<([^>]*)>.*$" "\\1" header "${line}")
    foreach(refused ${system_headers})
      if(header MATCHES "^${refused}$")
        list(APPEND faults "${source} includes <${header}>")
      endif()
    endforeach()
  endforeach()
  file(STRINGS "${SOURCE_DIR}/${source}" calls REGEX "${system_calls_regex}")
  foreach(line ${calls})
    string(REGEX REPLACE "//.*$" "" code "${line}")  # a comment may name them
    string(REGEX MATCH "${system_calls_regex}" call "${code}")
    if(call AND NOT code MATCHES "^[ \t]*#[ \t]*include")
      list(APPEND faults "${source} uses ${call}")
    endif()
  endforeach()
endforeach()
list(LENGTH sources count)
if(faults)
  list(REMOVE_DUPLICATES faults)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "Outside platform/, what differs between systems (use platform/File.h):\n  ${text}")
endif()
message(STATUS "${count} files outside platform/, none reaches the system's files directly")

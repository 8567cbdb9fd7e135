# DLLs that a run may never need are loaded at the first call of one of
# their functions instead of when the program starts. Under Wine every DLL
# loaded at start costs time, before the first line of the script runs
# and again when the process ends, and comctl32's start-up (its window
# classes) wakes the display driver before any window is made. The
# import library of each comes from dlltool and cmake/delayload/NAME.def,
# which lists the functions the runner calls: a function of such a DLL
# that is not listed there fails to link, so none is imported directly by
# mistake. The delay-load helper itself is MinGW-w64's (libmingwex).
#
# The linker (binutils 2.40) drops the code of a delay-load stub whose
# function is only called through its __imp_ pointer, as the Windows
# headers declare them, and leaves that pointer 0: every listed function
# is therefore named undefined on the link line (-u), which keeps it.
#
# kestro_delayload(NAME) sets KESTRO_DELAY_NAME to the import library to
# link in place of NAME; KESTRO_DELAYLOAD_LIBRARIES and
# KESTRO_DELAYLOAD_LINK_OPTIONS are what the program links with, and the
# custom target kestro_delayload makes the libraries.
if(NOT CMAKE_DLLTOOL)
  message(FATAL_ERROR "dlltool of the MinGW-w64 binutils is needed for the delay-load import libraries")
endif()
set(KESTRO_DELAYLOAD_DIR ${CMAKE_BINARY_DIR}/delayload)
set(KESTRO_DELAYLOAD_DLLS comctl32 comdlg32 ole32 oleaut32 version winmm wsock32)

function(kestro_delayload name)
  set(source ${CMAKE_SOURCE_DIR}/cmake/delayload/${name}.def)
  set(def ${KESTRO_DELAYLOAD_DIR}/${name}.def)
  set(library ${KESTRO_DELAYLOAD_DIR}/lib${name}_delay.a)
  # The .def names carry the 32-bit stdcall argument sizes; dlltool drops
  # them from the imported names (-k). 64-bit names have none.
  file(READ ${source} text)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    string(REGEX REPLACE "@[0-9]+" "" text "${text}")
    set(machine i386:x86-64)
    set(kill_at)
  else()
    set(machine i386)
    set(kill_at -k)
  endif()
  # Written only when it changes, so a new configuration rebuilds nothing.
  set(old)
  if(EXISTS ${def})
    file(READ ${def} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${def} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  add_custom_command(OUTPUT ${library}
    COMMAND ${CMAKE_DLLTOOL} -m ${machine} ${kill_at} -d ${def} -D ${name}.dll -y ${library}
    DEPENDS ${def}
    COMMENT "Delay-load import library of ${name}.dll")
  # The functions' link names: _Name@N for 32 bits, Name for 64.
  string(REGEX REPLACE "^.*\nEXPORTS\n" "" exports "${text}")
  string(REGEX REPLACE "\n" ";" exports "${exports}")
  set(keep ${KESTRO_DELAYLOAD_LINK_OPTIONS})
  foreach(function ${exports})
    if(function STREQUAL "")
      continue()
    endif()
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(function _${function})
    endif()
    list(APPEND keep "LINKER:-u,${function}")
  endforeach()
  set(KESTRO_DELAYLOAD_LINK_OPTIONS ${keep} PARENT_SCOPE)
  set(KESTRO_DELAY_${name} ${library} PARENT_SCOPE)
  set(KESTRO_DELAYLOAD_LIBRARIES ${KESTRO_DELAYLOAD_LIBRARIES} ${library} PARENT_SCOPE)
endfunction()

set(KESTRO_DELAYLOAD_LIBRARIES)
set(KESTRO_DELAYLOAD_LINK_OPTIONS)
foreach(dll ${KESTRO_DELAYLOAD_DLLS})
  kestro_delayload(${dll})
endforeach()
add_custom_target(kestro_delayload DEPENDS ${KESTRO_DELAYLOAD_LIBRARIES})

# The parts of Kestro3Run, one static library each, and the only direction
# in which they may use each other:
#
#   core        values, arrays, lexer, variables, expressions, messages
#   engine      -> core: loop, blocks, functions, built-in table, options
#   archive     -> core: the script archive and its decompressor
#   automation  -> engine: windows, controls, keys, mouse (a family)
#   system      -> engine, archive, automation: strings, math, files (a family;
#                  shortcut files read hot keys in the notation of the keys)
#   host        -> engine, automation: tray, hot keys, adlib (a family)
#   dialogs     -> engine: message and input boxes, splash and progress
#                  windows (a family; its handlers exist in the Win32 build)
#   startup     -> every family: start of a run, assembling the families
#
# A part sees only its own headers and those of the parts it links: each has
# an include root of its own (parts/NAME in the build tree, holding a link
# NAME to runner/NAME), so a header of a part it may not use is not found and
# its include does not compile. A probe compiled into every part checks that
# exactly the allowed parts are visible to it.
#
# Portable sources are runner/NAME/*.cpp; runner/NAME/win32/*.cpp join the
# part in the Win32 build and runner/NAME/native/*.cpp in the native one.
# host/win32 is the Win32 host, a library of its own on top (kwinhost).

set(KESTRO_PARTS_DIR ${CMAKE_BINARY_DIR}/parts)
set(KESTRO_ALL_PARTS core engine archive automation system host dialogs startup)
# The header each part is probed by.
set(KESTRO_PROBE_core core/Variant.h)
set(KESTRO_PROBE_engine engine/Engine.h)
set(KESTRO_PROBE_archive archive/ScriptArchive.h)
set(KESTRO_PROBE_automation automation/KeyNames.h)
set(KESTRO_PROBE_system system/FileHandles.h)
set(KESTRO_PROBE_host host/HostFamily.h)
set(KESTRO_PROBE_dialogs dialogs/DialogBuiltins.h)
set(KESTRO_PROBE_startup startup/Startup.h)

# Where a system cannot make links (Windows without the right), every part
# falls back to the one root runner/ and nothing is enforced there; the
# native build on Linux enforces it for all.
set(KESTRO_PARTS_ENFORCED ON)

# The include root of `part` in `out`.
function(kestro_part_root part out)
  set(root ${KESTRO_PARTS_DIR}/${part})
  if(NOT IS_SYMLINK ${root}/${part})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/runner/${part} ${root}/${part} RESULT failed SYMBOLIC)
    if(failed)
      set(KESTRO_PARTS_ENFORCED OFF PARENT_SCOPE)
      set(${out} ${CMAKE_SOURCE_DIR}/runner PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Writes the probe of `part`, which may see `visible` (itself included).
function(kestro_part_probe part visible out)
  set(text "// Generated: which parts the part ${part} sees. Do not edit.\n")
  foreach(other ${KESTRO_ALL_PARTS})
    set(header ${KESTRO_PROBE_${other}})
    if(other IN_LIST visible)
      string(APPEND text "#if !__has_include(\"${header}\")\n#error \"${part} must see ${other}\"\n#endif\n")
    else()
      string(APPEND text "#if __has_include(\"${header}\")\n#error \"${part} must not see ${other}\"\n#endif\n")
    endif()
  endforeach()
  set(probe ${KESTRO_PARTS_DIR}/probes/${part}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "${text}")
  set(${out} ${probe} PARENT_SCOPE)
endfunction()

# kestro_part(NAME [DEPENDS PART...]): the library kNAME.
function(kestro_part name)
  cmake_parse_arguments(PART "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/${name}/*.cpp)
  if(WIN32)
    file(GLOB platform CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/${name}/win32/*.cpp)
  else()
    file(GLOB platform CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/${name}/native/*.cpp)
  endif()
  if(name STREQUAL host)
    set(platform)  # the Win32 host is kwinhost
  endif()
  kestro_part_root(${name} root)
  set(KESTRO_PARTS_ENFORCED ${KESTRO_PARTS_ENFORCED} PARENT_SCOPE)
  add_library(k${name} STATIC ${sources} ${platform})
  target_include_directories(k${name} PUBLIC ${root})
  set(visible ${name})
  foreach(dependency ${PART_DEPENDS})
    target_link_libraries(k${name} PUBLIC k${dependency})
    get_property(seen GLOBAL PROPERTY KESTRO_VISIBLE_${dependency})
    list(APPEND visible ${seen})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY KESTRO_VISIBLE_${name} ${visible})
  if(KESTRO_PARTS_ENFORCED)
    kestro_part_probe(${name} "${visible}" probe)
    target_sources(k${name} PRIVATE ${probe})
  endif()
endfunction()

kestro_part(core)
kestro_part(engine DEPENDS core)
kestro_part(archive DEPENDS core)
kestro_part(automation DEPENDS engine)
kestro_part(system DEPENDS engine archive automation)
kestro_part(host DEPENDS engine automation)
kestro_part(dialogs DEPENDS engine)
kestro_part(startup DEPENDS engine archive automation system host dialogs)

# The Win32 programs: statically linked so they run on a bare Windows machine.
set(KESTRO_WIN_LINK -static -static-libgcc -static-libstdc++)

set(KMESSAGES_RC ${CMAKE_BINARY_DIR}/generated/Messages.rc)
add_custom_command(OUTPUT ${KMESSAGES_RC}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/runner/core/Messages.def -DOUTPUT=${KMESSAGES_RC}
          -P ${CMAKE_SOURCE_DIR}/cmake/MessagesToRc.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/runner/core/Messages.def ${CMAKE_SOURCE_DIR}/cmake/MessagesToRc.cmake)
add_custom_target(kestro_messages_rc DEPENDS ${KMESSAGES_RC})

include(cmake/DelayLoad.cmake)

# The system family's Win32 side (files, drives, registry, shell dialogs,
# processes, sounds) and what it calls: its library comes after the
# program's own list on the link line.
target_link_libraries(ksystem PUBLIC shell32 ${KESTRO_DELAY_comdlg32} ${KESTRO_DELAY_ole32} uuid
  ${KESTRO_DELAY_version} ${KESTRO_DELAY_winmm} advapi32 user32)

# The Win32 host: on top of the host's family, beside the program's entry.
kestro_part_root(resources KRES_ROOT)
file(GLOB KWINHOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/host/win32/*.cpp)
add_library(kwinhost STATIC ${KWINHOST_SOURCES})
target_include_directories(kwinhost PRIVATE ${KRES_ROOT})
target_link_libraries(kwinhost PUBLIC khost)
# The input box is a dialog of the program's resources. The system's
# libraries follow the part on the link line.
target_include_directories(kdialogs PRIVATE ${KRES_ROOT})
target_link_libraries(kdialogs PUBLIC ${KESTRO_DELAY_comctl32} ${KESTRO_DELAY_ole32} ${KESTRO_DELAY_oleaut32}
  ${KESTRO_DELAY_winmm})

file(GLOB KRES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/resources/*.rc)
set_source_files_properties(${KRES_SOURCES} PROPERTIES OBJECT_DEPENDS ${KMESSAGES_RC})
file(GLOB KENTRY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/startup/win32/*.cpp)
add_executable(Kestro3Run WIN32 ${KENTRY_SOURCES} ${KRES_SOURCES})
add_dependencies(Kestro3Run kestro_messages_rc kestro_delayload)
target_include_directories(Kestro3Run PRIVATE ${CMAKE_BINARY_DIR}/generated ${KRES_ROOT})
target_link_libraries(Kestro3Run PRIVATE kstartup kwinhost ${KESTRO_WIN_LINK}
  user32 gdi32 advapi32 shell32 ${KESTRO_DELAYLOAD_LIBRARIES})
# Deep recursion of user functions runs nested execution loops on this stack.
# Stripped: every start reads the whole file to check it, and the symbols
# and the debugging sections of the runtime libraries were half of it.
target_link_options(Kestro3Run PRIVATE -Wl,--stack,67108864 -s ${KESTRO_DELAYLOAD_LINK_OPTIONS})
set_target_properties(Kestro3Run PROPERTIES OUTPUT_NAME Kestro3Run)
kestro_to_dist(Kestro3Run)

if(PACKER_SOURCES)
  add_library(kpack STATIC ${PACKER_SOURCES})
  target_include_directories(kpack PUBLIC ${CMAKE_SOURCE_DIR}/packer)
  target_link_libraries(kpack PUBLIC karchive kengine)
  add_executable(ks3pack ${PACKER_MAIN})
  target_link_libraries(ks3pack PRIVATE kpack kengine ${KESTRO_WIN_LINK})
  kestro_to_dist(ks3pack)
endif()

file(GLOB FORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/form/*.cpp ${CMAKE_SOURCE_DIR}/form/*.rc)
if(FORM_SOURCES)
  add_executable(KS3GUI WIN32 ${FORM_SOURCES})
  target_link_libraries(KS3GUI PRIVATE ${KESTRO_WIN_LINK}
    user32 gdi32 comctl32 ole32 oleaut32 uuid)
  kestro_to_dist(KS3GUI)
endif()

# The window info program: on top of the runner's parts, as the program's
# entry is (it splits its command line as the runner does).
file(GLOB INFO_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/info/win32/*.cpp)
add_executable(ks3info WIN32 ${INFO_WIN32_SOURCES})
target_link_libraries(ks3info PRIVATE kinfo kstartup ${KESTRO_WIN_LINK} user32 gdi32)
target_link_options(ks3info PRIVATE -s)
kestro_to_dist(ks3info)

# Helper programs of the end-to-end tests, one per source file.
file(GLOB E2E_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/tools/*.c ${CMAKE_SOURCE_DIR}/tests/e2e/tools/*.cpp)
foreach(tool_source ${E2E_TOOLS})
  get_filename_component(tool_name ${tool_source} NAME_WE)
  add_executable(${tool_name} ${tool_source})
  target_link_libraries(${tool_name} PRIVATE ${KESTRO_WIN_LINK} user32 gdi32 comctl32 shell32 ws2_32)
  set_target_properties(${tool_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)
endforeach()

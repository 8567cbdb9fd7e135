# The Win32 programs: statically linked so they run on a bare Windows machine.
enable_language(RC)
set(KESTRO_WIN_LINK -static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501)
add_compile_options(-O2)

set(KMESSAGES_RC ${CMAKE_BINARY_DIR}/generated/Messages.rc)
add_custom_command(OUTPUT ${KMESSAGES_RC}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/runner/core/Messages.def -DOUTPUT=${KMESSAGES_RC}
          -P ${CMAKE_SOURCE_DIR}/cmake/MessagesToRc.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/runner/core/Messages.def ${CMAKE_SOURCE_DIR}/cmake/MessagesToRc.cmake)
add_custom_target(kestro_messages_rc DEPENDS ${KMESSAGES_RC})

file(GLOB KRES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runner/resources/*.rc)
set_source_files_properties(${KRES_SOURCES} PROPERTIES OBJECT_DEPENDS ${KMESSAGES_RC})
add_executable(Kestro3Run WIN32 ${KWIN_SOURCES} ${KRES_SOURCES})
add_dependencies(Kestro3Run kestro_messages_rc)
target_include_directories(Kestro3Run PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(Kestro3Run PRIVATE kcore ${KESTRO_WIN_LINK}
  user32 gdi32 advapi32 shell32 comdlg32 ole32 oleaut32 version winmm wsock32 comctl32)
# Deep recursion of user functions runs nested execution loops on this stack.
target_link_options(Kestro3Run PRIVATE -Wl,--stack,67108864)
set_target_properties(Kestro3Run PROPERTIES OUTPUT_NAME Kestro3Run)
kestro_to_dist(Kestro3Run)

if(PACKER_SOURCES)
  add_library(kpack STATIC ${PACKER_SOURCES})
  target_include_directories(kpack PUBLIC ${CMAKE_SOURCE_DIR}/packer)
  target_link_libraries(kpack PUBLIC kcore)
  add_executable(ks3pack ${PACKER_MAIN})
  target_link_libraries(ks3pack PRIVATE kpack ${KESTRO_WIN_LINK})
  kestro_to_dist(ks3pack)
endif()

file(GLOB FORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/form/*.cpp ${CMAKE_SOURCE_DIR}/form/*.rc)
if(FORM_SOURCES)
  add_executable(KS3GUI WIN32 ${FORM_SOURCES})
  target_link_libraries(KS3GUI PRIVATE ${KESTRO_WIN_LINK}
    user32 gdi32 comctl32 ole32 oleaut32 uuid)
  kestro_to_dist(KS3GUI)
endif()

# Helper programs of the end-to-end tests, one per source file.
file(GLOB E2E_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/tools/*.c ${CMAKE_SOURCE_DIR}/tests/e2e/tools/*.cpp)
foreach(tool_source ${E2E_TOOLS})
  get_filename_component(tool_name ${tool_source} NAME_WE)
  add_executable(${tool_name} ${tool_source})
  target_link_libraries(${tool_name} PRIVATE ${KESTRO_WIN_LINK} user32 gdi32 comctl32 shell32)
  set_target_properties(${tool_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/e2e-tools)
endforeach()

# Native Linux: the portable parts under the sanitizers, their tests, fuzz
# targets and the packer.
set(KESTRO_PORTABLE_PARTS kcore kengine karchive kautomation ksystem khost kdialogs kstartup)

if(PACKER_SOURCES)
  add_library(kpack STATIC ${PACKER_SOURCES})
  target_include_directories(kpack PUBLIC ${CMAKE_SOURCE_DIR}/packer)
  target_link_libraries(kpack PUBLIC karchive kengine)
  add_executable(ks3pack ${PACKER_MAIN})
  target_link_libraries(ks3pack PRIVATE kpack kengine)
  # What a user runs is the optimised packer without sanitizers; the
  # sanitizer tree's copy stays in the tree for the tests.
  if(NOT KESTRO_SANITIZE AND NOT KESTRO_FUZZ)
    kestro_to_dist(ks3pack)
  endif()
endif()

# The editors' syntax definition, made from the interpreter's tables; the
# tests compare it with editors/kestro.tmLanguage.json.
add_library(kgrammar STATIC ${CMAKE_SOURCE_DIR}/editors/Grammar.cpp)
target_include_directories(kgrammar PUBLIC ${CMAKE_SOURCE_DIR}/editors)
target_link_libraries(kgrammar PUBLIC kengine)
add_executable(ks3grammar ${CMAKE_SOURCE_DIR}/editors/GrammarMain.cpp)
target_link_libraries(ks3grammar PRIVATE kgrammar)

# A tree that only builds the packer (./kestro run) needs no GoogleTest.
if(KESTRO_TESTS)
  find_package(GTest REQUIRED)
  file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
  add_executable(kestro_unit ${UNIT_SOURCES})
  target_link_libraries(kestro_unit PRIVATE kstartup kinfo kgrammar GTest::gtest GTest::gtest_main)
  # The form program's text rules need no system calls and are tested here too.
  target_sources(kestro_unit PRIVATE ${CMAKE_SOURCE_DIR}/form/FormText.cpp)
  target_include_directories(kestro_unit PRIVATE ${CMAKE_SOURCE_DIR}/form)
  if(TARGET kpack)
    target_link_libraries(kestro_unit PRIVATE kpack)
  endif()
  target_compile_definitions(kestro_unit PRIVATE KESTRO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
endif()

if(KESTRO_FUZZ)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
  foreach(fuzz_source ${FUZZ_SOURCES})
    get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
    add_executable(${fuzz_name} ${fuzz_source})
    target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${fuzz_name} PRIVATE kstartup)
    if(TARGET kpack)
      target_link_libraries(${fuzz_name} PRIVATE kpack)
    endif()
  endforeach()
  foreach(library ${KESTRO_PORTABLE_PARTS} kpack)
    if(TARGET ${library})
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    endif()
  endforeach()
endif()

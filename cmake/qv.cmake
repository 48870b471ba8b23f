# qv_library(NAME [DEPS ...] [EXCLUDE file ...])
#   A static library of every .cpp/.h in the calling folder (not tests/, not main.cpp).
function(qv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${ex}$")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# qv_library_part(LIB TESTS NAME [DEPS ...])
#   A sub-folder by role of library LIB: its .cpp/.h join LIB (the folder's
#   headers public), its tests/ become test binary NAME (linking LIB and DEPS,
#   seeing the parent folder's tests/ for shared fixtures), its fuzz/ targets
#   link LIB.
function(qv_library_part lib)
  cmake_parse_arguments(ARG "" "TESTS" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  target_sources(${lib} PRIVATE ${srcs})
  target_include_directories(${lib} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  qv_tests(${ARG_TESTS} DEPS ${lib} ${ARG_DEPS})
  if(TARGET ${ARG_TESTS})
    target_include_directories(${ARG_TESTS} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../tests)
  endif()
  qv_fuzz_targets(DEPS ${lib})
endfunction()

# qv_tests(NAME [DEPS ...])
#   One test binary of every .cpp in the calling folder's tests/; one CTest entry.
#   The shared main starts a QApplication on the offscreen platform.
function(qv_tests name)
  if(NOT QV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_testmain GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 300)
endfunction()

# qv_fuzz_targets([DEPS ...])
#   With QV_FUZZ, one libFuzzer binary fuzz_<name> of every fuzz/<name>.cpp in
#   the calling folder, seeded from fuzz/corpus/<name>/ and given fuzz/<name>.dict
#   when there. scripts/fuzz runs them; the target qv_fuzz builds them all.
function(qv_fuzz_targets)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(stem ${src} NAME_WE)
    set(name fuzz_${stem})
    add_executable(${name} ${src})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/fuzz)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(qv_fuzz ${name})
    set(dict "")
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${stem}.dict)
      set(dict ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${stem}.dict)
    endif()
    set_property(GLOBAL APPEND PROPERTY QV_FUZZ_TARGETS
      "${name}|$<TARGET_FILE:${name}>|${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${stem}|${dict}")
  endforeach()
endfunction()

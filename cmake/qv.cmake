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
#   One test binary of every .cpp in the calling folder's tests/; its CTest
#   entry or entries are qv_add_test's.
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
  qv_add_test(${name} 300)
endfunction()

# The longest test programs run as several CTest entries, each a share of the
# program's tests (GoogleTest's sharding), so that ctest -j runs the shares
# side by side instead of waiting for one long program at the end.
set(QV_TEST_SHARDS
  pc_maintenance_update_tests=3 hh_datacom_screens_tests=3 hh_ddn_tests=3 hh_converter_tests=3
  hh_terminal_tests=3 hh_vf_tests=3 e2e_tests=3 pc_forms_tests=2 pc_views_tests=2 hh_shell_tests=2
  hh_pulse_tests=2 hh_storage_tests=2 hh_pclink_tests=2)

# qv_add_test(NAME TIMEOUT)
#   The CTest entry (or entries, see QV_TEST_SHARDS) of the test program NAME,
#   with the sanitizers' settings and the offscreen platform.
function(qv_add_test name timeout)
  set(env "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(shards 1)
  foreach(entry IN LISTS QV_TEST_SHARDS)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(shards LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
    set_property(GLOBAL PROPERTY QV_TEST_ENTRIES_${name} ${name})
    return()
  endif()
  set(entries "")
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    add_test(NAME ${name}_${n}of${shards} COMMAND ${name})
    set_tests_properties(${name}_${n}of${shards} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}" TIMEOUT ${timeout})
    list(APPEND entries ${name}_${n}of${shards})
  endforeach()
  set_property(GLOBAL PROPERTY QV_TEST_ENTRIES_${name} ${entries})
endfunction()

# qv_test_uses(TEST PROGRAM...): test program TEST starts these programs of this
# build (or reads what they make): they are built before it and named in its
# CTest entries (REQUIRED_FILES), where scripts/test's incremental run sees them, so
# that the test runs again when one of them changes. Every test that finds a
# program of this build (a TARGET_FILE definition, QV_BINARY_DIR "/bin/...")
# names it here.
function(qv_test_uses test)
  if(NOT TARGET ${test})
    return()
  endif()
  add_dependencies(${test} ${ARGN})
  get_property(entries GLOBAL PROPERTY QV_TEST_ENTRIES_${test})
  foreach(entry IN LISTS entries)
    foreach(program IN LISTS ARGN)
      set_property(TEST ${entry} APPEND PROPERTY REQUIRED_FILES $<TARGET_FILE:${program}>)
    endforeach()
  endforeach()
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

# Build cost ------------------------------------------------------------------
# Most of a unit's compile time is Qt's, GoogleTest's and the standard
# library's headers. Three small donor targets each precompile one header set
# (Qt Core; Qt Widgets; Qt Widgets with GoogleTest) and every library, program
# and test binary reuses the largest set it can see (qv_apply_build_speedups, at
# the end of the top-level CMakeLists.txt). A target opts out with
#   set_target_properties(<target> PROPERTIES QV_NO_PCH ON)
# and a source with its own COMPILE_OPTIONS (e.g. -O2) is left out by itself.
# With -DQV_PCH=ON, ccache caches the headers' users only under
# CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime.
set(QV_PCH_CORE
  <cstdint> <cstddef> <cstring> <cmath> <array> <vector> <map> <memory> <optional>
  <string> <string_view> <functional> <algorithm> <atomic> <chrono> <mutex> <stdexcept>
  <utility> <limits> <deque> <span>
  <QString> <QStringList> <QByteArray> <QList> <QMap> <QHash> <QVariant> <QObject>
  <QCoreApplication> <QFile> <QFileInfo> <QDir> <QTemporaryDir> <QDateTime> <QTimer>
  <QRegularExpression> <QTextStream> <QElapsedTimer> <QPointer> <QLoggingCategory>
  <QProcess> <QEvent>)
set(QV_PCH_WIDGETS ${QV_PCH_CORE}
  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QToolButton> <QLineEdit>
  <QGroupBox> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QTabWidget> <QStackedWidget>
  <QKeyEvent> <QPainter> <QImage> <QProgressBar> <QHeaderView> <QTreeWidget>
  <QTableWidget> <QComboBox> <QCheckBox> <QRadioButton> <QPlainTextEdit> <QMessageBox>)
set(QV_PCH_TESTS ${QV_PCH_WIDGETS} <gtest/gtest.h> <gmock/gmock.h>)

# qv_pch_donor(NAME DEPS HEADERS...): a static library of one empty unit that
# precompiles HEADERS with DEPS' flags, for REUSE_FROM.
function(qv_pch_donor name deps)
  set(src ${CMAKE_BINARY_DIR}/qv_pch/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Precompiled headers only.\n")
  endif()
  add_library(${name} STATIC ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${deps})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Else ccache cannot cache the header's users.
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# qv_link_closure(TARGET OUT): the targets TARGET's compilation sees: its own
# link libraries and, through them, their public ones.
function(qv_link_closure target out)
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo "")
  endif()
  while(todo)
    list(POP_FRONT todo item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${item})
      continue()
    endif()
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(real ${item} ALIASED_TARGET)
    if(real)
      list(APPEND todo ${real})
    endif()
    get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND todo ${more})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(qv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    qv_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# qv_compiled_targets(OUT): every library and program of the project (the
# targets whose sources are compiled here).
function(qv_compiled_targets out)
  qv_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(compiled "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      list(APPEND compiled ${t})
    endif()
  endforeach()
  set(${out} ${compiled} PARENT_SCOPE)
endfunction()

function(qv_apply_build_speedups)
  if(QV_UNITY)
    qv_apply_unity_solo()
  endif()
  if(QV_FUZZ AND QV_TESTS)
    qv_uninstrument_hot_paths()
  endif()
  if(NOT QV_PCH)
    return()
  endif()
  qv_pch_donor(qv_pch_core Qt6::Core ${QV_PCH_CORE})
  qv_pch_donor(qv_pch_widgets Qt6::Widgets ${QV_PCH_WIDGETS})
  if(QV_TESTS)
    qv_pch_donor(qv_pch_tests "Qt6::Widgets;GTest::gtest;GTest::gmock" ${QV_PCH_TESTS})
  endif()
  qv_compiled_targets(targets)
  get_directory_property(global_options DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  foreach(t IN LISTS targets)
    if(t MATCHES "^qv_pch_")
      continue()
    endif()
    get_target_property(opt_out ${t} QV_NO_PCH)
    get_target_property(own_pch ${t} PRECOMPILE_HEADERS)
    get_target_property(own_reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(options ${t} COMPILE_OPTIONS)
    if(options)
      list(REMOVE_ITEM options ${global_options})
    endif()
    if(opt_out OR own_pch OR own_reuse OR options MATCHES "(^|;)-O")
      continue()
    endif()
    qv_link_closure(${t} seen)
    set(donor "")
    if(TARGET qv_pch_tests AND "Qt6::Widgets" IN_LIST seen AND "GTest::gtest" IN_LIST seen
        AND "GTest::gmock" IN_LIST seen)
      set(donor qv_pch_tests)
    elseif("Qt6::Widgets" IN_LIST seen)
      set(donor qv_pch_widgets)
    elseif("Qt6::Core" IN_LIST seen)
      set(donor qv_pch_core)
    endif()
    if(NOT donor)
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM ${donor})
    # A unit built with flags of its own cannot use the shared header.
    get_target_property(srcs ${t} SOURCES)
    foreach(s IN LISTS srcs)
      get_source_file_property(sopt ${s} TARGET_DIRECTORY ${t} COMPILE_OPTIONS)
      if(sopt)
        set_source_files_properties(${s} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# Unity builds: cmake/unity-solo.txt names the sources (from the top folder,
# one a line) that are compiled on their own because they clash with others
# of their batch (a name defined twice in anonymous namespaces, a using
# directive). A new clash shows as "redefinition of ... {anonymous}::name" or
# an ambiguous reference in a Unity/unity_N_cxx.cxx: rename the name, or add
# the file in the error to that list.
function(qv_apply_unity_solo)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/unity-solo.txt)
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/unity-solo.txt solo REGEX "^[^#]")
  list(TRANSFORM solo PREPEND "${CMAKE_SOURCE_DIR}/")
  qv_compiled_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(srcs ${t} SOURCES)
    get_target_property(tdir ${t} SOURCE_DIR)
    foreach(s IN LISTS srcs)
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${tdir} NORMALIZE OUTPUT_VARIABLE abs)
      if(abs IN_LIST solo)
        set_source_files_properties(${s} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# In a fuzz build that also holds the tests, the sources optimised even in
# debug builds (-O2 of their own: the simulated board's bus path, the FPGA
# load) go without libFuzzer's coverage hooks, which slow those millions of
# register accesses several times over. They decode no outside input; both
# sanitizers stay on.
function(qv_uninstrument_hot_paths)
  qv_compiled_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(srcs ${t} SOURCES)
    foreach(s IN LISTS srcs)
      get_source_file_property(sopt ${s} TARGET_DIRECTORY ${t} COMPILE_OPTIONS)
      if(sopt MATCHES "(^|;)-O2($|;)")
        set_property(SOURCE ${s} TARGET_DIRECTORY ${t} APPEND PROPERTY COMPILE_OPTIONS
          -fno-sanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table)
      endif()
    endforeach()
  endforeach()
endfunction()

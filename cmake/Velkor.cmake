# How the build stays cheap as the program grows (later subsystems follow the
# same pattern):
# - one library per folder and ONE test executable per subsystem area (add
#   test files to the area's executable; a new executable costs a link and a
#   process start);
# - no precompiled headers: measured on this tree, GCC's precompiled Qt headers
#   (120-160 MB each) cost three times the CPU of plain compiles, most of it
#   in the kernel mapping them for every file;
# - ctest runs each test executable as one process (a fresh database copy per
#   test inside it), split into shards where an executable is long;
# - the scripts build without debug information, link with lld when present
#   and run the compiler through ccache with the source tree as base folder, so
#   a clone in another folder hits the same cache.

option(VELKOR_WERROR "Treat warnings as errors (CI)" OFF)
# Aggregates are filled member by member on purpose (tests, records).
set(VELKOR_AVISOS -Wall -Wextra -Wno-missing-field-initializers)
# In a unity batch every file counts as included by the batch, so a test whose
# fixture lives in an anonymous namespace would be reported as if in a header.
if(VELKOR_UNITY)
  list(APPEND VELKOR_AVISOS -Wno-subobject-linkage)
endif()
if(VELKOR_WERROR)
  list(APPEND VELKOR_AVISOS -Werror)
endif()

# lld links in a fraction of the time of the default linker. (Debian 12's mold
# was tried and left out: some of its executables failed to load.)
find_program(VELKOR_LLD ld.lld)
if(VELKOR_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# One static library per subsystem folder; a folder with no sources yet is an
# interface library so the program can already link it.
function(velkor_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    target_compile_options(${name} PRIVATE ${VELKOR_AVISOS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# Test executables: GoogleTest, offscreen Qt, one ctest test per executable
# (or per shard). GUI links the widget test main, PAINT the one of widget-free
# rules that lay out pages (QGuiApplication); DB waits for the template
# database. ALONE names gtest patterns that need a process of their own
# (signal handlers, process-wide state): each runs alone and the rest skip it.
# EACH names gtest patterns whose every test is a ctest entry of its own (long
# cases that would otherwise make one shard the slowest entry of the run).
# Every entry writes its per-test times to tests/tempos/<entry>.json, and the
# slowest tests are listed at the end of its output (the ctest log).
function(velkor_test name)
  cmake_parse_arguments(ARG "DB;GUI;PAINT" "SHARDS" "SOURCES;DEPENDS;ALONE;EACH" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE velkor_testmain_gui ${ARG_DEPENDS})
  elseif(ARG_PAINT)
    target_link_libraries(${name} PRIVATE velkor_testmain_paint ${ARG_DEPENDS})
  else()
    target_link_libraries(${name} PRIVATE velkor_testmain ${ARG_DEPENDS})
  endif()
  target_compile_options(${name} PRIVATE ${VELKOR_AVISOS})
  set(env "QT_QPA_PLATFORM=offscreen;VELKOR_TEST_TEMPLATE=${VELKOR_TEST_TEMPLATE}")
  set(props "")
  if(ARG_DB)
    list(APPEND props FIXTURES_REQUIRED db_template)
  endif()
  set(tempos ${PROJECT_BINARY_DIR}/tests/tempos)
  set(filtro "")
  foreach(p IN LISTS ARG_ALONE)
    string(REGEX REPLACE "[^A-Za-z0-9_]" "" sufixo "${p}")
    add_test(NAME ${name}.${sufixo}
             COMMAND ${name} --gtest_brief=1 --gtest_filter=${p} --gtest_output=json:${tempos}/${name}.${sufixo}.json)
    set_tests_properties(${name}.${sufixo} PROPERTIES ENVIRONMENT "${env}" ${props})
    if(filtro)
      string(APPEND filtro ":${p}")
    else()
      set(filtro "-${p}")
    endif()
  endforeach()
  foreach(p IN LISTS ARG_EACH)
    gtest_discover_tests(${name} TEST_FILTER "${p}" TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
                         EXTRA_ARGS --gtest_brief=1 XML_OUTPUT_DIR ${tempos}
                         # One variable only: the discovered tests' properties lose a list's
                         # separators (the test process sets the offscreen platform itself).
                         PROPERTIES ENVIRONMENT "VELKOR_TEST_TEMPLATE=${VELKOR_TEST_TEMPLATE}" ${props})
    if(filtro)
      string(APPEND filtro ":${p}")
    else()
      set(filtro "-${p}")
    endif()
  endforeach()
  set(args --gtest_brief=1)
  if(filtro)
    list(APPEND args --gtest_filter=${filtro})
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_SHARDS GREATER 1)
    math(EXPR ultimo "${ARG_SHARDS} - 1")
    foreach(i RANGE ${ultimo})
      add_test(NAME ${name}.${i} COMMAND ${name} ${args} --gtest_output=json:${tempos}/${name}.${i}.json)
      set_tests_properties(${name}.${i} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}" ${props})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} ${args} --gtest_output=json:${tempos}/${name}.json)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" ${props})
  endif()
endfunction()

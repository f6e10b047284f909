# Helpers shared by every folder's CMakeLists.

# talvo_add_tests(<name> SOURCES ... LIBS ... [SERVER] [SERVER_FILTER <gtest filter>] [PREFIX <name prefix>]):
# one test binary per folder, registered with CTest test by test so ctest -j spreads
# them over the cores. Every test carries the label of its back-end: "embedded"
# (the database file or memory image) and, for binaries marked SERVER, the same test a
# second time as "server.<Suite>.<Test>" with the label "server", run on the PostgreSQL
# cluster named by TALVO_PG (scripts/test starts one). Each server test works in a
# database of its own, so both sets run side by side in one `ctest --parallel`.
# SERVER_FILTER registers on the server only the tests it matches. COST (seconds, a guess)
# lets a fresh build folder, which has no timings of its own yet, start slow binaries first.
include(GoogleTest)
function(talvo_add_tests name)
  cmake_parse_arguments(T "SERVER" "SERVER_FILTER;COST;PREFIX" "SOURCES;LIBS" ${ARGN})
  set(_cost)
  if(T_COST)
    set(_cost COST ${T_COST})
  endif()
  # One main for every test binary (cmake/TestMain.cpp): a temporary folder per test process.
  if(NOT TARGET talvo_test_main)
    add_library(talvo_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
    target_link_libraries(talvo_test_main PUBLIC GTest::gtest)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock talvo_test_main)
  target_compile_definitions(${name} PRIVATE
    TALVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TALVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TALVO_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/reference")
  # One property per variable: a list in ENVIRONMENT would be split on its way
  # through the discovery script.
  # PREFIX: the names of a second build of the same tests (e.g. "asan.").
  set(_prefix)
  if(T_PREFIX)
    set(_prefix TEST_PREFIX ${T_PREFIX})
  endif()
  gtest_discover_tests(${name}
    ${_prefix}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "TALVO_TEST_BACKEND=unset:"
               LABELS embedded ${_cost}
    DISCOVERY_TIMEOUT 60)
  if(T_SERVER OR T_SERVER_FILTER)
    set(_filter)
    if(T_SERVER_FILTER)
      set(_filter TEST_FILTER ${T_SERVER_FILTER})
    endif()
    gtest_discover_tests(${name}
      TEST_PREFIX server.
      ${_filter}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "TALVO_TEST_BACKEND=postgresql"
                 ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
                 LABELS server ${_cost}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Platform folders add their sources to libtalvo_platform.so through this.
function(talvo_platform_sources)
  target_sources(talvo_platform PRIVATE ${ARGN})
endfunction()

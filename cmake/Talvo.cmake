# Helpers shared by every folder's CMakeLists.

# talvo_add_tests(<name> SOURCES ... LIBS ... [SERVER] [SERVER_FILTER <gtest filter>] [PREFIX <name prefix>]
#                 [CTEST_MODE shards|tests|whole]):
# one test binary per folder. Every test carries the label of its back-end: "embedded"
# (the database file or memory image) and, for binaries marked SERVER, the same tests a
# second time under the prefix "server." with the label "server", run on the PostgreSQL
# cluster named by TALVO_PG (scripts/test starts one). Each server test works in a
# database of its own, so both sets run side by side in one `ctest --parallel`.
# SERVER_FILTER registers on the server only the tests it matches. COST (seconds a test
# of the binary takes, a guess; 1 unless told) lets a fresh build folder, which has no
# timings of its own yet, start slow binaries first, and sizes its shards.
#
# How the tests are registered (TALVO_CTEST_MODE):
#   shards (the default): each binary runs as a few processes, gtest shards
#     (GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX), each holding tests of every suite of the binary
#     in one process: suites share processes as they do in `--gtest_filter='*'`, so a screen or
#     cache one suite leaves behind meets the next one, while ctest still spreads the shards
#     over the cores. A binary gets one shard per TALVO_TEST_SHARD_SECONDS of its tests
#     (their number counted in the sources times COST). Named "<binary>.<i>of<n>".
#   tests: one process per test ("Suite.Test"), for a developer who wants `ctest -R` by
#     test name; it hides what suites do to each other.
#   whole: one process per binary (and back-end), the binary whole.
include(GoogleTest)
set(TALVO_CTEST_MODE "shards" CACHE STRING "How ctest runs the test binaries: shards, tests or whole")
set_property(CACHE TALVO_CTEST_MODE PROPERTY STRINGS shards tests whole)
set(TALVO_TEST_SHARD_SECONDS "60" CACHE STRING "Seconds of tests (by COST) per shard")

# The TEST/TEST_F/TEST_P/TYPED_TEST cases of the sources (a table of cases counts once).
function(_talvo_count_tests out)
  set(_n 0)
  foreach(_s IN LISTS ARGN)
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(_abs MATCHES "\\.(cpp|cc|cxx)$" AND EXISTS "${_abs}")
      file(STRINGS "${_abs}" _lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH _lines _k)
      math(EXPR _n "${_n} + ${_k}")
    endif()
  endforeach()
  set(${out} ${_n} PARENT_SCOPE)
endfunction()

# Registers the binary as `shards` processes under `prefix`, with the gtest filter and the
# properties given.
function(_talvo_add_shards name prefix shards filter cost)
  math(EXPR _last "${shards} - 1")
  # A shard's tests take about cost seconds; a loaded machine may triple it.
  math(EXPR _timeout "${cost} * 4 + 120")
  foreach(_i RANGE 0 ${_last})
    math(EXPR _k "${_i} + 1")
    set(_test "${prefix}${name}.${_k}of${shards}")
    add_test(NAME ${_test} COMMAND ${name} "--gtest_filter=${filter}"
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${_test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${_i};${ARGV5}"
      ENVIRONMENT_MODIFICATION "${ARGV6}"
      LABELS "${ARGV7}"
      COST ${cost}
      TIMEOUT ${_timeout}
      # A shard every test of which skipped (no display, no suite) is not a failure.
      SKIP_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests\\.")
  endforeach()
endfunction()

function(talvo_add_tests name)
  cmake_parse_arguments(T "SERVER" "SERVER_FILTER;COST;PREFIX;CTEST_MODE" "SOURCES;LIBS" ${ARGN})
  # CTEST_MODE: this binary's own mode (a binary whose suites do not share a process yet).
  set(_mode "${TALVO_CTEST_MODE}")
  if(T_CTEST_MODE)
    set(_mode "${T_CTEST_MODE}")
  endif()
  set(_cost)
  if(T_COST)
    set(_cost COST ${T_COST})
  endif()
  # One main for every test binary (cmake/TestMain.cpp): a temporary folder per test process.
  if(NOT TARGET talvo_test_main)
    add_library(talvo_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/TestMain.cpp)
    target_link_libraries(talvo_test_main PUBLIC GTest::gtest Qt6::Core)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock talvo_test_main)
  # A test's own files carry line tables only: a failure or crash still names its file
  # and line (the code under test keeps its full debug information), for a third less
  # compile time over the many test files.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_compile_definitions(${name} PRIVATE
    TALVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TALVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TALVO_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/reference")
  # PREFIX: the names of a second build of the same tests (e.g. "asan.").
  set(_prefix)
  if(T_PREFIX)
    set(_prefix TEST_PREFIX ${T_PREFIX})
  endif()
  set(_server_filter "*")
  if(T_SERVER_FILTER)
    set(_server_filter "${T_SERVER_FILTER}")
  endif()

  if(NOT _mode STREQUAL "tests")
    _talvo_count_tests(_n ${T_SOURCES})
    if(_n LESS 1)
      set(_n 1)
    endif()
    set(_per 1)
    if(T_COST)
      set(_per ${T_COST})
    endif()
    math(EXPR _total "${_n} * ${_per}")
    if(_mode STREQUAL "whole")
      set(_shards 1)
    else()
      math(EXPR _shards "(${_total} + ${TALVO_TEST_SHARD_SECONDS} - 1) / ${TALVO_TEST_SHARD_SECONDS}")
      if(_shards GREATER _n)
        set(_shards ${_n})
      endif()
    endif()
    math(EXPR _shard_cost "(${_total} + ${_shards} - 1) / ${_shards}")
    _talvo_add_shards(${name} "${T_PREFIX}" ${_shards} "*" ${_shard_cost}
      "QT_QPA_PLATFORM=offscreen" "TALVO_TEST_BACKEND=unset:" "embedded")
    if(T_SERVER OR T_SERVER_FILTER)
      _talvo_add_shards(${name} "${T_PREFIX}server." ${_shards} "${_server_filter}" ${_shard_cost}
        "TALVO_TEST_BACKEND=postgresql" "QT_QPA_PLATFORM=set:offscreen" "server")
    endif()
    return()
  endif()

  # One property per variable: a list in ENVIRONMENT would be split on its way
  # through the discovery script.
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

# talvo_contract_module(<description> <gen dir> <include name without .h> <out list var>):
# the build step that turns a data-contract description (*.contracts) into its header and
# code through contractgen. The code is spread over one unit per 200 lines of description
# (<name>_gen.cpp, <name>_gen_1.cpp, ...), so that no unit of a large module keeps the
# compiler for minutes while the cores wait. Appends the header and the units to <out list var>.
function(talvo_contract_module desc gendir include outvar)
  file(STRINGS ${desc} _linhas)
  list(LENGTH _linhas _n)
  math(EXPR _partes "(${_n} + 199) / 200")
  if(_partes LESS 1)
    set(_partes 1)
  endif()
  set(_h ${gendir}/${include}.h)
  set(_cpp ${gendir}/${include}.cpp)
  set(_outs ${_h} ${_cpp})
  if(_partes GREATER 1)
    math(EXPR _ultima "${_partes} - 1")
    foreach(_p RANGE 1 ${_ultima})
      list(APPEND _outs ${gendir}/${include}_${_p}.cpp)
    endforeach()
  endif()
  get_filename_component(_dir ${_h} DIRECTORY)
  get_filename_component(_unit ${desc} NAME_WE)
  get_filename_component(_descdir ${desc} DIRECTORY)
  file(GLOB _irmaos ${_descdir}/*.contracts)  # a description may use its siblings' types
  add_custom_command(
    OUTPUT ${_outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND contractgen ${desc} ${_h} ${_cpp} ${include}.h ${_partes}
    DEPENDS contractgen ${_irmaos}
    COMMENT "Generating the ${_unit} client module"
    VERBATIM)
  set(${outvar} ${${outvar}} ${_outs} PARENT_SCOPE)
endfunction()

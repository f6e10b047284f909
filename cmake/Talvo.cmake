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
  # A test's own files carry line tables only: a failure or crash still names its file
  # and line (the code under test keeps its full debug information), for a third less
  # compile time over the many test files.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  # A test's own files carry line tables only: a failure or crash still names its file
  # and line (and the code under test keeps its full debug information), at a third
  # less compile time for the many test files.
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

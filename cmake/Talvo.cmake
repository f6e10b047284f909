# Helpers shared by every folder's CMakeLists.

# talvo_add_tests(<name> SOURCES ... LIBS ...): one test binary per folder,
# registered with CTest test by test so ctest -j spreads them over the cores.
include(GoogleTest)
function(talvo_add_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TALVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TALVO_REFERENCE_DIR="${CMAKE_SOURCE_DIR}/reference")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Platform folders add their sources to libtalvo_platform.so through this.
function(talvo_platform_sources)
  target_sources(talvo_platform PRIVATE ${ARGN})
endfunction()

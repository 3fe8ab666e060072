# mirta_test_dir(LIBS...): every test_*.cpp of the calling folder becomes one GoogleTest
# program linked with LIBS, registered with CTest (one program per file, so ctest -j spreads),
# labelled with its folder (runtime_db, refbooks, ...: ctest -L picks folders).
# Every test program runs with strict names: an unknown control or field name stops it.
include(GoogleTest)
add_library(mirta_strict_names OBJECT ${MIRTA_SOURCE_DIR}/tests/support/strict/StrictNames.cpp)
target_link_libraries(mirta_strict_names PUBLIC runtime_core)
function(mirta_test_dir)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    file(RELATIVE_PATH rel ${MIRTA_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix ${rel})
    set(target ${prefix}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN} mirta_strict_names GTest::gtest test_main
      Threads::Threads)
    # One variable only: gtest_discover_tests splits a list into separate properties (the
    # platform, the sanitizer options and the shots' folder are compiled in instead).
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "MIRTA_SOURCE_DIR=${MIRTA_SOURCE_DIR}" LABELS ${prefix})
  endforeach()
endfunction()

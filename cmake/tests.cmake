# One test program for the whole project; CTest runs each test in a process of its own.

find_package(GTest REQUIRED)
include(GoogleTest)

quenzo_layer(quenzo_test_support testing tests/support/*.cpp)
# The tests' own main() is outside the support layer, which the benchmarks share.
quenzo_program(quenzo_tests testing SOURCES tests/*_test.cpp tests/main.cpp LAYERS ${QUENZO_ALL_LAYERS} quenzo_test_support)
# The benchmarks that play the game start it as the journeys do.
quenzo_program(quenzo_bench standard SOURCES benchmarks/*.cpp LAYERS ${QUENZO_ALL_LAYERS} quenzo_test_support)

foreach(target quenzo_test_support quenzo_tests quenzo_bench)
  if(TARGET ${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE GTest::gtest)
  endif()
endforeach()

if(TARGET quenzo_tests)
  gtest_discover_tests(quenzo_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 600)
endif()

add_subdirectory(tests/fuzz)

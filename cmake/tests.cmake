# One test program for the whole project; CTest runs each test in a process of its own.

find_package(GTest REQUIRED)
include(GoogleTest)

quenzo_layer(quenzo_test_support testing tests/support/*.cpp)
# The tests' own main() is outside the support layer, which the benchmarks share.
quenzo_program(quenzo_tests testing SOURCES tests/*_test.cpp tests/main.cpp LAYERS ${QUENZO_ALL_LAYERS} quenzo_test_support)
# The server's options are tested where they are read, without starting the program.
if(TARGET quenzo_tests)
  target_sources(quenzo_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/apps/server/options.cpp)
endif()
# The benchmarks that play the game start it as the journeys do.
quenzo_program(quenzo_bench standard SOURCES benchmarks/*.cpp LAYERS ${QUENZO_ALL_LAYERS} quenzo_test_support)

foreach(target quenzo_test_support quenzo_tests quenzo_bench)
  if(TARGET ${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE GTest::gtest)
  endif()
endforeach()

# The longest journeys take some four to nine minutes under the sanitizers when every core is busy, so their build
# gives each test three times as long before it is ended as stuck.
if(TARGET quenzo_tests)
  if(QUENZO_SANITIZE)
    set(test_timeout 1800)
  else()
    set(test_timeout 600)
  endif()
  gtest_discover_tests(quenzo_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT ${test_timeout})
  # Read after the tests are found: the order of the steps of the journeys that are cut into tests.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_SOURCE_DIR}/cmake/journey_steps.cmake)
  # Under the sanitizers each program of a journey holds most of a gigabyte, and a journey runs the game once or
  # several times beside its servers: fifteen journeys at a time ran a machine of 24 GB out of memory, and the kernel
  # ended one of them. CTest counts each journey as two of the run's places, so that half as many run side by side.
  if(QUENZO_SANITIZE)
    set(journey_places ${CMAKE_BINARY_DIR}/journey_places.cmake)
    file(WRITE ${journey_places} [=[
foreach(test IN LISTS quenzo_tests_TESTS)
  if(test MATCHES "Journey|^RoomShards\\.|^TroupeTest\\.")
    set_tests_properties(${test} PROPERTIES PROCESSORS 2)
  endif()
endforeach()
]=])
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${journey_places})
  endif()
endif()

# The Debian package: made once by the first test, which the others need; then its programs run unpacked, lintian
# finds nothing in it, and it is installed, upgraded, removed and purged in a throwaway copy of the machine (as root,
# which the CI is; skipped otherwise). None of them installs anything: scripts/test installs what they need. A build
# with the sanitizers is not for players.
if(NOT QUENZO_SANITIZE)
  set(package ${CMAKE_BINARY_DIR}/packages/quenzo_${PROJECT_VERSION}-1_amd64.deb)
  add_test(NAME Package.IsMadeWithWhatItNeeds
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/made_package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(Package.IsMadeWithWhatItNeeds PROPERTIES FIXTURES_SETUP quenzo_package)
  add_test(NAME Package.UnpackedProgramsRunFromAnyFolder
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/unpacked_package.sh ${package} ${PROJECT_VERSION})
  add_test(NAME Package.LintianFindsNothing COMMAND ${CMAKE_SOURCE_DIR}/tests/package/lintian_check.sh ${package})
  add_test(NAME Package.InstallsUpgradesAndPurgesCleanly
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/install_upgrade_purge.sh ${package})
  set_tests_properties(Package.InstallsUpgradesAndPurgesCleanly PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(Package.UnpackedProgramsRunFromAnyFolder Package.LintianFindsNothing
                       Package.InstallsUpgradesAndPurgesCleanly PROPERTIES FIXTURES_REQUIRED quenzo_package)
  set_tests_properties(Package.IsMadeWithWhatItNeeds Package.UnpackedProgramsRunFromAnyFolder
                       Package.LintianFindsNothing Package.InstallsUpgradesAndPurgesCleanly
                       PROPERTIES LABELS "package;slow" TIMEOUT 600)
endif()

# The lint's check of names, over a table of names it must fail and names it must pass.
add_test(NAME Lint.TheCheckOfNamesFailsEachShapeAndPassesMeaningfulLetters
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/names_check.sh)
set_tests_properties(Lint.TheCheckOfNamesFailsEachShapeAndPassesMeaningfulLetters PROPERTIES LABELS lint TIMEOUT 120)

# The lint's check of the vocabulary's reach, over dependencies that a stand-in for ninja gives.
add_test(NAME Lint.TheReachOfAVocabularyHeaderFailsPastItsLimitAndOnlyThere
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/reach_check.sh)
set_tests_properties(Lint.TheReachOfAVocabularyHeaderFailsPastItsLimitAndOnlyThere PROPERTIES LABELS lint TIMEOUT 120)

# The README is a player's, and the links between the documents lead somewhere.
add_test(NAME Docs.TheReadmeIsAPlayersAndEveryLinkLeadsSomewhere COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/docs_check.sh)
set_tests_properties(Docs.TheReadmeIsAPlayersAndEveryLinkLeadsSomewhere PROPERTIES LABELS scripts TIMEOUT 60)

# What the benchmarks' script makes of several runs' figures, and the table of figures that it writes from them.
add_test(NAME Bench.SeveralRunsGiveEachFigureItsMedianAndSpread COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/bench_spread_check.sh)
set_tests_properties(Bench.SeveralRunsGiveEachFigureItsMedianAndSpread PROPERTIES LABELS scripts TIMEOUT 60)
# A narrowed run of the benchmarks' script replaces only its own figures of those kept.
add_test(NAME Bench.ANarrowedRunReplacesOnlyItsOwnFigures COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/bench_narrowed_check.sh)
set_tests_properties(Bench.ANarrowedRunReplacesOnlyItsOwnFigures PROPERTIES LABELS scripts TIMEOUT 60)
# What scripts/profile makes of a profile of the timed frames, with a stand-in for the sampler.
add_test(NAME Bench.TheProfileSummaryPutsEachSampleInItsFrameAndPhase
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/profile_summary_check.sh)
set_tests_properties(Bench.TheProfileSummaryPutsEachSampleInItsFrameAndPhase PROPERTIES LABELS scripts TIMEOUT 60)

add_subdirectory(tests/fuzz)

# The steps of each journey that is cut into tests, in the order they are played. Each step starts from what the one
# before it saved (Journey::ResumeAfter), so CTest runs the steps one after another, runs every step before one that a
# pattern names, and runs none after a step that failed. CTest reads this once it has found the tests.

function(journey_steps)
  set(before "")
  foreach(step IN LISTS ARGN)
    list(FIND quenzo_tests_TESTS ${step} found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${step}, a step of a journey, is not a test of quenzo_tests")
    endif()
    set_tests_properties(${step} PROPERTIES FIXTURES_SETUP ${step})
    if(before)
      set_tests_properties(${step} PROPERTIES FIXTURES_REQUIRED "${before}")
    endif()
    list(APPEND before ${step})
  endforeach()
endfunction()

journey_steps(FirstHalfHourJourney.TheNewcomerTrainsVisitsEveryScreenWinsTheFirstLevelAndChangesTheSettings
              FirstHalfHourJourney.AFriendStartsOnADeviceOfHisOwnAndJoinsTheNewcomersLocalGame
              FirstHalfHourJourney.BothPlayAnOnlineMatchToItsEndOnAServerThatItsOwnerRuns
              FirstHalfHourJourney.BackOnTheOwnersServerTheNewcomerFindsTheArenaOpenAtHisNewLevel)

journey_steps(EveningJourney.TobiBuysTheCarbineForTheFreeForAll EveningJourney.TheFreeForAllTheNewLevelOpensCarriesAPurchase)

journey_steps(EveningJourney.TobisGameDiesJustAfterHeBuysTheCarbine
              EveningJourney.AGameKilledAndTheServerRestartedLoseNothingOfTheEvening)

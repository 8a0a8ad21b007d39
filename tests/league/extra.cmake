# Watching a session in a real window on a virtual X desktop.
add_test(NAME watch_window COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/league/watch_window_test.sh $<TARGET_FILE:velmora>)
set_tests_properties(watch_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
# The league end to end against the league server of this build (skipped when it is not built).
set(league_replay_limits "")
if(VELMORA_SANITIZE)
  set(league_replay_limits --memory-mb=0 --cpu-seconds=300 --wall-seconds=600)
endif()
add_test(NAME league_end_to_end COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/league/league_e2e_test.sh
         $<TARGET_FILE:velmora> ${CMAKE_BINARY_DIR}/server/velmora-league ${league_replay_limits})
set_tests_properties(league_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)

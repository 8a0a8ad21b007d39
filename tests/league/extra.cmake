# Watching a session in a real window on a virtual X desktop.
add_test(NAME watch_window COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/league/watch_window_test.sh $<TARGET_FILE:velmora>)
set_tests_properties(watch_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

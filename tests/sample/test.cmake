add_test(NAME ${TEST_NAME}/build COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/build_test.py)
add_test(NAME ${TEST_NAME}/release
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/release_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/web_server COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/web_server_test.py)
add_test(NAME ${TEST_NAME}/battle_server
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/battle_server_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/server_program
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/server_program_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/game_sessions
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/game_sessions_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/tower_server
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/tower_server_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/mail_server
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/mail_server_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/key_folder COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/key_folder_test.py)
add_test(NAME ${TEST_NAME}/languages COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/languages_test.py)
add_test(NAME ${TEST_NAME}/play COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/play_test.py)
add_test(NAME ${TEST_NAME}/content_check
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/content_check_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/sample_release
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/sample_release_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/kept_folders
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/kept_folders_test.py ${CMAKE_BINARY_DIR}/generated)
add_test(NAME ${TEST_NAME}/release_checks
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/release_checks_test.py ${CMAKE_BINARY_DIR}/generated)

# Its tests each start the whole sample, built once for all of them: run them in eight parts side by side, which keeps
# the longest three (the card export, the image effects and the benchmark) apart.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 8 USES_SAMPLE ON)

# Every command block of the README, game.md, releasing.md and scripting.md, as a new user runs them: it builds the
# sample five times and plays two releases, so it is a part of its own, and it runs the client and its servers.
add_test(NAME ${TEST_NAME}/docs COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/docs_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(${TEST_NAME}/docs PROPERTIES TIMEOUT ${BRINDLEMOOR_TEST_TIMEOUT} PROCESSORS 2 COST 1000)
add_dependencies(${TARGET} brindlemoor driven_client content_check)

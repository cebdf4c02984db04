# The tests run the program itself, install it, and drive the client as a child process.
add_executable(driven_client EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/support/client/driven_client.cpp)
link_layer(driven_client client)
target_link_libraries(driven_client PRIVATE support_engine)
use_libraries(driven_client PRIVATE sdl2)
add_dependencies(${TARGET} brindlemoor driven_client)
# Its tests each start the program and its servers, and some play a run or a battle to its end: they run in parts side
# by side, each well within the time that a test program may take. Parts take every 120th test, which keeps each of the
# longest runs (the duels, the aims and the board's checks at six window sizes, the three stories, the tower's choices,
# the seeded battles, the logins of a lifetime) apart from every other long one; a new test moves them, so time the
# parts again when one is added. A part keeps two cores busy, one drawing the client and one for the servers and the
# driver's children.
set_target_properties(${TARGET} PROPERTIES TEST_ENVIRONMENT "BRINDLEMOOR_CMAKE=${CMAKE_COMMAND}" TEST_SHARDS 120
                                           TEST_PROCESSORS 2 USES_SAMPLE ON)

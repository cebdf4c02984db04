# The tests run the program itself, install it, and drive the client as a child process.
add_executable(driven_client EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/support/client/driven_client.cpp)
link_layer(driven_client client)
target_link_libraries(driven_client PRIVATE support_engine)
use_libraries(driven_client PRIVATE sdl2)
add_dependencies(${TARGET} brindlemoor driven_client)
# Its tests each start the program and its servers, and some play a run or a battle to its end: each test is a part
# of its own, so that CTest runs the longest first and side by side, and a test that runs out of its time is named.
# A part keeps two cores busy, one drawing the client and one for the servers and the driver's children.
# A fresh clone starts them longest first by the seconds that each suite's tests took (costs.txt).
set_target_properties(${TARGET} PROPERTIES TEST_ENVIRONMENT "BRINDLEMOOR_CMAKE=${CMAKE_COMMAND}" TEST_EACH ON
                                           TEST_PROCESSORS 2 USES_SAMPLE ON
                                           TEST_COSTS ${CMAKE_CURRENT_LIST_DIR}/costs.txt)
# That each test is a part of its own, that a part cut off names its test, and that a filter leaves out the others.
add_test(NAME ${TEST_NAME}/parts COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/parts_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(${TEST_NAME}/parts PROPERTIES TIMEOUT ${BRINDLEMOOR_TEST_TIMEOUT} PROCESSORS 2)

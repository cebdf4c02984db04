add_test(NAME ${TEST_NAME}/build COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/build_test.py)

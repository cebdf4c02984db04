# The tests run the program itself, and install it.
add_dependencies(${TARGET} brindlemoor)
set_tests_properties(${TEST_NAME} PROPERTIES ENVIRONMENT "BRINDLEMOOR_CMAKE=${CMAKE_COMMAND}")

use_libraries(${TARGET} PRIVATE protobuf)
add_test(NAME ${TEST_NAME}/generator
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/generator_test.py ${CMAKE_SOURCE_DIR}/tools/wire ${GENERATED_DIR})

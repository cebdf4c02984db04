use_libraries(${TARGET} PRIVATE protobuf)
add_test(NAME ${TEST_NAME}/generator
         COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/generator_test.py ${CMAKE_SOURCE_DIR}/tools/wire ${GENERATED_DIR})

# Records of every number kind, made by the same generator into a folder of their own.
set(scalars_schema ${CMAKE_CURRENT_LIST_DIR}/scalars)
set(scalars ${GENERATED_DIR}/test_scalars)
set(scalars_outputs ${scalars}/protocol/records/every_number.h ${scalars}/protocol/records/every_number.cpp
                    ${scalars}/Message/pack_msg)
file(GLOB scalars_tool CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/wire/*.py ${CMAKE_SOURCE_DIR}/tools/wire/templates/*)
add_custom_command(
    OUTPUT ${scalars_outputs}
    COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/wire/generate.py --protoc ${PROTOC} ${scalars_schema} ${scalars}
    DEPENDS ${scalars_schema}/every_number.proto ${scalars_schema}/messages.toml ${scalars_tool}
    COMMENT "Generating the records of every number kind")
target_sources(${TARGET} PRIVATE ${scalars}/protocol/records/every_number.cpp)
target_include_directories(${TARGET} PRIVATE ${scalars})
target_compile_definitions(${TARGET} PRIVATE EVERY_NUMBER_DESCRIPTORS="${scalars}/Message/pack_msg")
set_property(SOURCE ${scalars}/protocol/records/every_number.cpp APPEND PROPERTY COMPILE_OPTIONS -Wno-invalid-offsetof)

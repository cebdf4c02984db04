set(shapes ${GENERATED_DIR}/tests/shapes.descriptors)
add_custom_command(
    OUTPUT ${shapes}
    COMMAND ${PROTOC} -I ${CMAKE_CURRENT_LIST_DIR} --descriptor_set_out=${shapes} shapes.proto
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/shapes.proto
    COMMENT "Describing the test schema")
target_sources(${TARGET} PRIVATE ${shapes})
use_libraries(${TARGET} PRIVATE protobuf)

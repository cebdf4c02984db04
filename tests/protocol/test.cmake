use_libraries(${TARGET} PRIVATE protobuf)

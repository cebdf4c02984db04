use_libraries(${TARGET} PRIVATE lua5.3-c++)

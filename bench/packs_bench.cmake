use_libraries(${TARGET} PRIVATE libzstd)

use_libraries(${TARGET} PRIVATE libcrypto libzip)

use_libraries(${TARGET} PRIVATE sdl2)
read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/mailbox.h)

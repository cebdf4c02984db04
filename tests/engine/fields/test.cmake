read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/samples.h ${CMAKE_CURRENT_LIST_DIR}/awkward.h)

read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/facades_bench.h)

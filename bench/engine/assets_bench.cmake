read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/templates_bench.h)

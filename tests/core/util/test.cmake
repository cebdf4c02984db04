read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/sample_records.h)

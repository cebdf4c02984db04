read_headers(${TARGET} ${CMAKE_SOURCE_DIR}/tests/core/util/sample_records.h)

read_headers(${TARGET} ${CMAKE_SOURCE_DIR}/tests/ui/lists/watched_item.h)

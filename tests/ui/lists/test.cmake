read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/watched_item.h)

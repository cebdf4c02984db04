read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/stage_props.h)

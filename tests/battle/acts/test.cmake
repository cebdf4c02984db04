read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/probe_procedures.h)

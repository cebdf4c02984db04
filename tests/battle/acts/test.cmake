set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 2)
read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/probe_procedures.h)

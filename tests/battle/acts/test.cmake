# Its two hundred tests run in four parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 4)
read_headers(${TARGET} ${CMAKE_CURRENT_LIST_DIR}/probe_procedures.h)

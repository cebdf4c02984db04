read_headers(${TARGET} ${CMAKE_SOURCE_DIR}/tests/ui/lists/watched_item.h)

# Its tests each start the scripts and the screens: run them in four parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 4)

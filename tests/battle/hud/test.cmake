# Its hundred and more tests run in three parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 3)

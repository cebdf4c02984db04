# Its tests each log in against the stand-in servers: run them in three parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 3)

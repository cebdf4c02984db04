# Its tests each log in against the stand-in servers: run them in two parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 2)

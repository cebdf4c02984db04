# Its tests each boot the scripts, and some the screens: run them in two parts side by side.
set_target_properties(${TARGET} PROPERTIES TEST_SHARDS 2)

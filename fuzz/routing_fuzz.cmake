target_compile_definitions(${TARGET} PRIVATE DESCRIPTOR_SET="${GENERATED_DIR}/Message/pack_msg")

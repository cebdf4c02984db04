set(reference ${GENERATED_DIR}/bench/wire_reference.pb)
add_custom_command(
    OUTPUT ${reference}.h ${reference}.cc
    COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/wire_reference.py ${PROTOC} ${GENERATED_DIR}/Message/pack_msg
            ${GENERATED_DIR}/bench FightStepResponse EnterGameResponse
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/wire_reference.py ${GENERATED_DIR}/Message/pack_msg
    COMMENT "Generating libprotobuf's classes for the wire benchmark")
target_sources(${TARGET} PRIVATE ${reference}.h ${reference}.cc)
use_libraries(${TARGET} PRIVATE protobuf)

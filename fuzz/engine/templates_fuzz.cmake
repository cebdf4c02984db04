read_headers(${TARGET} ${CMAKE_SOURCE_DIR}/tests/engine/fields/samples.h
             ${CMAKE_SOURCE_DIR}/tests/engine/scene/templates/props.h)

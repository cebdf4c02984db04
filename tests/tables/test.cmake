set(distinct ${GENERATED_DIR}/tests/distinct_rows)
file(GLOB schema_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/schema/tables/*.toml)
add_custom_command(
    OUTPUT ${distinct}/every_column.inc ${distinct}/every_topic.h
    COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/distinct_rows.py ${distinct}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/distinct_rows.py ${schema_files}
    COMMENT "Authoring a row for every table")
target_sources(${TARGET} PRIVATE ${distinct}/every_column.inc ${distinct}/every_topic.h)

add_test(NAME ${TEST_NAME}/tools COMMAND ${PYTHON} -B ${CMAKE_CURRENT_LIST_DIR}/tools_test.py)

set(folder ${GENERATED_DIR}/bench/tables)
set(author ${CMAKE_SOURCE_DIR}/tests/tables/distinct_rows.py)
set(entry ${folder}/GameResource/LuaScripts/DataTable/LuaConfEntry.lua)
file(GLOB inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/schema/tables/*.toml ${CMAKE_SOURCE_DIR}/tools/pack ${CMAKE_SOURCE_DIR}/tools/packer/*.*)
add_custom_command(
    OUTPUT ${entry}
    COMMAND ${PYTHON} -B ${author} ${folder} --rows 100000
    # Each cell holds a value of its own, so one that names a row names none that a table holds.
    COMMAND ${PYTHON} -B ${CMAKE_SOURCE_DIR}/tools/pack tables ${folder}/authored ${folder}/GameResource
            --allow-missing-rows
    DEPENDS ${author} ${inputs}
    COMMENT "Packing 100,000 rows for the tables benchmark")
target_sources(${TARGET} PRIVATE ${entry})
target_compile_definitions(${TARGET} PRIVATE TABLES_FOLDER="${folder}")
use_libraries(${TARGET} PRIVATE lua5.3-c++)

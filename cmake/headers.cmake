# Runs the header tool (tools/headers). `add_module` does so for every module; a generator of headers, or a test.cmake
# whose folder has headers with AUTHORED fields, calls `read_headers` itself.

set(HEADER_TOOL ${CMAKE_SOURCE_DIR}/tools/headers)
file(GLOB_RECURSE HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${HEADER_TOOL}/*.py)

# read_headers(<target> <header>... [NAME <name>]): reads the headers in one run, with the target's include folders, and
# compiles their field tables into the target. Headers in a folder "internal" are not public, and are left out. NAME
# tells several runs for one target apart. Call it from the directory that made the target.
function(read_headers target)
    cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
    set(headers ${ARG_UNPARSED_ARGUMENTS})
    list(FILTER headers EXCLUDE REGEX "/internal/[^/]*$")
    if(NOT headers)
        return()
    endif()
    if(NOT ARG_NAME)
        set(ARG_NAME ${target})
    endif()

    # Each emitter writes one file.
    set(stem ${GENERATED_DIR}/headers/${ARG_NAME})
    set(emitters fields description)
    set(outputs ${stem}.fields.cpp ${stem}.types.json)

    set(emit_options)
    foreach(emitter output IN ZIP_LISTS emitters outputs)
        list(APPEND emit_options --emit ${emitter}=${output})
    endforeach()
    set(folders "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${PYTHON} -X pycache_prefix=${CMAKE_BINARY_DIR}/pycache ${HEADER_TOOL}
                --name ${ARG_NAME} ${emit_options} --depfile ${stem}.d
                --root ${CMAKE_SOURCE_DIR} --root ${CMAKE_BINARY_DIR}
                "-I$<JOIN:${folders},;-I>" "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>" ${headers}
        DEPENDS ${headers} ${HEADER_TOOL_SOURCES}
        DEPFILE ${stem}.d
        COMMENT "Reading the headers of ${ARG_NAME}"
        COMMAND_EXPAND_LISTS VERBATIM)

    # The tables name private fields and types.
    target_sources(${target} PRIVATE ${stem}.fields.cpp)
    set_source_files_properties(${stem}.fields.cpp PROPERTIES COMPILE_OPTIONS "-fno-access-control;-w")
endfunction()

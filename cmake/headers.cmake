# Runs the header tool (tools/headers). `add_module` does so for every module; a generator of headers, or a test.cmake
# whose folder has headers with AUTHORED fields, calls `read_headers` itself.

set(HEADER_TOOL ${CMAKE_SOURCE_DIR}/tools/headers)
file(GLOB_RECURSE HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${HEADER_TOOL}/*.py)

# The target that compiles a target's Lua bindings. The engine knows nothing of Lua, so those of its modules go into the
# game library, and a program that links the engine alone has none.
function(bindings_target target result)
    get_target_property(engine_alone ${target} ENGINE_ALONE)
    if(target STREQUAL "binding" OR target MATCHES "^(test|support)_engine" OR engine_alone)
        set(${result} "" PARENT_SCOPE)
    elseif(target MATCHES "^engine_")
        if(NOT TARGET ${target}_bindings)
            add_library(${target}_bindings OBJECT)
            target_include_directories(${target}_bindings PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
            add_dependencies(${target}_bindings ${target})
            add_to_library(game ${target}_bindings)
        endif()
        set(${result} ${target}_bindings PARENT_SCOPE)
    else()
        set(${result} ${target} PARENT_SCOPE)
    endif()
endfunction()

# The tables name private members. They are thousands of constants, and guarding each would double their compile time.
function(add_bindings target source)
    target_sources(${target} PRIVATE ${source})
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS
        "-fno-access-control;-w;-fno-strict-aliasing;-mllvm;-asan-globals=0;-fno-sanitize=undefined")
endfunction()

# read_headers(<target> <header>... [NAME <name>]): reads the headers in one run, with the target's include folders, and
# compiles their field tables and Lua bindings into the target. Headers in a folder "internal" are not public, and are left out. NAME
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

    bindings_target(${target} bound)
    if(bound)
        list(APPEND emitters bindings patch_numbers)
        list(APPEND outputs ${stem}.bindings.cpp ${stem}.methods.txt)
        add_bindings(${bound} ${stem}.bindings.cpp)
    endif()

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

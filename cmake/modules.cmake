# A module is a folder of src/ with a CMakeLists.txt that calls `add_module`. Modules under src/engine make up the
# library `engine`; all others make up `game`.

# Generators of headers add themselves here with add_dependencies; no game code compiles before it is built.
add_custom_target(generated_headers)

# add_module([USES <library>...]): an object library of every source file in this folder and in those below it that are
# no modules themselves. Sets MODULE to its name, which is its path with underscores ("engine_scene").
function(add_module)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER ${path} module)
    set(MODULE ${module} PARENT_SCOPE)

    module_files(sources *.cpp)
    module_files(headers *.h)
    add_library(${module} OBJECT ${sources} ${headers})
    set_target_properties(${module} PROPERTIES LINKER_LANGUAGE CXX)
    use_libraries(${module} PRIVATE fmt ${ARG_USES})
    read_headers(${module} ${headers})

    if(path MATCHES "^engine/")
        precompile_common_headers(${module} engine)
        add_to_library(engine ${module})
    else()
        precompile_common_headers(${module} game)
        target_compile_options(${module} PRIVATE ${REPLACEABLE_CODE_FLAGS})
        add_dependencies(${module} generated_headers)
        add_to_library(game ${module})
    endif()
endfunction()

# A key in the form of a GUID, which `source` gets as the macro `name` and tools read from generated/<file>. A build that
# is given none makes up its own.
function(key_setting name file source description)
    set(${name} "" CACHE STRING "${description}, in the form of a GUID")
    if(NOT ${name})
        string(RANDOM LENGTH 32 ALPHABET 0123456789abcdef digits)
        string(REGEX REPLACE "(........)(....)(....)(....)(.*)" "\\1-\\2-\\3-\\4-\\5" key ${digits})
        set_property(CACHE ${name} PROPERTY VALUE ${key})
    endif()
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/${file} CONTENT "${${name}}\n")
    set_source_files_properties(${source} PROPERTIES COMPILE_DEFINITIONS "${name}=\"${${name}}\"")
endfunction()

# The files of the current module that match a pattern.
function(module_files result pattern)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${pattern})
    foreach(folder IN LISTS MODULE_FOLDERS)
        cmake_path(IS_PREFIX CMAKE_CURRENT_SOURCE_DIR ${folder} nested)
        if(nested AND NOT folder STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            file(GLOB_RECURSE others ${folder}/${pattern})
            list(REMOVE_ITEM files ${others})
        endif()
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Every object file is linked, used or not: many only register something when the program starts.
function(add_to_library library objects)
    if(BRINDLEMOOR_SHARED)
        target_link_libraries(${library} PRIVATE ${objects})
    else()
        target_link_libraries(${library} INTERFACE ${objects} $<TARGET_OBJECTS:${objects}>)
    endif()
endfunction()

function(add_modules)
    foreach(library engine game)
        if(BRINDLEMOOR_SHARED)
            file(CONFIGURE OUTPUT ${GENERATED_DIR}/empty.cpp CONTENT "")
            add_library(${library} SHARED ${GENERATED_DIR}/empty.cpp)
        else()
            add_library(${library} INTERFACE)
        endif()
    endforeach()
    use_libraries(engine INTERFACE fmt)
    if(BRINDLEMOOR_SHARED)
        target_link_libraries(game PUBLIC engine)
    else()
        target_link_libraries(game INTERFACE engine)
    endif()

    file(GLOB_RECURSE MODULE_FOLDERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/CMakeLists.txt)
    list(TRANSFORM MODULE_FOLDERS REPLACE "/CMakeLists.txt$" "")
    foreach(folder IN LISTS MODULE_FOLDERS)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# A module is a folder of src/ with a CMakeLists.txt that calls `add_module`. Modules under src/engine make up the
# library `engine`; all others make up `game`.

include(${CMAKE_CURRENT_LIST_DIR}/take_key.cmake)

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

# The folder that keeps the game's keys, outside every repository: BRINDLEMOOR_KEYS, given as a setting or in the
# environment at a build folder's first configure, or ~/.config/brindlemoor/keys. Each key is made there once, when the
# folder holds none, and every build folder and checkout takes it from there, so that all of them build clients and
# releases for the same players. generated/key_folder.txt names the folder for the tools. A build folder configured
# before the keys were kept keeps those it made, in its own keys/, whatever the environment says.
function(find_key_folder)
    option(BRINDLEMOOR_TAKE_KEYS "Take the key folder's keys as they are now in place of those that this build folder\
 was configured with, once" OFF)
    if(BRINDLEMOOR_TAKE_KEYS)
        # Once only: a later change of the folder's keys is caught again.
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL set BRINDLEMOOR_TAKE_KEYS OFF CACHE BOOL
                       "Take the key folder's keys as they are now in place of those that this build folder was\
 configured with, once" FORCE)
    endif()
    if(NOT BRINDLEMOOR_KEYS)
        if(DEFINED CACHE{BRINDLEMOOR_PACK_KEY} AND EXISTS ${GENERATED_DIR}/pack_key.txt)
            set(folder ${CMAKE_BINARY_DIR}/keys)
            set(own_keys TRUE)
            key_note("This build folder made its own keys before keys were kept in a folder of their own; it keeps"
                     " them in ${folder}. A build whose packages players hold must take the game's key folder"
                     " instead, with those keys in it (docs/releasing.md).")
            # The script pair that the sample's build made in generated/ goes on signing too.
            if(EXISTS ${GENERATED_DIR}/sample_script_key.pem AND EXISTS ${GENERATED_DIR}/sample_script_key.pub)
                file(MAKE_DIRECTORY ${folder})
                file(CHMOD ${folder} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
                file(COPY_FILE ${GENERATED_DIR}/sample_script_key.pub ${folder}/script_key.pub)
                file(COPY_FILE ${GENERATED_DIR}/sample_script_key.pem ${folder}/script_key.pem)
            endif()
        elseif(NOT "$ENV{BRINDLEMOOR_KEYS}" STREQUAL "")
            set(folder "$ENV{BRINDLEMOOR_KEYS}")
        elseif(NOT "$ENV{XDG_CONFIG_HOME}" STREQUAL "")
            set(folder "$ENV{XDG_CONFIG_HOME}/brindlemoor/keys")
        else()
            set(folder "$ENV{HOME}/.config/brindlemoor/keys")
        endif()
        set(BRINDLEMOOR_KEYS "${folder}" CACHE PATH "The folder that keeps the game's keys" FORCE)
    endif()
    cmake_path(IS_ABSOLUTE BRINDLEMOOR_KEYS absolute)
    if(NOT absolute)
        key_refusal("BRINDLEMOOR_KEYS must name the key folder by its whole path, not \"${BRINDLEMOOR_KEYS}\".")
    endif()
    if(NOT IS_DIRECTORY ${BRINDLEMOOR_KEYS})
        file(MAKE_DIRECTORY ${BRINDLEMOOR_KEYS})
        file(CHMOD ${BRINDLEMOOR_KEYS} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endif()
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/key_folder.txt CONTENT "${BRINDLEMOOR_KEYS}\n")

    # A folder that keeps some of the game's keys and lost others gets no new ones in their place: they would not be
    # the keys that the players' packages and clients were built with. Only a folder that holds none gets all four.
    set(held)
    set(missing)
    foreach(file pack_key.txt frame_key.txt script_key.pem script_key.pub)
        if(EXISTS ${BRINDLEMOOR_KEYS}/${file})
            list(APPEND held ${file})
        else()
            list(APPEND missing ${file})
        endif()
    endforeach()
    file(REMOVE ${GENERATED_DIR}/keys_made_here.txt)
    if(BRINDLEMOOR_TAKE_KEYS)
        key_note("This build folder takes the keys that ${BRINDLEMOOR_KEYS} holds now, in place of those it was"
                 " configured with.")
    endif()
    if(own_keys)
        return()
    elseif(NOT held AND EXISTS ${GENERATED_DIR}/pack_key.txt AND NOT BRINDLEMOOR_TAKE_KEYS)
        key_refusal("The key folder ${BRINDLEMOOR_KEYS} holds none of the game's keys, and the build folder"
                    " ${CMAKE_BINARY_DIR} was configured with keys from it (its copy ${GENERATED_DIR}/pack_key.txt):"
                    " new keys would reach no player of the packages that it made. Put the team's key folder back in"
                    " its place. Only to start with new keys, as a game that has never shipped: cmake -B"
                    " ${CMAKE_BINARY_DIR} -DBRINDLEMOOR_TAKE_KEYS=ON (or build in a new build folder).")
    elseif(NOT held)
        # The script pair is made once the other keys are, so that a refused setting leaves the folder as it was.
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL make_script_pair)
    else()
        foreach(file pack_key.txt frame_key.txt)
            if(file IN_LIST missing)
                key_refusal("${BRINDLEMOOR_KEYS}/${file} is missing from the key folder ${BRINDLEMOOR_KEYS}, which keeps"
                            " the game's other keys. Put the team's ${file} back there, from the team's key folder: no"
                            " build makes a key in the place of one that the players' packages and clients were built"
                            " with.")
            endif()
        endforeach()
        check_apart(${BRINDLEMOOR_KEYS})
        if(NOT BRINDLEMOOR_TAKE_KEYS)
            check_taken(${BRINDLEMOOR_KEYS} ${GENERATED_DIR} ${CMAKE_BINARY_DIR})
        endif()
        take_public_half(${BRINDLEMOOR_KEYS}/script_key.pub ${GENERATED_DIR}/script_key.pub)
    endif()
    # The public half is taken again at every build, and a pair that changed under the build folder stops it.
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/keys/take_script_key.cmake CONTENT "set(PUBLIC [==[${BRINDLEMOOR_KEYS}/script_key.pub]==])
set(COPY [==[${GENERATED_DIR}/script_key.pub]==])
set(BUILD_FOLDER [==[${CMAKE_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/take_key.cmake]==])
")
    add_custom_target(BRINDLEMOOR_SCRIPT_KEY_from_key_folder
        COMMAND ${CMAKE_COMMAND} -P ${GENERATED_DIR}/keys/take_script_key.cmake
        VERBATIM)
    add_dependencies(generated_headers BRINDLEMOOR_SCRIPT_KEY_from_key_folder)
    set_property(GLOBAL PROPERTY BRINDLEMOOR_LAST_KEY_TARGET BRINDLEMOOR_SCRIPT_KEY_from_key_folder)
endfunction()

# The script pair of a key folder that held none of the game's keys, made beside the pack and frame keys that the
# configure has just made; generated/keys_made_here.txt tells scripts/play that the keys are new.
function(make_script_pair)
    execute_process(
        COMMAND ${PYTHON} -B -c "import sys; sys.path.insert(0, sys.argv[1]); from packer import keys; \
keys.make_script_pair(keys.Path(sys.argv[2]))" ${PROJECT_SOURCE_DIR}/tools ${BRINDLEMOOR_KEYS}
        RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
        key_refusal("The script pair could not be made in ${BRINDLEMOOR_KEYS}: ${error}")
    endif()
    take_public_half(${BRINDLEMOOR_KEYS}/script_key.pub ${GENERATED_DIR}/script_key.pub)
    # The digests of the keys made, so that the note is said only while the folder still holds these keys.
    set(made "${BRINDLEMOOR_KEYS}\n")
    foreach(file pack_key.txt frame_key.txt script_key.pem script_key.pub)
        file(SHA256 ${BRINDLEMOOR_KEYS}/${file} digest)
        string(APPEND made "${digest}  ${file}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/keys_made_here.txt CONTENT "${made}")
    key_note("The game's keys were made just now in ${BRINDLEMOOR_KEYS}, which held none: packages and releases made"
             " with them reach no player who holds another's package. A teammate of a game team must take the team's"
             " key folder instead (docs/releasing.md).")
endfunction()

# A key in the form of a GUID, which `source` gets as the macro `name` from generated/keys/<file stem>.h, and tools
# read from generated/<file>. It is the key folder's <file>; a key given as the setting `name` goes there when the folder
# holds none, and a folder that holds neither gets a new one.
function(key_setting name file source description)
    set(${name} "" CACHE STRING "${description}, in the form of a GUID; by default the key folder's ${file}")
    set(kept ${BRINDLEMOOR_KEYS}/${file})
    if(EXISTS ${kept})
        file(STRINGS ${kept} key LIMIT_COUNT 1)
        check_key("${key}" "${kept} holds")
        if(${name} AND NOT ${name} STREQUAL key)
            key_refusal("${name} is not the key that ${kept} keeps: a build with it would not match the game's other"
                        " builds. Leave the setting out, or give it to a build with another key folder.")
        endif()
    else()
        set(key "${${name}}")
        if(NOT key)
            string(RANDOM LENGTH 32 ALPHABET 0123456789abcdef digits)
            string(REGEX REPLACE "(........)(....)(....)(....)(.*)" "\\1-\\2-\\3-\\4-\\5" key ${digits})
        endif()
        check_key("${key}" "The setting ${name} is")
        # Written owner-only under another name first, so that no other build reads half a key.
        string(RANDOM LENGTH 8 suffix)
        set(temporary ${BRINDLEMOOR_KEYS}/.${file}.${suffix})
        file(TOUCH ${temporary})
        file(CHMOD ${temporary} FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
        file(APPEND ${temporary} "${key}\n")
        file(RENAME ${temporary} ${kept} RESULT taken NO_REPLACE)
        file(REMOVE ${temporary})
        if(NOT taken EQUAL 0)
            # Another configure made it first: that one is the game's.
            file(STRINGS ${kept} key LIMIT_COUNT 1)
        endif()
    endif()
    cmake_path(GET file STEM stem)
    set(header ${GENERATED_DIR}/keys/${stem}.h)
    write_key(${name} "${key}" ${header} ${GENERATED_DIR}/${file})
    # A key put into the folder later, as a teammate's copy, is taken at the next build. Every build reads the folder
    # again, since a copy that keeps its files' times (tar, rsync -a, scp -p) may look older than the last configure.
    # The script that the target runs is written here, so that a build that stops at it echoes a short command.
    set(script ${GENERATED_DIR}/keys/take_${stem}.cmake)
    set(setting "${${name}}")
    file(CONFIGURE OUTPUT ${script} CONTENT "set(NAME ${name})
set(KEPT [==[${kept}]==])
set(SETTING [==[${setting}]==])
set(HEADER [==[${header}]==])
set(COPY [==[${GENERATED_DIR}/${file}]==])
set(BUILD_FOLDER [==[${CMAKE_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/take_key.cmake]==])
")
    add_custom_target(${name}_from_key_folder
        COMMAND ${CMAKE_COMMAND} -P ${script}
        BYPRODUCTS ${header} ${GENERATED_DIR}/${file}
        VERBATIM)
    add_dependencies(generated_headers ${name}_from_key_folder)
    # One key after the other, so that a folder whose keys all changed stops the build with one sentence.
    get_property(previous GLOBAL PROPERTY BRINDLEMOOR_LAST_KEY_TARGET)
    if(previous)
        add_dependencies(${name}_from_key_folder ${previous})
    endif()
    set_property(GLOBAL PROPERTY BRINDLEMOOR_LAST_KEY_TARGET ${name}_from_key_folder)
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${header})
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

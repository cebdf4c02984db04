# How a key of the game's key folder goes into a build: its copy in generated/ for the tools, and a header that defines
# it as a string literal for the source that holds it. Run as a script at every build, it takes the folder's key anew:
#
#   cmake -DNAME=BRINDLEMOOR_PACK_KEY -DKEPT=<folder>/pack_key.txt -DSETTING= -DHEADER=<generated>/keys/pack_key.h
#         -DCOPY=<generated>/pack_key.txt -P cmake/take_key.cmake
#
# Files are written only when what they hold changes, so that a build whose keys stay the same compiles nothing again.

# A key goes into the program as a string literal, so it may hold only the characters of a GUID and a few more.
function(check_key key what)
    if(NOT key MATCHES "^[0-9A-Za-z_.:+/=-]+$")
        message(FATAL_ERROR "${what} no key: a key is one line of letters, digits and dashes, as a GUID is written."
                            " Put the team's key back in its place, from the team's key folder.")
    endif()
endfunction()

function(write_key name key header copy)
    file(CONFIGURE OUTPUT ${header} CONTENT "// The game's key, as its key folder keeps it.\n#define ${name} \"${key}\"\n")
    file(CONFIGURE OUTPUT ${copy} CONTENT "${key}\n")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT EXISTS ${KEPT})
        message(FATAL_ERROR "${KEPT} is missing: the game's key folder must hold the key that this build was configured"
                            " with. Put the team's key back there, from the team's key folder: a new key would reach"
                            " no player whose package holds the old one.")
    endif()
    file(STRINGS ${KEPT} key LIMIT_COUNT 1)
    check_key("${key}" "${KEPT} holds")
    # The pack key and the frame key are made apart: the same key in both files is one copied over the other.
    get_filename_component(folder ${KEPT} DIRECTORY)
    get_filename_component(own ${KEPT} NAME)
    foreach(other pack_key.txt frame_key.txt)
        if(NOT other STREQUAL own AND EXISTS ${folder}/${other})
            file(STRINGS ${folder}/${other} other_key LIMIT_COUNT 1)
            if(other_key STREQUAL key)
                message(FATAL_ERROR "${KEPT} holds the same key as ${folder}/${other}: one of them was copied over the"
                                    " other. Put the team's ${own} and ${other} back there, from the team's key folder.")
            endif()
        endif()
    endforeach()
    if(SETTING AND NOT SETTING STREQUAL key)
        message(FATAL_ERROR "${NAME} is not the key that ${KEPT} keeps: a build with it would not match the game's"
                            " other builds. Leave the setting out, or give it to a build with another key folder.")
    endif()
    write_key(${NAME} "${key}" ${HEADER} ${COPY})
endif()

# How a key of the game's key folder goes into a build: its copy in generated/ for the tools, and a header that defines
# it as a string literal for the source that holds it. Run as a script at every build, through the short script that
# the configure writes beside the header (generated/keys/take_<key>.cmake), it takes the folder's key anew:
#
#   cmake -P <generated>/keys/take_pack_key.cmake
#
# A build folder keeps the keys that it was configured with, and its copies in generated/ record them: a key folder
# whose key changes under it stops the build, since its clients and packs would no longer match those that it made. A
# configure with -DBRINDLEMOOR_TAKE_KEYS=ON takes the folder's keys as they are now, once.
#
# Files are written only when what they hold changes, so that a build whose keys stay the same compiles nothing again.

# A note about the keys, set apart from CMake's own output as a plain sentence on the error output, which a quiet
# configure (--log-level=WARNING, or its output sent away) still shows.
# Its pieces are joined as message() joins them.
function(key_note)
    string(JOIN "" text ${ARGV})
    execute_process(COMMAND sh -c "printf '\\n>>> %s\\n\\n' \"$1\" >&2" sh "${text}")
endfunction()

# Stops the configure or the build with a plain sentence that says what is wrong with a key and what to do.
function(key_refusal)
    string(JOIN "" text ${ARGV})
    key_note("${text}")
    message(FATAL_ERROR "Stopped at the game's keys, for the reason given above.")
endfunction()

# A key goes into the program as a string literal, so it may hold only the characters of a GUID and a few more.
function(check_key key what)
    if(NOT key MATCHES "^[0-9A-Za-z_.:+/=-]+$")
        key_refusal("${what} no key: a key is one line of letters, digits and dashes, as a GUID is written. Put the"
                    " team's key back in its place, from the team's key folder.")
    endif()
endfunction()

# Refuses a key folder whose keys are no longer those that the build folder took from it, as its copies in generated/
# record them, naming every file that changed in one sentence, with both mends.
function(check_taken folder generated build_folder)
    set(changed)
    set(copies)
    foreach(file pack_key.txt frame_key.txt script_key.pub)
        if(EXISTS ${folder}/${file} AND EXISTS ${generated}/${file})
            file(SHA256 ${folder}/${file} now)
            file(SHA256 ${generated}/${file} taken)
            if(file MATCHES "[.]txt$")
                # A key is its first line, however the copy ends it.
                file(STRINGS ${folder}/${file} now LIMIT_COUNT 1)
                file(STRINGS ${generated}/${file} taken LIMIT_COUNT 1)
                if(NOT now MATCHES "^[0-9A-Za-z_.:+/=-]+$")
                    # No key at all: the key's own check says so.
                    continue()
                endif()
            endif()
            if(NOT now STREQUAL taken)
                list(APPEND changed ${folder}/${file})
                list(APPEND copies ${generated}/${file})
            endif()
        endif()
    endforeach()
    if(changed)
        list(LENGTH changed count)
        list(JOIN changed " and " files)
        list(JOIN copies " and " kept)
        if(count EQUAL 1)
            set(hold "holds another key than the one")
            set(its "its copy")
        else()
            set(hold "hold other keys than those")
            set(its "its copies")
        endif()
        key_refusal("${files} ${hold} that the build folder ${build_folder} was configured with (${its} ${kept}):"
                    " the clients, packs and patches that it made would not match what it makes now. If another"
                    " team's or a teammate's own key has come into the key folder, put the team's back there, from"
                    " the team's key folder. If you have just put the team's key folder in its place, take its keys"
                    " into this build folder once: cmake -B ${build_folder} -DBRINDLEMOOR_TAKE_KEYS=ON (or build in a"
                    " new build folder).")
    endif()
endfunction()

# The pack key and the frame key are made apart: the same key in both files is one copied over the other.
function(check_apart folder)
    if(EXISTS ${folder}/pack_key.txt AND EXISTS ${folder}/frame_key.txt)
        file(STRINGS ${folder}/pack_key.txt pack LIMIT_COUNT 1)
        file(STRINGS ${folder}/frame_key.txt frame LIMIT_COUNT 1)
        if(pack STREQUAL frame)
            key_refusal("${folder}/pack_key.txt holds the same key as ${folder}/frame_key.txt: one of them was copied"
                        " over the other. Put the team's pack_key.txt and frame_key.txt back there, from the team's"
                        " key folder.")
        endif()
    endif()
endfunction()

function(write_key name key header copy)
    file(CONFIGURE OUTPUT ${header} CONTENT "// The game's key, as its key folder keeps it.\n#define ${name} \"${key}\"\n")
    file(CONFIGURE OUTPUT ${copy} CONTENT "${key}\n")
endfunction()

# The public half of the script pair, which the build folder records as it does its other keys, so that the tools can
# tell a pair that came into the key folder later from the one that the build's packages were made with.
function(take_public_half public copy)
    if(EXISTS ${public} AND (BRINDLEMOOR_TAKE_KEYS OR NOT EXISTS ${copy}))
        file(COPY_FILE ${public} ${copy} ONLY_IF_DIFFERENT)
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED BUILD_FOLDER AND DEFINED PUBLIC)
    get_filename_component(folder ${PUBLIC} DIRECTORY)
    get_filename_component(generated ${COPY} DIRECTORY)
    check_apart(${folder})
    check_taken(${folder} ${generated} ${BUILD_FOLDER})
    take_public_half(${PUBLIC} ${COPY})
elseif(CMAKE_SCRIPT_MODE_FILE AND DEFINED BUILD_FOLDER)
    if(NOT EXISTS ${KEPT})
        key_refusal("${KEPT} is missing: the game's key folder must hold the key that this build was configured with."
                    " Put the team's key back there, from the team's key folder: a new key would reach no player"
                    " whose package holds the old one.")
    endif()
    file(STRINGS ${KEPT} key LIMIT_COUNT 1)
    check_key("${key}" "${KEPT} holds")
    get_filename_component(folder ${KEPT} DIRECTORY)
    check_apart(${folder})
    if(SETTING AND NOT SETTING STREQUAL key)
        key_refusal("${NAME} is not the key that ${KEPT} keeps: a build with it would not match the game's other"
                    " builds. Leave the setting out, or give it to a build with another key folder.")
    endif()
    get_filename_component(generated ${COPY} DIRECTORY)
    check_taken(${folder} ${generated} ${BUILD_FOLDER})
    write_key(${NAME} "${key}" ${HEADER} ${COPY})
endif()

# Test programs, benchmarks and fuzz targets, all found by their place and name. One that lies under a folder "engine"
# links the engine alone; any other links the game too. One that needs more (a library, generated data) says so in a
# CMake file beside it, which is included with TARGET set to the program.

function(link_layer target path)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
    if(path MATCHES "^engine(/|$)")
        target_link_libraries(${target} PRIVATE engine)
        set_target_properties(${target} PROPERTIES ENGINE_ALONE ON)
    else()
        target_link_libraries(${target} PRIVATE game)
        add_dependencies(${target} generated_headers)
    endif()
endfunction()

function(include_extras TARGET file)
    file(GLOB found CONFIGURE_DEPENDS ${file})
    if(found)
        include(${file})
    endif()
endfunction()

# tests/support/engine serves every test program, tests/support/game those that link the game.
function(add_test_support layer)
    set(folder ${CMAKE_SOURCE_DIR}/tests/support/${layer})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/empty.cpp CONTENT "")
    add_library(support_${layer} STATIC ${GENERATED_DIR}/empty.cpp ${sources})
    target_include_directories(support_${layer} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(support_${layer} PUBLIC gmock gtest)
    precompile_common_headers(support_${layer} support_${layer})
    if(layer STREQUAL game)
        target_link_libraries(support_game PUBLIC support_engine)
        add_dependencies(support_game generated_headers)
    endif()
    include_extras(support_${layer} ${folder}/test.cmake)
endfunction()

# The sample with its update, built once for all the tests that set USES_SAMPLE (see below) by the CTest test
# "prebuilt_sample", which runs before them; they only read it. A program run by hand builds its own.
function(add_prebuilt_sample)
    set(folder ${CMAKE_BINARY_DIR}/prebuilt_sample)
    add_test(NAME prebuilt_sample
             COMMAND /bin/sh -c "rm -rf \"$0\" && exec \"$@\"" ${folder}
                     ${PYTHON} -X pycache_prefix=${CMAKE_BINARY_DIR}/pycache ${CMAKE_SOURCE_DIR}/sample/build
                     ${folder}/package ${folder}/data --generated ${GENERATED_DIR} --release ${folder}/release)
    set_tests_properties(prebuilt_sample PROPERTIES FIXTURES_SETUP prebuilt_sample TIMEOUT ${BRINDLEMOOR_TEST_TIMEOUT})
    set(PREBUILT_SAMPLE ${folder} PARENT_SCOPE)
endfunction()

# Each folder of tests/ that holds a *_test.cpp is one program: tests/engine/scene builds test_engine_scene, and is the
# CTest test "engine/scene". Extras go in test.cmake, which may also use TEST_NAME, the CTest name. A long program is run
# in parts side by side: its test.cmake sets the target's TEST_SHARDS to N, which makes it the N tests
# "<name>/shard1" to "<name>/shardN", each running every Nth of its tests; one whose tests are each long sets
# TEST_EACH, which makes each of its tests a CTest test of its own (add_test_parts). The target's TEST_ENVIRONMENT is the
# environment of its tests. A program whose tests start processes of their own (a client, a server) sets its
# TEST_PROCESSORS to the cores that one of its tests keeps busy, so that CTest runs no more of them side by side than
# the machine has cores for; one that takes the sample as the tests' support builds it sets USES_SAMPLE.
function(add_test_programs)
    add_test_support(engine)
    add_test_support(game)
    add_prebuilt_sample()

    file(GLOB_RECURSE folders CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
    list(TRANSFORM folders REPLACE "/[^/]*$" "")
    list(REMOVE_DUPLICATES folders)
    list(FILTER folders EXCLUDE REGEX "^support/")
    foreach(TEST_NAME IN LISTS folders)
        string(MAKE_C_IDENTIFIER test_${TEST_NAME} target)
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${TEST_NAME}/*.cpp)
        add_executable(${target} ${sources})
        precompile_common_headers(${target} tests)
        link_layer(${target} ${TEST_NAME})
        if(TEST_NAME MATCHES "^engine/")
            target_link_libraries(${target} PRIVATE support_engine)
        else()
            target_link_libraries(${target} PRIVATE support_game)
        endif()
        include_extras(${target} ${CMAKE_SOURCE_DIR}/tests/${TEST_NAME}/test.cmake)
        get_target_property(environment ${target} TEST_ENVIRONMENT)
        if(NOT environment)
            set(environment "")
        endif()
        set(properties TIMEOUT ${BRINDLEMOOR_TEST_TIMEOUT})
        get_target_property(processors ${target} TEST_PROCESSORS)
        if(processors)
            list(APPEND properties PROCESSORS ${processors})
        endif()
        get_target_property(uses_sample ${target} USES_SAMPLE)
        if(uses_sample)
            list(APPEND properties FIXTURES_REQUIRED prebuilt_sample)
            list(APPEND environment "BRINDLEMOOR_BUILT_SAMPLE=${PREBUILT_SAMPLE}")
        endif()
        get_target_property(each ${target} TEST_EACH)
        if(each)
            add_test_parts(${target} ${TEST_NAME} "${properties}" "${environment}")
            continue()
        endif()
        get_target_property(shards ${target} TEST_SHARDS)
        if(NOT shards)
            add_test(NAME ${TEST_NAME} COMMAND ${target} --gtest_brief=1)
            set_tests_properties(${TEST_NAME} PROPERTIES ${properties} ENVIRONMENT "${environment}")
            continue()
        endif()
        # A program is sharded because it runs long: its shards start before the short programs, which fill in
        # around them, rather than leaving them all to the end, and after the longest tests of their own, whose
        # seconds are known (CTest goes by the times of the latest run once it has them). A shard takes some 50 s.
        list(APPEND properties COST 50)
        math(EXPR last "${shards} - 1")
        foreach(index RANGE ${last})
            math(EXPR number "${index} + 1")
            add_test(NAME ${TEST_NAME}/shard${number} COMMAND ${target} --gtest_brief=1)
            set_tests_properties(${TEST_NAME}/shard${number} PROPERTIES ${properties}
                ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
        endforeach()
    endforeach()
endfunction()

# A program whose tests take long, each on its own, runs each test as a CTest test of its own, "<name>/<Suite.Name>":
# CTest then starts the longest first by the times of its last run, no two of them share a part however the tests
# grow, and a test that runs out of time is named by its part. The tests are listed when CTest starts (see
# test_parts.cmake), as they are known only once the program is built. The target's TEST_COSTS may name a file of
# the seconds that its suites' tests take, by which CTest starts them until it has the times of a run.
function(add_test_parts target name properties environment)
    get_target_property(costs ${target} TEST_COSTS)
    if(NOT costs)
        set(costs "")
    endif()
    set(parts ${CMAKE_CURRENT_BINARY_DIR}/${target}_parts.cmake)
    file(GENERATE OUTPUT ${parts} CONTENT "set(PART_CMAKE [==[${CMAKE_COMMAND}]==])
set(PART_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(PART_PREFIX [==[${name}]==])
set(PART_LISTING [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_parts.txt]==])
set(PART_PROPERTIES [==[${properties}]==])
set(PART_ENVIRONMENT [==[${environment}]==])
set(PART_COSTS [==[${costs}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/test_parts.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${parts})
endfunction()

# <kind>/**/<name>_<kind>.cpp builds <kind>_<name>, with extras in <name>_<kind>.cmake.
function(add_single_file_programs kind)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${kind}
         ${CMAKE_SOURCE_DIR}/${kind}/*_${kind}.cpp)
    foreach(file IN LISTS files)
        string(REGEX REPLACE "^(.*/)?(.*)_${kind}.cpp$" "${kind}_\\2" target ${file})
        string(REGEX REPLACE "cpp$" "cmake" extras ${CMAKE_SOURCE_DIR}/${kind}/${file})
        add_executable(${target} EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/${kind}/${file})
        link_layer(${target} ${file})
        target_link_libraries(${target} PRIVATE ${ARGN})
        include_extras(${target} ${extras})
    endforeach()
endfunction()

function(add_bench_programs)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/support/*.cpp)
    add_library(support_bench STATIC EXCLUDE_FROM_ALL ${sources})
    target_include_directories(support_bench PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(support_bench PUBLIC benchmark)
    add_single_file_programs(bench support_bench)
endfunction()

# Soak campaigns, soak/<name>_soak.cpp, drive the client for minutes on end against the sample's servers; they reuse
# the test support, and share soak/support.
function(add_soak_programs)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/soak/support/*.cpp)
    add_library(support_soak STATIC EXCLUDE_FROM_ALL ${GENERATED_DIR}/empty.cpp ${sources})
    target_include_directories(support_soak PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR})
    target_link_libraries(support_soak PUBLIC support_game)
    add_single_file_programs(soak support_soak)
endfunction()

# In the fuzz preset everything is built for coverage, which guides the fuzzer through the whole client. Elsewhere the
# targets cover only their own files and link that preset's libraries, so that a short run reuses the build at hand.
function(add_fuzz_programs)
    add_single_file_programs(fuzz -fsanitize=fuzzer)
    if(NOT BRINDLEMOOR_FUZZ)
        get_directory_property(targets BUILDSYSTEM_TARGETS)
        list(FILTER targets INCLUDE REGEX "^fuzz_")
        foreach(target IN LISTS targets)
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endforeach()
    endif()
endfunction()

# The client itself, src/main.cpp. `cmake --install` puts it in bin/ with the shared libraries of the dev builds in
# lib/, and, if BRINDLEMOOR_PACKAGE names a game's package folder, that folder as bin/package, where the program looks
# for it by default.
function(add_client_program)
    add_executable(brindlemoor ${CMAKE_SOURCE_DIR}/src/main.cpp)
    target_link_libraries(brindlemoor PRIVATE game)
    add_dependencies(brindlemoor generated_headers)
    set_target_properties(brindlemoor PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")

    install(TARGETS brindlemoor RUNTIME DESTINATION bin)
    if(BRINDLEMOOR_SHARED)
        install(TARGETS engine game LIBRARY DESTINATION lib)
    endif()
    set(BRINDLEMOOR_PACKAGE "" CACHE PATH "A game's package folder, which `cmake --install` puts beside the program")
    if(BRINDLEMOOR_PACKAGE)
        install(DIRECTORY ${BRINDLEMOOR_PACKAGE}/ DESTINATION bin/package)
    endif()
endfunction()

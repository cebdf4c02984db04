# Compiler, linker and cache settings that every target shares. What differs between presets is BRINDLEMOOR_FLAGS.

set(BRINDLEMOOR_FLAGS "" CACHE STRING "Optimisation and instrumentation flags, for compiling and linking")
option(BRINDLEMOOR_SHARED "Link the engine and the game as shared libraries, which keeps test programs small" OFF)
# The instrumented tests of the coverage build need longer than the everyday ones.
set(BRINDLEMOOR_TEST_TIMEOUT 600 CACHE STRING "Seconds that a test program, or a shard of one, may run")
option(BRINDLEMOOR_FUZZ "Build the fuzz targets in place of tests and benchmarks" OFF)
# A precompiled header holds the path of its checkout, so no other checkout can take its objects from the cache. Cold
# builds (CI's) compile the common headers ahead; everyday builds don't, and their checkouts share one cache.
option(BRINDLEMOOR_PCH "Compile the headers that every source file includes once ahead" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

# Debian's interpreter, because the generators use Debian's Python packages.
set(PYTHON /usr/bin/python3)
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})

separate_arguments(preset_flags UNIX_COMMAND "${BRINDLEMOOR_FLAGS}")
add_compile_options(${preset_flags} -gline-tables-only -fwrapv -ffp-contract=off
                    -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12's standard library trips over its own deprecations in std::stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(${preset_flags} -fuse-ld=mold)
include_directories(${CMAKE_SOURCE_DIR}/src ${GENERATED_DIR})

# Game methods can be replaced while the client runs: none is inlined into its callers, and each starts with room for
# a jump.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "aarch64|arm64")
    set(REPLACEABLE_CODE_FLAGS -fsemantic-interposition -fpatchable-function-entry=1)
else()
    set(REPLACEABLE_CODE_FLAGS -fsemantic-interposition -fpatchable-function-entry=5)
endif()
# Interposition alone would also keep inline functions, std::vector::size among them, from being inlined. A function
# template still has to say `inline` for that. Shared builds are not optimised, and need one address for each function.
if(NOT BRINDLEMOOR_SHARED)
    list(APPEND REPLACEABLE_CODE_FLAGS -fvisibility-inlines-hidden)
endif()

# Paths are hashed relative to the checkout, so that a second checkout builds from the first one's cache. The cache
# takes precompiled headers when it may overlook their time stamps.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# With BRINDLEMOOR_PCH: most of a source file's compile time went on the standard library's headers, the same in every
# file, and in tests on the test framework's. They are compiled once ahead for each family of targets that share their
# compile options: `precompile_common_headers(<target> <family>)` makes a target one of a family, and the first of each
# family compiles them for the rest. A target with macros of its own, or that links a library whose options define
# some, compiles its own, and a source file with options or macros of its own is compiled without.
set(COMMON_HEADERS <algorithm> <array> <atomic> <cmath> <concepts> <cstddef> <cstdint> <cstdlib> <cstring> <deque>
    <functional> <limits> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <type_traits>
    <unordered_map> <utility> <vector>)
set(COMMON_TEST_HEADERS ${COMMON_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
if(BRINDLEMOOR_PCH)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Xclang;-fno-pch-timestamp>")
endif()

function(precompile_common_headers target family)
    set_property(GLOBAL APPEND PROPERTY PRECOMPILING_TARGETS ${target})
    set_target_properties(${target} PROPERTIES COMMON_HEADERS_FAMILY ${family})
endfunction()

# Called once all targets are made, since a target's libraries and a source file's options may be set after it.
function(finish_precompiled_headers)
    if(NOT BRINDLEMOOR_PCH)
        return()
    endif()
    get_property(targets GLOBAL PROPERTY PRECOMPILING_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(family ${target} COMMON_HEADERS_FAMILY)
        set(headers ${COMMON_HEADERS})
        if(family STREQUAL "tests")
            set(headers ${COMMON_TEST_HEADERS})
        endif()
        get_target_property(libraries ${target} LINK_LIBRARIES)
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        if(definitions OR libraries MATCHES "PkgConfig::(sdl2|libsecret_1)")
            target_precompile_headers(${target} PRIVATE ${headers})
        elseif(DEFINED first_of_${family})
            target_precompile_headers(${target} REUSE_FROM ${first_of_${family}})
        else()
            target_precompile_headers(${target} PRIVATE ${headers})
            set(first_of_${family} ${target})
        endif()

        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
            get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
            if(options OR definitions)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endforeach()
endfunction()

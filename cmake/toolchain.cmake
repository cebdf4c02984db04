# Compiler, linker and cache settings that every target shares. What differs between presets is BRINDLEMOOR_FLAGS.

set(BRINDLEMOOR_FLAGS "" CACHE STRING "Optimisation and instrumentation flags, for compiling and linking")
option(BRINDLEMOOR_SHARED "Link the engine and the game as shared libraries, which keeps test programs small" OFF)
option(BRINDLEMOOR_FUZZ "Build the fuzz targets in place of tests and benchmarks" OFF)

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

# Paths are hashed relative to the checkout, so that a second checkout builds from the first one's cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

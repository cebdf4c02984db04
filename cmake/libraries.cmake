# Third-party libraries, all from the packages in scripts/setup. Header-only ones need no entry; one that pkg-config
# knows is named by its package (see `use_libraries`); any other is linked by its plain name.

find_package(PkgConfig REQUIRED)

# use_libraries(<target> <scope> <library>...): "sdl2" goes through pkg-config, "bz2" becomes -lbz2, and a CMake
# target is linked as it is.
function(use_libraries target scope)
    foreach(library IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${library} id)
        if(NOT TARGET ${library} AND NOT TARGET PkgConfig::${id})
            pkg_check_modules(${id} QUIET IMPORTED_TARGET GLOBAL ${library})
        endif()
        if(TARGET PkgConfig::${id})
            target_link_libraries(${target} ${scope} PkgConfig::${id})
        else()
            target_link_libraries(${target} ${scope} ${library})
        endif()
    endforeach()
endfunction()

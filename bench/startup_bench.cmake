# The client is started as the end-to-end tests start it, against the sample's stand-in servers; the bare window it is
# measured against is a program of its own, which links SDL and nothing else of ours.
target_link_libraries(${TARGET} PRIVATE support_game)
add_dependencies(${TARGET} driven_client bench_startup_window)
add_executable(bench_startup_window EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/startup_bare_window.cpp)
target_include_directories(bench_startup_window PRIVATE ${CMAKE_SOURCE_DIR})
use_libraries(bench_startup_window PRIVATE sdl2 epoxy)

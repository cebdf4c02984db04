# The client runs as the end-to-end tests run it, in this process and as the program in a child process, against the
# sample's stand-in servers.
target_link_libraries(${TARGET} PRIVATE support_game)
add_dependencies(${TARGET} driven_client)

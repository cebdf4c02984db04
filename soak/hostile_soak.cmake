# It drives the program itself, a child process, as the end-to-end tests do.
add_dependencies(${TARGET} driven_client)

# It runs the program itself, and the driven client, as children.
add_dependencies(${TARGET} brindlemoor driven_client)

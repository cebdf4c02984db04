# The battle is played by the whole client against the sample's stand-in server, as the end-to-end tests play it.
target_link_libraries(${TARGET} PRIVATE support_game)

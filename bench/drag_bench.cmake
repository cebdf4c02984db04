# The drag is driven through the game's test world: the battle's singletons, tables and scripts as the tests set them up.
target_link_libraries(${TARGET} PRIVATE support_game)

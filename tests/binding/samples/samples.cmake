# Gives TARGET the sample classes, compiled and bound as the game's are.
if(NOT TARGET binding_samples)
    add_library(binding_samples OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/samples.cpp)
    target_include_directories(binding_samples PUBLIC ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(binding_samples PRIVATE ${REPLACEABLE_CODE_FLAGS})
    add_dependencies(binding_samples generated_headers)
    read_headers(binding_samples ${CMAKE_CURRENT_LIST_DIR}/samples.h)
endif()
target_link_libraries(${TARGET} PRIVATE binding_samples)

# Only this file knows the checkout's place, so that all others compile the same in every checkout.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/project_paths.cpp PROPERTIES COMPILE_DEFINITIONS
    "BRINDLEMOOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";BRINDLEMOOR_BUILD_DIR=\"${CMAKE_BINARY_DIR}\"")
use_libraries(${TARGET} PRIVATE openssl)

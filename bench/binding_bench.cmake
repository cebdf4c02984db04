include(${CMAKE_SOURCE_DIR}/tests/binding/samples/samples.cmake)
use_libraries(${TARGET} PRIVATE lua5.3-c++)

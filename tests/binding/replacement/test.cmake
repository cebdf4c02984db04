include(${CMAKE_SOURCE_DIR}/tests/binding/samples/samples.cmake)

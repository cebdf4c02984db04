# Many of these tests build the sample, whose build checks the content with this program of the client's.
add_dependencies(${TARGET} content_check)

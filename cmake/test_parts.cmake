# Read by CTest before it runs anything: makes each test of a program a CTest test of its own, "<prefix>/<Suite.Name>",
# so that CTest balances them by what each took in its last run, and a test that runs out of time is named by its
# part. The program is asked for its tests once each time it is built. It is given, by the file that includes this:
# PART_CMAKE, PART_PROGRAM, PART_PREFIX, PART_LISTING (where the list is kept), and the parts' PART_PROPERTIES and
# PART_ENVIRONMENT.

if(NOT EXISTS "${PART_PROGRAM}")
    add_test("${PART_PREFIX}/not-built" "${PART_CMAKE}" -E echo "${PART_PROGRAM} is not built")
    set_tests_properties("${PART_PREFIX}/not-built" PROPERTIES WILL_FAIL ON)
    return()
endif()

if(NOT EXISTS "${PART_LISTING}" OR "${PART_PROGRAM}" IS_NEWER_THAN "${PART_LISTING}")
    # Every test, whatever filter the environment gives the tests that CTest runs.
    execute_process(COMMAND "${PART_CMAKE}" -E env --unset=GTEST_FILTER "${PART_PROGRAM}" --gtest_list_tests
                    OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 300)
    if(NOT status EQUAL 0)
        add_test("${PART_PREFIX}/not-listed" "${PART_CMAKE}" -E echo "${PART_PROGRAM} lists no tests: ${errors}")
        set_tests_properties("${PART_PREFIX}/not-listed" PROPERTIES WILL_FAIL ON)
        return()
    endif()
    # "Suite." on a line of its own, then its tests indented, each perhaps followed by "  # GetParam() = ...".
    string(REPLACE ";" "\\;" listed "${listed}")
    string(REPLACE "\n" ";" lines "${listed}")
    set(names "")
    set(suite "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " *#.*$" "" line "${line}")
        if(line MATCHES "^([^ ]+)$")
            set(suite "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([^ ]+)$")
            string(APPEND names "${suite}${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    file(WRITE "${PART_LISTING}.part" "${names}")
    file(RENAME "${PART_LISTING}.part" "${PART_LISTING}")
endif()

file(STRINGS "${PART_LISTING}" names)
foreach(name IN LISTS names)
    add_test("${PART_PREFIX}/${name}" "${PART_PROGRAM}" --gtest_brief=1 "--gtest_filter=${name}")
    set_tests_properties("${PART_PREFIX}/${name}" PROPERTIES ${PART_PROPERTIES} ENVIRONMENT "${PART_ENVIRONMENT}")
endforeach()

# Read by CTest before it runs anything: makes each test of a program a CTest test of its own, "<prefix>/<Suite.Name>",
# so that CTest balances them by what each took in its last run, and a test that runs out of time is named by its
# part. The program is asked for its tests once each time it is built. It is given, by the file that includes this:
# PART_CMAKE, PART_PROGRAM, PART_PREFIX, PART_LISTING (where the list is kept), the parts' PART_PROPERTIES and
# PART_ENVIRONMENT, and PART_COSTS, a file of the seconds that the tests of each suite take (or empty).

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

# Until CTest has the times of a run of its own, as in a fresh clone, it starts the parts by their COST, the longest
# first: by the figures of PART_COSTS, a line "<Suite> <seconds>" or "<Suite.Name> <seconds>" and "* <seconds>" for
# the others; without the file, every part before the short programs, which fill in around them.
set(default_cost 1000)
if(PART_COSTS)
    file(STRINGS "${PART_COSTS}" lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\* +([0-9]+)$")
            set(default_cost "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^([^ ]+) +([0-9]+)$")
            set("cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
        endif()
    endforeach()
endif()

file(STRINGS "${PART_LISTING}" names)
foreach(name IN LISTS names)
    # "Prefix/Suite.Name/Parameter" is found without the prefix of its instantiation, by its whole name or its suite.
    string(REGEX REPLACE "^[^./]+/" "" bare "${name}")
    string(REGEX REPLACE "\\..*$" "" suite "${bare}")
    set(cost "${default_cost}")
    if(DEFINED "cost_${bare}")
        set(cost "${cost_${bare}}")
    elseif(DEFINED "cost_${suite}")
        set(cost "${cost_${suite}}")
    endif()
    add_test("${PART_PREFIX}/${name}" "${PART_PROGRAM}" --gtest_brief=1 "--gtest_filter=${name}")
    set_tests_properties("${PART_PREFIX}/${name}" PROPERTIES ${PART_PROPERTIES} COST "${cost}"
                         ENVIRONMENT "${PART_ENVIRONMENT}")
endforeach()

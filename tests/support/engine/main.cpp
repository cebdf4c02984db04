#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

/// Even a test without a fixture cannot reach the user's own files, keyring or sound server.
void ShutOutUserData() {
    setenv("XDG_DATA_HOME", "/dev/null/data", /*overwrite=*/1);
    setenv("XDG_CONFIG_HOME", "/dev/null/config", /*overwrite=*/1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/bus", /*overwrite=*/1);
    // The loopback needs no sound server; the one that the sound library would look for starts threads of its own,
    // which the thread checker cannot see into.
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/1);
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // So does the software renderer: under the thread checker it draws on the calling thread.
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/1);
#endif
#endif
}

/// A program run in shards (see cmake/programs.cmake) runs every Nth test. A filter given to all shards, as
/// `GTEST_FILTER=... scripts/test` does, picks its tests in the first shard alone, so that a filter that matches
/// nothing is still told; the other shards have nothing to do. False for those.
bool TakeShard(int argc, char** argv) {
    const char* shards = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    if (!shards || !index) return true;
    bool filtered = std::getenv("GTEST_FILTER") != nullptr;
    for (int i = 1; i < argc; ++i) filtered |= std::string_view(argv[i]).starts_with("--gtest_filter=");
    if (!filtered) return true;
    if (std::string_view(index) != "0") return false;
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    return true;
}

/// Whether the glob (`*` any run of characters, `?` any one) matches all of the name.
bool GlobMatches(std::string_view glob, std::string_view name) {
    if (glob.empty()) return name.empty();
    if (glob.front() == '*') {
        for (size_t skipped = 0; skipped <= name.size(); ++skipped) {
            if (GlobMatches(glob.substr(1), name.substr(skipped))) return true;
        }
        return false;
    }
    return !name.empty() && (glob.front() == '?' || glob.front() == name.front()) &&
           GlobMatches(glob.substr(1), name.substr(1));
}

/// Whether one of the patterns, separated by colons, matches the name.
bool AnyMatches(std::string_view patterns, std::string_view name) {
    for (size_t start = 0;;) {
        const size_t end = patterns.find(':', start);
        if (GlobMatches(patterns.substr(start, end - start), name)) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

/// A test filter as GoogleTest reads one: the patterns of the tests to run, then, after a dash, those left out.
bool FilterPicks(std::string_view filter, std::string_view name) {
    const size_t dash = filter.find('-');
    const std::string_view picked = filter.substr(0, dash);
    if (!AnyMatches(picked.empty() ? "*" : picked, name)) return false;
    return dash == std::string_view::npos || !AnyMatches(filter.substr(dash + 1), name);
}

/// A program run a test to a part (see cmake/test_parts.cmake) names its test on the command line, which GoogleTest
/// lets go before a filter in the environment, as `GTEST_FILTER=... scripts/test` gives one to every part. Both
/// filters hold then: the tests that both pick. False when they pick none.
bool NarrowToTheEnvironmentsFilter(const std::string& environment) {
    const std::string given = GTEST_FLAG_GET(filter);
    std::string both;
    testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
        const testing::TestSuite& each = *tests.GetTestSuite(suite);
        for (int test = 0; test < each.total_test_count(); ++test) {
            const std::string name = std::string(each.name()) + "." + each.GetTestInfo(test)->name();
            if (!FilterPicks(given, name) || !FilterPicks(environment, name)) continue;
            both += (both.empty() ? "" : ":") + name;
        }
    }
    if (both.empty()) return false;
    GTEST_FLAG_SET(filter, both);
    return true;
}

/// In brief output, which tells only of failures, each test's start is still told: a program that runs out of its
/// time names the test that it was in.
class StartsTold : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::printf("Running %s.%s\n", info.test_suite_name(), info.name());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ShutOutUserData();
    if (!TakeShard(argc, argv)) {
        std::puts("A filter picks the tests: the first shard runs them.");
        return 0;
    }
    const char* environmentFilter = std::getenv("GTEST_FILTER");
    bool filterGiven = false;
    for (int i = 1; i < argc; ++i) filterGiven |= std::string_view(argv[i]).starts_with("--gtest_filter=");
    testing::InitGoogleTest(&argc, argv);
    if (environmentFilter && filterGiven && !GTEST_FLAG_GET(list_tests) &&
        !NarrowToTheEnvironmentsFilter(environmentFilter)) {
        std::puts("The filter of the environment leaves out the tests of the command line.");
        return 0;
    }
    if (GTEST_FLAG_GET(brief)) testing::UnitTest::GetInstance()->listeners().Append(new StartsTold);
    int status = RUN_ALL_TESTS();
    if (!GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fputs("No test ran.\n", stderr);
        return 1;
    }
    return status;
}

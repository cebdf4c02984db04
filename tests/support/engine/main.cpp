#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    ShutOutUserData();
    if (!TakeShard(argc, argv)) {
        std::puts("A filter picks the tests: the first shard runs them.");
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (!GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fputs("No test ran.\n", stderr);
        return 1;
    }
    return status;
}

#include <cstdio>
#include <cstdlib>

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
}

}  // namespace

int main(int argc, char** argv) {
    ShutOutUserData();
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (!GTEST_FLAG_GET(list_tests) && testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fputs("No test ran.\n", stderr);
        return 1;
    }
    return status;
}

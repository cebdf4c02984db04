// A Python program that a test starts and talks to, a line at a time. It ends with this object.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class PythonPeer {
public:
    /// The script, by its path below the checkout's root, and then its arguments. What it writes to its standard error
    /// is added to `errorLog` when one is named, and goes to this program's otherwise.
    explicit PythonPeer(std::string_view script, std::vector<std::string> arguments = {},
                        const std::string& errorLog = "");
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;
    ~PythonPeer();

    void WriteLine(std::string_view line);
    /// Waits for it. Throws if the program has ended.
    std::string ReadLine();

private:
    int process = 0;
    int channel = -1;
};

}  // namespace testing_support

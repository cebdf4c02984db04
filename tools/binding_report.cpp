// Prints the public members that scripts cannot reach, one on each line.

#include <cstdio>

#include "binding/report.h"

int main() {
    for (const std::string& line : binding::UnboundMembers()) std::puts(line.c_str());
}

// Any bytes as a bundle: its index, the search for names in it, and the unpacking of its files.

#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/bundle/bundle.h"
#include "engine/bundle/bundle_file.h"
#include "engine/io/path.h"
#include "engine/object/format.h"

using namespace engine;

namespace {

/// The path of a file in memory that holds the bytes.
std::string Store(const uint8_t* data, size_t size) {
    static const int descriptor = memfd_create("bundle", 0);
    if (ftruncate(descriptor, 0) != 0 || pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    return Format("/proc/self/fd/{0}", descriptor);
}

void ReadEverything(const std::string& path) {
    const BundleFile file(path, 0);
    const Ref<Bundle> bundle = Bundle::FromFile(path);
    for (const BundleFile::Entry& entry : file.Entries()) {
        if (file.Find(entry.path) != &entry || &file.StartingWith(entry.path).front() != &entry) std::abort();
        bundle->Contains(Path::Stem(entry.path));
    }
    for (const BundleFile::Entry& entry : file.Entries()) {
        if (file.Read(entry).size() != entry.size) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ReadEverything(Store(data, size));
    } catch (const Error&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}

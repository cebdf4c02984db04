// A pack's body as someone who knows the key could write it. Any other change to a pack fails its authentication.

#include <cstdlib>

#include "boot/data/pack.h"
#include "engine/codec/codec_error.h"

using ZR::Framework::Pack;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Pack pack(engine::Bytes(data, data + size));
        if (pack.PatchedWith(pack).Checksum() != pack.Checksum()) std::abort();
        for (const Pack::Entry& file : pack.Files()) {
            if (pack.Find(file.path) != &file) std::abort();
            file.Read();
        }
    } catch (const engine::CodecError&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}

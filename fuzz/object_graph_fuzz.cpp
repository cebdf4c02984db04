// The binary object graph and XML, as far as the objects. The first byte chooses which.

#include "core/util/loader.h"
#include "core/util/sample_records.h"
#include "engine/object/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ZR::Framework::Loader, ZR::Samples::Tale;
    if (size == 0) return 0;
    const auto stream = engine::Make<engine::MemoryStream>(engine::Bytes(data + 1, data + size));
    try {
        data[0] % 2 ? Loader::LoadXML<Tale>(stream) : Loader::Load<Tale>(stream);
    } catch (const engine::FormatError&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}

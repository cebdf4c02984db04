// Every decoder that reads outside data. The first byte chooses which.

#include <cstdlib>

#include "engine/codec/ascii.h"
#include "engine/codec/compression.h"
#include "engine/codec/json.h"
#include "engine/codec/text_encoding.h"
#include "engine/codec/xml.h"
#include "engine/object/utf.h"

namespace {

using namespace engine;

// 1 MiB of output. A few compressed bytes can ask for far more, so each decompressor gets this
// limit and is checked against it.
constexpr size_t kLimit = 1 << 20;

// Aborts instead of throwing, so that the handler for rejected input cannot swallow a wrong
// answer.
void Require(bool holds) {
    if (!holds) std::abort();
}

// The position in this table is what the first byte selects, so inserting or reordering entries
// changes what a saved input tests. With nine entries, 11 picks 11 % 9 = 2, Gzip.
void (*const kDecoders[])(ByteView) = {
    [](ByteView input) {
        const Json tree = Json::Parse(AsText(input));
        // What was parsed must survive being written out and parsed again.
        Require(Json::Parse(tree.ToString()) == tree);
    },
    [](ByteView input) { XmlElement::Parse(AsText(input)).ToString(); },
    [](ByteView input) { Require(Gzip::Decompress(input, kLimit).size() <= kLimit); },
    [](ByteView input) { Require(Bzip2::Decompress(input, kLimit).size() <= kLimit); },
    [](ByteView input) { Require(Zstd::Decompress(input, kLimit).size() <= kLimit); },
    [](ByteView input) { Require(Lzma::Decompress(input, Lzma::Layout::EndMarker, kLimit).size() <= kLimit); },
    [](ByteView input) { Require(Lzma::Decompress(input, Lzma::Layout::Sized, kLimit).size() <= kLimit); },
    [](ByteView input) { Base64::Decode(AsText(input)); },
    [](ByteView input) { Require(Utf::IsValid(DecodeText(input))); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    try {
        // A lone byte gives its decoder empty input. Exceptions other than FormatError are not
        // caught and count as crashes.
        kDecoders[data[0] % std::size(kDecoders)]({data + 1, size - 1});
    } catch (const FormatError&) {
        // Rejected, as most inputs are: only a crash or a wrong answer is a finding.
    }
    return 0;
}

/*
 * Runs the same round-trip, size-limit and damage tests over several compression formats, then
 * checks fixed streams and header bytes. Each format is wrapped in a pair of functions of one
 * shape, which the parameterized suite calls without knowing the format. The input comes from a
 * generator with a fixed seed, so a failure can be repeated.
 */
#include "engine/codec/compression.h"

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "engine/codec/ascii.h"

namespace engine {
namespace {

using Lzma::Layout;

constexpr Lzma::Settings kTinyDictionary{.dictionarySize = 23, .literalPositionBits = 2, .fastBytes = 128};

struct Codec {
    std::string name;
    std::function<Bytes(ByteView)> compress;
    std::function<Bytes(ByteView, size_t)> decompress;
};

// The lambdas capture by value because they are kept in the suite's parameters long after this
// call returns.
Codec LzmaCodec(std::string name, Layout layout, Lzma::Settings settings) {
    return {std::move(name), [=](ByteView bytes) { return Lzma::Compress(bytes, layout, settings); },
            [=](ByteView bytes, size_t limit) { return Lzma::Decompress(bytes, layout, limit); }};
}

/// Runs of noise, repeated at all distances.
Bytes Sample(size_t size) {
    std::minstd_rand random(7);
    Bytes bytes;
    while (bytes.size() < size) {
        bytes.push_back(static_cast<uint8_t>(random()));
        // About one noise byte in eight is followed by a copy of up to 39 earlier bytes.
        if (random() % 8 != 0) continue;
        for (size_t from = random() % bytes.size(), count = random() % 40; count > 0; --count) {
            // The copy may run into bytes it has just added, which gives matches longer than their
            // distance. Starting at the last byte, for instance, repeats that byte.
            bytes.push_back(uint8_t{bytes[from++]});
        }
    }
    // A copy can overshoot the wanted size, so the surplus is cut off.
    bytes.resize(size);
    return bytes;
}

class CompressionTest : public testing::TestWithParam<Codec> {};

TEST_P(CompressionTest, RoundTripFitsTheLimitExactly) {
    for (size_t size : {0, 1, 4096, 4097, 4098, 70'000}) {
        SCOPED_TRACE(size);
        const Bytes plain = Sample(size);
        const Bytes packed = GetParam().compress(plain);
        EXPECT_EQ(GetParam().decompress(packed, size), plain);
        EXPECT_EQ(GetParam().decompress(packed, SIZE_MAX), plain);
        // One byte too few must throw, not shorten the output. Size 0 is left out because size - 1
        // would wrap round to SIZE_MAX.
        if (size > 0) EXPECT_THROW(GetParam().decompress(packed, size - 1), CodecError);
    }
}

TEST_P(CompressionTest, CutInputThrowsAndFlippedInputIsSurvived) {
    const Bytes plain = Sample(200);
    const Bytes packed = GetParam().compress(plain);
    for (size_t at = 0; at < packed.size(); ++at) {
        SCOPED_TRACE(at);
        try {
            // The last bytes of a range coder's output may carry nothing.
            EXPECT_EQ(GetParam().decompress({packed.data(), at}, 1000), plain);
            // Reached only when a cut input still decoded, which is allowed for this one codec.
            // The name must match the one given in the suite below.
            EXPECT_EQ(GetParam().name, "LzmaSized");
        } catch (const CodecError&) {
            // Rejected, as a cut input should be.
        }
        Bytes flipped = packed;
        flipped[at] ^= 0xC1;
        try {
            // A flipped input may decode to other bytes, but never to more than the limit.
            EXPECT_LE(GetParam().decompress(flipped, 1000).size(), 1000u);
        } catch (const CodecError&) {
            // Rejected, which survives the flip as well as decoding it within bounds.
        }
    }
}

// The lambdas around Bzip2 and Zstd reduce their compressors to the one argument that Codec
// expects. The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    All, CompressionTest,
    testing::Values(Codec{"Gzip", Gzip::Compress, Gzip::Decompress},
                    Codec{"Bzip2", [](ByteView bytes) { return Bzip2::Compress(bytes, 3); }, Bzip2::Decompress},
                    Codec{"Zstd", [](ByteView bytes) { return Zstd::Compress(bytes); }, Zstd::Decompress},
                    LzmaCodec("LzmaMarked", Layout::EndMarker, kTinyDictionary),
                    LzmaCodec("LzmaSized", Layout::Sized, {})),
    [](const auto& info) { return info.param.name; });

TEST(CompressionFormatTest, ReadsWhatOtherProgramsWrite) {
    const std::string text = "hello hello hello";
    const std::string gzip = "1f8b0800000000000203cb48cdc9c957c84090008088f9e511000000";
    const std::string bzip2 =
        "425a68393141592653599e625bfe000002910040000244a000211460668291ef23470bb9229c28484f312dff00";
    const std::string lzma = "5d00008000ffffffffffffffff00341949ee8de94f7f35c5a3ffff78a40000";
    // Two streams end to end decode as one text, so the decoder must go on after the first stream
    // ends.
    EXPECT_EQ(AsText(Gzip::Decompress(Hex::Decode(gzip + gzip))), text + text);
    EXPECT_EQ(AsText(Bzip2::Decompress(Hex::Decode(bzip2 + bzip2))), text + text);
    EXPECT_EQ(AsText(Lzma::Decompress(Hex::Decode(lzma), Layout::Sized)), text);
}

TEST(CompressionFormatTest, LzmaHeadersRecordTheSettingsAsGiven) {
    // The dictionary size follows the first byte, lowest byte first: hex 17 is 23.
    EXPECT_EQ(Hex::Encode(Lzma::Compress("abc", Layout::EndMarker, kTinyDictionary)).substr(0, 10), "6f17000000");
    // The sized layout adds the plain length in eight bytes, here 3 for "abc".
    EXPECT_EQ(Hex::Encode(Lzma::Compress("abc", Layout::Sized)).substr(0, 26), "5d000040000300000000000000");
}

}  // namespace
}  // namespace engine

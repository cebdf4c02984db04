// Reading from a pack should cost little more than the decompression that cannot be avoided.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <zstd.h>

#include "bench/support/figures.h"
#include "boot/data/game_api.h"
#include "boot/data/pack_builder.h"
#include "boot/data/package_manager.h"

namespace {

using namespace ZR::Framework;
using engine::Bytes, engine::Format;

// Both the size of the pack and the divisor that turns the allocations of a whole pass into a
// figure for one read.
constexpr int kFileCount = 10'000;

// One file as both contestants need it: the full name for the package manager, and the stored
// bytes with their decompressed size for the bare decoder.
struct Sample {
    std::string name;
    Bytes compressed;
    size_t size;
};

/// One to eight KiB of script-like text.
std::string MakeScript(std::minstd_rand& random) {
    std::string text;
    // The size is drawn once, from 1024 to 8191; the last line may run past it by less than 100
    // bytes, so a text always fits the 16 KiB output buffer in main.
    for (const size_t size = 1024 + random() % 7168; text.size() < size;) {
        text += Format("function Panel:Show{0}(slot) self.items[{1}] = slot + {2} end\n", random() % 500, random() % 90,
                       random());
    }
    return text;
}

/// Opens a new pack as "LuaScripts", and answers with its files in a random order.
std::vector<Sample> OpenSamplePack() {
    // The fixed seed gives the same texts and the same shuffle in each run, so that figures can be
    // compared.
    std::minstd_rand random(1);
    PackBuilder builder;
    for (int i = 0; i < kFileCount; ++i) builder.Add(Format("UI/Group{0}/Panel{1}.lua", i % 50, i), MakeScript(random));
    const Pack pack = builder.Build();

    std::string folder = std::filesystem::temp_directory_path() / "brindlemoor-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    pack.Save(folder + "/pack", "key");
    GameAPI::PakInit("LuaScripts", folder + "/pack", "key");
    // The reads come after this, so they depend on what PakInit has already opened or loaded, not
    // on the path.
    std::filesystem::remove_all(folder);

    std::vector<Sample> samples;
    for (const Pack::Entry& file : pack.Files()) {
        samples.push_back({Format("LuaScripts/{0}", file.path), ToBytes(file.stored), file.size});
    }
    std::ranges::shuffle(samples, random);
    return samples;
}

}  // namespace

int main() {
    const std::vector<Sample> samples = OpenSamplePack();
    auto read = [&] {
        for (const Sample& sample : samples) benchmark::DoNotOptimize(PackageManager::Load(sample.name).value().data());
    };

    // One context serves all the files, which keeps its creation out of the reference time.
    const std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> decoder(ZSTD_createDCtx(), ZSTD_freeDCtx);
    Bytes output(16 * 1024);
    auto decompress = [&] {
        for (const auto& [name, compressed, size] : samples) {
            // An error code from zstd is never equal to a real size, so this one comparison
            // catches both failures and wrong lengths.
            if (ZSTD_decompressDCtx(decoder.get(), output.data(), size, compressed.data(), compressed.size()) != size)
                std::abort();
        }
    };

    bench::CompareTimes("packs: read a file from a pack of 10,000 / decompress its bytes", 1.3, read, decompress);
    bench::Report("packs: allocations in one read", static_cast<double>(bench::CountAllocations(read)) / kFileCount, 1);
    return bench::Finish();
}

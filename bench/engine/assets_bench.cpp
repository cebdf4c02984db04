// Opening a bundle costs its index, not its contents; a background load costs the main thread little; and a loaded
// template is about as quick as code.

#include <algorithm>
#include <random>

#include <time.h>
#include <unistd.h>

#include "bench/engine/templates_bench.h"
#include "bench/support/figures.h"
#include "engine/bundle/bundle.h"
#include "engine/bundle/bundle_file.h"
#include "engine/io/folder.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/render/bitmap.h"
#include "engine/scene/frame.h"
#include "engine/scene/templates/instantiate.h"

using namespace engine;

namespace {

constexpr int kAssetCount = 5000;
constexpr int kIconSide = 64;
constexpr int kLargePictureCount = 8;
constexpr int kLargeSide = 1024;
// With the panel itself, these labels make up the 50 objects that the instantiation figure names.
constexpr int kLabelCount = 49;

// Noise compresses poorly, which keeps the encoded file large for its dimensions. The fixed seed
// gives the same picture on every run. Each channel takes one of 16 levels, from 0 to 0.9375, and
// alpha is always 1.
Bytes NoisyPicture(int side) {
    std::minstd_rand random(1);
    const auto channel = [&] { return static_cast<float>(random() % 16) / 16; };
    Bitmap picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) picture.SetPixel(x, y, {channel(), channel(), channel(), 1});
    }
    return picture.EncodePng();
}

// Spreads the names over folders of a hundred: 2500 becomes pictures/set25/picture2500.
std::string NameOf(int number) {
    return Format("pictures/set{0:D2}/picture{1:D4}", number / 100, number);
}

// The picture is encoded once and its bytes are stored under every name. The files end in .png,
// while MeasureOpening looks its asset up by the bare name.
void WriteBundle(const std::string& path, int count, int side) {
    const Bytes picture = NoisyPicture(side);
    std::map<std::string, Bytes> files;
    for (int number = 0; number < count; ++number) files[NameOf(number) + ".png"] = picture;
    File::Write(path, BundleFile::Encode(files));
}

// The bundle is opened afresh in each run, so the index is read every time, and the asset loaded
// is number 2500, from the middle of the range. Unloading is part of the timed work too.
void MeasureOpening(const std::string& path) {
    WriteBundle(path, kAssetCount, kIconSide);
    bench::CompareTimes(
        "assets: open a bundle of 5,000 and load one / read its bytes", 0.05,
        [&] {
            const Ref<Bundle> bundle = Bundle::FromFile(path);
            bundle->LoadNamed(NameOf(kAssetCount / 2))->Name();
            bundle->Unload(true);
        },
        [&] { benchmark::DoNotOptimize(File::Read(path)); });
}

// Counts only the CPU time of the calling thread, so sleep and the work of other threads are left
// out. The smallest of the rounds is kept, since interruptions can only add time; a short run
// makes do with one round.
double BestSecondsOfThisThread(const bench::Work& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    double best = 1e9;
    for (int round = 0, rounds = bench::Sized(5, 1); round < rounds; ++round) {
        const double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

void MeasureBackgroundLoads(const std::string& path) {
    constexpr useconds_t kFrameMicroseconds = 16'000;
    WriteBundle(path, kLargePictureCount, kLargeSide);
    const double inBackground = BestSecondsOfThisThread([&] {
        const Ref<Bundle> bundle = Bundle::FromFile(path);
        // Frame::Run stands in the loop's step, so a frame follows each sleep until the request is
        // done, and its cost counts as the main thread's share. The sleep itself adds next to
        // nothing to the thread's clock.
        for (const auto request = bundle->LoadAllOfAsync(TypeOf<Asset>()); !request->IsDone(); Frame::Run()) {
            usleep(kFrameMicroseconds);
        }
    });
    const double atOnce = BestSecondsOfThisThread([&] { Bundle::FromFile(path)->LoadAllOf(TypeOf<Asset>()); });
    bench::Report("assets: main thread's time, loading pictures in the background / at once", inBackground / atOnce,
                  0.1);
}

// Must stay in step with the template text in MeasureInstantiating: the same number of labels,
// position, caption, size and font size. Otherwise the two timed sides would build different
// trees.
Ref<SceneObject> BuildPanel() {
    Ref<SceneObject> panel = SceneObject::Create("Panel");
    for (int index = 0; index < kLabelCount; ++index) {
        const Ref<SceneObject> label = SceneObject::Create("Label", panel);
        label->GetTransform()->SetLocalPosition({1, 2, 0});
        const auto caption = label->AddComponent<bench::Caption>();
        caption->text = "Deals three damage to every enemy";
        caption->size = {120, 40};
        caption->fontSize = 18;
    }
    return panel;
}

/// Both sides include destroying the tree.
void MeasureInstantiating(const std::string& path) {
    // Every label is the same JSON object; joined with commas they form the `children` array of
    // the root.
    const std::vector<std::string> labels(kLabelCount,
                                          R"({"name": "Label", "position": [1, 2, 0], "components": {"bench.Caption":
        {"text": "Deals three damage to every enemy", "size": [120, 40], "fontSize": 18}}})");
    const std::string file = "{\"children\": [" + Strings::Join(labels, ",") + "]}";
    File::Write(path, BundleFile::Encode({{"Panel.template.json", ToBytes(file)}}));
    // Loading happens once, ahead of the comparison, so reading and parsing the file are not part
    // of the instantiation time.
    const auto panel = Cast<SceneObject>(Bundle::FromFile(path)->LoadNamed("Panel"));
    bench::CompareTimes(
        "assets: instantiate a loaded template of 50 objects / build them in code", 1.5,
        [&] { Instantiate(panel)->DestroyNow(); }, [] { BuildPanel()->DestroyNow(); });
}

}  // namespace

int main() {
    // mkdtemp writes the unique name over the X's in place, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/assets_bench.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // Each measurement writes its own bundle into the folder before timing anything, so none
    // depends on another having run.
    MeasureOpening(Format("{0}/icons.dat", folder));
    MeasureBackgroundLoads(Format("{0}/large.dat", folder));
    MeasureInstantiating(Format("{0}/panel.dat", folder));
    ResetAll();
    Folder::Delete(folder);
    return bench::Finish();
}

// Any bytes as a template: loading it either fails with a logged error or gives a tree that can be instantiated, and
// nothing stays behind.

#include <cstdlib>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"

namespace {

using namespace engine;

constexpr std::string_view kFuzzed = "a.template.json";
constexpr std::string_view kNested = "b.template.json";
constexpr std::string_view kNestedText =
    R"({"components": {"Switch": {"housing": "@", "bulb": "@c"}}, "children": [{"name": "c", "components": {"Bulb": {}}}]})";

class TwoFiles : public AssetSource {
public:
    explicit TwoFiles(Bytes fuzzed) : fuzzed(std::move(fuzzed)) {}

    std::vector<std::string> Paths() const override { return {std::string(kFuzzed), std::string(kNested)}; }
    Reader Open(std::string_view path) const override {
        if (path == kFuzzed) return [bytes = fuzzed] { return bytes; };
        if (path == kNested) return [] { return Bytes(kNestedText.begin(), kNestedText.end()); };
        return nullptr;
    }

private:
    Bytes fuzzed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsoleEnabled(false);
    const Ref<SceneObject> original = Make<TwoFiles>(Bytes(data, data + size))->Load<SceneObject>(kFuzzed);
    if (original && !Instantiate(original)) std::abort();
    ResetAll();
    return 0;
}

/*
 * Measures what templates cost. Furnish builds one kind of panel both as the original for
 * Instantiate and as the rival made directly in code, so the two sides yield the same tree. A
 * second measurement animates one field through a handle and expects no allocations.
 */
#include "bench/engine/templates_bench.h"

#include "bench/support/figures.h"
#include "engine/fields/field_handle.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/scene/templates/instantiate.h"

namespace {

using namespace engine;

/// Fills a panel with slots, each of which refers to a caption below it and to an asset.
Ref<SceneObject> Furnish(Ref<SceneObject> panel, int slots, const Ref<Asset>& picture) {
    for (int index = 0; index < slots; ++index) {
        const Ref<SceneObject> holder = SceneObject::Create("Slot", panel);
        holder->GetTransform()->SetLocalPosition({static_cast<float>(index), 0, 0});
        const Ref<SceneObject> label = SceneObject::Create("Label", holder);
        label->GetTransform()->SetLocalScale({2, 2, 1});

        const auto caption = label->AddComponent<bench::Caption>();
        caption->text = "Deals three damage to every enemy";
        caption->color = Color::White();
        caption->size = {120, 40};
        caption->fontSize = 18;
        caption->wraps = true;

        const auto slot = holder->AddComponent<bench::Slot>();
        slot->caption = caption;
        slot->picture = picture;
        slot->delays = {0.1f, 0.2f, 0.4f, 0.8f};
    }
    return panel;
}

/// Both sides include destroying the tree.
void CompareWithCode(int slots) {
    const Ref<Asset> picture = Make<Asset>();
    // Built once, detached and outside the timing; only the copies made from it are timed.
    const Ref<SceneObject> original = Furnish(SceneObject::CreateDetached("Panel"), slots, picture);
    bench::CompareTimes(
        Format("templates: instantiate {0} objects / build them in code", 1 + 2 * slots), 1.5,
        [&] { Instantiate(original)->DestroyNow(); },
        [&] { Furnish(SceneObject::Create("Panel"), slots, picture)->DestroyNow(); });
}

void CountHandleAllocations() {
    const auto caption = SceneObject::Create()->AddComponent<bench::Caption>();
    // Resolved once, outside the counted work, so that looking up the path is not charged to the
    // animation.
    const auto alpha = FieldHandle::Resolve(caption, "color.a");
    const auto animate = [&] {
        // Reads the value and writes 1 minus it, so an alpha of 1 turns to 0 and the next call
        // turns it back.
        alpha.SetNumber(1 - *alpha.Number());
        alpha.NotifyOwner();
    };
    bench::Report("templates: allocations in animating a field", static_cast<double>(bench::CountAllocations(animate)),
                  0);
}

}  // namespace

int main() {
    for (const int slots : {1, 15, 250}) CompareWithCode(slots);
    CountHandleAllocations();
    ResetAll();
    return bench::Finish();
}

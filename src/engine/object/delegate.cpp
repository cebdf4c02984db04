/*
 * Edits and compares a delegate's ordered list of targets. The head is null for none, the target
 * itself for one, and a `Chain` for more; `Targets` hides the difference and `Assign` chooses the
 * form again. Edits build a new list and leave the old chain as it was, so copies and running
 * calls that hold it are unaffected.
 */
#include "engine/object/delegate.h"

#include <algorithm>

namespace engine::detail {
namespace {

struct Chain final : CallTarget {
    explicit Chain(std::vector<Ref<CallTarget>> targets) : targets(std::move(targets)) {}
    bool SameAs(const CallTarget& other) const override { return this == &other; }

    std::vector<Ref<CallTarget>> targets;
};

bool Same(const Ref<CallTarget>& a, const Ref<CallTarget>& b) {
    return a == b || a->SameAs(*b);
}

}  // namespace

std::span<const Ref<CallTarget>> DelegateBase::Targets() const {
    if (!head) return {};
    if (chained) return static_cast<const Chain&>(*head).targets;
    // This view points at the member itself, so it must not outlive a change of `head`.
    return {&head, 1};
}

void DelegateBase::Append(const DelegateBase& other) {
    std::vector<Ref<CallTarget>> all;
    for (auto targets : {Targets(), other.Targets()}) all.insert(all.end(), targets.begin(), targets.end());
    Assign(std::move(all));
}

void DelegateBase::RemoveLast(const DelegateBase& other) {
    std::vector<Ref<CallTarget>> all(Targets().begin(), Targets().end());
    // Only an unbroken run in the same order matches. An empty `other` gives an empty run and
    // changes nothing.
    auto run = std::ranges::find_end(all, other.Targets(), Same);
    if (run.empty()) return;
    all.erase(run.begin(), run.end());
    Assign(std::move(all));
}

bool DelegateBase::HasRun(const DelegateBase& other) const {
    return !std::ranges::search(Targets(), other.Targets(), Same).empty();
}

bool DelegateBase::SameTargets(const DelegateBase& other) const {
    return std::ranges::equal(Targets(), other.Targets(), Same);
}

void DelegateBase::Assign(std::vector<Ref<CallTarget>> targets) {
    // Read before the vector is moved from below.
    chained = targets.size() > 1;
    if (chained) {
        head = Make<Chain>(std::move(targets));
    } else {
        head = targets.empty() ? nullptr : targets.front();
    }
}

}  // namespace engine::detail

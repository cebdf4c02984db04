/*
 * Keeps a tree of named scopes that hold event records and timers, so that clearing a scope ends
 * them together with those of its children. Dotted paths lead to a scope from a single root, which
 * is made on first use. `Remove` clears a scope, unlinks it from its parent and returns it to its
 * object pool. Ending a handler or timer can run code that uses the same scope, so the lists are
 * detached or copied before such walks, and records are checked through leases.
 */
#include "events/qv_scope.h"

#include <unordered_set>

#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/routine/scheduler.h"

namespace QVClient::Scope {

using engine::RoutineHandle;

namespace {

constexpr std::string_view m_globeName = "globe";

struct Tree {
    Ref<QVScope> m_globeScope;
    int32_t m_autoIdGen = 0;
    /// Timer ids are routine ids, and `ClearTimer` must not reach the routines that are no timers.
    std::unordered_set<int32_t> timers;
    /// Kept, so that a report grows into the capacity of the last one.
    std::string reportSb;
};

engine::Resettable<Tree> tree{engine::ResetStage::Game};

/// Walks the list as it is, while leaving it empty for whatever the walk runs, and then gives it back its capacity
/// unless the walk has added to it meanwhile.
template <class T, class Visit>
void Drain(std::vector<T>& list, Visit visit) {
    // What the walk adds lands in `list` and is not visited. The swap below is then skipped, as it
    // would throw those items away.
    std::vector<T> taken = std::exchange(list, {});
    for (const T& item : taken) visit(item);
    // Emptied before `list` is looked at, because destroying the items may add to it too.
    taken.clear();
    if (list.empty()) list.swap(taken);
}

}  // namespace

Ref<QVScope> QVScope::Globe() {
    // Also makes a new root after `SetGlobe` was given null.
    if (!tree->m_globeScope) tree->m_globeScope = newScope(std::string(m_globeName));
    return tree->m_globeScope;
}

void QVScope::SetGlobe(Ref<QVScope> root) {
    tree->m_globeScope = std::move(root);
}

Ref<QVScope> QVScope::newScope(std::string tag) {
    Ref<QVScope> scope = MemObjPool<QVScope>::GetObj();
    scope->mScopeName = std::move(tag);
    return scope;
}

Ref<QVScope> QVScope::Create(std::string_view path) {
    return _fetchScope(path, Missing::Make);
}

Ref<QVScope> QVScope::Find(std::string_view path) {
    return _fetchScope(path, Missing::Fail);
}

Ref<QVScope> QVScope::_fetchScope(std::string_view path, Missing missing) {
    if (path.empty()) return nullptr;
    Ref<QVScope> scope;
    // The pieces between the dots, empty ones too, are read in place: many routines make their scopes as they start.
    for (size_t start = 0, dot = 0; dot != path.npos; start = dot + 1) {
        dot = path.find('.', start);
        // In "globe.ui.hud" the pieces start at 0, 6 and 9. For the last one `find` answers
        // `npos`, so `substr` takes the rest and the loop ends.
        const std::string_view segment = path.substr(start, dot - start);
        if (scope) {
            // An empty piece, as at the end of "globe.", gives a numbered child when making and
            // finds nothing when searching.
            scope = missing == Missing::Make ? scope->AddChild(segment) : scope->GetChild(segment);
        } else if (segment == m_globeName) {
            scope = Globe();
        } else {
            return nullptr;
        }
    }
    if (!scope) QVLog::Error("Create Scope Failed! Path: {0}", path);
    return scope;
}

void QVScope::Clear(std::string_view path) {
    if (Ref<QVScope> scope = Find(path)) scope->Clear(false);
}

void QVScope::Remove(std::string_view path) {
    if (const Ref<QVScope> scope = Find(path)) scope->Remove();
}

void QVScope::Remove() {
    // Unlinking below may drop the last other reference to this scope.
    const Ref<QVScope> self = this;
    Clear(false);
    // Asked after `Clear`, which may have run code that removed this scope already. It then has no
    // parent, like the root, and must not be returned again.
    const Ref<QVScope> parent = Parent();
    if (!parent) return;
    std::erase(parent->children, self);
    // Compared by identity as well as by name: a parent that is being cleared has already emptied
    // its names, and a new child may have taken this one.
    if (const auto named = parent->mDictChildScope.find(mScopeName);
        named != parent->mDictChildScope.end() && named->second == self) {
        parent->mDictChildScope.erase(named);
    }
    ReturnToPool();
}

void QVScope::AddChild(std::string_view path, std::string_view childName) {
    if (Ref<QVScope> scope = Find(path)) scope->AddChild(childName);
}

Ref<QVScope> QVScope::Parent() const {
    return mParent.Lock();
}

void QVScope::SetParent(Ref<QVScope> parent) {
    mParent = parent;
}

Ref<QVScope> QVScope::AddChild(std::string_view tag) {
    std::string numbered;
    // The counter serves the whole tree, so unnamed children of different scopes get different
    // numbers, beginning with 1.
    if (tag.empty()) numbered = ToText(++tree->m_autoIdGen);
    const std::string_view name = tag.empty() ? std::string_view(numbered) : tag;
    // A name is unique within its scope: asking for a taken one answers the child that has it.
    if (Ref<QVScope> known = GetChild(name)) return known;
    Ref<QVScope> child = newScope(std::string(name));
    child->SetParent(this);
    children.push_back(child);
    mDictChildScope.emplace(name, child);
    return child;
}

Ref<QVScope> QVScope::GetChild(std::string_view tag) const {
    auto found = mDictChildScope.find(tag);
    return found == mDictChildScope.end() ? nullptr : found->second;
}

Ref<QVScope::Record> QVScope::Own(Ref<Record> record) {
    mEventsRecord.push_back(record);
    return record;
}

void QVScope::RemoveListen(Ref<Record> e) {
    GameEventService::Ins()->RemoveEventListener(e);
    // The lease of a returned record reads as empty, so this sweeps out `e` along with others that
    // have gone meanwhile.
    std::erase_if(mEventsRecord, [](const Lease<Record>& record) { return !record; });
}

// Reaches what the tree below holds now; no flag is stored for records or timers added later.
void QVScope::SetEnable(bool val) {
    for (const Ref<QVScope>& child : std::vector(children)) child->SetEnable(val);
    setTimerEnable(val);
    setEventEnable(val);
}

void QVScope::setTimerEnable(bool val) {
    for (RoutineHandle timer : mTimersId) val ? timer.Resume() : timer.Pause();
}

void QVScope::setEventEnable(bool val) {
    using enum GameEventService::E_HANDLERSTATE;
    for (const Lease<Record>& record : std::vector(mEventsRecord)) {
        // A sleeping record stays listed in its event pool, so it wakes with its old place in the
        // calling order.
        if (record) record->ChangeState(val ? IDLE : SLEEPING);
    }
}

// Each list is taken out before it is walked: dropping a handler or a timer runs destructors, which may use this scope.
void QVScope::Clear(bool remainChildren) {
    if (remainChildren) {
        // The direct children stay but lose their contents, their own children included. Going by
        // index with a held reference bears changes to the list during the walk.
        for (size_t index = 0; index < children.size(); ++index) Ref(children[index])->Clear(false);
    } else {
        // The names go first, so code that runs during the walk cannot find a child that is about
        // to be returned.
        mDictChildScope.clear();
        Drain(children, [](const Ref<QVScope>& child) {
            child->Clear(false);
            child->ReturnToPool();
        });
    }
    Drain(mEventsRecord, [](const Lease<Record>& record) {
        // Removing an earlier record may have removed this one too, which leaves its lease empty.
        if (record) GameEventService::Ins()->RemoveEventListener(record.Lock());
    });
    cleanupAllTimer();
    ClearAllResource();
}

void QVScope::OnReturnToPool() {
    // A scope taken from the pool again thus starts without a parent, and `Remove` can tell that a
    // scope was returned.
    mParent = nullptr;
    mScopeName.clear();
}

int32_t QVScope::_setTimer(float interval, int32_t count, Delegate<void()> callBack, engine::Segment segment,
                           Delegate<void()> ondone) {
    // Three calls at 0.5 seconds get a length of 2 seconds, an interval more than 3 times 0.5. The
    // number of calls is therefore held by `left`, not by the length, and `ondone` is left to the
    // scheduler.
    const RoutineHandle timer = engine::Scheduler::Default()->Repeat({
        .length = (static_cast<float>(count) + 1) * interval,
        .interval = interval,
        .call =
            [callBack, left = count]() mutable {
                // Bars calls beyond the count; with a count of 0 or less, `callBack` is not called
                // at all.
                if (left <= 0) return;
                --left;
                callBack();
            },
        .onDone = std::move(ondone),
        .segment = segment,
    });
    mTimersId.push_back(timer);
    tree->timers.insert(timer.id);
    return timer.id;
}

int32_t QVScope::ClearTimer(int32_t timerId) {
    // The erasure decides: an id that is no timer, or one already cleared, answers 0 and kills
    // nothing.
    return tree->timers.erase(timerId) ? RoutineHandle{timerId}.Kill() : 0;
}

void QVScope::cleanupAllTimer() {
    // Handles of timers that were cleared singly are still listed here, and `ClearTimer` passes
    // over them.
    Drain(mTimersId, [this](RoutineHandle timer) { ClearTimer(timer.id); });
}

void QVScope::RequestResource(std::string_view) {}

void QVScope::ClearAllResource() {}

std::string QVScope::GetReport() {
    std::string& report = tree->reportSb;
    report.clear();
    ReportInfo counts;
    // `Globe` makes a missing root, so a report counts at least one scope.
    Globe()->makeReport(0, report, counts);
    report += Format("Events = {0}, Scope = {1}", counts.EventCount, counts.ScopeCount);
    // Returns a copy, since `report` is a reference, and so the shared buffer keeps its capacity.
    return report;
}

void QVScope::makeReport(int32_t printLv, std::string& result, ReportInfo& repInfo) const {
    // A root with a listener to 7 and a child "ui" gives the line "globe", then "* 7" and "ui"
    // after one tab each, and counts 1 event and 2 scopes.
    const std::string indent(printLv, '\t');
    result += indent + mScopeName + "\n";
    ++repInfo.ScopeCount;
    for (const Lease<Record>& record : mEventsRecord) {
        if (!record) continue;
        result += Format("{0}\t* {1}", indent, record->evtTypeInt) + "\n";
        ++repInfo.EventCount;
    }
    for (const Ref<QVScope>& child : children) child->makeReport(printLv + 1, result, repInfo);
}

}  // namespace QVClient::Scope

// The one callback type.
//
//   Delegate<void(int)> onScore;
//   onScore += Bind(this, &Board::ShowScore);   // does not keep the board alive
//   onScore += [total](int points) { total->Add(points); };
//   onScore(3);
//   onScore -= Bind(this, &Board::ShowScore);
//
// A stored lambda captures `Ref` or `Weak`, never a bare `this`. Like objects, delegates belong to one thread.

#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/spare_blocks.h"

namespace engine {
namespace detail {

/// One thing that a delegate calls. It never changes, so copies of a delegate share it. Every tween, wait and listener
/// makes some, so their memory is recycled.
class CallTarget : public Object {
public:
    virtual bool SameAs(const CallTarget& other) const = 0;

    static void* operator new(size_t size) { return SpareBlocks::Take(size); }
    static void operator delete(void* block, size_t size) { SpareBlocks::Give(block, size); }
};

/// The bookkeeping of a delegate, which is the same for every signature.
class DelegateBase {
public:
    explicit operator bool() const { return head.Identity() != nullptr; }
    bool operator==(std::nullptr_t) const { return head.Identity() == nullptr; }
    size_t TargetCount() const { return Targets().size(); }

protected:
    std::span<const Ref<CallTarget>> Targets() const;
    void Append(const DelegateBase& other);
    void RemoveLast(const DelegateBase& other);
    bool HasRun(const DelegateBase& other) const;
    bool SameTargets(const DelegateBase& other) const;

    Ref<CallTarget> head;  // the only target, or the chain of all of them
    bool chained = false;

private:
    void Assign(std::vector<Ref<CallTarget>> targets);
};

template <class T, class Method>
struct BoundMethod {
    Weak<T> target;
    Ref<T> kept;
    Method method;

    template <class... Args>
    auto operator()(Args&... args) const -> decltype((std::declval<T&>().*method)(args...)) {
        if (Ref<T> self = target.Lock(); self || kept.Identity()) return (self.Get()->*method)(args...);
        return decltype((std::declval<T&>().*method)(args...))();
    }

    bool operator==(const BoundMethod& other) const { return target == other.target && method == other.method; }
};

}  // namespace detail

template <class Signature>
class Delegate;

/// Calls its targets in the order they were added, and answers with the last one's result; an empty delegate answers
/// with a default. A call walks the targets that were there when it began, so they may change the delegate freely.
///
/// Two targets are the same if one is a copy of the other, or if their callables compare equal: bound methods by object
/// and method, functions by address.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public detail::DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F>
        requires(!std::is_base_of_v<DelegateBase, F> && std::is_invocable_r_v<Result, F&, Args&...>)
    Delegate(F callable) {
        head = Make<Holder<F>>(std::move(callable));
    }

    Result operator()(Args... args) const {
        if (chained) [[unlikely]]
            return CallChain(*this, args...);
        const Ref<detail::CallTarget> running = head;
        return running.Identity() ? Call(running, args...) : Result();
    }

    Delegate& operator+=(const Delegate& other) {
        Append(other);
        return *this;
    }

    /// Removes the latest occurrence, if there is one.
    Delegate& operator-=(const Delegate& other) {
        RemoveLast(other);
        return *this;
    }

    bool Contains(const Delegate& other) const { return HasRun(other); }

    using DelegateBase::operator==;
    bool operator==(const Delegate& other) const { return SameTargets(other); }

    /// Each target as a delegate of its own, for a caller that guards or collects the calls one by one.
    std::vector<Delegate> Split() const {
        std::vector<Delegate> single;
        for (const auto& target : Targets()) single.emplace_back().head = target;
        return single;
    }

    /// A delegate of exactly one target as a plain function and the argument to give it, for a caller that calls it
    /// often and keeps the delegate (or a copy) alive meanwhile. Both are null for an empty or a chained delegate.
    struct DirectCall {
        Result (*call)(void* target, Args&... args) = nullptr;
        void* target = nullptr;
    };
    DirectCall AsDirectCall() const {
        if (chained || !head.Identity()) return {};
        auto* target = static_cast<Target*>(head.Identity());
        return {target->Invoker(), target};
    }

    /// The callable, if this delegate is exactly one `F`.
    template <class F>
    const F* As() const {
        auto* holder = dynamic_cast<const Holder<F>*>(head.Identity());
        return holder ? &holder->callable : nullptr;
    }

private:
    struct Target : detail::CallTarget {
        virtual Result Call(Args&... args) = 0;
        virtual Result (*Invoker() const)(void* target, Args&... args) = 0;
    };

    template <class F>
    struct Holder final : Target {
        explicit Holder(F callable) : callable(std::move(callable)) {}

        Result Call(Args&... args) override { return static_cast<Result>(callable(args...)); }

        Result (*Invoker() const)(void* target, Args&... args) override {
            return [](void* target, Args&... args) {
                return static_cast<Result>(static_cast<Holder*>(static_cast<Target*>(target))->callable(args...));
            };
        }

        bool SameAs(const detail::CallTarget& other) const override {
            if constexpr (std::equality_comparable<F>) {
                auto* holder = dynamic_cast<const Holder*>(&other);
                return holder && holder->callable == callable;
            }
            return this == &other;
        }

        F callable;
    };

    static Result Call(const Ref<detail::CallTarget>& target, Args&... args) {
        return static_cast<Target*>(target.Identity())->Call(args...);
    }

    static Result CallChain(Delegate running, Args&... args) {
        const auto targets = running.Targets();
        for (const auto& target : targets.first(targets.size() - 1)) Call(target, args...);
        return Call(targets.back(), args...);
    }
};

/// A method as a callback that does not keep its object alive: once that is gone or destroyed, calls do nothing.
template <class Holder, class T, class Signature>
auto Bind(const Holder& object, Signature T::* method) {
    return detail::BoundMethod<T, Signature T::*>{Weak<T>(object), nullptr, method};
}

/// A method as a callback that keeps its object alive. It compares equal to the same `Bind`.
template <class Holder, class T, class Signature>
auto BindStrong(const Holder& object, Signature T::* method) {
    return detail::BoundMethod<T, Signature T::*>{Weak<T>(object), Ref<T>(object), method};
}

}  // namespace engine

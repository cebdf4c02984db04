// The one list of process-wide state, which shutdown and the test fixture both run.
//
//   Resettable<std::vector<Ref<Window>>> openWindows{ResetStage::Game};
//   openWindows->push_back(window);
//
//   const ResetHook closeDevice{ResetStage::Devices, [] { ... }};

#pragma once

#include <memory>

namespace engine {

/// The stages run in this order, so state may still use that of later stages while it is dropped.
enum class ResetStage {
    Scene,    ///< scene objects and routines, whose last callbacks still reach the game
    Game,     ///< singletons, pools and static fields
    Scripts,  ///< the Lua states
    Engine,   ///< the engine's own registries, caches and clocks
    Devices,  ///< worker threads, the sound device, the window
};

/// Joins the list for as long as it lives. Within a stage, the latest hook runs first.
class ResetHook {
public:
    ResetHook(ResetStage stage, void (*reset)());
    ResetHook(ResetStage stage, void (*reset)(void*), void* context);
    ResetHook(const ResetHook&) = delete;
    ResetHook& operator=(const ResetHook&) = delete;
    ~ResetHook();
};

/// Brings the process back to how it was at its start.
void ResetAll();

/// A variable of static storage that is made on first use and dropped by `ResetAll`. Being constant-initialised, it
/// may be used from any static constructor.
template <class T>
class Resettable {
public:
    constexpr explicit Resettable(ResetStage stage) : stage(stage) {}

    T& operator*() { return value ? *value : Create(); }
    T* operator->() { return &**this; }

    /// The value if it has been made, without making it.
    T* Peek() const { return value.get(); }

private:
    T& Create() {
        if (!hook) hook = std::make_unique<ResetHook>(stage, &Drop, this);
        value = std::make_unique<T>();
        return *value;
    }

    // What the old value's destructor does may make a new one.
    static void Drop(void* self) {
        auto& value = static_cast<Resettable*>(self)->value;
        while (value) value.reset();
    }

    ResetStage stage;
    std::unique_ptr<T> value;
    std::unique_ptr<ResetHook> hook;
};

}  // namespace engine

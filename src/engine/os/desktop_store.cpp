/*
 * Holds the desktop store in use, which answers none to every question until another is installed.
 */
#include "engine/os/desktop_store.h"

#include "engine/object/reset.h"
#include "engine/os/internal/service_slot.h"

namespace engine {
namespace {

class NoStore final : public DesktopStore {
public:
    std::optional<std::string> UserId() override { return std::nullopt; }
    std::optional<std::string> InterfaceLanguage() override { return std::nullopt; }
    std::optional<std::string> GameLanguage() override { return std::nullopt; }
};

Resettable<detail::ServiceSlot<DesktopStore, NoStore>> store{ResetStage::Devices};

}  // namespace

Ref<DesktopStore> DesktopStore::Current() {
    return store->Get();
}

// A null replacement brings `NoStore` back, as the slot makes one when `Current` finds it empty.
void DesktopStore::Install(Ref<DesktopStore> replacement) {
    store->installed = std::move(replacement);
}

}  // namespace engine

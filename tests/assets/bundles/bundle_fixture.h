// A game world that runs from bundles, with the framework's log switched on.

#pragma once

#include "assets/bundles/bundle_reference.h"
#include "assets/loading/object_reference1.h"
#include "core/log/qv_log.h"
#include "engine/bundle/bundle.h"
#include "engine/object/strings.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {

using testing_support::AssetKind, testing_support::Picture, testing_support::UseBundles;

class BundleFixture : public testing_support::GameFixture {
protected:
    static constexpr int kUnloadTicks = 5;

    BundleFixture() { QVClient::QVLog::SetENABLE_INFO(true); }

    /// A frame and then an update, that many times.
    void Tick(int count = 1) {
        for (int tick = 0; tick < count; ++tick) {
            Step();
            AssetManager::Update();
        }
    }

    /// The loaded bundles with their counts, such as "a.dat:1 b.dat:0".
    static std::string Bundles() {
        std::string text;
        for (const auto& line : engine::Strings::Split(AssetManager::DumpBundleReferenceCount(), "\n")) {
            const auto cells = engine::Strings::Split(line, "\t");
            if (cells.size() > 1) text += Format("{0}{1}:{2}", text.empty() ? "" : " ", cells[1], cells[0]);
        }
        return text;
    }
};

}  // namespace ZR::Framework

// A test's content: the files below a folder, which the test writes as it goes (`EngineFixture::WriteContent`).
//
//   engine::Scenes::AddSource(engine::Make<FolderAssetSource>(TempFolder() + "/content"));

#pragma once

#include <string>

#include "engine/scene/asset_source.h"

namespace testing_support {

/// No path leads out of the folder.
class FolderAssetSource : public engine::AssetSource {
public:
    explicit FolderAssetSource(std::string folder) : folder(std::move(folder)) {}

    std::vector<std::string> Paths() const override;
    Reader Open(std::string_view path) const override;

private:
    std::string folder;
};

}  // namespace testing_support

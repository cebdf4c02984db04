#include "core/app/zr_loader.h"

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "story/story_bg_group_data.h"
#include "story/story_time_line.h"

namespace ZR {

ZRLoader::ZRLoader() : storyData(Make<Framework::StoryTimeLine>()), storyBGData(Make<ZRStoryBGGroupData>()) {}

bool ZRLoader::InitStory() {
    // TODO(wire): StoryTimeLine, set storyData by LoadCatalogue of "Table/Story.json" and answer whether it is set
    return true;
}

bool ZRLoader::InitStoryBGData() {
    // TODO(wire): ZRStoryBGGroupData, set storyBGData by LoadCatalogue of "Table/StoryBG.json"; answer likewise
    return true;
}

void ZRLoader::Read(std::string_view fileName, Delegate<void(Ref<engine::MemoryStream>)> load) {
    try {
        std::optional<Bytes> bytes = Framework::TableLoader::FromFile(fileName);
        if (!bytes) throw engine::Error("there is no such file");
        load(Make<engine::MemoryStream>(std::move(*bytes)));
    } catch (const engine::Error& error) {
        QVClient::QVLog::Error("The catalogue \"{0}\" cannot be loaded: {1}", fileName, error.what());
    }
}

}  // namespace ZR

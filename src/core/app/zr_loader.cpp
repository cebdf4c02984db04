#include "core/app/zr_loader.h"

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "story/story_bg_group_data.h"
#include "story/story_time_line.h"

namespace ZR {

ZRLoader::ZRLoader() : storyData(Make<Framework::StoryTimeLine>()), storyBGData(Make<ZRStoryBGGroupData>()) {}

bool ZRLoader::InitStory() {
    storyData = LoadCatalogue<Framework::StoryTimeLine>("Table/Story.json");
    bool loaded = storyData != nullptr;
    // A graph without a root leaves an empty catalogue too.
    if (!loaded) storyData = Make<Framework::StoryTimeLine>();
    return loaded;
}

bool ZRLoader::InitStoryBGData() {
    storyBGData = LoadCatalogue<ZRStoryBGGroupData>("Table/StoryBG.json");
    bool loaded = storyBGData != nullptr;
    if (!loaded) storyBGData = Make<ZRStoryBGGroupData>();
    return loaded;
}

void ZRLoader::Read(std::string_view fileName, Delegate<void(Ref<engine::MemoryStream>)> load) {
    try {
        std::optional<Bytes> bytes = Framework::TableLoader::FromFile(fileName);
        // A game without stories has no such file, and runs on with an empty catalogue.
        if (!bytes) return;
        load(Make<engine::MemoryStream>(std::move(*bytes)));
    } catch (const engine::Error& error) {
        QVClient::QVLog::Error("The catalogue \"{0}\" cannot be loaded: {1}", fileName, error.what());
    }
}

}  // namespace ZR

// Loads the story's two catalogues.

#pragma once

#include "core/runtime/singleton.h"
#include "core/util/loader.h"

namespace ZR {

class ZRStoryBGGroupData;
namespace Framework {
class StoryTimeLine;
}

class ZRLoader : public Framework::Singleton<ZRLoader> {
public:
    ZRLoader();

    // Each replaces its catalogue, and answers false only if the file holds none at all.
    bool InitStory();
    bool InitStoryBGData();

    /// A file that is missing or broken is logged, and gives an empty catalogue.
    template <class T>
    static Ref<T> LoadCatalogue(std::string_view fileName) {
        Ref<T> catalogue = Make<T>();
        Read(fileName, [&](Ref<engine::MemoryStream> stream) { catalogue = Framework::Loader::Load<T>(stream); });
        return catalogue;
    }

    /// The story catalogue; an empty one until `InitStory`.
    Ref<Framework::StoryTimeLine> storyData;
    /// The story background catalogue; an empty one until `InitStoryBGData`.
    Ref<ZRStoryBGGroupData> storyBGData;

private:
    static void Read(std::string_view fileName, Delegate<void(Ref<engine::MemoryStream>)> load);
};

}  // namespace ZR

// The story background catalogue: groups of layered backgrounds, each layer with the objects and sounds placed on it.
// The start-up loader reads it from "Table/StoryBG.json" and keeps it in `ZRLoader::storyBGData`. Only the host lays
// backgrounds out from it: scripts see none of these classes, and none of their methods can be replaced.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"

namespace ZR {

/// An object placed on a background layer, possibly a sound.
class NO_SCRIPT ZRStoryBGComponent : public Object {
public:
    /// `componentName`, or the id as text when it is empty.
    std::string Name() const;

    AUTHORED int32_t ID = 0;
    AUTHORED std::string componentName;
    AUTHORED std::string path;
    AUTHORED bool isSoundComponent = false;
    AUTHORED bool isLoop = false;
    AUTHORED float positionX = 0;
    AUTHORED float positionY = 0;
    AUTHORED float positionZ = 0;
    AUTHORED float scaleX = 1;
    AUTHORED float scaleY = 1;
    AUTHORED float scaleZ = 1;
};

/// One layer of a background group.
class NO_SCRIPT ZRStoryBG : public Object {
public:
    ZRStoryBG();
    /// `bgName`, or the id as text when it is empty.
    std::string Name() const;

    AUTHORED int32_t ID = 0;
    AUTHORED std::string bgName;
    AUTHORED float positionX = 0;
    AUTHORED float positionY = 0;
    AUTHORED float positionZ = 0;
    AUTHORED float scaleX = 1;
    AUTHORED float scaleY = 1;
    AUTHORED float scaleZ = 1;
    AUTHORED int32_t renderQueue = 0;
    /// The asset path of the layer.
    AUTHORED std::string path;
    AUTHORED Ref<List<Ref<ZRStoryBGComponent>>> componentList;
};

class NO_SCRIPT ZRStoryBGGroup : public Object {
public:
    ZRStoryBGGroup();
    /// `groupName`, or the id as text when it is empty.
    std::string Name() const;

    AUTHORED int32_t ID = 0;
    AUTHORED std::string groupName;
    AUTHORED Ref<List<Ref<ZRStoryBG>>> bgList;
};

class NO_SCRIPT ZRStoryBGGroupData : public Object {
public:
    ZRStoryBGGroupData();
    /// The first group with this id, or none.
    Ref<ZRStoryBGGroup> GetInfo(int32_t id);

    AUTHORED Ref<List<Ref<ZRStoryBGGroup>>> list;
};

}  // namespace ZR

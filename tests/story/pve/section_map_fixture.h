// A chapter of three sections and its map, built in code: a layer "SectionWidget" that turns about x with three
// holders at 0, 30 and 60 degrees, a camera, the avatar's "PlayerRoot/Player", and a node template. A script in place
// of the game's holds the player's places in `PVEDataMgr`, unlocks the sections listed in `openSections`, exports the
// map's three events and notes what the host fires in `heard`.
//
// Chapter 1 lists SectionIDs 11 (ID 1, main), 12 (ID 2, branch) and 13 (ID 3, main, its first stage a map event).

#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_window.h"
#include "support/game/script_fixture.h"

namespace ZR {

class SectionMapFixture : public testing_support::ScriptFixture {
protected:
    template <class T>
    using Ref = engine::Ref<T>;
    using SceneObject = engine::SceneObject;
    using Transform = engine::Transform;

    /// Boots the script and the chapter tree, and builds the map (not yet given its chapter).
    void Start();
    Ref<QVClient::ChapterData> Chapter() const;
    /// The node of a section ID, once the map has its chapter.
    Ref<UISectionItem> Node(int32_t id) const { return map->GetItemByID(id); }

    /// Also a panel with the window on it, and the chapter's map template "Map/Chapter1" in a bundle: a map with
    /// its "CameraMove/DefultCamera", its "SectionWidget" with three holders, and a node template.
    void StartWithWindow();
    /// Runs frames and the asset layer's ticks until a map asked for has arrived.
    void Settle();

    Ref<SceneObject> root;
    Ref<SceneObject> panel;
    Ref<UISectionSelectWindow> window;
    Ref<PVEMapInfo> layer;
    Ref<UIChapterMap> map;
    Ref<Transform> camera;
    Ref<UISectionItem> blueprint;
};

}  // namespace ZR

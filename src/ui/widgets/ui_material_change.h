// Greys a set of graphics with one material and a set of labels with one colour, and restores them: the graphics to
// their default material, the labels to the colours they had when the component was created.
//
//   grey->Change(true);    // locked
//   grey->Change(false);

#pragma once

#include <utility>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Graphic;
class Label;
class Material;
}  // namespace engine

namespace ZR::Framework {

class UIMaterialChange : public Component {
public:
    void OnCreate() override;
    /// Gives the graphics their default material back.
    void OnDestroy() override;

    void CacheTextColor();
    void Change(bool needGray);
    /// None gives each graphic its default material.
    void Change(Ref<engine::Material> mat);
    void ChangeTMPGray(bool needGray);
    /// Puts the material on the graphic in place of its own.
    static void AddMaterial(Ref<engine::Graphic> graphic, Ref<engine::Material> mat);

    AUTHORED std::vector<Ref<engine::Graphic>> changeList;
    AUTHORED std::vector<Ref<engine::Label>> textList;
    AUTHORED Color grayColor = Color::White();
    AUTHORED Ref<engine::Material> gmat;
    NO_SCRIPT std::vector<std::pair<Ref<engine::Label>, Color>> textColorDic;

private:
    const Color* Remembered(const Ref<engine::Label>& label) const;
};

/// Writes colours and a texture offset into the material its graphic uses, every frame, for animations to drive.
class MatAnim : public Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    AUTHORED bool useColor = false;
    AUTHORED Color color = Color::White();
    AUTHORED bool useTintColor = false;
    AUTHORED Color TintColor = Color::White();
    AUTHORED bool useMainTexOffset = false;
    AUTHORED Vec2 mainTextureOffset;
    Ref<engine::Graphic> graphicComponent;
};

}  // namespace ZR::Framework

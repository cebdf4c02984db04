#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace engine {

/// Scripts pass these by number.
enum class ImageType {
    Simple,
    Sliced,  ///< the sprite's border keeps its size, and the rest stretches
    Tiled,   ///< the border keeps its size, and the rest repeats
    Filled,  ///< only the fill amount of it shows
};

enum class FillMethod { Horizontal, Vertical, Radial };

/// A sprite in a rectangle; without a sprite, the plain colour.
class Image : public Graphic, public LayoutSource {
public:
    Ref<Sprite> GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value);
    /// Shown in place of the sprite while it is set: how a control shows its state.
    Ref<Sprite> OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(Ref<Sprite> value);

    ImageType DrawType() const { return drawType; }
    void SetDrawType(ImageType value);
    /// Whether a simple or filled image shrinks along one axis to keep the sprite's shape.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);
    /// Whether a sliced or tiled image draws what is inside its border.
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value);

    /// From 0 to 1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value);
    /// A fill runs to the right, upwards or clockwise, unless it is reversed.
    bool FillReversed() const { return fillReversed; }
    void SetFillReversed(bool value);
    /// Where a radial fill starts, in degrees clockwise from the top.
    float FillStartAngle() const { return fillStartAngle; }
    void SetFillStartAngle(float degrees);

    /// Gives the rectangle the sprite's size, and joins the anchors so that it keeps it.
    void SetNativeSize();

    float MinWidth() override { return 0; }
    float MinHeight() override { return 0; }
    /// The sprite's size; only its border's, if it is sliced or tiled.
    float PreferredWidth() override;
    float PreferredHeight() override;

protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;

private:
    const Sprite* ShownSprite() const;
    Vec2 PreferredSize() const;
    void ShowOther(Ref<Sprite>& slot, Ref<Sprite> value);

    AUTHORED Ref<Sprite> sprite;
    AUTHORED ImageType drawType = ImageType::Simple;
    AUTHORED bool preserveAspect = false;
    AUTHORED bool fillCenter = true;
    AUTHORED float fillAmount = 1;
    AUTHORED FillMethod fillMethod = FillMethod::Horizontal;
    AUTHORED bool fillReversed = false;
    AUTHORED float fillStartAngle = 0;

    Ref<Sprite> overrideSprite;
};

}  // namespace engine

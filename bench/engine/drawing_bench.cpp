// A busy screen: a scrolling grid of 100 cards, each of five images from one atlas and two labels, all in view.

#include "bench/support/figures.h"
#include "engine/input/input_feed.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/layout/grid_layout.h"

namespace {

using namespace engine;

// AddCard makes five images and two labels, so 100 cards give the 500 images and 200 labels that
// the report names speak of.
constexpr int kCards = 100;
// With a spacing of 4, ten columns take 10 * 108 + 9 * 4 = 1116 of the 1136 pixels across, and ten
// rows take 10 * 60 + 9 * 4 = 636 of the 640 down. A larger card would push some out of view and
// change the draw calls counted.
constexpr Vec2 kCardSize{108, 60};

class CardScreen {
public:
    CardScreen() {
        root->AddComponent<Canvas>();
        root->AddComponent<UiRaycaster>();
        root->AddComponent<RectMask>();
        const Ref<GridLayout> grid = Add<GridLayout>(root, {Vec2::Zero(), Screen::Size()});
        grid->SetCellSize(kCardSize);
        grid->SetSpacing({4, 4});
        root->AddComponent<ScrollView>()->SetContent(grid->GetUiTransform());
        for (int card = 0; card < kCards; ++card) AddCard(grid->GetSceneObject());
        // The constructor ends with a frame, so that callers can read the draw calls of the
        // finished screen straight after making it.
        Frame::Run();
    }

    ~CardScreen() { root->DestroyNow(); }

    void ChangeOneLabel() {
        // Each card adds two labels, so index 100 of 200 is the first label of card 50, in the
        // middle of the grid.
        labels[kCards]->SetText(NextText());
        Frame::Run();
    }

    /// All that building it takes, short of making the objects.
    void ChangeEverything() {
        for (const Ref<Label>& label : labels) label->SetText(NextText());
        for (const Ref<Image>& image : images) image->MarkMeshDirty();
        Layout::MarkDirty(root->GetComponent<ScrollView>()->Content());
        Frame::Run();
    }

private:
    template <class T>
    static Ref<T> Add(const Ref<SceneObject>& parent, Rect place) {
        // The object gets its UiTransform and its place first, and the component that is asked for
        // last. In PlaceFromEdge, axis 0 takes x and width, axis 1 takes y and height.
        const Ref<UiTransform> rect = UiTransform::Of(SceneObject::Create("", parent));
        rect->PlaceFromEdge(0, place.x, place.width);
        rect->PlaceFromEdge(1, place.y, place.height);
        return rect->GetSceneObject()->AddComponent<T>();
    }

    Ref<SceneObject> AddImage(const Ref<SceneObject>& parent, Rect place, ImageType type = ImageType::Simple) {
        const Ref<Image> image = images.emplace_back(Add<Image>(parent, place));
        // The image is already in the list here, so the first one sees a size of 1 and takes the
        // tile at x = 32, and the eighth wraps round to x = 0. Eight tiles of 32 fill the atlas's
        // width of 256, and every sprite shares that one texture.
        image->SetSprite(
            Make<Sprite>(atlas, Rect(images.size() % 8 * 32, 0, 32, 32), SpriteShape{.border = Vec4::One() * 4}));
        image->SetDrawType(type);
        return image->GetSceneObject();
    }

    void AddLabel(const Ref<SceneObject>& parent, Rect place) {
        const Ref<Label> label = labels.emplace_back(Add<Label>(parent, place));
        label->SetFontSize(12);
        label->SetText(NextText());
    }

    // Images and labels take turns and lie on one another, as on a real card.
    void AddCard(const Ref<SceneObject>& grid) {
        // The card's background is itself an image, and it carries the button; the other pieces
        // are placed below it.
        const Ref<SceneObject> card = AddImage(grid, {Vec2::Zero(), kCardSize}, ImageType::Sliced);
        card->AddComponent<Button>();
        AddImage(card, {4, 4, 100, 52});
        AddLabel(card, {6, 4, 96, 18});
        AddImage(card, {4, 4, 20, 20});
        AddLabel(AddImage(card, {4, 36, 100, 20}, ImageType::Sliced), {2, 2, 96, 18});
        AddImage(card, {88, 40, 16, 16});
    }

    /// Each differs from the one before in its length too.
    std::string NextText() {
        ++texts;
        // The count's parity picks the length: text 1 is "Wolf 101" and text 2 is "Wolf 1002". The
        // remainder is at most 898, so odd texts stay within 998 and even ones within 1898, which
        // keeps them at three and four digits.
        return Format("Wolf {0}", (texts % 2 ? 100 : 1000) + texts % 899);
    }

    Ref<SceneObject> root = SceneObject::Create("Screen");
    Ref<PixelTexture> atlas = Make<PixelTexture>(256, 32);
    std::vector<Ref<Image>> images;
    std::vector<Ref<Label>> labels;
    int texts = 0;
};

// Drawing is off at first, so that the times are the UI's own and not the driver's; draw calls are counted all the
// same. Then the same screen is drawn off screen, where the device may allocate nothing either once the frame is
// unchanged.
void MeasureDrawn() {
    if (!Window::Open({.width = 1136, .height = 640, .mode = WindowMode::OffScreen}) || !Graphics::Start()) {
        // A missing window counts as 1 against a target of 0, so that it shows among the figures
        // instead of passing unnoticed.
        bench::Report("drawing: a window to draw the screen in", 1, 0);
        return;
    }
    CardScreen screen;
    bench::Report("drawing: draw calls for 500 images and 200 labels, drawn", Graphics::Statistics().drawCalls, 10);
    for (int frame = 0; frame < 30; ++frame) Frame::Run();
    bench::Report("drawing: allocations in an unchanged frame, drawn", bench::CountAllocations(&Frame::Run), 0);
    Window::Close();
}

void Measure() {
    // The resolution must be set before the CardScreen is made, as its constructor sizes the grid
    // from Screen::Size().
    Screen::SetResolution(1136, 640, false);
    Clock::SetFixedFrameTime(1 / 60.0);
    SceneObject::Create("Input")->AddComponent<StandardInputModule>();
    InputFeed::MoveMouse({500, 300});

    CardScreen screen;
    bench::Report("drawing: draw calls for 500 images and 200 labels", Graphics::Statistics().drawCalls, 10);

    for (int frame = 0; frame < 30; ++frame) Frame::Run();
    // The counters run on from frame to frame, so copies from before and after are subtracted; the
    // difference covers the frames that the allocation count ran.
    const UiStatistics before = Canvas::Statistics();
    bench::Report("drawing: allocations in an unchanged frame", bench::CountAllocations(&Frame::Run), 0);
    const UiStatistics after = Canvas::Statistics();
    bench::Report("drawing: layouts in an unchanged frame", after.layouts - before.layouts, 0);
    bench::Report("drawing: meshes built in an unchanged frame",
                  after.graphicMeshes - before.graphicMeshes + after.batchMeshes - before.batchMeshes, 0);

    const auto changeOne = [&] { screen.ChangeOneLabel(); };
    // A frame with one changed label may take at most a tenth of the time of a full rebuild.
    bench::CompareTimes("drawing: a frame with one label changed / with everything rebuilt", 0.1, changeOne,
                        [&] { screen.ChangeEverything(); });
}

}  // namespace

int main() {
    // Must come first: it sets the fixed frame time and the input object that MeasureDrawn relies
    // on without setting them again.
    Measure();
    MeasureDrawn();
    ResetAll();
    return bench::Finish();
}

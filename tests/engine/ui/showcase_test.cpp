// One screen with every control, drawn at the design size and at twice that into pictures/controls*.png.

#include <cmath>

#include "engine/os/screen.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/screen_scaler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

// The title and the card text below spell kGold a second time as color=#F0BE50, which is 240, 190,
// 80 in hexadecimal, so a change here has to be made there too.
constexpr Color kNight = Color::FromBytes(22, 27, 38), kPanel = Color::FromBytes(40, 48, 66),
                kWell = Color::FromBytes(18, 22, 31), kGold = Color::FromBytes(240, 190, 80),
                kTeal = Color::FromBytes(46, 140, 150), kRose = Color::FromBytes(205, 85, 100),
                kInk = Color::FromBytes(232, 236, 244), kFaint = Color::FromBytes(140, 150, 172);

// The constructor builds the whole screen, and the class keeps hold of the four controls that the
// test works: quality, volume, language and view. The sprites come from the initializers at the
// end of the class, which run after the base fixture is built and before the constructor's body,
// so the Add functions can rely on them.
class ShowcaseTest : public testing_support::UiFixture, public testing::WithParamInterface<bool> {
protected:
    // GetParam is static in GoogleTest, so it can be called here although the WithParamInterface
    // base is constructed after UiFixture.
    ShowcaseTest() : UiFixture(1136, 640, GetParam() ? Drawing::On : Drawing::Off) {
        canvas->SetMode(CanvasMode::ScreenCamera);
        canvas->SetWorldCamera(MakePixelCamera(kNight));
        // Places are given in units of a 1136 by 640 screen. At 2272 by 1280 both sides are twice
        // the reference, so a point at (x, y) moves to (2x, 2y), which the pixel comparison in the
        // test counts on.
        AddBeside<ScreenScaler>(canvas)->SetReferenceResolution({1136, 640});

        const Ref<Label> title =
            Text({24, 12, 1088, 52}, canvas, "Brindlemoor <color=#F0BE50>controls</color> 控件一览", 34);
        title->SetEffects({.shadowColor = Color::Black(), .shadowOffset = {2, -2}});
        // The panels keep 16 units between them and 24 to the screen's edge: 24 + 352 + 16 = 392,
        // 392 + 352 + 16 = 760 and 760 + 352 + 24 = 1136 across, 76 + 262 + 16 = 354 and 354 + 262
        // + 24 = 640 down.
        AddButtons(Panel({24, 76, 352, 262}, "Buttons and toggles"));
        AddSliders(Panel({24, 354, 352, 262}, "Sliders and a grid"));
        AddFields(Panel({392, 76, 352, 262}, "Fields and a drop-down"));
        AddPictures(Panel({392, 354, 352, 262}, "Images, fills and masks"));
        AddList(Panel({760, 76, 352, 540}, "A scroll view"));
    }

    /// White within a shape that is given by its signed distance, at two pixels a unit.
    static Ref<Sprite> Shape(float border, const std::function<float(Vec2)>& distance) {
        constexpr int kSize = 128;
        const Ref<PixelTexture> texture = Make<PixelTexture>(kSize, kSize, PixelFormat::Rgba, border == 0);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The distance is measured from the pixel's middle and is negative inside the
                // shape. At -0.5 or less the pixel is covered in full, at 0 by half and from 0.5
                // on not at all, so an edge is one pixel wide unless the function divides its
                // result to soften it.
                const float cover = Math::Clamp01(0.5f - distance(Vec2(x + 0.5f, y + 0.5f) - Vec2::One() * kSize / 2));
                texture->SetPixel(x, y, Color::White().WithAlpha(cover));
            }
        }
        return Make<Sprite>(texture, Rect(0, 0, kSize, kSize),
                            SpriteShape{.pixelsPerUnit = 200, .border = Vec4::One() * border});
    }

    static Ref<PixelTexture> Sunset() {
        const Ref<PixelTexture> texture = Make<PixelTexture>(128, 128);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                // The sky runs from gold at row 40 to rose at row 110. The teal below ends at the
                // wave 44 + 10 * sin(x / 14), between rows 34 and 54, and gives way to sky within
                // one row. Both weights leave the range 0 to 1, so the picture relies on
                // Color::Lerp to clamp them.
                const Color sky = Color::Lerp(kGold, kRose, (y - 40) / 70.f);
                texture->SetPixel(x, y, Color::Lerp(kTeal, sky, y - 44 - 10 * std::sin(x / 14.f)));
            }
        }
        return texture;
    }

    /// From the parent's top left corner, with y downwards.
    template <class T>
    Ref<T> Put(Rect place, Ref<Component> parent) {
        const Ref<T> made = Add<T>({}, parent);
        made->GetUiTransform()->PlaceFromEdge(0, place.x, place.width);
        made->GetUiTransform()->PlaceFromEdge(1, place.y, place.height);
        return made;
    }

    Ref<Image> Picture(Rect place, Ref<Component> parent, Color color, Ref<Sprite> sprite,
                       ImageType type = ImageType::Simple) {
        const Ref<Image> image = Put<Image>(place, parent);
        image->SetSprite(sprite);
        image->SetDrawType(type);
        image->SetColor(color);
        return image;
    }

    Ref<Image> Box(Rect place, Ref<Component> parent, Color color) {
        // The border of 20 pixels makes 10 units at two pixels a unit. Slicing stretches only what
        // lies between the borders, so a wide panel and a small button get the same corners.
        return Picture(place, parent, color, rounded, ImageType::Sliced);
    }

    Ref<Label> Text(Rect place, Ref<Component> parent, std::string text, float size = 17, Color color = kInk,
                    HorizontalAlignment alignment = HorizontalAlignment::Left) {
        const Ref<Label> label = Put<Label>(place, parent);
        label->SetText(std::move(text));
        label->SetFontSize(size);
        label->SetColor(color);
        label->SetAlignment(alignment, VerticalAlignment::Middle);
        return label;
    }

    Ref<Image> Panel(Rect place, std::string heading) {
        const Ref<Image> panel = Box(place, canvas, kPanel);
        Text({16, 8, 320, 28}, panel, std::move(heading), 15, kFaint);
        return panel;
    }

    Ref<Toggle> AddToggle(Rect place, Ref<Component> parent, std::string text, Ref<Sprite> frame, Ref<Sprite> mark) {
        const Ref<Toggle> toggle = AddBeside<Toggle>(Put<HitArea>(place, parent));
        // The well is centred in the height of 30 (2 + 26 + 2) and the mark in the well (5 + 16 +
        // 5). The rounded frame has a border and is sliced; a disc has none and is drawn whole.
        const Ref<Image> well =
            Picture({0, 2, 26, 26}, toggle, kWell, frame, frame == rounded ? ImageType::Sliced : ImageType::Simple);
        toggle->SetTargetGraphic(well);
        toggle->SetCheckMark(Picture({5, 5, 16, 16}, well, kGold, mark));
        Text({34, 0, place.width - 34, 30}, toggle, std::move(text));
        return toggle;
    }

    void AddButtons(Ref<Image> panel) {
        const Ref<RowLayout> row = Put<RowLayout>({16, 46, 320, 44}, panel);
        row->SetSpacing(10);
        row->SetControlsSize(true, true);
        row->SetExpands(true, true);
        for (std::string name : {"Play", "开始", "Locked"}) {
            // The box gets an empty place because the row, which controls the size of its
            // children, sets both size and position.
            const Ref<Button> button = AddBeside<Button>(Box({}, row, kTeal));
            Text({}, button, name, 19, kInk, HorizontalAlignment::Center)->GetUiTransform()->Stretch();
            button->SetInteractable(name != "Locked");
        }
        AddToggle({16, 108, 150, 30}, panel, "Music", rounded, tick)->SetIsOn(true);
        AddToggle({180, 108, 150, 30}, panel, "Voices", rounded, tick);
        const Ref<ToggleGroup> group = AddBeside<ToggleGroup>(panel);
        for (auto [x, name] : {std::pair{16.f, "Low"}, {116.f, "Fair"}, {216.f, "High"}}) {
            // Each pass overwrites quality, so it ends as the last toggle, "High". Only the one at
            // x = 16 starts switched on, which leaves the test's click on quality something to
            // change.
            quality = AddToggle({x, 150, 100, 30}, panel, name, disc, disc);
            quality->SetGroup(group);
            quality->SetIsOn(x == 16);
        }
        const Ref<Image> faded = Box({16, 200, 320, 44}, panel, kRose);
        Text({0, 0, 320, 44}, faded, "A group at half alpha", 17, kInk, HorizontalAlignment::Center);
        // The alpha belongs to the group, so the box and the label inside it fade together.
        AddBeside<CanvasGroup>(faded)->SetAlpha(0.5f);
    }

    void AddSliders(Ref<Image> panel) {
        volume = AddBeside<Slider>(Put<HitArea>({28, 48, 240, 26}, panel));
        // The track is thinner than the area that takes the pointer and is centred in it: 8 + 10 +
        // 8 = 26.
        volume->SetFill(Box({}, Box({0, 8, 240, 10}, volume, kWell), kGold)->GetUiTransform());
        volume->SetHandle(Picture({-13, 0, 26, 0}, volume, kInk, disc)->GetUiTransform());
        volume->SetMaxValue(100);
        volume->SetWholeNumbers(true);
        const Ref<Label> number = Text({290, 48, 46, 26}, panel, "0", 17, kInk, HorizontalAlignment::Right);
        // The label is captured by value because the listener outlives this function. It hears
        // only of changes, which is why the label starts with a "0" of its own.
        volume->onValueChanged += [number](float value) { number->SetText(Format("{0}", value)); };

        const Ref<Slider> upright = AddBeside<Slider>(Box({20, 96, 18, 148}, panel, kWell));
        upright->SetDirection(TrackDirection::BottomToTop);
        upright->SetFill(Box({}, upright, kRose)->GetUiTransform());
        upright->SetValue(0.4f);

        // Five columns and three rows fill the grid exactly: 5 * 48 + 4 * 10 = 280 and 3 * 44 + 2
        // * 8 = 148. The 13 tiles leave the last two places empty.
        const Ref<GridLayout> grid = Put<GridLayout>({56, 96, 280, 148}, panel);
        grid->SetCellSize({48, 44});
        grid->SetSpacing({10, 8});
        for (int cell = 1; cell <= 13; ++cell) {
            const Ref<Image> tile = Box({}, grid, Color::Lerp(kTeal, kRose, cell / 13.f));
            Text({0, 0, 48, 44}, tile, std::to_string(cell), 20, kInk, HorizontalAlignment::Center)
                ->SetEffects({.outlineColor = kWell, .outlineWidth = 1.5f});
        }
    }

    Ref<TextField> AddField(Rect place, Ref<Component> parent, std::string hint) {
        const Ref<TextField> field = AddBeside<TextField>(Box(place, parent, kWell));
        // The hint and the text share one place, 10 units in from either side, so typing starts
        // where the hint stood.
        const Rect inside{10, 0, place.width - 20, place.height};
        field->SetPlaceholder(Text(inside, field, std::move(hint), 17, kFaint));
        field->SetTextLabel(Text(inside, field, ""));
        return field;
    }

    void AddFields(Ref<Image> panel) {
        AddField({16, 46, 320, 38}, panel, "Name")->SetText("Wren of the Moor 鹪鹩");
        const Ref<TextField> password = AddField({16, 94, 155, 38}, panel, "Password");
        password->SetContentType(ContentType::Password);
        password->SetText("heather");
        AddField({181, 94, 155, 38}, panel, "<i>Gift code</i>");

        language = AddBeside<DropDown>(Box({16, 142, 155, 38}, panel, kTeal));
        language->SetCaption(Text({10, 0, 120, 38}, language, ""));
        Picture({130, 12, 14, 14}, language, kInk, arrow);
        const Ref<Image> list = Box({0, 40, 155, 72}, language, kWell);
        const Ref<Toggle> item = AddToggle({6, 5, 143, 30}, list, "", rounded, tick);
        list->GetUiTransform()->SetPivot({0.5f, 1});
        // This replaces the height of 72 given above. The template is now as high as its single
        // item with a margin of 5 above and below: 5 + 30 + 5 = 40.
        list->GetUiTransform()->PlaceFromEdge(1, 40, 40);
        language->SetListTemplate(list->GetUiTransform());
        language->SetOptions({"English", "简体中文"});
        Text({185, 142, 151, 104}, panel,
             "Draw <b>2</b> cards, then deal <color=#F0BE50><size=22>3</size></color> damage. 抽两张牌，然后造成伤害。",
             15);
    }

    void AddPictures(Ref<Image> panel) {
        const Ref<PixelTexture> sunset = Sunset();
        Put<RawImage>({16, 46, 96, 96}, panel)->SetTexture(sunset);
        const Ref<Image> porthole = Picture({128, 46, 96, 96}, panel, kInk, disc);
        // The disc only cuts out the picture inside it and is not drawn itself.
        AddBeside<ShapeMask>(porthole)->SetShowGraphic(false);
        Put<RawImage>({0, 0, 96, 96}, porthole)->SetTexture(sunset);
        // The ring reaches 2 units beyond the porthole on each side and is added after it, so it
        // covers the rim of the mask. The mask ends at 61 / 128 * 96, about 45.8 units from the
        // middle, and the ring spans about 43.4 to 48.8.
        Picture({126, 44, 100, 100}, panel, kInk, ring);
        // The disc is 64 units wide at its own size, so an area of 96 shows one and a half tiles
        // each way.
        Picture({240, 46, 96, 96}, panel, kTeal, disc, ImageType::Tiled);

        Picture({16, 160, 84, 84}, panel, kWell, disc);
        // It lies exactly over the dark disc, which shows through where the fill stops. The bar
        // below is built the same way, with 0.6 * 220 = 132 units filled.
        const Ref<Image> clock = Picture({16, 160, 84, 84}, panel, kGold, disc, ImageType::Filled);
        clock->SetFillMethod(FillMethod::Radial);
        clock->SetFillAmount(0.7f);
        Picture({116, 168, 220, 24}, panel, kWell, nullptr);
        Picture({116, 168, 220, 24}, panel, Color::White(), sunset->AsSprite(), ImageType::Filled)->SetFillAmount(0.6f);
        const Ref<Image> turned = Box({136, 208, 180, 30}, panel, kRose);
        Text({0, 0, 180, 30}, turned, "Turned a little", 16, kInk, HorizontalAlignment::Center);
        turned->GetTransform()->SetLocalEulerAngles({0, 0, 4});
    }

    void AddList(Ref<Image> panel) {
        view = Put<ScrollView>({16, 46, 300, 478}, panel);
        view->horizontal = false;
        AddBeside<RectMask>(view);
        const Ref<ColumnLayout> column = Put<ColumnLayout>({}, view);
        // With the pivot in the top left corner the column grows downwards as rows are added, and
        // its first row stays at the top of the view.
        column->GetUiTransform()->SetPivot({0, 1});
        column->GetUiTransform()->SetSizeDelta({300, 0});
        column->SetSpacing(8);
        // The fitter sets the column's height from its rows, which is why the size above leaves it
        // at 0. The view needs that height to know how far it can scroll.
        AddBeside<ContentFitter>(column)->SetVerticalFit(FitMode::Preferred);
        view->SetContent(column->GetUiTransform());
        for (int rank = 1; rank <= 20; ++rank) {
            const Ref<Image> row = Box({0, 0, 300, 60}, column, kWell);
            const Ref<Image> badge = Picture({10, 10, 40, 40}, row, Color::Lerp(kRose, kTeal, rank / 12.f), disc);
            Text({0, 0, 40, 40}, badge, std::to_string(rank), 18, kInk, HorizontalAlignment::Center);
            Text({62, 6, 230, 28}, row, Format("Marsh deck {0}", rank), 18);
            Text({62, 32, 230, 22}, row, Format("{0} wins · 胜率 {1}%", 210 - 9 * rank, 80 - rank), 13, kFaint);
        }
        const Ref<ScrollBar> bar = AddBeside<ScrollBar>(Box({324, 46, 12, 478}, panel, kWell));
        bar->SetDirection(TrackDirection::BottomToTop);
        bar->SetHandle(Box({}, bar, kFaint)->GetUiTransform());
        view->SetVerticalBar(bar);
    }

    // A square with half a side of 47 is grown by 16 all round, which rounds its corners. The
    // curve lies between 1 and 17 pixels from the texture's edge, so the border of 20 holds all of
    // it; a larger radius needs a larger border.
    Ref<Sprite> rounded = Shape(
        20, [](Vec2 p) { return Vec2::Max({std::abs(p.x) - 47, std::abs(p.y) - 47}, Vec2::Zero()).Length() - 16; });
    // The radius is 61. Halving the distance spreads the edge over two pixels, from 60 to 62.
    Ref<Sprite> disc = Shape(0, [](Vec2 p) { return (p.Length() - 61) / 2; });
    // A band 7 pixels wide around radius 59, from 55.5 to 62.5.
    Ref<Sprite> ring = Shape(0, [](Vec2 p) { return (std::abs(p.Length() - 59) - 3.5f) / 1.5f; });
    // A triangle with its flat side at p.y = 35, where it reaches about 57 to either side, and its
    // tip at p.y = -45. Dividing by 1.7, roughly the length of (1.4, 1), lets the slanted sides
    // fade as fast as the flat one; the 6 softens them all.
    Ref<Sprite> arrow =
        Shape(0, [](Vec2 p) { return std::max(p.y - 35, (std::abs(p.x) * 1.4f - p.y - 45) / 1.7f) / 6; });
    // Two arms rise at 45 degrees from a corner at (-18, -36), each 11 to either side of its
    // middle line. The cut at 58 on both sides leaves the left arm 40 wide and the right one 76,
    // which makes the tick.
    Ref<Sprite> tick = Shape(0, [](Vec2 p) {
        return std::max(std::abs(std::abs(p.x + 18) - p.y - 36) / 1.4f - 11, std::abs(p.x) - 58) / 6;
    });

    Ref<Toggle> quality;
    Ref<Slider> volume;
    Ref<DropDown> language;
    Ref<ScrollView> view;
};

TEST_P(ShowcaseTest, WorksWithOrWithoutDrawingAndLooksTheSameAtTwiceTheSize) {
    finger.Click(quality);
    finger.Click(volume);
    mouse.Scroll(view, -3);
    // The drop-down comes last because a click elsewhere would close its list again.
    finger.Click(language);
    StepSeconds(0.12);
    EXPECT_TRUE(quality->IsOn());
    // The click lands on the middle of the track, and half of the maximum of 100 is 50.
    EXPECT_EQ(volume->Value(), 50);
    EXPECT_TRUE(language->IsOpen());
    // 20 rows of 60 and 19 gaps of 8 make 1352. Of that, 1352 - 478 = 874 can be scrolled, so the
    // 90 below is not cut short by the end of the list.
    EXPECT_EQ(view->Content()->Size().y, 1352);
    EXPECT_EQ(view->Content()->AnchoredPosition().y, 90);
    // The checks above hold in both runs; without drawing there are no pixels to compare.
    if (!Graphics::IsDrawing()) return;

    SavePicture("controls");
    const Bitmap small = ScreenPixels();

    Screen::SetResolution(2272, 1280, false);
    Step();
    SavePicture("controls_double");
    const Bitmap large = ScreenPixels();

    // Only the edges of shapes and letters may differ.
    int differing = 0;
    int samples = 0;
    for (int y = 0; y < 640; y += 3) {
        for (int x = 0; x < 1136; x += 3, ++samples) {
            // Both pixels show the same point of the canvas. Comparing green alone is enough to
            // notice a shape or a letter that moved.
            differing += std::abs(small.Pixel(x, y).g - large.Pixel(2 * x, 2 * y).g) > 0.1f;
        }
    }
    // 214 rows of 379 samples make 81106, so fewer than 3244 of them, about 4 percent, may differ.
    EXPECT_LT(differing, samples / 25);
}

INSTANTIATE_TEST_SUITE_P(Drawing, ShowcaseTest, testing::Bool());

}  // namespace
}  // namespace engine

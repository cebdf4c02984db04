/*
 * Renders canvases onto a screen of 128 by 96 pixels and compares single pixels with the colours
 * that should be there. Tests build a small tree of graphics, change one thing, step a frame so
 * that the canvas rebuilds and draws, and then read the screen back. Counters of draw calls and
 * rebuilt meshes check that batching and caching save work without altering the picture. A pixel
 * read without a step in between belongs to the frame drawn last.
 */
#include "engine/ui/canvas/canvas.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/graphics/raw_image.h"
#include "support/engine/math_checks.h"
#include "support/engine/ui_fixture.h"

namespace engine {
namespace {

using testing_support::IsColor, testing_support::IsNear;

constexpr Color kRed = Color::Red(), kGreen = Color::Green(), kBlue = Color::Blue(), kBlack = Color::Black(),
                kWhite = Color::White();

class CanvasTest : public testing_support::UiFixture {
protected:
    CanvasTest() : UiFixture(128, 96, Drawing::On) {}

    // The rectangle is placed relative to the parent, or to the canvas if there is none.
    Ref<Image> AddBox(Rect rect, Color color, Ref<Component> parent = nullptr) {
        const Ref<Image> image = Add<Image>(rect, parent);
        image->SetColor(color);
        return image;
    }

    /// One letter for each pixel, the top row first; anything but a colour's initial is clear.
    static Ref<PixelTexture> Picture(const std::vector<std::string>& rows) {
        const Ref<PixelTexture> texture = Make<PixelTexture>(rows[0].size(), rows.size());
        // Blending between texels would blur the edges and spoil the exact colour checks.
        texture->filter = TextureFilter::Nearest;
        for (int y = 0; y < texture->Height(); ++y) {
            for (int x = 0; x < texture->Width(); ++x) {
                // Row 0 of the texture is at the bottom, so the rows are read from the last one
                // up.
                const char letter = rows[rows.size() - 1 - y][x];
                texture->SetPixel(x, y,
                                  letter == 'r'   ? kRed
                                  : letter == 'g' ? kGreen
                                  : letter == 'b' ? kBlue
                                                  : Color());
            }
        }
        return texture;
    }

    Color PixelAfterAFrame(int x, int y) {
        Step();
        return ScreenPixel(x, y);
    }

    Ref<Camera> camera = MakePixelCamera();
};

TEST_F(CanvasTest, DrawsInTreeOrderAndFollowsEveryChange) {
    const Ref<UiTransform> holder = AddRect({0, 0, 40, 40});
    const Ref<Image> red = AddBox({0, 0, 40, 40}, kRed, holder);
    const Ref<Image> green = AddBox({0, 0, 40, 40}, kGreen);
    // The colour is compared after a new frame, so the change made just before has been drawn.
    const auto shows = [&](Color color) { return IsColor(PixelAfterAFrame(20, 20), color); };
    EXPECT_TRUE(shows(kGreen));
    holder->SetAsLastSibling();
    EXPECT_TRUE(shows(kRed));
    red->SetColor(kBlue);
    EXPECT_TRUE(shows(kBlue));
    // The child moves along with its holder, which uncovers the green box at the old place.
    holder->SetAnchoredPosition({80, 20});
    EXPECT_TRUE(shows(kGreen));
    EXPECT_TRUE(IsColor(ScreenPixel(80, 20), kBlue));
    // With false the red graphic keeps its local placement and lands on its new parent, inside the
    // green box; a child draws over its parent.
    red->GetTransform()->SetParent(green->GetTransform(), false);
    EXPECT_TRUE(shows(kBlue));
    red->SetEnabled(false);
    EXPECT_TRUE(shows(kGreen));
    // Outside every canvas a graphic is not drawn at all.
    green->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(shows(kBlack));
    // Without the false, the world position is kept, so the box still covers the pixel although
    // its new parent is elsewhere.
    green->GetTransform()->SetParent(holder);
    EXPECT_TRUE(shows(kGreen));
    holder->GetSceneObject()->DestroyNow();
    EXPECT_TRUE(shows(kBlack));
}

TEST_F(CanvasTest, InnerCanvasesHideAndSortApart) {
    const Ref<Canvas> inner = AddBeside<Canvas>(AddBox({0, 0, 40, 40}, kRed));
    AddBox({0, 0, 20, 40}, kGreen);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(10, 20), kGreen));
    inner->SetOverrideSorting(true);
    // Order 1 lifts the inner canvas above the green box, which belongs to the outer canvas and
    // comes later in the tree.
    inner->SetSortingOrder(1);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(10, 20), kRed));
    // The sorting layer counts before the order, so the outer canvas now covers the inner one
    // despite its order of 1.
    canvas->SetSortingLayer("Front");
    EXPECT_TRUE(IsColor(PixelAfterAFrame(10, 20), kGreen));
    // Sorting apart does not take the inner canvas out of the group around it, so its red is
    // halved too.
    AddBeside<CanvasGroup>(canvas)->SetAlpha(0.5f);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(30, 20), {0.5f, 0, 0}));
    inner->SetEnabled(false);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(30, 20), kBlack));
}

TEST_F(CanvasTest, CameraModeDrawsThroughItsOwnCameraAndAmongItsRenderers) {
    AddBox({0, 0, 64, 48}, kRed);
    canvas->SetMode(CanvasMode::ScreenCamera);
    canvas->SetWorldCamera(camera);
    const Ref<SpriteRenderer> sprite = Spawn<SpriteRenderer>();
    // At 0.05 pixels per unit the single pixel becomes 20 units wide, enough to cover the point
    // that is checked.
    sprite->sprite = Make<Sprite>(Picture({"g"}), Rect(0, 0, 1, 1), SpriteShape{.pixelsPerUnit = 0.05f});
    sprite->sortingOrder = 1;
    EXPECT_TRUE(IsColor(PixelAfterAFrame(5, 5), kGreen));
    canvas->SetSortingOrder(2);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(5, 5), kRed));

    // This camera draws after the first one and clears to blue. The canvas belongs to the first
    // camera only, so it disappears under that blue.
    const Ref<Camera> later = MakePixelCamera(kBlue);
    later->depth = 1;
    EXPECT_TRUE(IsColor(PixelAfterAFrame(62, 46), kBlue));
    // In perspective the canvas must still fill the view exactly: the box ends at x = 64, so 62 is
    // red and 66 is not.
    later->orthographic = false;
    later->nearPlane = 1;
    canvas->SetWorldCamera(later);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(62, 46), kRed));
    EXPECT_TRUE(IsColor(ScreenPixel(66, 46), kBlue));
    // A camera that shows no layer does not show its canvas either; only its background is left.
    later->cullingMask = 0;
    EXPECT_TRUE(IsColor(PixelAfterAFrame(62, 46), kBlue));
}

TEST_F(CanvasTest, CameraModeIsUnseenWhileItsCameraIsOff) {
    // The scene's camera goes on drawing, and a canvas sorted apart goes with the tree around it.
    AddBox({0, 0, 64, 48}, kRed);
    const Ref<Canvas> inner = AddBeside<Canvas>(AddBox({0, 0, 20, 20}, kGreen));
    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(3);
    const Ref<Camera> ui = MakePixelCamera();
    ui->depth = 1;
    // Clearing only the depth keeps the picture of the scene's camera, so its blue appears
    // wherever the canvas is missing.
    ui->clearMode = ClearMode::Depth;
    camera->backgroundColor = kBlue;
    canvas->SetMode(CanvasMode::ScreenCamera);
    canvas->SetWorldCamera(ui);
    const auto shows = [&](Color outer, Color inside) {
        Step();
        return IsColor(ScreenPixel(40, 30), outer) && IsColor(ScreenPixel(5, 5), inside);
    };
    EXPECT_TRUE(shows(kRed, kGreen));
    ui->SetEnabled(false);
    EXPECT_TRUE(shows(kBlue, kBlue));
    ui->SetEnabled(true);
    EXPECT_TRUE(shows(kRed, kGreen));
    // Switching off the whole object must act like switching off the camera component.
    ui->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(shows(kBlue, kBlue));
    ui->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(shows(kRed, kGreen));
}

TEST_F(CanvasTest, WorldModeGoesWhereItIsPut) {
    AddBox({0, 0, 20, 20}, kRed);
    canvas->SetMode(CanvasMode::World);
    canvas->GetTransform()->Translate({50, 30, 0});
    // The point (10, 10) inside the box has moved by (50, 30) to (60, 40), and its old place is
    // empty.
    EXPECT_TRUE(IsColor(PixelAfterAFrame(60, 40), kRed));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), kBlack));
}

TEST_F(CanvasTest, BatchingNeverChangesThePicture) {
    const Ref<PixelTexture> textures[] = {Picture({"r"}), Picture({"g"}), Picture({"b"})};
    std::vector<Ref<RawImage>> images;
    images.reserve(60);
    // All images start at the same place; round 0 below moves every one of them.
    for (int i = 0; i < 60; ++i) images.push_back(Add<RawImage>({0, 0, 16, 16}));

    for (int round = 0; round < 4; ++round) {
        // The stride grows with the round: first every image changes, in the last round every
        // fourth. So batches are also rebuilt when only part of them is new.
        for (size_t i = 0; i < images.size(); i += round + 1) {
            images[i]->SetTexture(textures[Random::Shared().Int(0, 3)]);
            images[i]->GetUiTransform()->SetAnchoredPosition(
                Vec2(Random::Shared().Int(0, 16), Random::Shared().Int(0, 12)) * 8);
        }
        Step();
        // Sixty images drawn one by one would take 60 calls, but they share three textures.
        EXPECT_LT(Graphics::Statistics().drawCalls, 20);
        const Bitmap screen = ScreenPixels();
        for (int cell = 0; cell < 16 * 12; ++cell) {
            // Positions are multiples of 8 and images are 16 wide, so the middle of a cell of 8
            // never lies on an edge.
            const Vec2 point(cell % 16 * 8 + 4, cell / 16 * 8 + 4);
            Color expected = kBlack;
            // Creation order is drawing order, so the last image that contains the point decides
            // its colour.
            for (const Ref<RawImage>& image : images) {
                if (!image->GetUiTransform()->ContainsScreenPoint(point, nullptr)) continue;
                expected = Cast<PixelTexture>(image->GetTexture())->Pixel(0, 0);
            }
            ASSERT_TRUE(IsColor(screen.Pixel(point.x, point.y), expected)) << point.ToString();
        }
    }
}

TEST_F(CanvasTest, AGraphicThatGrowsOrShrinksLeavesTheRestOfItsBatchIntact) {
    AddBox({0, 0, 20, 20}, kRed);
    const Ref<Image> dial = AddBox({20, 0, 20, 20}, kGreen);
    dial->SetDrawType(ImageType::Filled);
    // A radial fill needs a different number of vertices for different amounts, which shifts the
    // data of whatever follows it in the batch.
    dial->SetFillMethod(FillMethod::Radial);
    const Ref<Image> last = AddBox({40, 0, 20, 20}, kBlue);
    for (float amount : {0.3f, 0.9f, 0.2f, 1.f, 0.8f}) {
        dial->SetFillAmount(amount);
        last->SetColor({0, 0, amount});
        EXPECT_TRUE(IsColor(PixelAfterAFrame(10, 10), kRed));
        // This pixel is halfway through the third quarter clockwise from the top, so the fill
        // reaches it at 0.625. Amounts of 0.8 and more light it, 0.3 and less do not.
        EXPECT_TRUE(IsColor(ScreenPixel(24, 4), amount > 0.75f ? kGreen : kBlack));
        // Two opposite corners of the last box show whether its vertices and indices still belong
        // together.
        for (auto [x, y] : {std::pair{42, 18}, {58, 2}}) EXPECT_TRUE(IsColor(ScreenPixel(x, y), {0, 0, amount}));
    }
}

TEST_F(CanvasTest, DoesOnlyTheWorkThatAChangeNeeds) {
    const Ref<Image> plain = AddBox({0, 0, 10, 10}, kRed);
    Add<RawImage>({20, 0, 10, 10})->SetTexture(Picture({"g"}));
    canvas->SetMode(CanvasMode::ScreenCamera);
    canvas->SetWorldCamera(camera);
    // The first frame builds everything; without it the first measurement would count that work.
    Step();
    const auto workFor = [&](const std::function<void()>& change) {
        // The counters run on from frame to frame, so the work for one change is the difference
        // from this copy. The result holds graphic meshes in x and batch meshes in y.
        const UiStatistics before = Canvas::Statistics();
        change();
        Step();
        return Vec2(Canvas::Statistics().graphicMeshes - before.graphicMeshes,
                    Canvas::Statistics().batchMeshes - before.batchMeshes);
    };
    EXPECT_EQ(workFor([] {}), Vec2(0, 0));
    // The canvas follows its camera by being placed anew, not by building meshes.
    EXPECT_EQ(workFor([&] { camera->GetTransform()->Translate({3.3f, 1.7f, 0}); }), Vec2(0, 0));
    // Moving a graphic keeps its own mesh and only renews the batch that holds it, while a new
    // colour, as below, renews both.
    EXPECT_EQ(workFor([&] { plain->GetTransform()->Translate({1, 0, 0}); }), Vec2(0, 1));
    EXPECT_EQ(workFor([&] { plain->SetColor(kBlue); }), Vec2(1, 1));
    // An invisible canvas puts work off: the change of colour that follows must cost nothing while
    // alpha is 0.
    workFor([&] { AddBeside<CanvasGroup>(canvas)->SetAlpha(0); });
    EXPECT_EQ(workFor([&] { plain->SetColor(kGreen); }), Vec2(0, 0));
    EXPECT_EQ(Graphics::Statistics().drawCalls, 0);
}

TEST_F(CanvasTest, CrossFadeChangesTheDrawingButNotTheColour) {
    const Ref<Image> image = AddBox({0, 0, 20, 20}, kWhite);
    image->CrossFadeAlpha(0, 1);
    // The fade follows the scaled clock, so one second at half speed brings it halfway: white at
    // alpha 0.5 over black is grey.
    Clock::SetTimeScale(0.5f);
    StepSeconds(1);
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Gray()));
    EXPECT_EQ(image->GetColor(), kWhite);
    // A length of 0 must reach the target at once rather than divide by it.
    image->CrossFadeAlpha(1, 0);
    StepSeconds(0.2);
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), kWhite));
}

TEST_F(CanvasTest, RectMasksCutWithoutDistortingOrAddingDrawCalls) {
    const Ref<RectMask> outer = Add<RectMask>({10, 10, 60, 60});
    // Placed relative to the outer mask, this one covers 0 to 50 across and 0 to 90 up. Together
    // they leave 10 to 50 across and 10 to 70 up.
    const Ref<RectMask> inner = Add<RectMask>({-10, -10, 50, 90}, outer);
    const Ref<RawImage> image = Add<RawImage>({0, 0, 80, 80}, inner);
    image->SetTexture(Picture({"rgbb"}));
    Add<RawImage>({100, 0, 20, 20})->SetTexture(image->GetTexture());
    // On the screen this box starts at x = 110, wholly outside its mask. It must be left out, as
    // its white would need a draw call apart from the shared texture.
    AddBox({100, 0, 10, 10}, kWhite, outer);
    Step();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    // The picture is 80 wide, 20 for each letter. Red up to 20, green up to 40 and blue beyond
    // show that the mask cuts the image instead of squeezing it.
    for (auto [x, color] : {std::pair{8, kBlack}, {12, kRed}, {22, kGreen}, {48, kBlue}, {52, kBlack}}) {
        EXPECT_TRUE(IsColor(ScreenPixel(x, 40), color)) << x;
    }
    EXPECT_TRUE(IsColor(ScreenPixel(30, 72), kBlack));
    // Only the outer mask remains, and it reaches to 70.
    inner->SetEnabled(false);
    EXPECT_TRUE(IsColor(PixelAfterAFrame(52, 40), kBlue));
}

TEST_F(CanvasTest, ShapeMasksNestAndLeaveLaterGraphicsAlone) {
    const auto addMask = [&](std::vector<std::string> shape, Ref<Component> parent) {
        const Ref<RawImage> image = Add<RawImage>({0, 0, 40, 40}, parent);
        image->SetTexture(Picture(shape));
        return AddBeside<ShapeMask>(image);
    };
    // The left half is opaque and the nested mask keeps the upper half, so the blue box can show
    // only in the upper left quarter.
    const Ref<ShapeMask> left = addMask({"r "}, nullptr);
    const Ref<ShapeMask> top = addMask({"g", " "}, left);
    top->SetShowGraphic(false);
    AddBox({0, 0, 100, 100}, kBlue, top);
    // Drawn after the nested mask has ended, this strip must again be cut by the outer one alone:
    // visible at x = 10, not at x = 30.
    AddBox({0, 0, 100, 4}, kGreen, left);
    // Outside both masks the strip must be whole, even where it crosses them.
    AddBox({0, 36, 100, 4}, kWhite);
    // Both modes are checked, since the canvas reaches the screen by different ways.
    for (CanvasMode mode : {CanvasMode::Overlay, CanvasMode::ScreenCamera}) {
        canvas->SetMode(mode);
        canvas->SetWorldCamera(camera);
        Step();
        struct Case {
            int x, y;
            Color color;
        };
        for (auto [x, y, color] : {Case{10, 30, kBlue},
                                   {10, 10, kRed},
                                   {30, 30, kBlack},
                                   {10, 2, kGreen},
                                   {30, 2, kBlack},
                                   {10, 38, kWhite},
                                   {60, 38, kWhite}}) {
            EXPECT_TRUE(IsColor(ScreenPixel(x, y), color)) << x << ", " << y;
        }
    }
}

TEST_F(CanvasTest, SlicedAndTiledImagesKeepTheirBorders) {
    const Ref<Image> image = Add<Image>({0, 0, 100, 60});
    // Each pixel is ten units.
    image->SetSprite(Make<Sprite>(Picture({"rrrr", "rgbr", "rrrr"}), Rect(0, 0, 4, 3),
                                  SpriteShape{.pixelsPerUnit = 10, .border = Vec4::One()}));
    const auto row = [&] {
        Step();
        std::string letters;
        // Ten samples, one in the middle of each stretch of ten units, along the middle row.
        for (int x = 5; x < 100; x += 10) {
            const Color color = ScreenPixel(x, 30);
            letters += color.r > 0.5f ? 'r' : color.g > 0.5f ? 'g' : color.b > 0.5f ? 'b' : ' ';
        }
        return letters;
    };
    image->SetDrawType(ImageType::Sliced);
    // The borders stay 10 wide. The remaining 80 are shared by the two inner pixels, 40 each.
    EXPECT_EQ(row(), "rggggbbbbr");
    image->SetDrawType(ImageType::Tiled);
    // The inner two pixels keep their 20 units and repeat four times over the 80.
    EXPECT_EQ(row(), "rgbgbgbgbr");
    image->SetFillCenter(false);
    EXPECT_EQ(row(), "r        r");
    image->SetDrawType(ImageType::Simple);
    // A shape of 4 to 3 in a space of 100 by 60 becomes 80 by 60, centred, with 10 empty on either
    // side and 20 for each pixel.
    image->SetPreserveAspect(true);
    EXPECT_EQ(row(), " rrggbbrr ");

    image->SetNativeSize();
    EXPECT_EQ(image->GetUiTransform()->Size(), Vec2(40, 30));
    image->SetDrawType(ImageType::Tiled);
    // Even without the centre, the top edge alone would need 1e9 / 20 = 50 million tiles, so the
    // mesh has to be limited.
    image->GetUiTransform()->SetSize({1e9f, 1e9f});
    EXPECT_LT(image->CurrentMesh().vertices.size(), 100'000u);
}

TEST_F(CanvasTest, FilledImagesShowTheirShare) {
    const Ref<Image> image = Add<Image>({0, 0, 80, 80});
    image->SetDrawType(ImageType::Filled);
    using enum FillMethod;
    // Which quarters are lit, clockwise from the top right.
    struct Case {
        FillMethod method;
        float amount;
        bool reversed;
        float start;
        std::string lit;
    };
    // Radial fills run clockwise from the top, or the other way when reversed; a start of 270
    // begins at the left, so half a turn lights the two upper quarters. An amount of 7 or infinity
    // counts as full, and one that is not a number as empty.
    for (const Case& each : {Case{Horizontal, 0.5f, false, 0, "..##"},
                             {Horizontal, 0.5f, true, 0, "##.."},
                             {Vertical, 0.5f, false, 0, ".##."},
                             {Radial, 0.75f, false, 0, "###."},
                             {Radial, 0.25f, true, 0, "...#"},
                             {Radial, 0.5f, false, 270, "#..#"},
                             {Radial, 0, false, 0, "...."},
                             {Radial, 7, false, 0, "####"},
                             {Radial, std::nanf(""), false, std::nanf(""), "...."},
                             {Horizontal, std::nanf(""), false, 0, "...."},
                             {Vertical, Math::Infinity, false, 0, "####"}}) {
        // The same image serves all cases, so every setting is written each time and nothing is
        // left over from the case before.
        image->SetFillMethod(each.method);
        image->SetFillAmount(each.amount);
        image->SetFillReversed(each.reversed);
        image->SetFillStartAngle(each.start);
        Step();
        std::string lit;
        // The points go round clockwise from the top right, in the order of the letters in `lit`.
        for (auto [x, y] : {std::pair{77, 77}, {77, 2}, {2, 2}, {2, 77}}) lit += ScreenPixel(x, y).r > 0.5f ? '#' : '.';
        EXPECT_EQ(lit, each.lit);
    }
}

TEST_F(CanvasTest, ScreenCanvasUnderAMovedParentStillCoversTheScreen) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->GetTransform()->SetPosition({100, 50, 7});
    const Ref<Canvas> inner = SceneObject::Create("Inner", holder)->AddComponent<Canvas>();
    inner->SetSortingOrder(1);
    inner->SetWorldCamera(camera);
    AddBox({0, 0, 10, 10}, kRed, inner);

    // A scale that differs between the axes of a turned parent would shear what is below it.
    for (const auto& [angles, scale] : {std::pair{Vec3(10, 0, 30), Vec3::One() * 2}, {Vec3(), Vec3(2, 3, 1)}}) {
        holder->GetTransform()->SetEulerAngles(angles);
        holder->GetTransform()->SetLocalScale(scale);
        for (const CanvasMode mode : {CanvasMode::Overlay, CanvasMode::ScreenCamera}) {
            SCOPED_TRACE(Format("{0} {1}", scale.ToString(), int(mode)));
            inner->SetMode(mode);
            Step();
            // An overlay canvas has no camera, and null stands for that when converting to screen
            // points.
            const Ref<Camera> eye = mode == CanvasMode::Overlay ? nullptr : camera;
            const std::array<Vec3, 4> corners = inner->GetUiTransform()->WorldCorners();
            // Corners 0 and 2 are the lower left and the upper right, which together pin down both
            // place and size.
            EXPECT_TRUE(IsNear(UiTransform::WorldToScreen(corners[0], eye), Vec2(0, 0), 0.01f));
            EXPECT_TRUE(IsNear(UiTransform::WorldToScreen(corners[2], eye), Vec2(128, 96), 0.01f));
            EXPECT_TRUE(IsColor(ScreenPixel(5, 5), kRed));
            // The box is 10 wide. If the parent's scale of 2 came through, it would cover this
            // pixel as well.
            EXPECT_TRUE(IsColor(ScreenPixel(15, 5), kBlack));
        }
    }
}

TEST_F(CanvasTest, RawImageShowsItsUvRectangleAndTakesItsNativeSize) {
    const Ref<RawImage> raw = Add<RawImage>({10, 10, 30, 20});
    raw->SetTexture(Picture({"rrrrbbbb", "rrrrbbbb", "gggg....", "gggg...."}));
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetUiTransform()->Size(), Vec2(8, 4));

    // The right half, upside down, at four times its size.
    raw->SetUvRect({0.5f, 1, 0.5f, -1});
    raw->SetNativeSize();
    EXPECT_EQ(raw->GetUiTransform()->Size(), Vec2(4, 4));
    raw->GetUiTransform()->SetSizeDelta({16, 16});
    raw->GetUiTransform()->SetPivot({0, 0});
    raw->GetUiTransform()->SetAnchoredPosition({10, 10});
    // Blue is at the top of the texture, so finding it at the bottom proves the flip. The clear
    // half now lies above it.
    EXPECT_TRUE(IsColor(PixelAfterAFrame(12, 12), kBlue));
    EXPECT_TRUE(IsColor(ScreenPixel(12, 24), kBlack));
    EXPECT_TRUE(IsColor(ScreenPixel(8, 12), kBlack));

    // The lower left quarter is green, and at alpha 0.5 over black it shows as half green.
    raw->SetUvRect({0, 0, 0.5f, 0.5f});
    raw->SetColor(kWhite.WithAlpha(0.5f));
    EXPECT_TRUE(IsColor(PixelAfterAFrame(12, 12), {0, 0.5f, 0}, 0.02f));
}

struct Broken : Graphic {
    // The indices point at vertices that do not exist, so drawing this mesh as it is would read
    // outside the data.
    void BuildMesh(UiMesh& mesh) override { mesh.indices = {0, 1, 2}; }
};

TEST_F(CanvasTest, BrokenMeshesAndUnloadedAssetsLeaveTheRestDrawn) {
    Add<Broken>({0, 0, 10, 10});
    const Ref<Image> image = Add<Image>({0, 0, 20, 20});
    const Ref<PixelTexture> texture = Picture({"g"});
    image->SetSprite(texture->AsSprite());
    image->SetMaterial(Material::DefaultSprite()->Copy());
    AddBox({40, 0, 20, 20}, kRed);
    // Two frames but a single error: a broken mesh is reported once, not in each frame.
    Step(2);
    EXPECT_EQ(TakeErrors().size(), 1u);

    // Without its material the image must still be drawn, as if none had been set.
    image->GetMaterial()->DestroyNow();
    EXPECT_TRUE(IsColor(PixelAfterAFrame(10, 10), kGreen));
    texture->DestroyNow();
    // The new colour makes the image build its mesh again, now without a texture. What it then
    // looks like is left open, except that it is no longer green.
    image->SetColor({0.9f, 0.9f, 0.9f});
    EXPECT_FALSE(IsColor(PixelAfterAFrame(10, 10), kGreen, 0.2f));
    EXPECT_TRUE(IsColor(ScreenPixel(50, 10), kRed));
}

}  // namespace
}  // namespace engine

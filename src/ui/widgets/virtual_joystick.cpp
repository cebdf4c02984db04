/*
 * Turns drags on a scroll view into a stick direction. On a drag the base class handles the event
 * first, then GetDirNormal replaces the content position with one inside the circle, so moveDir
 * and the reported direction match where the handle ends up. GetDirSteam is the desktop
 * alternative, which also moves the system cursor. Both finish in HandleDirection, which reads the
 * handle's position, so the handle has to be placed before it is called.
 */
#include "ui/widgets/virtual_joystick.h"

#include <cmath>

#include "engine/object/format.h"
#include "engine/os/cursor.h"
#include "engine/os/screen.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"

namespace ZR::Framework {

std::string VirtualJoystick::POINT::ToString() const {
    return engine::Format("X:{0}, Y:{1}", X, Y);
}

void VirtualJoystick::OnEndDrag(Ref<engine::PointerEvent> event) {
    ScrollView::OnEndDrag(event);
    // Let go, the handle springs back to the middle, where the next drag starts from rest.
    StopMovement();
    SetContentAnchoredPosition(Vec2::Zero());
    moveDir = Vec3::Zero();
    onJoystickEnd();
}

void VirtualJoystick::OnDrag(Ref<engine::PointerEvent> event) {
    ScrollView::OnDrag(event);
    moveDir = GetDirNormal(event);
    onJoystickMove(moveDir);
}

Vec3 VirtualJoystick::GetDirNormal(Ref<engine::PointerEvent> event) {
    Vec2 pos = Content()->AnchoredPosition();
    // If the pointer cannot be projected onto the viewport, the handle stays where it is.
    const Vec2 local = Viewport()->ScreenToLocal(event->position, event->PressCamera()).value_or(pos);
    // With radius 100, (30, 40) is kept and reads as (0.3, 0.4), while (300, 400) is pulled in to
    // (60, 80) and reads as (0.6, 0.8).
    pos = local.Length() > radius ? pos.Normalized() * radius : local;
    SetContentAnchoredPosition(pos);
    return HandleDirection();
}

Vec3 VirtualJoystick::GetDirSteam(Ref<engine::PointerEvent> event) {
    const Ref<engine::UiTransform> handle = Content();
    const Vec2 pos = handle->AnchoredPosition();
    const Vec2 local = Viewport()->ScreenToLocal(event->position, event->PressCamera()).value_or(pos);
    const Ref<engine::Camera> camera = QVClient::QVUIManager::Ins()->UICamera();
    const Vec2 handleScreen = engine::UiTransform::WorldToScreen(handle->Position(), camera);
    const Vec2 dir =
        (event->position - engine::UiTransform::WorldToScreen(GetTransform()->Position(), camera)).Normalized();

    handle->SetRotation(engine::Quat::FromTo(Vec3::Up(), Vec3(dir, 0)));
    SetContentAnchoredPosition(pos.Normalized() * radius);
    if (local.Length() > radius) {
        POINT pt;
        if (GetCursorPos(pt)) {
            const float height = static_cast<float>(engine::Screen::Height());
            // Desktop y counts down from the top and pointer y up from the bottom, hence the flip.
            // At height 1080, pointer y 300 lies 780 from the top, so a desktop y of 830 gives a
            // delta.y of 50.
            delta = Vec2(static_cast<float>(pt.X) - event->position.x,
                         static_cast<float>(pt.Y) - (height - event->position.y));
            // Adding the same delta takes the handle's flipped screen position back into desktop
            // coordinates.
            SetCursorPos(static_cast<int32_t>(std::lround(handleScreen.x + delta.x)),
                         static_cast<int32_t>(std::lround(height - handleScreen.y + delta.y)));
        }
    }
    return HandleDirection();
}

Vec3 VirtualJoystick::HandleDirection() const {
    const Vec2 handle = Content()->AnchoredPosition();
    return {handle.x / radius, handle.y / radius, 0};
}

bool VirtualJoystick::GetCursorPos(POINT& point) {
#if defined(__ANDROID__)
    static_cast<void>(point);
    // The point is left untouched, and the false result makes GetDirSteam skip moving the cursor.
    return false;
#else
    const Vec2 position = engine::Cursor::DesktopPosition();
    point = {static_cast<int32_t>(std::lround(position.x)), static_cast<int32_t>(std::lround(position.y))};
    return true;
#endif
}

int32_t VirtualJoystick::SetCursorPos(int32_t x, int32_t y) {
#if defined(__ANDROID__)
    static_cast<void>(x);
    static_cast<void>(y);
    return 0;
#else
    return engine::Cursor::WarpTo(Vec2(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
#endif
}

}  // namespace ZR::Framework

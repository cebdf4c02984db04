#include "ui/widgets/global_toucher.h"

#include "engine/input/input.h"
#include "engine/os/screen.h"

namespace ZR::Framework {
namespace {

Vec3 PointerPosition() {
    return Vec3(engine::Input::MousePosition(), 0);
}

}  // namespace

void GlobalToucher::OnStart() {
    lastPos = PointerPosition();
}

// A pointer that moves with the button up keeps a running drag going; the drag ends in the first frame in which the
// pointer is up and still.
void GlobalToucher::OnUpdate() {
    const Vec3 p = PointerPosition();
    const Vec2 screen = engine::Screen::Size();
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return;

    // A listener may destroy this toucher.
    const Ref<GlobalToucher> self(this);
    if (engine::Input::IsMouseHeld(engine::MouseButton::Left)) {
        if (!isDown) {
            onClickDown();
            isDown = true;
        }
    } else if (isDown) {
        onClickUp();
        isDown = false;
        isEndDrag = false;
    }

    if (p != lastPos) {
        if (isDown) {
            if (!isDrag) isBeginDrag = true;
            isDrag = true;
        }
    } else if (!isDown) {
        if (isDrag) isEndDrag = true;
        isDrag = false;
        isBeginDrag = false;
    }

    if (isBeginDrag) {
        onBeginDrag();
        lastPos = p;
        isBeginDrag = false;
    }
    if (isEndDrag) {
        onEndDrag();
        isEndDrag = false;
    }
    if (isDrag && onDrag) onDrag(lastPos - p);
    lastPos = p;
}

}  // namespace ZR::Framework

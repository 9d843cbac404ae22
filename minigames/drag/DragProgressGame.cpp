#include "minigames/drag/DragProgressGame.h"

#include <algorithm>
#include <string_view>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace soramine {

namespace {

constexpr float kMoveSeconds = 0.3f;

// "stage1/mini1/base_01" shows the picture named "base_01".
std::string_view PictureName(std::string_view sprite) {
    const std::size_t slash = sprite.find_last_of('/');
    return slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
}

}  // namespace

DragProgressGame::DragProgressGame(MiniGameShape shape, SweepRule rule)
    : MiniGameScript(std::move(shape)), rule_(rule) {}

void DragProgressGame::Describe(eng::ClassBuilder<DragProgressGame>& c) {
    c.Inherit<MiniGameScript>()
        .Op("OnDrag", &DragProgressGame::OnDrag)
        .Op("EndDrag", &DragProgressGame::EndDrag);
}

void DragProgressGame::OnDrag() {
    if (won_) return;
    SetMarkerActing(true);
    isDrag = true;
    OnDragEvent();
    eng::GameObject* object = Dragged();
    if (!object) return;
    std::optional<eng::Vec2> finger = PointerInParentSpace(*object);
    if (!finger) return;
    const eng::Vec2 at{std::clamp(finger->x, rule_.minX, rule_.maxX),
                       std::clamp(finger->y, rule_.minY, rule_.maxY)};
    object->transform().localPosition.x = at.x;
    object->transform().localPosition.y = at.y;
    OnDraggedTo(at);
    CountSweeps(at);
}

void DragProgressGame::EndDrag() {
    if (won_) return;
    SetMarkerActing(false);
    isDrag = false;
    OnRelease();
}

std::optional<eng::Vec2> DragProgressGame::PointerInParentSpace(const eng::GameObject& object) const {
    const eng::PointerEvent* event = eng::EventSystem::Current(world());
    if (!event) return std::nullopt;
    const eng::Camera* camera = eng::Camera::Main(world());
    eng::Vec2 point = camera ? camera->ScreenToWorldPoint(event->screen) : event->canvas;
    if (const eng::GameObject* parent = object.parent()) {
        std::optional<eng::Affine> toLocal = parent->WorldMatrix().Inverse();
        if (!toLocal) return std::nullopt;
        point = toLocal->Apply(point);
    }
    return point;
}

void DragProgressGame::CountSweeps(eng::Vec2 at) {
    if (at.x < rule_.left) isX_l = true;
    if (at.x > rule_.right) isX_r = true;
    if (rule_.kind == SweepRule::Kind::Horizontal) {
        if (isX_l && isX_r) {
            isX_l = isX_r = false;
            ProgressBarMake();
        }
        return;
    }
    if (rule_.kind == SweepRule::Kind::EachAxis && isX_l && isX_r) {
        isX_l = isX_r = false;
        ProgressBarMake();
    }
    if (at.y < rule_.bottom) isY_b = true;
    if (at.y > rule_.top) isY_t = true;
    if (rule_.kind == SweepRule::Kind::EachAxis && isY_b && isY_t) {
        isY_b = isY_t = false;
        ProgressBarMake();
    }
    if (rule_.kind == SweepRule::Kind::AllFour && isX_l && isX_r && isY_b && isY_t) {
        isX_l = isX_r = isY_b = isY_t = false;
        ProgressBarMake();
    }
}

void DragProgressGame::ProgressBarMake() {
    // One drag event may finish two sweeps; nothing counts once the game is won.
    if (won_) return;
    MoveCnt += rule_.step;
    ShowProgress();
    OnProgressStep();
    if (MoveCnt <= 1.0f) return;
    won_ = true;
    if (eng::GameObject* object = Dragged()) {
        RemoveDragInput(*object);
        MoveTo(object, rule_.rest);
        SuccessBeat(object->parent(), rule_.sparkle);
    } else {
        SuccessBeat(nullptr, rule_.sparkle);
    }
    OnWin();
}

void DragProgressGame::RemoveDragInput(eng::GameObject& object) {
    for (const auto& component : object.components()) {
        eng::PointerHandler* handler = component->AsPointerHandler();
        if (handler && handler->HandlesDrag()) world().Destroy(component.get());
    }
}

void DragProgressGame::MoveTo(eng::GameObject* object, eng::Vec2 at) {
    if (!object) return;
    world().tweens().MoveLocal(object, {at.x, at.y, object->transform().localPosition.z}, kMoveSeconds);
}

void DragProgressGame::AlternateBackground() {
    if (!baseimage) return;
    baseimage->SetSprite(PictureName(baseimage->sprite()) == "base_01" ? basesprite2 : basesprite1);
}

eng::Routine DragProgressGame::SenganSeLoop() {
    for (;;) {
        PlaySe("senganloop");
        co_await eng::WaitSeconds(0.7);
    }
}

}  // namespace soramine

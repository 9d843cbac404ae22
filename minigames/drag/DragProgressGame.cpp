#include "minigames/drag/DragProgressGame.h"

#include <algorithm>
#include <string_view>
#include <vector>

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
    const eng::Vec2 from = object->transform().localPosition.xy();
    const eng::Vec2 at{std::clamp(finger->x, rule_.minX, rule_.maxX),
                       std::clamp(finger->y, rule_.minY, rule_.maxY)};
    object->transform().localPosition.x = at.x;
    object->transform().localPosition.y = at.y;
    OnDraggedTo(at);
    CountSweeps(from, at);
}

void DragProgressGame::EndDrag() {
    if (won_) return;
    SetMarkerActing(false);
    isDrag = false;
    OnRelease();
}

// The object moves in a straight line between two drag events, so what it passed on the way is
// known whatever the event rate: a fast stroke that jumps from one side past the other, or starts
// on a side and leaves it before its first event, counts as a slow one does. The flags follow the
// object along its path; a count uses up what was seen before it, but the side the object is on
// at that moment stays seen, as it would at any event rate.
void DragProgressGame::CountSweeps(eng::Vec2 from, eng::Vec2 to) {
    struct Side {
        bool* seen;
        bool* opposite;
        bool horizontal;
        bool low;  // beyond the lower threshold
        float threshold;
        // Whether `p` is past this side's threshold.
        bool Holds(eng::Vec2 p) const {
            const float v = horizontal ? p.x : p.y;
            return low ? v < threshold : v > threshold;
        }
    };
    const Side sides[] = {{&isX_l, &isX_r, true, true, rule_.left},
                          {&isX_r, &isX_l, true, false, rule_.right},
                          {&isY_b, &isY_t, false, true, rule_.bottom},
                          {&isY_t, &isY_b, false, false, rule_.top}};
    const bool counted[] = {true, true, rule_.kind != SweepRule::Kind::Horizontal,
                            rule_.kind != SweepRule::Kind::Horizontal};

    // Where along the move (0 at `from`, 1 at `to`) each side is reached.
    struct Reach {
        float at;
        const Side* side;
    };
    std::vector<Reach> reaches;
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        const Side& side = sides[i];
        if (!counted[i]) continue;
        if (side.Holds(from)) {
            reaches.push_back({0, &side});
        } else if (side.Holds(to)) {
            const float a = side.horizontal ? from.x : from.y;
            const float b = side.horizontal ? to.x : to.y;
            reaches.push_back({(side.threshold - a) / (b - a), &side});
        }
    }
    std::stable_sort(reaches.begin(), reaches.end(),
                     [](const Reach& l, const Reach& r) { return l.at < r.at; });

    for (const Reach& reach : reaches) {
        const Side& side = *reach.side;
        *side.seen = true;
        if (rule_.kind == SweepRule::Kind::AllFour) {
            if (!(isX_l && isX_r && isY_b && isY_t)) continue;
            // The other axis' side stays seen if the object is on it just after this moment.
            const eng::Vec2 here = from + (to - from) * std::min(1.0f, reach.at + 1e-3f);
            for (const Side& other : sides) {
                if (other.horizontal != side.horizontal) *other.seen = other.Holds(here);
            }
            *side.opposite = false;
            ProgressBarMake();
        } else if (*side.opposite) {
            *side.opposite = false;
            ProgressBarMake();
        }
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

void DragProgressGame::StartWashSound(bool& washing) {
    if (washing) return;
    washing = true;
    Sound().volumeSE.vol = 0.7f;
    StartRoutine("SenganSeLoop", SenganSeLoop());
}

void DragProgressGame::StopWashSound(bool& washing) {
    washing = false;
    SoundManager& sound = Sound();
    sound.stopSE("senganloop");
    sound.stopSE("sengan_goshi");
    StopRoutine("SenganSeLoop");
}

eng::Routine DragProgressGame::SenganSeLoop() {
    for (;;) {
        PlaySe("senganloop");
        co_await eng::WaitSeconds(0.7);
    }
}

}  // namespace soramine

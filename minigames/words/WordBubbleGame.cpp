/*
 * Runs a game of floating word bubbles, with limits, pace and sounds taken from a WordShape. The
 * opening text is requested a second after the start, and when a text block ends WordInit starts
 * the WordAdd routine, which keeps adding bubbles at random places while there is room. A tap goes
 * to TouchiFukidashiEvent, which fades the bubble, judges its word by its picture and passes the
 * result to ProgressBarMake. A full bar brings up the result and stops the spawning.
 */
#include "minigames/words/WordBubbleGame.h"

#include "core/GameController.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CountDelete.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

// Name of the child in the bubble template that carries the written word; without it the bubble
// shows only its picture.
constexpr const char* kWordLabel = "Word";
// The motions are finite but long: a hundred rounds of the two-second swell last 200 seconds.
constexpr int kMotionLoops = 100;
constexpr float kGrowSeconds = 2.0f;
constexpr float kSwellScale = 1.3f;
constexpr float kDriftSeconds = 2.0f;
constexpr float kDriftBack = -100.0f;
constexpr float kDriftOn = 10.0f;
constexpr float kWobbleDegrees = 5.0f;
constexpr float kWobbleSeconds = 10.0f;
constexpr eng::Vec3 kFullSize{1, 1, 1};

}  // namespace

void WordBubbleGame::Describe(eng::ClassBuilder<WordBubbleGame>& c) {
    c.Inherit<MiniGameScript>()
        .Field("word", &WordBubbleGame::word)
        .Field("wordsbox", &WordBubbleGame::wordsbox)
        .Field("sucesswords", &WordBubbleGame::sucesswords)
        .Field("wordssprite", &WordBubbleGame::wordssprite)
        .Op("TouchiFukidashiEvent", &WordBubbleGame::TouchiFukidashiEvent)
        .RoutineOp("SerifStart", &WordBubbleGame::SerifStart)
        .RoutineOp("WordAdd", &WordBubbleGame::WordAdd);
}

// The base class is built before shape_, so shape.music is read before shape is moved from.
WordBubbleGame::WordBubbleGame(WordShape shape)
    : MiniGameScript(MiniGameShape{.music = shape.music}), shape_(std::move(shape)) {}

void WordBubbleGame::OnGameStart() {
    StartRoutine("SerifStart", SerifStart());
}

eng::Routine WordBubbleGame::SerifStart() {
    co_await eng::WaitSeconds(1.0);
    if (gamecontroller) gamecontroller->SerifShow("ミニゲーム");
}

// Spawning hangs on the end of a text block, so no bubble appears while the opening text is still
// being read.
void WordBubbleGame::SerifShowFinishrow(int row) {
    MiniGameScript::SerifShowFinishrow(row);
    WordInit();
}

void WordBubbleGame::WordInit() {
    maxnum = shape_.maxnum;
    nowwordnum = 0;
    StartRoutine("WordAdd", WordAdd());
}

void WordBubbleGame::Update(float /*dt*/) {
    nowwordnum = LiveBubbles();
}

int WordBubbleGame::LiveBubbles() const {
    if (!wordsbox) return 0;
    int live = 0;
    for (const auto& bubble : wordsbox->children()) {
        // A bubble marked for destruction can still be among the children; counting it would keep
        // its place taken and hold back the next one.
        if (!bubble->destroyPending()) ++live;
    }
    return live;
}

eng::Routine WordBubbleGame::WordAdd() {
    for (;;) {
        // Counted now, not at the last frame: two spawns in one frame never pass the limit.
        nowwordnum = LiveBubbles();
        // At the limit this round is skipped, but the loop goes on, so a freed place is filled at
        // a later interval and not at once.
        if (nowwordnum < maxnum) {
            eng::Random& random = world().random();
            const int index = random.Range(0, shape_.wordCount);
            const int motion = random.Range(1, 4);
            const float x = random.Range(kMinX, kMaxX);
            const float y = random.Range(kMinY, kMaxY);
            AddBubble(index, motion, x, y);
        }
        co_await eng::WaitSeconds(shape_.interval);
    }
}

void WordBubbleGame::AddBubble(int index, int motion, float x, float y) {
    // The index is drawn from shape_.wordCount, while the pictures come from a list filled
    // separately. If that list is shorter, the round is logged and skipped instead of reading past
    // its end.
    if (!wordsbox || index < 0 || index >= static_cast<int>(wordssprite.size())) {
        log().Line("WordAdd: no word picture ", index, "; no bubble this time");
        return;
    }
    eng::GameObject* bubble = nullptr;
    // Caught here so that a template that cannot be built costs one bubble; an exception passing
    // through WordAdd would end its loop.
    try {
        bubble = &world().Instantiate(word, wordsbox.get());
    } catch (const eng::LayoutError& e) {
        log().Line("WordAdd: the bubble template cannot be built: ", e.what());
        return;
    }
    const std::string& picture = wordssprite[static_cast<std::size_t>(index)];
    const std::string said = PictureName(picture);
    bubble->SetName(said);
    bubble->transform().localPosition = {x, y, 0};
    bubble->transform().localRotation = 0;
    // This picture decides later whether the tap was right: WordOf reads it back from the image,
    // not from the object's name or the label.
    if (auto* image = bubble->GetComponent<eng::Image>()) image->SetSprite(picture);
    if (eng::GameObject* label = bubble->FindChild(kWordLabel)) {
        if (auto* text = label->GetComponent<eng::Text>()) text->SetText(said);
    }
    bubble->AddComponent<CountDelete>()->timeout = kBubbleSeconds;
    if (auto* button = bubble->GetComponent<eng::Button>()) {
        // The listener holds references and checks both, since the script or the bubble may be
        // gone when it is called.
        button->AddListener(
            [self = eng::Ref<WordBubbleGame>(this), tapped = eng::Ref<eng::GameObject>(bubble)] {
                if (self && tapped) self->TouchiFukidashiEvent(tapped.get());
            });
    }
    StartMotion(bubble, motion);
}

void WordBubbleGame::StartMotion(eng::GameObject* bubble, int motion) {
    eng::TweenManager& tweens = world().tweens();
    // The other motions wait until the growth is done, because the swell also changes the scale
    // and would work against it.
    tweens.ScaleTo(bubble, kFullSize, kGrowSeconds)
        .OnComplete([bubble = eng::Ref<eng::GameObject>(bubble), motion] {
            // The bubble may have been tapped away during the two seconds of growth. The tweens
            // are reached through the bubble's own world, so this callback needs nothing from the
            // script.
            if (!bubble) return;
            eng::TweenManager& tw = bubble->world().tweens();
            tw.Sequence()
                .Append(tw.PunchRotation(bubble.get(), kWobbleDegrees, kWobbleSeconds, 10, 1))
                .SetLoops(kMotionLoops);
            // The drifts are measured from this spot: a bubble at x 50 moves to -50 and then to
            // 60, ten past where it began.
            const eng::Vec3 at = bubble->transform().localPosition;
            switch (motion) {
                case 3:
                    tw.Sequence()
                        .Append(tw.ScaleTo(bubble.get(), eng::Vec3{kSwellScale, kSwellScale, 1}, 1.0f))
                        .Append(tw.ScaleTo(bubble.get(), kFullSize, 1.0f))
                        .SetLoops(kMotionLoops);
                    break;
                case 2:
                    tw.Sequence()
                        .Append(tw.MoveLocalX(bubble.get(), at.x + kDriftBack, kDriftSeconds))
                        .Append(tw.MoveLocalX(bubble.get(), at.x + kDriftOn, kDriftSeconds))
                        .SetLoops(kMotionLoops);
                    break;
                // Takes motion 1 and any value without a case of its own, so each bubble gets some
                // movement besides the wobble.
                default:
                    tw.Sequence()
                        .Append(tw.MoveLocalY(bubble.get(), at.y + kDriftBack, kDriftSeconds))
                        .Append(tw.MoveLocalY(bubble.get(), at.y + kDriftOn, kDriftSeconds))
                        .SetLoops(kMotionLoops);
                    break;
            }
        });
}

std::string WordBubbleGame::PictureName(const std::string& sprite) {
    // Keeps what follows the last slash, so "words/hello" gives "hello"; a name without a slash is
    // returned whole. The entries of sucesswords must be written in this short form to match.
    const std::size_t slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

std::string WordBubbleGame::WordOf(const eng::GameObject& bubble) {
    const auto* image = bubble.GetComponent<eng::Image>();
    return image ? PictureName(image->sprite()) : std::string();
}

bool WordBubbleGame::IsRightWord(const std::string& said) const {
    // A bubble without an image gives an empty word, which counts as wrong even if the list holds
    // an empty entry.
    if (said.empty()) return false;
    for (const auto& right : sucesswords) {
        if (right == said) return true;
    }
    return false;
}

void WordBubbleGame::TouchiFukidashiEvent(eng::GameObject* obj) {
    if (!obj || obj->destroyPending()) return;
    auto* image = obj->GetComponent<eng::Image>();
    // Already tapped: it is fading away.
    if (image && !image->raycastTarget()) return;
    // Besides stopping further taps, this is the mark that the check above reads, so one bubble is
    // judged once.
    if (image) image->SetRaycastTarget(false);
    if (auto* timer = obj->GetComponent<CountDelete>()) timer->istimeout = true;
    auto* fade = obj->GetComponent<myFade>();
    if (!fade) fade = obj->AddComponent<myFade>();
    fade->isFadeOut = true;
    // While it fades, the bubble still counts in LiveBubbles and keeps its place until it is
    // marked for destruction.
    fade->isFinishDestroy = true;

    const bool right = IsRightWord(WordOf(*obj));
    if (right) successnum += 1;
    ProgressBarMake(right);
    const std::string& sound = right ? shape_.rightSound : shape_.wrongSound;
    if (!sound.empty()) PlaySe(sound);
}

void WordBubbleGame::ProgressBarMake(bool right) {
    // A wrong word takes something off only while the bar is above zero; on an empty bar it
    // changes nothing.
    if (right || MoveCnt > 0) {
        MoveCnt += right ? shape_.rightStep : -kWrongStep;
        ShowProgress();
    }
    // Reaching 1 is enough here: from zero, five right words at a step of 0.2 fill the bar.
    if (MoveCnt < 1) return;
    ResultClear(true);
    // WordAdd loops without end, so it has to be stopped by name or new bubbles would keep coming
    // behind the result.
    StopRoutine("WordAdd");
}

}  // namespace soramine

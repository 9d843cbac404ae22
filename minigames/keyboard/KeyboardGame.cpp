/*
 * Runs a four-question picture quiz between timed routines and Update. myCheck compares a tapped
 * key with the answer; a right one starts the routines that fade out grid and question, then
 * raises ansercnt. Update waits until the grid has no children left and builds the next one, or
 * starts the clear routine after the fourth. The counters f and ff stagger the fades of the nine
 * keys and go back to 0 between grids. A key can vanish during a wait, so the routines hold it by
 * Ref and check it again afterwards.
 */
#include "minigames/keyboard/KeyboardGame.h"

#include "core/DesktopKeys.h"
#include "core/GameController.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "minigames/keyboard/myBtn.h"
#include "minigames/words/WordBubbleGame.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr float kFadeSpeed = 0.06f;
constexpr float kStepDelay = 0.1f;
constexpr double kEnableAfterFade = 1.0;
constexpr double kWrongColourSeconds = 0.2;
constexpr double kQuestionGapSeconds = 1.1;
constexpr double kFirstTypingSeconds = 1.0;
constexpr double kTypingGapSeconds = 22.0;
constexpr const char* kQuestionLabel = "Label";

// MakeBtn sets the picture and myCheck reads it through here, so both use the same image: the one
// myBtn holds, or else the key's own.
eng::Image* PictureOf(eng::GameObject* key) {
    if (!key) return nullptr;
    if (auto* button = key->GetComponent<myBtn>(); button && button->img) return button->img.get();
    return key->GetComponent<eng::Image>();
}

void EnableKey(eng::GameObject* key, bool on) {
    if (auto* button = key->GetComponent<eng::Button>()) button->SetInteractable(on);
}

// A key on its way out must stay off; the delayed routines ask this before they switch a button
// back on.
bool Hiding(eng::GameObject* key) {
    auto* button = key->GetComponent<myBtn>();
    return button && button->isHiding;
}

}  // namespace

void KeyboardGame::Describe(eng::ClassBuilder<KeyboardGame>& c) {
    c.Inherit<MiniGameScript>()
        .Field("sprite1", &KeyboardGame::sprite1)
        .Field("sprite2", &KeyboardGame::sprite2)
        .Field("sprite3", &KeyboardGame::sprite3)
        .Field("sprite4", &KeyboardGame::sprite4)
        .Field("QuestuonSprite", &KeyboardGame::QuestuonSprite)
        .Field("QuestionTexts", &KeyboardGame::QuestionTexts)
        .Field("posxs", &KeyboardGame::posxs)
        .Field("top_posy", &KeyboardGame::top_posy)
        .Field("center_posy", &KeyboardGame::center_posy)
        .Field("bottom_posy", &KeyboardGame::bottom_posy)
        .Field("BtnView", &KeyboardGame::BtnView)
        .Field("QuestionObj", &KeyboardGame::QuestionObj)
        .Op("myCheck", &KeyboardGame::myCheck)
        .Op("MakeBtn", &KeyboardGame::MakeBtn)
        .Op("QuestionShow", &KeyboardGame::QuestionShow)
        .Op("GetBtnNum", &KeyboardGame::GetBtnNum)
        .Op("Sucess", &KeyboardGame::Sucess)
        .Op("NoSucess", &KeyboardGame::NoSucess)
        .RoutineOp("keybordSeWait", &KeyboardGame::keybordSeWait)
        .RoutineOp("Minigame1Clear", &KeyboardGame::Minigame1Clear);
}

// The music and answers are copied out of shape before shape_ takes it by move; shape_ is declared
// last and so is initialised last.
KeyboardGame::KeyboardGame(KeyboardShape shape)
    : MiniGameScript(MiniGameShape{.music = shape.music, .viewSeven = false}),
      anserwords(shape.answers.begin(), shape.answers.end()),
      shape_(std::move(shape)) {}

void KeyboardGame::OnGameStart() {
    StartRoutine("keybordSeWait", keybordSeWait());
    MakeBtn(0);
    QuestionShow();
}

// Sounds at 1 s and then every 22 + 1 = 23 s: 1, 24, 47. The loop has no end of its own;
// Minigame1Clear stops it.
eng::Routine KeyboardGame::keybordSeWait() {
    for (;;) {
        co_await eng::WaitSeconds(kFirstTypingSeconds);
        PlaySe("keybord");
        co_await eng::WaitSeconds(kTypingGapSeconds);
    }
}

// ---------------------------------------------------------------- the frame

void KeyboardGame::Update(float /*dt*/) {
    // The loop walks a copy, so whatever a press sets off cannot change the list under it.
    for (const eng::KeyEvent& key : std::vector<eng::KeyEvent>(world().input().frameKeys())) {
        if (key.down) PressDigit(DigitOf(key.key));
    }
    QuestionLabelFollowsPicture();
    // isDocnt goes up when a key starts to leave, and the child count is 0 only once the last has
    // gone. Lowering the flag below makes each emptied grid count once, even while the count stays
    // at 0.
    if (!isDocnt || GetBtnNum() != 0) return;
    if (ansercnt <= kQuestions - 1) {
        // Every grid fades in over the same 0.1 to 0.9 s, the second one too.
        f = 0;
        MakeBtn(ansercnt);
        QuestionShow();
    } else if (ansercnt == kQuestions && !isClearFlg) {
        isClearFlg = true;
        StartRoutine("Minigame1Clear", Minigame1Clear());
    }
    isDocnt = false;
    f = 0;
    ff = 0;
}

int KeyboardGame::GetBtnNum() {
    btnNum = BtnView ? static_cast<int>(BtnView->childCount()) : 0;
    return btnNum;
}

// The label takes over the picture's opacity each frame and so fades with it; equal values skip
// the write.
void KeyboardGame::QuestionLabelFollowsPicture() {
    if (!QuestionObj) return;
    auto* image = QuestionObj->GetComponent<eng::Image>();
    eng::GameObject* label = QuestionObj->FindChild(kQuestionLabel);
    auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
    if (!image || !text) return;
    eng::Color c = text->color();
    if (c.a == image->color().a) return;
    c.a = image->color().a;
    text->SetColor(c);
}

// ---------------------------------------------------------------- the question and the grid

void KeyboardGame::Fade(eng::GameObject* obj, bool in, bool destroyAtEnd) {
    if (!obj) return;
    // One fade at a time: the new one starts from the opacity the old one left.
    for (const auto& component : obj->components()) {
        if (dynamic_cast<myFade*>(component.get())) world().Destroy(component.get());
    }
    auto* fade = obj->AddComponent<myFade>();
    fade->isFadeIn = in;
    fade->isFadeOut = !in;
    fade->isFinishDestroy = destroyAtEnd;
    fade->speed = kFadeSpeed;
}

// With ansercnt at 4 there is no question left and it returns at once. A list too short for the
// question leaves the old picture or text in place.
void KeyboardGame::QuestionShow() {
    if (!QuestionObj || ansercnt < 0 || ansercnt >= kQuestions) return;
    const auto q = static_cast<std::size_t>(ansercnt);
    if (q < QuestuonSprite.size()) {
        if (auto* image = QuestionObj->GetComponent<eng::Image>()) image->SetSprite(QuestuonSprite[q]);
    }
    if (q < QuestionTexts.size()) {
        if (eng::GameObject* label = QuestionObj->FindChild(kQuestionLabel)) {
            if (auto* text = label->GetComponent<eng::Text>()) text->SetText(QuestionTexts[q]);
        }
    }
    Fade(QuestionObj.get(), true);
}

const std::vector<std::string>* KeyboardGame::PicturesOf(int mode) const {
    switch (mode) {
        case 0:
            return &sprite1;
        case 1:
            return &sprite2;
        case 2:
            return &sprite3;
        case 3:
            return &sprite4;
        default:
            return nullptr;
    }
}

// The row comes from k, the column from n, which cycles 0, 1, 2 and is back at 0 after nine keys.
// With the default positions key 4 lands in the middle, at (4, -237). Keys are created in reading
// order, which KeyForDigit relies on.
void KeyboardGame::MakeBtn(int mode) {
    const std::vector<std::string>* pictures = PicturesOf(mode);
    if (!pictures || !BtnView || posxs.size() < 3) {
        log().Line("MakeBtn: no grid for question ", mode);
        return;
    }
    for (int k = 0; k < kKeys; ++k) {
        posy = k < 3 ? top_posy : (k < 6 ? center_posy : bottom_posy);
        posx = posxs[static_cast<std::size_t>(n)];
        eng::GameObject* key = nullptr;
        try {
            key = &world().Instantiate(kKeyTemplate, BtnView.get());
        } catch (const eng::LayoutError& e) {
            log().Line("MakeBtn: the key template cannot be built: ", e.what());
            return;
        }
        key->transform().localPosition = {posx, posy, 0};
        key->transform().localRotation = 0;
        n = n + 1 == 3 ? 0 : n + 1;
        const auto index = static_cast<std::size_t>(k);
        if (index < pictures->size()) {
            // Named after its picture, so a recorded play can find the key it means.
            key->SetName(WordBubbleGame::PictureName((*pictures)[index]));
            if (eng::Image* picture = PictureOf(key)) picture->SetSprite((*pictures)[index]);
        }
        StartRoutine("ShowBtn", ShowBtn(key));
    }
}

// Key 0 starts to fade in at 0.1 s and key 8 at 0.9 s, and each is switched on 1 s later. The
// first is switched on at 1.1 s, when the last fade has already begun.
eng::Routine KeyboardGame::ShowBtn(eng::GameObject* key) {
    eng::Ref<eng::GameObject> held(key);
    f += kStepDelay;
    co_await eng::WaitSeconds(f);
    if (!held) co_return;
    Fade(held.get(), true);
    co_await eng::WaitSeconds(kEnableAfterFade);
    // A right answer tapped meanwhile sends this key away: it stays off.
    if (held && !Hiding(held.get())) EnableKey(held.get(), true);
}

// ---------------------------------------------------------------- the answer

void KeyboardGame::myCheck(eng::GameObject* obj) {
    if (!obj || ansercnt < 0 || ansercnt >= kQuestions) return;
    const auto q = static_cast<std::size_t>(ansercnt);
    eng::Image* picture = PictureOf(obj);
    const std::string shown = picture ? WordBubbleGame::PictureName(picture->sprite()) : std::string();
    auto* button = obj->GetComponent<myBtn>();
    // The picture's name decides, not the key's place in the grid. A key without a picture has an
    // empty name and counts as wrong.
    if (q < anserwords.size() && !shown.empty() && shown == anserwords[q]) {
        if (button) button->onColor();
        // QuestionHide, started in here, reads ansercnt only after its waits, so it already sees
        // the next question's number.
        Sucess();
        ansercnt += 1;
        return;
    }
    if (button) button->ngColor();
    NoSucess(obj);
}

void KeyboardGame::NoSucess(eng::GameObject* obj) {
    if (obj) StartRoutine("NgColorBack", NgColorBack(obj));
}

// After 0.2 s the key gets its normal colour back and is switched on; if a right answer came
// meanwhile, only the colour is restored.
eng::Routine KeyboardGame::NgColorBack(eng::GameObject* key) {
    eng::Ref<eng::GameObject> held(key);
    co_await eng::WaitSeconds(kWrongColourSeconds);
    if (!held) co_return;
    if (!Hiding(held.get())) EnableKey(held.get(), true);
    if (auto* button = held->GetComponent<myBtn>()) button->normalColor();
}

void KeyboardGame::Sucess() {
    if (!BtnView) return;
    std::vector<eng::Ref<eng::GameObject>> keys;
    // The keys are gathered as refs first, so the routines are not started while the live child
    // list is being walked.
    for (const auto& child : BtnView->children())
        keys.emplace_back(child.get());
    for (const auto& key : keys) {
        if (key) StartRoutine("HideBtn", HideBtn(key.get()));
    }
    // Started after the HideBtn routines, which have raised ff to 0.9 for nine keys, so the
    // question begins to fade along with the last key.
    StartRoutine("QuestionHide", QuestionHide());
}

// The key is switched off and marked as hiding before the wait, so it takes no more taps while it
// waits its turn: 0.1 s for the first, 0.9 s for the ninth.
eng::Routine KeyboardGame::HideBtn(eng::GameObject* key) {
    eng::Ref<eng::GameObject> held(key);
    ff += kStepDelay;
    EnableKey(key, false);
    if (auto* button = key->GetComponent<myBtn>()) button->isHiding = true;
    co_await eng::WaitSeconds(ff);
    if (!held) co_return;
    // The fade is told to destroy the key at its end, which is what lets Update's child count
    // reach 0.
    Fade(held.get(), false, true);
    isDocnt = true;
}

eng::Routine KeyboardGame::QuestionHide() {
    co_await eng::WaitSeconds(ff);
    Fade(QuestionObj.get(), false);
    co_await eng::WaitSeconds(kQuestionGapSeconds);
    // Update may show the next question as well; a repeat sets the same picture and replaces the
    // fade. After the fourth answer ansercnt is 4 and no question follows.
    if (ansercnt <= kQuestions - 1) QuestionShow();
}

// isClearFlg lets Update start this only once; a second passes between the empty grid and the
// result.
eng::Routine KeyboardGame::Minigame1Clear() {
    co_await eng::WaitSeconds(1.0);
    ResultClear(false);
    StopRoutine("keybordSeWait");
}

// ---------------------------------------------------------------- the desktop's digit keys

int KeyboardGame::DigitOf(std::string_view key) {
    // "Keypad 7" gives 7; "Keypad Enter" is left with five letters and gives 0, as does "0".
    if (key.starts_with("Keypad ")) key.remove_prefix(7);
    if (key.size() != 1 || key[0] < '1' || key[0] > '9') return 0;
    return key[0] - '0';
}

eng::GameObject* KeyboardGame::KeyForDigit(int digit) const {
    if (!BtnView || digit < 1 || digit > kKeys) return nullptr;
    const auto index = static_cast<std::size_t>(digit - 1);
    // While a grid leaves, fewer than nine children may remain, so the index is checked against
    // the current count.
    return index < BtnView->childCount() ? BtnView->child(index) : nullptr;
}

void KeyboardGame::PressDigit(int digit) {
    eng::GameObject* key = KeyForDigit(digit);
    if (!key) return;
    // The same rule as the finger: shown, input on, nothing over it, the key usable.
    auto* keys = world().FindObjectOfType<DesktopKeys>();
    // Without a DesktopKeys object in the world the digits do nothing.
    if (!keys || !keys->Reachable(key)) return;
    if (auto* button = key->GetComponent<eng::Button>()) button->Click();
}

}  // namespace soramine

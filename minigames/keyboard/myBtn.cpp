/*
 * Links one key of the on-screen keyboard to the running game. Start finds the stage object by
 * name and listens to the key's own Button; a tap then goes to KeyboardGame::myCheck along with
 * the key's object. The colour methods do nothing but tint the picture, and without one they have
 * no effect.
 */
#include "minigames/keyboard/myBtn.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/keyboard/KeyboardGame.h"

namespace soramine {

namespace {

constexpr eng::Color kRight{0.9882353f, 0.8666667f, 0.40392157f, 1};    // #FCDD67
constexpr eng::Color kWrong{0.7490196f, 0.20392157f, 0.015686275f, 1};  // #BF3404
constexpr eng::Color kNormal{1, 1, 1, 1};

}  // namespace

void myBtn::Describe(eng::ClassBuilder<myBtn>& c) {
    c.Field("StageObj", &myBtn::StageObj)
        .Field("img", &myBtn::img)
        .Op("OnClickMyBtn", &myBtn::OnClickMyBtn)
        .Op("onColor", &myBtn::onColor)
        .Op("ngColor", &myBtn::ngColor);
}

void myBtn::Start() {
    StageObj = eng::Ref<eng::GameObject>(world().Find(kStageObjectName));
    // A picture assigned beforehand is kept; only an empty field falls back to the Image on the
    // key itself.
    if (!img) img = eng::Ref<eng::Image>(GetComponent<eng::Image>());
    if (auto* button = GetComponent<eng::Button>()) {
        // The listener holds a Ref and tests it, so a click that arrives after the key has gone
        // does nothing.
        button->AddListener([self = eng::Ref<myBtn>(this)] {
            if (self) self->OnClickMyBtn();
        });
    }
}

void myBtn::OnClickMyBtn() {
    if (!StageObj) return;
    if (auto* game = StageObj->GetComponent<KeyboardGame>()) game->myCheck(&gameObject());
}

void myBtn::onColor() {
    if (img) img->SetColor(kRight);
}

void myBtn::ngColor() {
    if (img) img->SetColor(kWrong);
}

void myBtn::normalColor() {
    if (img) img->SetColor(kNormal);
}

}  // namespace soramine

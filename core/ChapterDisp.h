#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace soramine {

class GameController;

// The chapter card that opens a chapter: fades in its paper, caption and title, catches one tap
// from 2.5 s on (when its "tap" cue, child "TapCue", fades in), fades out and hands over to the
// controller's ChapterStart.
class ChapterDisp : public eng::Component {
    ENG_COMPONENT(ChapterDisp)
public:
    static void Describe(eng::ClassBuilder<ChapterDisp>& c);

    eng::Ref<eng::GameObject> gamecontrollerobj;
    eng::Ref<GameController> gameController;
    eng::Ref<eng::GameObject> Note;  // child "note", the card's paper
    eng::Ref<eng::Image> NoteImage;
    eng::Ref<eng::GameObject> TextObject;  // "note"/"title"
    eng::Ref<eng::Text> TitleText;
    eng::Ref<eng::GameObject> ChapterObject;  // "note"/"Chapter", the caption (scene text)
    eng::Ref<eng::Text> ChapterText;
    eng::Ref<eng::GameObject> bg;  // child "bg", catches the tap
    eng::Ref<eng::Image> bg_image;

    void Start() override;
    eng::Routine ChapterTitleFade();
    void ChapterTap();
    void ChapterViewClose();
    void ChapterViewCloseFinish();

private:
    bool closing_ = false;
    eng::Ref<eng::GameObject> tapCue_;  // child "TapCue", optional: says the card waits for a tap
};

}  // namespace soramine

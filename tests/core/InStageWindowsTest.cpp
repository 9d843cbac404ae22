// The chapter card, the menu window, the result window and the header: the texts each writes for
// its chapter, and the card's timed fade-in, single tap and hand-over to the first block.
#include <gtest/gtest.h>

#include "core/ChapterDisp.h"
#include "core/GameController.h"
#include "core/ResultWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "tests/core/CoreWorld.h"

namespace soramine::coretest {
namespace {

constexpr const char* kSheet = "ノベル1,,,,,,最初の行,,\n終了,,,,,,,,\n";

std::string Label(CoreWorld& w, const std::string& path) {
    return w.t.Get<eng::Text>(path).text();
}
std::string Title(int stageNo) {
    return std::string(MainController::Title(stageNo));
}

struct TextsCase {
    int stageNo;
    const char* menuNo;
    const char* resultNum;
    const char* nextTitle;  // empty: the scene's own text stays
};

class WindowTextsTest : public ::testing::TestWithParam<TextsCase> {};

TEST_P(WindowTextsTest, EachWindowWritesTheChaptersNumberAndTitle) {
    const TextsCase& c = GetParam();
    CoreWorld w;
    StageSetup setup;
    setup.stageNo = c.stageNo;
    setup.scene = "Stage" + std::to_string(c.stageNo);
    setup.sheet = kSheet;
    w.Start(setup);
    // The windows start hidden; their texts are there the moment they show.
    w.controller().MenuWindowShow();
    EXPECT_EQ(Label(w, "UI/MenuWindow/chanpter/No"), c.menuNo);
    EXPECT_EQ(Label(w, "UI/MenuWindow/chanpter/StageName"), Title(c.stageNo));
    w.t.Object("UI/ResultWindow").SetActive(true);
    w.t.Step();
    EXPECT_EQ(Label(w, "UI/ResultWindow/UI_ResultBase/StageNum"), c.resultNum);
    EXPECT_EQ(Label(w, "UI/ResultWindow/UI_ResultBase/Title"), Title(c.stageNo));
    EXPECT_EQ(
        Label(w, "UI/ResultWindow/NextBtn/NEXT TITLE"),
        *c.nextTitle ? std::string(c.nextTitle) + Title(c.stageNo + 1) : std::string("scene next title"));
    EXPECT_EQ(Label(w, "UI/UIHeader/ChapterWindow/Text"),
              "STAGE. " + std::to_string(c.stageNo) + " " + Title(c.stageNo));
    EXPECT_EQ(Label(w, "UI/ChapterWindow/note/title"), Title(c.stageNo));
    EXPECT_TRUE(w.t.Logged("stageno " + std::to_string(c.stageNo)));
    EXPECT_TRUE(w.t.Logged("nextstageno " + std::to_string(c.stageNo + 1)));
}

INSTANTIATE_TEST_SUITE_P(Chapters, WindowTextsTest,
                         ::testing::Values(TextsCase{1, "01", "01", "Chapter.02."},
                                           TextsCase{5, "05", "05", "Chapter.06."},
                                           TextsCase{9, "09", "09", "Chapter.10."},
                                           TextsCase{12, "scene no", "12", "Chapter.13."},
                                           TextsCase{23, "scene no", "23", ""}));

TEST(InStageWindowsTest, TheCardTakesOneTapFromTwoAndAHalfSecondsAndThenOpensTheChapter) {
    CoreWorld w;
    StageSetup setup;
    setup.sheet = kSheet;
    w.Start(setup);
    auto& note = w.t.Get<eng::Image>("UI/ChapterWindow/note");
    auto& caption = w.t.Get<eng::Text>("UI/ChapterWindow/note/Chapter");
    auto& title = w.t.Get<eng::Text>("UI/ChapterWindow/note/title");
    w.t.Run(0.2);
    EXPECT_GT(note.color().a, 0.85f);  // the paper comes in at 0.3 a frame
    EXPECT_GT(caption.color().a, 0.05f);
    EXPECT_EQ(title.color().a, 0);  // the title follows after a second
    w.t.Run(1.2);
    EXPECT_GT(title.color().a, 0.05f);

    // Before 2.5 s a tap on the card is not caught, and no cue asks for one.
    w.t.Run(0.9);
    EXPECT_FALSE(w.t.Object("UI/ChapterWindow/TapCue").activeInHierarchy());
    w.t.Tap("UI/ChapterWindow/bg");
    w.t.Run(0.2);
    EXPECT_NE(w.world().FindPath("UI/ChapterWindow/note"), nullptr);
    EXPECT_TRUE(w.t.Get<eng::Image>("UI/ChapterWindow").color().a > 0.99f);

    w.t.Run(0.3);
    EXPECT_TRUE(w.t.Get<eng::Image>("UI/ChapterWindow/bg").raycastTarget());
    // From then on the cue fades in.
    EXPECT_TRUE(w.t.Object("UI/ChapterWindow/TapCue").activeInHierarchy());
    EXPECT_GT(w.t.Get<eng::Text>("UI/ChapterWindow/TapCue").color().a, 0.05f);
    w.t.Tap("UI/ChapterWindow/bg");
    EXPECT_FALSE(w.t.Get<eng::Image>("UI/ChapterWindow/bg").raycastTarget());
    w.t.Tap("UI/ChapterWindow/bg");  // a second tap is not caught
    // The parts fade out and go, then the card's own image; the card goes when that fade ends.
    int frames = 0;
    bool partsGoneFirst = false;
    while (w.world().FindPath("UI/ChapterWindow") && frames < 120) {
        EXPECT_FALSE(w.SerifOpen());
        partsGoneFirst = partsGoneFirst || !w.world().FindPath("UI/ChapterWindow/note");
        w.t.Step();
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_GT(frames, 15);
    EXPECT_TRUE(partsGoneFirst);
    // The first block follows half a second later.
    w.t.Run(0.45);
    EXPECT_FALSE(w.SerifOpen());
    w.t.Run(0.1);
    EXPECT_TRUE(w.SerifOpen());
    EXPECT_NE(w.SerifText().find("最初の行"), std::string::npos);
    EXPECT_EQ(w.t.CountSent("STAGE1", "SerifShowNowrow"), 1);
}

TEST(InStageWindowsTest, TheResultBlockerLiesAboveTheWindowAndShowsOnRequest) {
    CoreWorld w;
    StageSetup setup;
    setup.sheet = kSheet;
    w.Start(setup);
    eng::GameObject& window = w.t.Object("UI/ResultWindow");
    window.SetActive(true);
    w.t.Step();
    EXPECT_EQ(window.child(window.childCount() - 1)->name(), "ResultBlocker");
    auto& result = w.t.Get<ResultWindow>("UI/ResultWindow");
    result.ResultBlockerShow();
    EXPECT_TRUE(w.t.Object("UI/ResultWindow/ResultBlocker").activeSelf());
    EXPECT_TRUE(w.t.Logged("ResultBlockerShow"));
    result.ResultBlockerHide();
    EXPECT_FALSE(w.t.Object("UI/ResultWindow/ResultBlocker").activeSelf());
    EXPECT_TRUE(w.t.Logged("ResultBlockerHide"));
}

}  // namespace
}  // namespace soramine::coretest

// Chapter 17's room played on its own scene and sheet: at home, her printer's four inks are found
// in the chest and the shoe box and go in in any order; the fourth lights the panel, 2-0-3-1
// prints the card, and the text waits until it is out.
#include "stages/chapters/Stage17.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/Button.h"
#include "stages/objects/living/Printer.h"
#include "tests/stages/chapters/ChapterPlay.h"

namespace soramine::stagetest {
namespace {

constexpr const char* kPrinter = "UI/UpWindow/Printer_up";
constexpr const char* kBay = "UI/UpWindow/Ink_up";
constexpr const char* kTapArea = "UI/SerifLayer/SerifArea/TapArea";

// Where each cartridge lies: the chest's right side and the shoe box's top shelf.
std::string CartridgePath(const std::string& colour) {
    if (colour == "yellow" || colour == "pink")
        return "UI/UpWindow/Chest_up/ChestrightOpen/" + colour + "dumy/" + colour;
    return "UI/UpWindow/Shoebox_up/" + colour + "/" + colour;
}

Stage17& Script(StageWorld& w) {
    return w.t.Get<Stage17>("STAGE17");
}

ItemController& Items(StageWorld& w) {
    return w.t.Get<ItemController>("Controller/ItemController");
}

void PlayOpening(StageWorld& w) {
    w.Start("Stage17");
    CloseChapterCard(w);
    ASSERT_TRUE(w.ReadToEnd());
}

// What the chest and the shoe box send when a cartridge is touched.
void TakeCartridge(StageWorld& w, const std::string& colour) {
    Script(w).OnPointerDownInkuGetEvent(&w.t.Object(CartridgePath(colour)));
    w.t.Run(0.3);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
}

void OpenTheBay(StageWorld& w) {
    w.t.Tap("UI/Screen/Screen_01/Printer");
    w.t.Run(0.4);
    w.t.Tap(std::string(kPrinter) + "/inkcover");
    w.t.Run(0.4);
    ASSERT_TRUE(w.Active(kBay));
}

// Selects the bar's icon `name` (in box `box`) and touches the slots.
void PutIn(StageWorld& w, const std::string& name) {
    for (int box = 0; box < 5; ++box) {
        const std::string path = "UI/Itembox/box" + std::to_string(box) + "/" + name;
        if (!w.world().FindPath(path)) continue;
        w.t.Tap(path);
        w.t.Run(0.3);
        break;
    }
    w.t.Tap(std::string(kBay) + "/touchi");
    w.t.Run(0.3);
}

void TakeAllFour(StageWorld& w) {
    for (const char* colour : {"yellow", "pink", "blue", "black"})
        TakeCartridge(w, colour);
}

TEST(Stage17, OpensAtHomeWithTheMusicAndThePrinterOutOfInk) {
    StageWorld w{StageWorld::GameData{}};
    w.Start("Stage17");
    w.t.Step(2);
    EXPECT_EQ(w.Played("stage_sub2"), 1);
    EXPECT_FLOAT_EQ(w.sound().volumeBGM.vol, 0.5f);
    // The move to her room is a sheet event only: the chapter stays at home.
    w.t.Run(1.0);
    EXPECT_EQ(w.t.Get<ScreenController>("UI/Screen").now_screen, 0);
    EXPECT_TRUE(w.Active(std::string(kPrinter) + "/panelObj/panel01") || !w.Active(kPrinter));
    EXPECT_FALSE(w.t.Object(std::string(kPrinter) + "/panelObj/panel02").activeSelf());
    EXPECT_FALSE(Script(w).AllInksIn());
    CloseChapterCard(w);
    ASSERT_TRUE(TapUntilShown(w, "はがきに、カラーで"));
}

// A cartridge's block is named after the object, and its place in the close-up goes with it.
TEST(Stage17, ACartridgeTakenGoesToTheBarWithItsOwnLineAndItsPlaceGoes) {
    struct Case {
        const char* colour;
        const char* place;  // what is removed with it
        const char* line;
    };
    const std::array cases = {
        Case{"yellow", "UI/UpWindow/Chest_up/ChestrightOpen/yellowdumy", "黄色のインクだ"},
        Case{"pink", "UI/UpWindow/Chest_up/ChestrightOpen/pinkdumy", "ピンクのインクだ"},
        Case{"blue", "UI/UpWindow/Shoebox_up/blue", "青のインクが"},
        Case{"black", "UI/UpWindow/Shoebox_up/black", "黒のインクだ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        Script(w).OnPointerDownInkuGetEvent(&w.t.Object(CartridgePath(c.colour)));
        w.t.Run(0.3);
        EXPECT_NE(w.SerifText().find(c.line), std::string::npos);
        EXPECT_EQ(w.world().FindPath(c.place), nullptr);
        EXPECT_TRUE(w.Active(std::string("UI/Itembox/box0/") + c.colour));
        EXPECT_TRUE(w.Active(std::string("UI/UpWindow/") + c.colour + "_item"));
        EXPECT_EQ(Items(w).ItemFocusObj.get(), nullptr);
    }
}

// The bar holds five; a cartridge it cannot take stays where it lay, its place with it.
TEST(Stage17, ACartridgeTheFullBarCannotTakeStaysInItsPlace) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    for (int box = 0; box < 5; ++box)
        w.world().CreateObject("filler", &w.t.Object("UI/Itembox/box" + std::to_string(box)));
    Script(w).OnPointerDownInkuGetEvent(&w.t.Object(CartridgePath("blue")));
    w.t.Run(0.3);
    EXPECT_NE(w.world().FindPath("UI/UpWindow/Shoebox_up/blue/blue"), nullptr);
}

TEST(Stage17, InksGoInInAnyOrderAndOnlyTheFourthLightsThePanel) {
    const std::array<std::array<const char*, 4>, 3> orders = {{{"yellow", "pink", "black", "blue"},
                                                               {"blue", "black", "pink", "yellow"},
                                                               {"pink", "blue", "yellow", "black"}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string(order[0]) + " first");
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        TakeAllFour(w);
        OpenTheBay(w);
        for (std::size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            w.ClearSounds();
            PutIn(w, order[i]);
            EXPECT_GE(w.Played("decision28"), 1);
            EXPECT_NE(w.SerifText().find("差しこんだ"), std::string::npos);
            ASSERT_TRUE(w.ReadToEnd());
            for (int box = 0; box < 5; ++box)
                EXPECT_EQ(w.world().FindPath("UI/Itembox/box" + std::to_string(box) + "/" + order[i]),
                          nullptr);
            EXPECT_EQ(Items(w).ItemFocusObj.get(), nullptr);
            const bool last = i + 1 == order.size();
            EXPECT_EQ(w.Active(std::string(kBay) + "/Panel1"), !last);
            EXPECT_EQ(w.Active(std::string(kBay) + "/Panel2"), last);
            EXPECT_EQ(w.t.Get<Printer>(kPrinter).isInkSucess, last);
        }
        // The printer's next set-up shows its buttons.
        w.t.Tap("UI/UpWindow/closebtn");
        w.t.Run(0.3);
        w.t.Tap("UI/Screen/Screen_01/Printer");
        w.t.Run(0.4);
        EXPECT_TRUE(w.Active(std::string(kPrinter) + "/panelObj/panel02"));
        EXPECT_FALSE(w.Active(std::string(kPrinter) + "/panelObj/panel01"));
    }
}

// Each slot's marks go with its own ink, whatever order they come in.
TEST(Stage17, EachInkHidesTheMarksOfItsOwnSlot) {
    struct Case {
        const char* colour;
        int slot;  // Check0N: blue 1, yellow 2, pink 3, black 4
    };
    for (const Case c : {Case{"blue", 1}, Case{"yellow", 2}, Case{"pink", 3}, Case{"black", 4}}) {
        SCOPED_TRACE(c.colour);
        StageWorld w{StageWorld::GameData{}};
        PlayOpening(w);
        TakeCartridge(w, c.colour);
        OpenTheBay(w);
        PutIn(w, c.colour);
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string mark = std::string(kBay) + "/Check0" + std::to_string(slot);
            EXPECT_EQ(w.Active(mark), slot != c.slot) << mark;
            EXPECT_EQ(w.Active(mark + "_2"), slot != c.slot) << mark;
        }
    }
}

// Nothing selected: the slots say what is missing until all four are in; another item does nothing.
TEST(Stage17, TheSlotsTellWhatIsMissingAndTakeNothingButInk) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    Script(w).OnPointerDownMemoEvent(&w.t.Object("UI/UpWindow/Kitchen_up/kitchen_memo"));
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("説明書"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    OpenTheBay(w);
    w.t.Tap(std::string(kBay) + "/touchi");
    w.t.Run(0.3);
    EXPECT_NE(w.SerifText().find("4色"), std::string::npos);
    ASSERT_TRUE(w.ReadToEnd());

    w.ClearSounds();
    PutIn(w, "kitchen_memo");
    EXPECT_FALSE(w.Active(w.serifArea()));
    EXPECT_EQ(w.Played("decision28"), 0);
    EXPECT_TRUE(w.Active("UI/Itembox/box0/kitchen_memo"));
    EXPECT_TRUE(w.Active(std::string(kBay) + "/Check01"));

    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    TakeAllFour(w);
    OpenTheBay(w);
    for (const char* colour : {"yellow", "pink", "blue", "black"}) {
        PutIn(w, colour);
        ASSERT_TRUE(w.ReadToEnd());
    }
    // All in: with nothing selected the slots say nothing now.
    w.t.Tap(std::string(kBay) + "/touchi");
    w.t.Run(0.3);
    EXPECT_FALSE(w.Active(w.serifArea()));
}

TEST(Stage17, PrintingHoldsTheTextUntilTheCardIsOutThenHandsOver) {
    StageWorld w{StageWorld::GameData{}};
    PlayOpening(w);
    TakeAllFour(w);
    OpenTheBay(w);
    for (const char* colour : {"black", "blue", "pink", "yellow"}) {
        PutIn(w, colour);
        ASSERT_TRUE(w.ReadToEnd());
    }
    w.t.Tap("UI/UpWindow/closebtn");
    w.t.Run(0.3);
    w.t.Tap("UI/Screen/Screen_01/Printer");
    w.t.Run(0.4);
    const std::string card = std::string(kPrinter) + "/CardMask/Print";
    const eng::Vec2 from = w.t.Object(card).transform().localPosition.xy();
    w.ClearSounds();
    const std::string buttons = std::string(kPrinter) + "/panelObj/panel02/btn";
    for (auto [button, presses] : {std::pair{1, 2}, {3, 3}, {4, 1}}) {
        for (int i = 0; i < presses; ++i) {
            w.t.Tap(buttons + std::to_string(button));
            w.t.Run(0.25);
        }
    }
    EXPECT_FALSE(w.Active(std::string(kPrinter) + "/CardMask"));
    w.t.Run(1.0);
    EXPECT_TRUE(w.Active(std::string(kPrinter) + "/CardMask"));
    EXPECT_FALSE(w.Active(std::string(kPrinter) + "/panelObj"));
    EXPECT_FALSE(w.Active("UI/UpWindow/closebtn"));
    EXPECT_GE(w.Played("decision28"), 1);
    EXPECT_NE(w.SerifText().find("動きはじめた"), std::string::npos);
    EXPECT_FALSE(w.t.Get<eng::Button>(kTapArea).interactable());

    // Taps on the text window do nothing while the card comes out.
    for (int i = 0; i < 6; ++i) {
        w.t.Tap(kTapArea);
        w.t.Run(0.4);
    }
    EXPECT_NE(w.SerifText().find("動きはじめた"), std::string::npos);
    w.t.Run(1.8);
    const eng::Vec2 to = w.t.Object(card).transform().localPosition.xy();
    EXPECT_NEAR(to.x - from.x, Stage17::kPrintSlide.x, 0.01f);
    EXPECT_NEAR(to.y - from.y, Stage17::kPrintSlide.y, 0.01f);
    EXPECT_TRUE(w.t.Get<eng::Button>(kTapArea).interactable());
    EXPECT_NE(w.SerifText().find("はがきが"), std::string::npos);
    EXPECT_EQ(w.world().activeSceneName(), "Stage17");
    ASSERT_TRUE(w.ReadToEnd());
    w.t.Run(3.0);
    EXPECT_EQ(w.world().activeSceneName(), "Stage17_Mini1");
}

}  // namespace
}  // namespace soramine::stagetest

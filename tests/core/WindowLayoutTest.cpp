// The shared windows as authored in data/ (StageUI), measured with the game's real font: in every
// state a player can see them, with every banner the game may show, no label touches another
// label or a button it is not written on, nothing leaves its panel, and no panel lies under a
// banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/LayoutSource.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/render/FontFaces.h"
#include "platform/render/FontLocator.h"
#include "platform/render/TextLayout.h"
#include "services/ads/AdsLocalSdk.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    // Closer than `gap` counts as touching.
    bool Touches(const Box& o, float gap) const {
        return left < o.right + gap && o.left < right + gap && bottom < o.top + gap && o.bottom < top + gap;
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool Inside(const Box& o, float slack = 0.5f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

Box CanvasBox(const eng::Affine& m, float x0, float y0, float x1, float y1) {
    eng::Vec2 a = m.Apply({x0, y0}), b = m.Apply({x1, y1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A banner's place on the canvas, as the ads stand-in draws it.
Box Banner() {
    using Sdk = AdsLocalSdk;
    return {-Sdk::kBannerWidth / 2, Sdk::kBannerY - Sdk::kBannerHeight / 2, Sdk::kBannerWidth / 2,
            Sdk::kBannerY + Sdk::kBannerHeight / 2};
}
Box RectBanner() {
    using Sdk = AdsLocalSdk;
    return {-Sdk::kRectWidth / 2, Sdk::kRectY - Sdk::kRectHeight / 2, Sdk::kRectWidth / 2,
            Sdk::kRectY + Sdk::kRectHeight / 2};
}

// Labels and buttons keep at least this much air between them (canvas units).
constexpr float kGap = 4;

struct Piece {
    std::string what;  // the label's text or the button's sprite
    Box box;
    bool text = false;
    int label = -1;  // lines of one label share it
};

class WindowLayout : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::optional<eng::FontFace> face = eng::FontLocator::Find(eng::FontQuery{}, error);
        ASSERT_TRUE(face) << error;
        font_ = eng::FontFaces::Open(*face, error);
        ASSERT_TRUE(font_) << error;
        RegisterGameClasses(t_->classes());
        eng::RegisterEngineClasses(t_->classes());
        t_->SetLayoutSource(
            std::make_shared<eng::FolderLayoutSource>(std::filesystem::path(SORAMINE_SOURCE_DIR) / "data"));
        t_.Load(R"({"objects": [{"template": "StageUI"}]})");
        t_.Step(2);
    }

    // Shows `window` alone: every other piece of the UI and every other root is switched off, so
    // the frame's draw list holds the window and nothing else.
    void ShowOnly(const std::string& window, const std::vector<std::string>& on,
                  const std::vector<std::string>& off) {
        eng::GameObject& ui = t_.Object("UI");
        for (const auto& child : ui.children())
            child->SetActive(child->name() == window);
        // The ads stand-in's banners are drawn over every scene; their places are checked apart.
        for (const auto& root : t_->persistentRoots())
            root->SetActive(false);
        for (const std::string& path : on)
            t_.Object(path).SetActive(true);
        for (const std::string& path : off)
            t_.Object(path).SetActive(false);
        t_.Step(1);
    }

    // The labels (measured ink) and the button plates drawn now, and the panel they sit on.
    std::vector<Piece> Pieces(Box& panel, const std::string& panelSprite) {
        std::vector<Piece> pieces;
        bool found = false;
        int labels = 0;
        for (const eng::DrawCommand& command : eng::SceneDrawer::Draw(t_.world()).commands) {
            if (const auto* sprite = std::get_if<eng::SpriteDraw>(&command)) {
                Box box = CanvasBox(sprite->transform, sprite->local.x, sprite->local.y,
                                    sprite->local.x + sprite->local.w, sprite->local.y + sprite->local.h);
                if (sprite->sprite == panelSprite && sprite->tint.a > 0) {
                    panel = box;
                    found = true;
                } else if (sprite->sprite.starts_with("ui/btn_")) {
                    pieces.push_back({sprite->sprite, box, false});
                }
            } else if (const auto* text = std::get_if<eng::TextDraw>(&command)) {
                ++labels;
                auto advance = [this](char32_t c, float size) { return font_->Advance(c) * size; };
                eng::TextLayout layout = eng::TextLayout::Build(*text, advance, font_->ascent());
                std::string words;
                for (const auto& run : text->runs)
                    words += run.text;
                for (const auto& line : layout.lines) {
                    if (line.width <= 0) continue;
                    pieces.push_back({words,
                                      CanvasBox(text->transform, line.left, line.top - line.height,
                                                line.left + line.width, line.top),
                                      true, labels});
                }
            }
        }
        EXPECT_TRUE(found) << "no " << panelSprite << " drawn";
        return pieces;
    }

    void ExpectClearLayout(const std::string& state, const std::string& panelSprite,
                           const std::vector<Box>& banners) {
        SCOPED_TRACE(state);
        Box panel;
        std::vector<Piece> pieces = Pieces(panel, panelSprite);
        ASSERT_FALSE(pieces.empty());
        for (const Box& banner : banners)
            EXPECT_FALSE(panel.Overlaps(banner)) << "panel " << panel << " under a banner " << banner;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            EXPECT_TRUE(a.box.Inside(panel))
                << "「" << a.what << "」 " << a.box << " leaves the panel " << panel;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                if (a.label >= 0 && a.label == b.label) continue;
                if (!a.box.Touches(b.box, kGap)) continue;
                // A label written on its own button is where it belongs.
                if (a.text != b.text && (a.text ? a.box.Inside(b.box) : b.box.Inside(a.box))) continue;
                ADD_FAILURE() << "「" << a.what << "」 " << a.box << " touches 「" << b.what << "」 "
                              << b.box;
            }
        }
    }

    eng::TestWorld t_;
    std::unique_ptr<eng::FontFaces> font_;
};

const std::vector<std::string> kResultParts = {"UI/ResultWindow/Heading",       "UI/ResultWindow/Caption",
                                               "UI/ResultWindow/UI_ResultBase", "UI/ResultWindow/ClearStamp",
                                               "UI/ResultWindow/SaveNote",      "UI/ResultWindow/titlebtn",
                                               "UI/ResultWindow/selectbtn",     "UI/ResultWindow/NextBtn"};

TEST_F(WindowLayout, TheResultWindowIsClearAtEveryBannerState) {
    // The clear's fade has brought the panel up.
    t_.Get<eng::Image>("UI/ResultWindow/panel").SetAlpha(1);
    struct Case {
        const char* state;
        std::vector<Box> banners;
    };
    const Case cases[] = {
        {"rectangle banner shown", {RectBanner()}},
        {"no banner (not loaded, or the review flag)", {}},
    };
    for (const Case& c : cases) {
        ShowOnly("ResultWindow", kResultParts,
                 {"UI/ResultWindow/AfterStoryWindow", "UI/ResultWindow/ResultBlocker"});
        ExpectClearLayout(c.state, "ui/window_result", c.banners);
    }
    // The next chapter's title above its button, the words that used to touch it.
    EXPECT_EQ(t_.Get<eng::Text>("UI/ResultWindow/NextBtn/NEXT TITLE").text(), "Chapter.02.彼女のお見舞い");
}

TEST_F(WindowLayout, TheAfterStoryOfferIsClearOfTheRectangleBanner) {
    ShowOnly("ResultWindow", kResultParts, {"UI/ResultWindow/ResultBlocker", "UI/ResultWindow/panel"});
    for (const char* part : {"Heading", "Caption", "UI_ResultBase", "ClearStamp", "SaveNote", "titlebtn",
                             "selectbtn", "NextBtn"})
        t_.Object(std::string("UI/ResultWindow/") + part).SetActive(false);
    t_.Object("UI/ResultWindow/AfterStoryWindow").SetActive(true);
    t_.Step(1);
    ExpectClearLayout("after-story offer", "ui/window_small", {RectBanner()});
}

TEST_F(WindowLayout, TheHintWindowIsClearOnEveryTab) {
    const std::vector<std::string> pages = {"UI/HintWindow/Hint1Window", "UI/HintWindow/Hint2Window",
                                            "UI/HintWindow/Hint3Window"};
    for (std::size_t open = 0; open < pages.size(); ++open) {
        std::vector<std::string> off;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (i != open) off.push_back(pages[i]);
        ShowOnly("HintWindow", {pages[open], "UI/HintWindow/Hint2Tab", "UI/HintWindow/Hint3Tab"}, off);
        ExpectClearLayout("page " + std::to_string(open + 1) + " open", "ui/window_hint", {Banner()});
    }
}

TEST_F(WindowLayout, TheMenuIsClearOfTheBanner) {
    ShowOnly("MenuWindow", {}, {});
    ExpectClearLayout("menu", "ui/window_menu", {Banner()});
}

}  // namespace
}  // namespace soramine

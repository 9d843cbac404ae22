// The dialogue window as the game draws it (its art from data/art, tinted as the shared stage
// layout tints it): the words are readable whatever room lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

const std::filesystem::path kData = std::filesystem::path(SORAMINE_SOURCE_DIR) / "data";

// The tint the shared layout gives the window's picture (white when it gives none).
Color LayoutTint() {
    std::ifstream in(kData / "templates/StageUI.json");
    nlohmann::json layout = nlohmann::json::parse(in);
    Color tint = kWhite;
    bool found = false;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("name", "") == "window" && node.contains("components")) {
                for (const auto& c : node["components"]) {
                    if (c.value("sprite", "") != "ui/textwindow") continue;
                    found = true;
                    if (c.contains("color")) {
                        std::string hex = c["color"].get<std::string>().substr(1);
                        auto byte = [&](int i) {
                            return std::stoi(hex.substr(2 * i, 2), nullptr, 16) / 255.0f;
                        };
                        tint = {byte(0), byte(1), byte(2), hex.size() >= 8 ? byte(3) : 1};
                    }
                }
            }
            for (const auto& [key, value] : node.items())
                visit(value);
        } else if (node.is_array()) {
            for (const auto& value : node)
                visit(value);
        }
    };
    visit(layout);
    EXPECT_TRUE(found) << "no text window in StageUI";
    return tint;
}

double Luminance(Rgba p) {
    auto channel = [](int v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

double Contrast(Rgba a, Rgba b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TextWindowReadability, NoRoomShowsThroughTheWordsAndTheStarStandsOut) {
    Log log;
    FolderSpriteSource sprites(kData / "art");
    auto canvas = MakeCanvas(sprites, log);
    ASSERT_NE(canvas, nullptr);
    const Color tint = LayoutTint();
    // The window's 620 x 200 box centred on the canvas: its art's (x, y) is pixel (10 + x, 460 + y).
    auto draw = [&](Color background) {
        DrawList list;
        list.background = background;
        list.commands = {Sprite("ui/textwindow", {-310, -100, 620, 200}, tint)};
        canvas->Render(list);
        return Pixels(canvas->surface());
    };
    const Pixels overBlack = draw(kBlack);
    const Pixels overWhite = draw(kWhite);

    // The text area (art x 54..566, y 34..166): the same colour over black and over white, so no
    // room art shows through, and white words on it read at 7:1 or better.
    int seeThrough = 0;
    double worst = 100;
    for (int y = 34; y <= 166; y += 4) {
        for (int x = 54; x <= 566; x += 4) {
            Rgba a = overBlack.At(10 + x, 460 + y), b = overWhite.At(10 + x, 460 + y);
            if (!Near(a, b, 6)) ++seeThrough;
            worst = std::min(worst, Contrast(a, {255, 255, 255, 255}));
        }
    }
    EXPECT_EQ(seeThrough, 0) << "pixels of the text area let the background through";
    EXPECT_GE(worst, 7.0) << "white words on the window";

    // The star at the top left (art centre about (40, 31)) against the window beside it.
    Rgba star = overBlack.At(10 + 40, 460 + 31);
    Rgba beside = overBlack.At(10 + 70, 460 + 31);
    EXPECT_GE(Contrast(star, beside), 3.0) << "the star is lost on the window";
}

}  // namespace
}  // namespace eng::test

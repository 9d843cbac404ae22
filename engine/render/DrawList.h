#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/object/Math.h"

namespace eng {

// What one frame draws, in order (later on top). Built from the scene tree by the engine and drawn
// by a front end's renderer; comparing two lists tells whether anything on screen changed.
// Positions are canvas units (640 x 1120, origin at the centre, y up) unless stated otherwise.

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteDraw {
    std::string sprite;  // sprite name, e.g. "ui/button"; empty = solid rectangle in `tint`
    Affine transform;    // local -> canvas
    Rect local;          // the rectangle in local units
    Color tint = kWhite;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1 for filled images
    int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top, clockwise
    bool preserveAspect = false;
    std::optional<Rect> clip;  // canvas-space scissor of an enclosing RectMask2D; none = unclipped
    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

struct TextRun {
    std::string text;  // UTF-8, markup already removed
    float size = 20;   // canvas units
    Color color = kWhite;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextDraw {
    std::vector<TextRun> runs;
    Affine transform;  // local -> canvas
    Rect local;        // the box the text is laid out in (wraps at its width)
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    float lineSpacing = 1.2f;  // multiple of each line's largest size
    int visibleChars = -1;     // code points shown, -1 = all (laid out as if all were shown)
    std::optional<Rect> clip;  // canvas-space scissor of an enclosing RectMask2D; none = unclipped
    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

struct LineDraw {
    std::vector<Vec2> points;  // canvas
    float width = 2;
    Color color = kWhite;
    bool loop = false;
    friend bool operator==(const LineDraw&, const LineDraw&) = default;
};

// A full-screen rectangle in screen pixels (0, 0) to (width, height), above everything drawn before.
struct OverlayDraw {
    Color color = kBlack;
    friend bool operator==(const OverlayDraw&, const OverlayDraw&) = default;
};

using DrawCommand = std::variant<SpriteDraw, TextDraw, LineDraw, OverlayDraw>;

struct DrawList {
    Color background = kBlack;  // letterbox and canvas clear colour
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// A front end's drawing of a DrawList.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
};

}  // namespace eng

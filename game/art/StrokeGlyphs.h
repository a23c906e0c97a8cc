#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

// The title's letters as centre lines of round-ended strokes, to be drawn with a thick pen.
//
// Latin letters use units of the x-height: the baseline is y = 0, the x-height y = -1 (y grows downwards),
// capitals and ascenders reach -1.5 and descenders +0.6, all measured at the outer edge of a stroke of width
// LatinStroke. The Chinese characters fill a 1 x 1 box from (0, 0) at its top-left, drawn at ChineseStroke.
class StrokeGlyphs {
public:
    // One letter: the strokes (each a polyline) and the width it takes before the next letter.
    struct Glyph {
        float advance = 0;
        std::vector<std::vector<engine::Vector2>> strokes;
    };

    static constexpr float LatinStroke = 0.3f;
    static constexpr float ChineseStroke = 0.105f;

    // The glyphs of "Mergefall", in order.
    static const std::vector<Glyph>& Mergefall();

    // The glyphs of the Chinese title, four characters in order.
    static const std::vector<Glyph>& ChineseTitle();
};

} // namespace game

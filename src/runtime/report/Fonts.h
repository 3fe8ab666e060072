// The one font layer of reports: a face name as the procedures give it ("Times New Roman",
// "Arial") is mapped through one table onto an installed family, found by fontconfig, and
// measured with FreeType's advances, so lines break alike in the headless driver, on screen
// and on paper. Usable from any thread; faces and advances are cached process-wide.
#pragma once

#include "runtime/report/Pages.h"

#include <string>
#include <string_view>
#include <vector>

namespace rpt {

// The installed family a face name stands for: Times New Roman → Liberation Serif; MS Sans
// Serif and Verdana → DejaVu Sans; Arial and every other name → Liberation Sans.
std::string familyFor(std::string_view face);

// The font file a report font is measured and drawn in.
struct FontFile {
    std::string path;    // "" when fontconfig found nothing (measures as fixed width)
    int index = 0;       // face index within the file
    std::string family;  // the family of that file ("Liberation Serif")
    bool bold = false, italic = false;  // the file's own style
};
FontFile fontFile(const Font& font);

// Vertical metrics of a font in report units.
struct Metrics {
    int ascent = 0;   // baseline below the line's top
    int descent = 0;  // below the baseline
    int height = 0;   // one line: ascent + descent
};
Metrics metrics(const Font& font);

// The advance of a text in report units (UTF-8, no kerning).
int advance(const Font& font, std::string_view text);

// Breaks a text into lines no wider than `width`: at CR LF (a lone CR or LF as well) and at
// blanks; a word wider than the width is broken between characters, so nothing is lost.
// Blanks at a break are dropped; an empty text gives no line.
std::vector<std::string> wrap(const Font& font, std::string_view text, int width);

}  // namespace rpt

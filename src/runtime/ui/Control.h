// The state of one control of a window: what a front end draws and what the procedure
// reads back. Positions and sizes are dialog units (x: a quarter of the average character
// width, y: an eighth of the line height). Rows and tabs are numbered from 1; 0 is none.
#pragma once

#include "runtime/report/Pages.h"
#include "runtime/ui/Keys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

enum class ControlType {
    Prompt,    // a label (caption)
    Entry,     // one line of typed text checked by its picture (value, picture)
    Text,      // multi-line text (value); read-only unless `readOnly` is false
    Button,    // caption and/or icon; pressing it sends Accepted
    Check,     // value "1" or "0"
    Option,    // a group of Radio controls (children: parent = the option); selected = radio
    Radio,     // one choice of its Option (caption)
    List,      // rows of a queue in columns; selected = highlighted row
    DropList,  // a closed list with its text (value); editable or not; rows = the choices
    Tree,      // a list whose rows have levels and can be opened and closed
    Sheet,     // tabs (tabs); selected = the tab shown; controls on a tab have parent/tab set
    Panel,     // a frame
    Image,     // a picture file (value = its path)
    Progress,  // value "0".."100"
    Region,    // an invisible area that reports clicks as Accepted
    Spin,      // an entry (value, picture) whose arrows and Up/Down step it within a range
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Where a column's cells stand within it.
enum class CellAlign { Left, Centre, Right };

// A column of a list's format.
struct Column {
    std::string header;
    int width = 40;            // dialog units; 0 a hidden column
    bool centredHeader = false;
    bool resizable = false;
    bool icon = false;         // the column shows the row's icon before its text
    CellAlign align = CellAlign::Left;
    int indent = 0;            // dialog units from the aligned edge (left or right)
    // The header over this and the following columns that carry the same group text.
    std::string group{};
    // Cells of two lines: the text's "\n" breaks the cell (the row is two lines high).
    int lines = 1;
    bool operator==(const Column&) const = default;
};

// How a row or a cell of a list draws: colours as 0xRRGGBB (-1 the list's own; Colour.h
// turns the stored Windows form into this one), weight (0 the list's own, 400 normal, 700
// bold), italic, underline. A cell's style overrides its row's where it sets something.
struct CellStyle {
    std::int32_t text = -1, back = -1;        // normal
    std::int32_t selText = -1, selBack = -1;  // while the row is highlighted
    int weight = 0;
    bool italic = false, underline = false;
    bool operator==(const CellStyle&) const = default;
};

// A control's own font: face and size in points ("" and 0: the window's), bold, italic.
struct Font {
    std::string face;
    int size = 0;
    bool bold = false, italic = false;
    bool operator==(const Font&) const = default;
};

// A row of a list, a drop list or a tree (one entry of the queue behind it).
struct ListRow {
    std::vector<std::string> cells;  // one per column (a drop list shows cells[0])
    int icon = 0;                    // 1-based index into Control::icons; 0 none
    int level = 1;                   // tree: 1 top level, 2 its children, ...
    bool expanded = true;            // tree: children shown
    // Per cell, where a row has them (shorter vectors leave the rest as the column draws it):
    // an icon before the cell's text (1-based into Control::icons, 0 none) and the text's
    // colour as 0xRRGGBB (-1 the list's own).
    std::vector<int> cellIcons{};
    std::vector<std::int32_t> cellColours{};
    // Tree: the row shows an opener before its children are loaded (Right or Ctrl+Right
    // sends Expanded; the procedure adds them). Level 0 is a row above the top level
    // (a summary row): the rows of level 1 after it are not its children.
    bool expandable = false;
    CellStyle style{};                  // the whole row
    std::vector<CellStyle> cellStyles{};  // per cell, where a row has them
    bool operator==(const ListRow&) const = default;
};

// How an image control shows its picture or page.
enum class ImageFit {
    Stretch,  // stretched to the control's box
    Fit,      // as large as fits in the box, proportions kept, no scroll bars
    Real,     // its natural size times the zoom, with scroll bars when larger than the box
};

struct Control {
    std::string use;  // "?LIST1", "?Insert", "?SPR:S_NAME"
    ControlType type = ControlType::Prompt;
    Rect at;
    std::string caption;  // prompt, button, check, radio text; "&" marks the access key
    std::string icon;     // button or image icon name (resources/icons), "" for none
    std::string tip;
    bool bold = false;    // the caption in a bold face
    std::string value;    // entry/text/drop-list text, check "1"/"0", image path, progress
    std::string picture;  // entry and drop-list picture ("@s30", "@d6.", "@n-14"), "" any
    bool enabled = true;
    bool hidden = false;
    bool readOnly = false;
    bool editable = false;     // drop list: the user may type a text not in the list
    double low = 0, high = 0, step = 1;  // spin box: its range and step
    std::string parent;        // radio: its option; control on a sheet: the sheet
    int tab = 0;               // control on a sheet: its tab number
    std::vector<KeyStroke> alerts;  // key strokes this control reports as AlertKey

    // Image: a picture file in `value` (relative to the working folder, or a "~" name of a
    // picture under resources/), or, while `pages` is set, page `page` (1-based) of that
    // page list, whose natural size is the page's in window units.
    rpt::Pages pages;
    int page = 0;
    ImageFit fit = ImageFit::Stretch;
    double zoom = 1;  // Real: the factor on the natural size

    // List, drop list, tree.
    std::vector<Column> columns;
    std::vector<ListRow> rows;
    std::vector<std::string> icons;  // icon names that rows refer to by number
    int selected = 0;                // highlighted row / chosen radio / shown tab; 0 none
    bool paged = false;        // the procedure holds one page; scroll keys past it send events
    int visibleRows = 0;       // rows the control shows; front ends report the real number
    int thumb = -1;            // scroll thumb 0..100 set by the procedure; -1 the list's own
    std::vector<std::string> tabs;  // sheet: tab captions

    // Look: the control's font and text colour (0xRRGGBB, -1 the window's); a sheet's tabs
    // that are not shown (1-based; a hidden tab cannot be chosen).
    Font font{};
    std::int32_t colour = -1;
    std::vector<int> hiddenTabs{};

    // Drag and drop (lists, trees, regions): the id a drag from this control carries ("" it
    // is no source) and the ids it takes drops of. Images and texts lying over a region
    // pass its drags through.
    std::string dragId{};
    std::vector<std::string> dropIds{};

    // Multi-line text: the caret, a 1-based character place (1 before the first character);
    // 0 behind the end. Typing goes to the end and leaves the caret there.
    int caret = 0;
    // A button that stays pressed or released (value "1" / "0"), as a check box does.
    bool toggle = false;

    bool operator==(const Control&) const = default;
};

// Whether a kind of control takes the keyboard focus (the first focus of a window, Tab, a
// click, a front end's focus policy and a prompt's access key all follow this): not the
// labels, frames, pictures, bars and click areas, nor the sheet and the option group, whose
// tabs and radios take it instead. Whether one control takes it now depends further on its
// state: enabled, shown, on the tab shown.
constexpr bool takesFocus(ControlType t)
{
    switch (t) {
    case ControlType::Prompt:
    case ControlType::Panel:
    case ControlType::Image:
    case ControlType::Progress:
    case ControlType::Region:
    case ControlType::Sheet:
    case ControlType::Option:
        return false;
    default:
        return true;
    }
}

// A spin box's value as a number: whole minutes under a time picture ("hh:mm"), else the
// number its text reads as; false when the text reads as none (blank or garbled), so that
// the first step starts from the low end.
bool spinValue(const Control& c, double& out);

}  // namespace rt

#pragma once
// What the cases of the window tests are made of, shared by the window tests
// of every back end: plain data, texts as UTF-8 bytes (as UTF-16 units
// only where UTF-8 cannot hold them: lone surrogates), no toolkit type.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace cases {

using namespace std::string_view_literals;

// The failure report of a text the number rules cannot read ends so.
inline constexpr std::string_view kNotValid = "' is not a valid integer value."sv;

// A text too long to write out: `head`, then `piece` `times` times, then
// `tail`. Most rows need only the head.
struct Text {
    std::string_view head;
    std::string_view piece = {};
    std::size_t times = 0;
    std::string_view tail = {};
};

inline std::string Expand(const Text& text) {
    std::string whole(text.head);
    whole.reserve(text.head.size() + text.piece.size() * text.times + text.tail.size());
    for (std::size_t i = 0; i < text.times; ++i) whole += text.piece;
    whole += text.tail;
    return whole;
}

// A row of a table of cases prints as its name in test names and failures.
template <class Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// What a command shows in a box: none, the report whole, or the report's
// start and end around an ellipsis (a report too long for a screen).
enum class Box { None, Whole, Elided };

// Position and size at 96 pixels per inch, relative to the window.
struct Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind { Label, Edit, Button, RadioGroup };

enum class Colour { BtnFace, White };

// One control as the window shows it at start. A label keeps only its
// corner: it sizes itself to its caption.
struct ControlAtStart {
    std::string_view name;
    Kind kind;
    Rect designed;
    std::string_view text; // caption or edit text; empty for the group
};

// The window itself at start.
struct WindowAtStart {
    std::string_view name;      // of the window object
    std::string_view className; // the description's window class
    std::string_view title;
    int clientWidth;
    int clientHeight;
    Colour colour;
    std::string_view fontFamily;
    int fontPixelHeight;
    std::string_view focus; // the control with keyboard focus
};

struct Rgb {
    int red;
    int green;
    int blue;
};

// The system's colours (on Qt, its palette: Button, ButtonText, Base and
// Text), changed while a window is open: the window follows at once. A
// window of Colour::BtnFace shows `face` behind its labels and their text in
// `faceText`; one of Colour::White shows `window` and `windowText`.
struct SchemeCase {
    const char* name;
    Rgb face;
    Rgb faceText;
    Rgb window;
    Rgb windowText;
};

inline constexpr SchemeCase kSchemes[] = {
    {"HighContrastBlack", {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}},
    {"HighContrastWhite", {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}},
    {"FaceAndWindowDiffer", {0, 0, 128}, {255, 255, 0}, {0, 0, 0}, {0, 255, 0}},
};

// Typed at once after start: the first box, which has the focus from
// start-up, selects all as when tabbed into, so what is typed replaces its
// text.
struct StartTypingCase {
    std::string_view typed;
    std::string_view shown; // the first box's text afterwards
};

enum class Arrow { Up, Down, Left, Right };

// An arrow key on a push button moves the focus as Tab (Down, Right) and
// Shift+Tab (Up, Left) do; an edit box reached so selects all. `from` is
// reached by Tab from the first stop; a group's stop is its selected item.
struct ButtonArrowCase {
    const char* name;
    std::string_view from;
    Arrow key;
    std::string_view to;
};

} // namespace cases

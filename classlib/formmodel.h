#pragma once
// A window's description resolved once for every back end: each control's
// class, place, texts and flags, the window's colour and font, the buddies
// and the tab order as references, the radio items with their places, and
// the event bindings. Every default and every check of a description is
// made here, so a back end only maps what this holds to its platform.
// Pure C++: no toolkit in it.

#include "classlib/description.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

// The designed text height of a line in the design font, in designed
// pixels: what the radio items are laid out for where nothing is measured.
inline constexpr int kDesignedLineHeight = 13;
// The design font's character height in pixels, where a description names
// none.
inline constexpr int kDefaultFontPixels = 11;
// Every designed figure must still be a whole number at this many times its
// size, the largest scale a screen may ask for (500 per cent).
inline constexpr int kLargestScale = 5;

struct FontModel {
    std::string family;              // empty: the platform's own sans face
    int pixels = kDefaultFontPixels; // character height, always > 0
};

struct RadioItemModel {
    std::string text;
    Rect place; // in the window's designed pixels
};

// One event bound to a handler of the window class, by name.
struct EventBinding {
    std::string control; // the widget's name; the window's own for its events
    std::string event;   // "OnClick"
    std::string handler; // "PortButtonClick"
};

struct ControlModel {
    ControlClass kind = ControlClass::Label;
    std::string name;
    Rect place; // in the window's designed pixels
    // A label's or button's caption, an edit's text, a radio group's title.
    std::string text;
    std::string accessibleName; // empty: none given
    bool selectable = false;    // a label whose text the mouse can select
    // A focus from the keyboard selects the whole text (KeyFocusSelectsAll
    // of keys.h decides): an edit box's.
    bool keyFocusSelectsAll = false;
    // The control a label names: an index into FormModel::controls.
    std::optional<std::size_t> buddy;
    // A command that changes its text tells a screen reader so (TForm): a
    // result label's, an edit box's.
    bool announced = false;
    // The plain label beside it that says what its text is, as "Decimal"
    // after a result: the next control of its row in reading order.
    std::optional<std::size_t> caption;
    std::vector<RadioItemModel> items;
    int itemIndex = -1; // in range wherever there are items, else -1
};

// The arrangement a window takes on a phone's screen where its design is
// too wide for one (NarrowArrangement): the same controls, texts and tab
// order, some rows folded under their first control.
struct NarrowModel {
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<Rect> places; // one for each control, in FormModel::controls' order
};

struct FormModel {
    std::string className; // the window class the description is for
    std::string name;
    std::string title;
    std::string icon; // the icon file; empty: none
    int clientWidth = 0;
    int clientHeight = 0;
    // The least height the user may size the client area to: a line of the
    // design font (and the page's grip), on every back end.
    int leastClientHeight = kDesignedLineHeight;
    FormColour colour = FormColour::BtnFace;
    FontModel font;
    std::vector<ControlModel> controls; // in the order described
    std::vector<std::size_t> tabOrder;  // indices into controls, first stop first
    // Every control as a reader meets them: row by row from the top, each
    // row left to right (ReadingOrder). Where a page's text is read in the
    // order it stands, it stands in this one; the tab order is apart.
    std::vector<std::size_t> readingOrder;
    // Every control once, in the order the window holds them, first first:
    // the tab stops in their order, each just after the labels that name
    // it (a screen reader names a box by the label just before it), then
    // every other control as described. Back ends make them in this order.
    std::vector<std::size_t> zOrder;
    // The control the keyboard focus goes to when the window first shows,
    // and whenever it comes back with no control to return to: the first
    // that takes the focus of the tab order, then of the controls it leaves
    // out, as described. A label takes none, nor a radio group without
    // items. Empty: no control takes it.
    std::optional<std::size_t> firstFocus;
    std::vector<EventBinding> events; // of the window and every widget on it
    // Where the window is too wide for a phone: its narrow arrangement, for
    // a back end whose screens may be phones. Empty: the design fits one, or
    // cannot be folded to.
    std::optional<NarrowModel> narrow;

    // The control of that name, or null.
    const ControlModel* Find(std::string_view controlName) const;
};

// A phone's screen, the narrowest a window is made to fit, in CSS pixels,
// and the text size it shows a window's text at: under it a phone's browser
// zooms in on an edit box that takes the focus, and the text of a window
// filling that screen is larger than on the desktop.
inline constexpr int kPhoneScreenWidth = 360;
inline constexpr int kPhoneTextPixels = 16;
// How much of a phone's width a window's frame takes, in designed pixels.
inline constexpr int kPhoneFrameWidth = 4;

// The widest client area, in designed pixels, that shows text in `font` at
// kPhoneTextPixels or more on a phone's screen.
int PhoneClientWidth(const FontModel& font);

// A window too wide for a phone's screen, narrowed: its controls grouped in
// rows (those whose heights overlap), each row wider than the phone's client
// area folded after its first control, the rest of it moved under that
// control at its left, keeping their own spacing; the rows below move down
// as far. As wide as PhoneClientWidth. Empty where the window fits as it is
// designed, or where a control alone is too wide for it.
std::optional<NarrowModel> NarrowArrangement(const FormModel& model);

// Resolves a description. Throws EStartupError, with one message, for the
// first thing no back end can build: an unknown class or colour, a control
// without a name or with another's, a buddy on a control that is no label
// or naming no control, a tab stop that names no control, a figure that is
// no number or too large to scale.
FormModel ResolveForm(const FormDescription& description);

// The controls' indices in reading order: a control stands in the row of
// the controls before it when its vertical middle lies within that row's
// height (a label beside its box, a result beside its caption), else it
// starts the next row below; a row reads from left to right, and controls
// at one place in the order described.
std::vector<std::size_t> ReadingOrder(const std::vector<ControlModel>& controls);

// The one layout of a radio group's items: they share the frame's height
// below a caption-high top margin evenly, each as wide as the frame allows.
// `frame` and `lineHeight` are in the pixels of a screen at `dpi`, to which
// the margins are scaled as well (designed figures are at 96).
Rect RadioItemPlace(const Rect& frame, int lineHeight, int index, int count, int dpi = 96);

} // namespace classlib

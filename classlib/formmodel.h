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
    std::vector<RadioItemModel> items;
    int itemIndex = -1; // in range wherever there are items, else -1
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

    // The control of that name, or null.
    const ControlModel* Find(std::string_view controlName) const;
};

// Resolves a description. Throws EStartupError, with one message, for the
// first thing no back end can build: an unknown class or colour, a control
// without a name or with another's, a buddy on a control that is no label
// or naming no control, a tab stop that names no control, a figure that is
// no number or too large to scale.
FormModel ResolveForm(const FormDescription& description);

// The one layout of a radio group's items: they share the frame's height
// below a caption-high top margin evenly, each as wide as the frame allows.
// `frame` and `lineHeight` are in the pixels of a screen at `dpi`, to which
// the margins are scaled as well (designed figures are at 96).
Rect RadioItemPlace(const Rect& frame, int lineHeight, int index, int count, int dpi = 96);

} // namespace classlib

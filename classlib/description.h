#pragma once
// A window's stored description, read from the designer's XML (.ui) form.
// It is the one description of each window: every back end builds its
// native window from what this reads. Pure C++: no toolkit in it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

// Position and size in pixels at 96 pixels per inch, relative to the parent.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One widget of a description: the window itself or a control on it.
struct ControlDescription {
    std::string className; // as written, "classlib::TEdit"
    std::string name;
    Rect geometry;
    // Scalar properties by name, their values as written: strings, numbers,
    // cstrings, sets, enums and bools ("text", "buddy", "OnClick",
    // "FontHeight", "textInteractionFlags", ...). A font's family is
    // "font.family", an icon set's file "windowIcon".
    std::map<std::string, std::string, std::less<>> properties;
    // String-list properties by name ("Items").
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
    std::vector<ControlDescription> children;

    // The property's value, or null where the description has none.
    const std::string* Property(std::string_view property) const;
    std::string PropertyOr(std::string_view property, std::string_view fallback) const;
    // A number property; throws EStartupError naming it if it is not one.
    int NumberOr(std::string_view property, int fallback) const;
    // A string-list property, empty where there is none.
    const std::vector<std::string>& List(std::string_view property) const;
};

struct FormDescription {
    std::string className; // the window class the description is for
    ControlDescription window;
    std::vector<std::string> tabOrder; // control names, first stop first
};

// Reads a description. Throws EStartupError for text that is not one: not
// well-formed XML, or without a top-level widget.
FormDescription ReadFormDescription(std::string_view xml);

// Whether a property binds an event to a handler ("OnClick").
bool IsEventProperty(std::string_view property);

// What every back end can build, read once for all of them. Each throws
// EStartupError naming the widget for what none can build.
enum class FormColour { BtnFace, White };
// The window's "Color": "clBtnFace" (also where none is given) or "clWhite".
FormColour ColourOf(const ControlDescription& window);

enum class ControlClass { Label, Edit, Button, RadioGroup };
// "classlib::TLabel", "classlib::TEdit", "classlib::TButton" or
// "classlib::TRadioGroup".
ControlClass ClassOf(const ControlDescription& control);

} // namespace classlib

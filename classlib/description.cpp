/*
 * Turns the designer's XML text into a tree of ControlDescription values and answers typed
 * questions about it. ReadFormDescription parses the text, ReadWidget walks the widget elements
 * recursively, and ReadProperty sorts their properties into scalars and string lists, kept as
 * text. Geometry is converted while reading, so a bad rectangle fails at once; a number property
 * is converted only when NumberOr asks for it. ColourOf and ClassOf map stored names to the closed
 * sets a window can be built from and throw for anything else.
 */
#include "classlib/description.h"

#include "classlib/startuperror.h"
#include "classlib/xml.h"

#include <charconv>

namespace classlib {
namespace {

// Designer writes numbers and rectangle fields as decimal integers.
bool ParseInt(std::string_view text, int& value) {
    // from_chars stops at the first character that cannot belong to the number, so comparing stop
    // with end rejects trailing text: "12px" stops at the "p" and fails. Empty text, leading
    // spaces, a plus sign and a number beyond int fail too.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text gives an empty string. Otherwise " 42\n" has first 1 and last 2, which leaves two
    // characters.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

int RectField(const xml::Element& rect, std::string_view field) {
    const xml::Element* element = rect.Child(field);
    int value = 0;
    // An absent field and an unreadable one fail alike. The null test must come first, as the text
    // is read through the pointer.
    if (element == nullptr || !ParseInt(Trimmed(element->text), value))
        throw EStartupError("description: a geometry without a whole-number <" +
                            std::string(field) + ">");
    return value;
}

void ReadProperty(const xml::Element& property, ControlDescription& control) {
    const std::string* name = property.Attribute("name");
    // A property without a name or a value is passed over silently, and only the first child
    // counts as the value.
    if (name == nullptr || property.children.empty()) return;
    const xml::Element& value = property.children.front();
    if (*name == "geometry" && value.name == "rect") {
        control.geometry = {RectField(value, "x"), RectField(value, "y"), RectField(value, "width"),
                            RectField(value, "height")};
    } else if (value.name == "stringlist") {
        // Indexing creates the entry even for an empty list. A second list of the same name adds
        // to it, whereas a repeated scalar replaces the earlier one.
        auto& list = control.lists[*name];
        for (const xml::Element& item : value.children)
            if (item.name == "string") list.push_back(item.text);
    } else if (value.name == "font") {
        if (const xml::Element* family = value.Child("family"))
            control.properties[*name + ".family"] = family->text;
    } else if (value.name == "iconset") {
        const xml::Element* normal = value.Child("normaloff");
        control.properties[*name] = Trimmed(normal != nullptr ? normal->text : value.text);
    } else if (value.name == "string") {
        // Kept untrimmed, since spaces at either end can be part of a caption.
        control.properties[*name] = value.text;
    } else {
        // number, cstring, set, enum, bool: their text is their value.
        control.properties[*name] = Trimmed(value.text);
    }
}

ControlDescription ReadWidget(const xml::Element& widget) {
    ControlDescription control;
    if (const std::string* className = widget.Attribute("class")) control.className = *className;
    if (const std::string* name = widget.Attribute("name")) control.name = *name;
    // Only direct child widgets are found: an element of another kind is skipped with everything
    // inside it.
    for (const xml::Element& child : widget.children) {
        if (child.name == "property")
            ReadProperty(child, control);
        else if (child.name == "widget")
            control.children.push_back(ReadWidget(child));
    }
    return control;
}

} // namespace

const std::string* ControlDescription::Property(std::string_view property) const {
    // The pointer returned leads into the map, so it holds only while that entry exists.
    const auto found = properties.find(property);
    return found == properties.end() ? nullptr : &found->second;
}

std::string ControlDescription::PropertyOr(std::string_view property,
                                           std::string_view fallback) const {
    const std::string* value = Property(property);
    return value != nullptr ? *value : std::string(fallback);
}

int ControlDescription::NumberOr(std::string_view property, int fallback) const {
    const std::string* text = Property(property);
    if (text == nullptr) return fallback;
    int value = 0;
    // The fallback covers an absent property only; one that is present but malformed throws.
    if (!ParseInt(*text, value))
        throw EStartupError(name + "." + std::string(property) + ": \"" + *text +
                            "\" is not a whole number");
    return value;
}

const std::vector<std::string>& ControlDescription::List(std::string_view property) const {
    // Static, so that the reference returned for a missing list stays valid after the call.
    static const std::vector<std::string> kNone;
    const auto found = lists.find(property);
    return found == lists.end() ? kNone : found->second;
}

FormDescription ReadFormDescription(std::string_view text) {
    const xml::Element root = xml::Parse(text);
    const xml::Element* widget = root.Child("widget");
    if (root.name != "ui" || widget == nullptr)
        throw EStartupError("description: no <ui> with a top-level <widget>");
    FormDescription description;
    if (const xml::Element* className = root.Child("class"))
        description.className = Trimmed(className->text);
    description.window = ReadWidget(*widget);
    if (const xml::Element* tabStops = root.Child("tabstops"))
        for (const xml::Element& stop : tabStops->children)
            if (stop.name == "tabstop") description.tabOrder.push_back(Trimmed(stop.text));
    return description;
}

bool IsEventProperty(std::string_view property) {
    // The size test keeps a bare "On" from counting as an event; beyond that only the prefix
    // decides.
    return property.size() > 2 && property.starts_with("On");
}

FormColour ColourOf(const ControlDescription& window) {
    const std::string name = window.PropertyOr("Color", "clBtnFace");
    if (name == "clBtnFace") return FormColour::BtnFace;
    if (name == "clWhite") return FormColour::White;
    throw EStartupError(window.name + ": unknown colour \"" + name + "\"");
}

ControlClass ClassOf(const ControlDescription& control) {
    const std::string_view name = control.className;
    if (name == "classlib::TLabel") return ControlClass::Label;
    if (name == "classlib::TEdit") return ControlClass::Edit;
    if (name == "classlib::TButton") return ControlClass::Button;
    if (name == "classlib::TRadioGroup") return ControlClass::RadioGroup;
    throw EStartupError(control.name + ": unknown control class \"" + control.className + "\"");
}

} // namespace classlib

/*
 * Turns a parsed description into the resolved model a native window is built from, refusing what
 * cannot be built. ResolveForm drives it: controls are collected first, then the names that refer
 * to them become indexes into that vector, and orders, captions and the narrow arrangement are
 * worked out from those. Since these links are plain indexes, the vector must be complete before
 * the first is resolved and keep its order afterwards.
 */
#include "classlib/formmodel.h"

#include "classlib/keys.h"
#include "classlib/startuperror.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace classlib {
namespace {

// The product is formed in 64 bits, because in int it could overflow before the check sees it.
void RefuseUnscalable(const std::string& name, int designed, std::string_view what) {
    const long long scaled = static_cast<long long>(designed) * kLargestScale;
    if (scaled > std::numeric_limits<int>::max() || scaled < std::numeric_limits<int>::min())
        throw EStartupError(name + ": its " + std::string(what) + " (" + std::to_string(designed) +
                            ") is too large to scale to the screen");
}

// Every widget's figures, those inside a control included.
void RefuseUnscalable(const ControlDescription& widget) {
    const Rect& r = widget.geometry;
    RefuseUnscalable(widget.name, r.left, "left");
    RefuseUnscalable(widget.name, r.top, "top");
    RefuseUnscalable(widget.name, r.width, "width");
    RefuseUnscalable(widget.name, r.height, "height");
    // A missing font height counts as 0 and passes; one that is not a number throws from NumberOr.
    RefuseUnscalable(widget.name, widget.NumberOr("FontHeight", 0), "font height");
    for (const ControlDescription& child : widget.children) RefuseUnscalable(child);
}

// The widget's own events come before those of its children; within one widget they follow the
// property map's name order.
void CollectEvents(const ControlDescription& widget, std::vector<EventBinding>& events) {
    for (const auto& [property, handler] : widget.properties)
        if (IsEventProperty(property)) events.push_back({widget.name, property, handler});
    for (const ControlDescription& child : widget.children) CollectEvents(child, events);
}

// A negative height is the character height in pixels, as is a positive one:
// not every platform has a cell height to tell them apart by.
FontModel FontOf(const ControlDescription& window) {
    // Both -13 and 13 give 13 pixels, while 0 or no height at all gives the default.
    const int height = window.NumberOr("FontHeight", -kDefaultFontPixels);
    return {window.PropertyOr("font.family", ""),
            height == 0 ? kDefaultFontPixels : (height < 0 ? -height : height)};
}

std::string TextOf(const ControlDescription& control, ControlClass kind) {
    return control.PropertyOr(kind == ControlClass::RadioGroup ? "title" : "text", "");
}

ControlModel ControlOf(const ControlDescription& control) {
    ControlModel model;
    model.kind = ClassOf(control);
    model.name = control.name;
    model.place = control.geometry;
    model.text = TextOf(control, model.kind);
    model.accessibleName = control.PropertyOr("accessibleName", "");
    // The property is a set written as text, so the flag is searched for anywhere in it. Only a
    // label can become selectable this way.
    model.selectable =
        model.kind == ControlClass::Label &&
        control.PropertyOr("textInteractionFlags", "").find("TextSelectableByMouse") !=
            std::string::npos;
    model.keyFocusSelectsAll = KeyFocusSelectsAll(model.kind);
    model.announced = model.selectable || model.kind == ControlClass::Edit;
    if (model.kind == ControlClass::RadioGroup) {
        const std::vector<std::string>& items = control.List("Items");
        const int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i)
            model.items.push_back({items[static_cast<std::size_t>(i)],
                                   RadioItemPlace(model.place, kDesignedLineHeight, i, count)});
        // One item is always selected: the described one, else the first.
        const int index = control.NumberOr("ItemIndex", 0);
        // With three items, an index of 5 or -1 becomes 0. Only a group without items gets -1.
        model.itemIndex = count == 0 ? -1 : (index >= 0 && index < count ? index : 0);
    }
    return model;
}

// Gives controls.size() when no control has the name, so a caller must compare with that before
// using the result as an index.
std::size_t IndexOf(const FormModel& model, std::string_view name) {
    const auto found =
        std::find_if(model.controls.begin(), model.controls.end(),
                     [name](const ControlModel& control) { return control.name == name; });
    return static_cast<std::size_t>(found - model.controls.begin());
}

// Runs once all controls are in the model, so a label may name a buddy that is described after it.
// The lookup of the control's own name needs no check, as ResolveForm added each of these
// children.
void ResolveBuddies(const FormDescription& description, FormModel& model) {
    for (const ControlDescription& control : description.window.children) {
        const std::string* buddy = control.Property("buddy");
        if (buddy == nullptr) continue;
        ControlModel& named = model.controls[IndexOf(model, control.name)];
        if (named.kind != ControlClass::Label)
            throw EStartupError(control.name + ": has a buddy \"" + *buddy +
                                "\", but only a label names another control");
        const std::size_t target = IndexOf(model, *buddy);
        if (target == model.controls.size())
            throw EStartupError(control.name + ": buddy \"" + *buddy + "\" is not a control");
        named.buddy = target;
    }
}

// A radio group without items has nothing to land on, so it is passed over like a label.
bool TakesFocus(const ControlModel& control) {
    return control.kind != ControlClass::Label &&
           (control.kind != ControlClass::RadioGroup || !control.items.empty());
}

// The tab order is tried first, then the description's order, which also covers a form that lists
// no tab stops. Empty when nothing can take the focus.
std::optional<std::size_t> FirstFocus(const FormModel& model) {
    for (const std::size_t stop : model.tabOrder)
        if (TakesFocus(model.controls[stop])) return stop;
    for (std::size_t i = 0; i < model.controls.size(); ++i)
        if (TakesFocus(model.controls[i])) return i;
    return std::nullopt;
}

// A label is accepted as a stop here; FirstFocus skips it and ZOrder still places it.
void ResolveTabOrder(const FormDescription& description, FormModel& model) {
    for (const std::string& name : description.tabOrder) {
        const std::size_t stop = IndexOf(model, name);
        if (stop == model.controls.size())
            throw EStartupError("tab stop \"" + name + "\" is not a control");
        model.tabOrder.push_back(stop);
    }
}

// The gap between a folded row's first control and the rest under it.
constexpr int kFoldGap = 4;

int Right(const Rect& r) {
    return r.left + r.width;
}
int Bottom(const Rect& r) {
    return r.top + r.height;
}

// The rows of ReadingOrder, each left to right.
std::vector<std::vector<std::size_t>> ReadingRows(const std::vector<ControlModel>& controls) {
    std::vector<std::size_t> order(controls.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto place = [&controls](std::size_t i) -> const Rect& { return controls[i].place; };
    // Sorting by top lets a row be a contiguous run of this order; the stable sort keeps the
    // description's order for equal tops.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return place(a).top < place(b).top; });
    // Doubled, so that a middle is a whole number.
    const auto bottom2 = [&](std::size_t i) {
        return 2LL * place(i).top + 2LL * std::max(place(i).height, 0);
    };
    std::vector<std::vector<std::size_t>> rows;
    auto row = order.begin();
    while (row != order.end()) {
        long long rowBottom2 = bottom2(*row);
        auto end = std::next(row);
        // A control joins the row while its middle lies above the row's lowest bottom so far. With
        // a first control at top 10 and height 20 the doubled bottom is 60: one at top 18 of the
        // same height has a doubled middle of 56 and joins, one at 21 has 62 and would not. Having
        // joined, the former lowers the bottom to 76, so a control the first alone would not reach
        // can still join.
        for (; end != order.end() && 2LL * place(*end).top + place(*end).height < rowBottom2; ++end)
            rowBottom2 = std::max(rowBottom2, bottom2(*end));
        std::vector<std::size_t> members(row, end);
        std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
            // Equal lefts fall back to the description's order, not to the order by top that the
            // run arrived in.
            return place(a).left != place(b).left ? place(a).left < place(b).left : a < b;
        });
        rows.push_back(std::move(members));
        row = end;
    }
    return rows;
}

// A result's caption: the plain label after it in its row.
void ResolveCaptions(FormModel& model) {
    for (const std::vector<std::size_t>& row : ReadingRows(model.controls))
        for (std::size_t at = 0; at + 1 < row.size(); ++at) {
            ControlModel& control = model.controls[row[at]];
            // A label with a buddy is left out, because it names another control and does not
            // belong to the result before it. This is why buddies must be resolved before
            // captions.
            const ControlModel& next = model.controls[row[at + 1]];
            if (control.kind == ControlClass::Label && control.selectable &&
                next.kind == ControlClass::Label && !next.selectable && !next.buddy)
                control.caption = row[at + 1];
        }
}

// Each tab stop is preceded by the labels that name it as buddy, and what remains follows in
// description order. With controls 0 (label, buddy 1), 1, 2 and 3 and the tab order 2, 1, the
// result is 2, 0, 1, 3. Adding skips what is already placed, so every control appears exactly once
// even if a stop is listed twice.
std::vector<std::size_t> ZOrder(const FormModel& model) {
    std::vector<std::size_t> order;
    const auto add = [&order](std::size_t control) {
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    };
    for (const std::size_t stop : model.tabOrder) {
        for (std::size_t i = 0; i < model.controls.size(); ++i)
            if (model.controls[i].buddy == stop) add(i);
        add(stop);
    }
    for (std::size_t i = 0; i < model.controls.size(); ++i) add(i);
    return order;
}

} // namespace

// The screen's width is expressed in the form's own text size, so it grows with the font's pixels,
// while the frame's width is a fixed amount taken off.
int PhoneClientWidth(const FontModel& font) {
    // In 64 bits, as a font height that scales to the screen can still
    // overflow 360 times over; a width past int's is wider than any window.
    const long long width =
        static_cast<long long>(kPhoneScreenWidth) * font.pixels / kPhoneTextPixels -
        kPhoneFrameWidth;
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

// Empty in two cases: the form already fits the width, or some control cannot be made to fit by
// moving alone, since nothing is resized. Rows are taken from the designed places; only the copies
// in narrow.places move.
std::optional<NarrowModel> NarrowArrangement(const FormModel& model) {
    const int width = PhoneClientWidth(model.font);
    if (model.clientWidth <= width) return std::nullopt;
    NarrowModel narrow{width, model.clientHeight, {}};
    for (const ControlModel& control : model.controls) narrow.places.push_back(control.place);
    int shift = 0; // how far the rows so far have grown downwards
    for (const std::vector<std::size_t>& row : ReadingRows(model.controls)) {
        int oldBottom = 0;
        for (const std::size_t i : row) {
            oldBottom = std::max(oldBottom, Bottom(model.controls[i].place));
            narrow.places[i].top += shift;
        }
        int newBottom = oldBottom + shift;
        // Folded as often as it takes: each line keeps its first control,
        // and the rest goes under it.
        for (std::size_t first = 0; first + 1 < row.size();) {
            int right = 0;
            for (std::size_t at = first; at < row.size(); ++at)
                right = std::max(right, Right(narrow.places[row[at]]));
            // Only the controls from the current lead on are measured; the leads before it were
            // already found to fit.
            if (right <= width) break;
            const Rect lead = narrow.places[row[first]];
            if (Right(lead) > width) return std::nullopt;
            int left = std::numeric_limits<int>::max(), top = left;
            for (std::size_t at = first + 1; at < row.size(); ++at) {
                left = std::min(left, narrow.places[row[at]].left);
                top = std::min(top, narrow.places[row[at]].top);
            }
            // The rest moves as one block, keeping its inner spacing. For a width of 300, take a
            // lead at left 10, top 10, 150 by 20, followed by controls at left 170 (width 100) and
            // 280 (width 80), equally high. The row reaches 360, so dx is -160 and dy is 30 + 4 -
            // 10 = 24: the two land at left 10 and 120, top 34, and now end at 200.
            const int dx = lead.left - left, dy = Bottom(lead) + kFoldGap - top;
            for (std::size_t at = first + 1; at < row.size(); ++at) {
                Rect& place = narrow.places[row[at]];
                place.left += dx;
                place.top += dy;
                newBottom = std::max(newBottom, Bottom(place));
            }
            ++first;
        }
        // The folding loop stops with one control left and does not measure it, so a row's last or
        // sole control is checked here.
        for (const std::size_t i : row)
            if (Right(narrow.places[i]) > width) return std::nullopt;
        // newBottom started from the earlier shift, so this is the total growth so far, not just
        // this row's.
        shift = newBottom - oldBottom;
    }
    narrow.clientHeight += shift;
    return narrow;
}

// The pointer is into the controls vector and does not survive adding another control.
const ControlModel* FormModel::Find(std::string_view controlName) const {
    const std::size_t index = IndexOf(*this, controlName);
    return index == controls.size() ? nullptr : &controls[index];
}

FormModel ResolveForm(const FormDescription& description) {
    const ControlDescription& window = description.window;
    // Comes first, so that no place or size is calculated from figures that are out of range.
    RefuseUnscalable(window);
    FormModel model;
    model.className = description.className;
    model.name = window.name;
    model.title = window.PropertyOr("windowTitle", "");
    model.icon = window.PropertyOr("windowIcon", "");
    model.clientWidth = window.geometry.width;
    model.clientHeight = window.geometry.height;
    model.colour = ColourOf(window);
    model.font = FontOf(window);
    for (const ControlDescription& control : window.children) {
        if (control.name.empty())
            throw EStartupError("a control of class \"" + control.className + "\" has no name");
        // Buddies, tab stops and events refer to controls by name, and IndexOf would find only the
        // first of two alike.
        if (model.Find(control.name) != nullptr)
            throw EStartupError("two controls are named \"" + control.name + "\"");
        model.controls.push_back(ControlOf(control));
    }
    ResolveBuddies(description, model);
    ResolveTabOrder(description, model);
    // Needs both the buddies and the tab order, so it follows the two steps that resolve them.
    model.zOrder = ZOrder(model);
    model.firstFocus = FirstFocus(model);
    model.readingOrder = ReadingOrder(model.controls);
    ResolveCaptions(model);
    CollectEvents(window, model.events);
    model.narrow = NarrowArrangement(model);
    return model;
}

std::vector<std::size_t> ReadingOrder(const std::vector<ControlModel>& controls) {
    std::vector<std::size_t> reading;
    for (const std::vector<std::size_t>& row : ReadingRows(controls))
        reading.insert(reading.end(), row.begin(), row.end());
    return reading;
}

Rect RadioItemPlace(const Rect& frame, int lineHeight, int index, int count, int dpi) {
    // Rounded to the nearest pixel, as the margins of every other figure.
    const auto scaled = [dpi](int designed) { return (designed * dpi + 48) / 96; };
    // At 96 dpi, a frame 100 high with a line height of 15 and three items leaves an area of 80.
    // Each item gets 26, and half of the 2 pixels left over goes above them, so the items start
    // 17, 43 and 69 below the frame's top.
    const int itemArea = frame.height - lineHeight - scaled(5);
    // A count of 0 is divided as 1, and a frame too small for its items still gives each a height
    // of at least 1.
    const int itemHeight = std::max(itemArea / std::max(count, 1), 1);
    const int topMargin = lineHeight + scaled(1) + (itemArea % std::max(count, 1)) / 2;
    return {frame.left + scaled(8), frame.top + topMargin + index * itemHeight,
            std::max(frame.width - scaled(10), 1), itemHeight};
}

} // namespace classlib

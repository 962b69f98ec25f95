// Prints the shared tables of window-test cases (tests/cases/) as JSON, for
// the page tests, which drive a browser from Python: the same rows as the
// Qt and Win32 window tests, read from the same headers. Texts go out as
// JSON strings of their UTF-16 code units; the rows held as UTF-16 units
// (lone surrogates) go out as arrays of those numbers, since a JSON string
// with a lone surrogate is refused by chromedriver and by some parsers.

#include "classlib/formmodel.h"
#include "classlib/utf16.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/dispatchcases.h"
#include "tests/cases/tessalycases.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace cases;

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char16_t unit : classlib::TextToUtf16(text)) {
        if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            // Backslash, u, four digits and the ending null take seven bytes; a 16-bit unit never
            // needs a fifth digit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
            out += escaped;
        }
    }
    return out + "\"";
}

// A null pointer becomes the JSON value null, distinct from an empty string. String literals also
// choose this overload. The explicit string_view sends the text to the overload above; without it
// the call would come back here without end.
std::string Quoted(const char* text) {
    return text == nullptr ? "null" : Quoted(std::string_view(text));
}

// Writes the units as decimal numbers, so a lone surrogate passes unchanged: D800 followed by the
// letter a gives [55296,97], and no units give [].
std::string Units(std::u16string_view units) {
    std::string out = "[";
    // Only the opening bracket is there before the first unit, so a size above one means a comma
    // is due. Object and List use the same test.
    for (const char16_t unit : units)
        out += (out.size() > 1 ? "," : "") + std::to_string(static_cast<unsigned>(unit));
    return out + "]";
}

// The piece and its repeat count go out separately, not expanded, so a very long text stays short
// in the JSON and the reader has to put it together.
std::string Of(const Text& text) {
    return "{\"head\":" + Quoted(text.head) + ",\"piece\":" + Quoted(text.piece) +
           ",\"times\":" + std::to_string(text.times) + ",\"tail\":" + Quoted(text.tail) + "}";
}

// The result already carries its JSON quotes, so it goes into a field as it is; passing it through
// Quoted would quote it twice. The same holds for the overloads for Kind and Arrow.
const char* Of(Box box) {
    return box == Box::None ? "\"none\"" : box == Box::Whole ? "\"whole\"" : "\"elided\"";
}

// There is no default case, so a compiler that checks switches over enums can point out a new
// kind. A value without a case falls through to null.
const char* Of(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "\"label\"";
    case Kind::Edit:
        return "\"edit\"";
    case Kind::Button:
        return "\"button\"";
    case Kind::RadioGroup:
        return "\"radiogroup\"";
    }
    return "null";
}

// Plain strings belong in Quoted, not in Of: a const char pointer converts to bool, so this
// overload would take it and print true.
std::string Of(bool value) {
    return value ? "true" : "false";
}

std::string Of(int value) {
    return std::to_string(value);
}

std::string Of(tessaly::Button button) {
    return Quoted(tessaly::ButtonName(button));
}

// A JSON object from key and value pairs, values already written.
template <class... Fields> std::string Object(const Fields&... fields) {
    // Fields keep the order of the arguments, and a repeated key is not noticed. Values are
    // inserted unescaped, so each must already be valid JSON.
    std::string out = "{";
    ((out += (out.size() > 1 ? "," : "") + Quoted(fields.first) + ":" + fields.second), ...);
    return out + "}";
}

// The value is copied into a string, but the key is only viewed, so it must outlive the pair, as
// the literals used here do.
template <class Field> auto F(const char* key, const Field& value) {
    return std::pair<std::string_view, std::string>(key, value);
}

// Writes each row with the given function, in the range's order; an empty range gives []. The
// function must return a std::string, because the comma in front is a plain literal and two
// character pointers cannot be added.
template <class Range, class Write> std::string List(const Range& rows, Write write) {
    std::string out = "[";
    for (const auto& row : rows) out += (out.size() > 1 ? "," : "") + write(row);
    return out + "]";
}

// Each entry is converted to a string_view, so a null pointer is not allowed here, unlike in
// Quoted for a const char pointer.
std::string Names(const auto& names) {
    return List(names, [](std::string_view name) { return Quoted(name); });
}

// The colour is written as one of two words: anything other than White comes out as btnface.
std::string Window(const WindowAtStart& w) {
    return Object(F("name", Quoted(w.name)), F("className", Quoted(w.className)),
                  F("title", Quoted(w.title)), F("clientWidth", Of(w.clientWidth)),
                  F("clientHeight", Of(w.clientHeight)),
                  F("colour", Quoted(w.colour == Colour::White ? "white" : "btnface")),
                  F("fontFamily", Quoted(w.fontFamily)),
                  F("fontPixelHeight", Of(w.fontPixelHeight)), F("focus", Quoted(w.focus)));
}

// The designed place is an array read by position: left, top, width, height. A control at 10,20
// that is 75 wide and 25 high gives [10,20,75,25], so the last two are sizes, not the right and
// bottom edges.
std::string Controls(const auto& controls) {
    return List(controls, [](const ControlAtStart& c) {
        return Object(F("name", Quoted(c.name)), F("kind", std::string(Of(c.kind))),
                      F("designed", "[" + Of(c.designed.left) + "," + Of(c.designed.top) + "," +
                                        Of(c.designed.width) + "," + Of(c.designed.height) + "]"),
                      F("text", Quoted(c.text)));
    });
}

std::string StartTyping(const StartTypingCase& row) {
    return Object(F("typed", Quoted(row.typed)), F("shown", Quoted(row.shown)));
}

// These are the key names browsers use in keyboard events.
const char* Of(Arrow key) {
    switch (key) {
    case Arrow::Up:
        return "\"ArrowUp\"";
    case Arrow::Down:
        return "\"ArrowDown\"";
    case Arrow::Left:
        return "\"ArrowLeft\"";
    case Arrow::Right:
        return "\"ArrowRight\"";
    }
    return "null";
}

std::string ButtonArrows(const auto& rows) {
    return List(rows, [](const ButtonArrowCase& r) {
        return Object(F("name", Quoted(r.name)), F("from", Quoted(r.from)),
                      F("key", std::string(Of(r.key))), F("to", Quoted(r.to)));
    });
}

// Each pair becomes an array of two strings, not a key with its value, so the order is kept and a
// first name may occur more than once.
std::string Pairs(const auto& pairs) {
    return List(pairs, [](const auto& pair) {
        return "[" + Quoted(pair.first) + "," + Quoted(pair.second) + "]";
    });
}

// The using directive stays inside the function because the tables of both programs share names
// such as kWindow, kControls and kSoak; at file level those names would be ambiguous. The lambdas
// write one row each and are handed to List below.
std::string Brackwell() {
    using namespace cases::brackwell;
    const auto port = [](const PortCase& r) {
        return Object(F("name", Quoted(r.name)), F("codeLine", Quoted(r.codeLine)),
                      F("difference", Quoted(r.difference)), F("subtract", Of(r.subtract)),
                      F("expected", Quoted(r.expected)));
    };
    const auto failure = [](const FailureCase& r) {
        return Object(F("name", Quoted(r.name)), F("codeLine", Quoted(r.codeLine)),
                      F("difference", Quoted(r.difference)), F("shownText", Quoted(r.shownText)));
    };
    // The texts of these rows go through Of, as head, piece, times and tail, where ordinary rows
    // use Quoted. The box field says whether no box, the whole report or an elided one is
    // expected.
    const auto hostile = [](const HostileCase& r) {
        return Object(F("name", Quoted(r.name)), F("codeLine", Of(r.codeLine)),
                      F("difference", Of(r.difference)), F("box", std::string(Of(r.box))),
                      F("newCodeLine", Of(r.newCodeLine)), F("report", Of(r.report)));
    };
    // What the window unit reads of the new line (newCodeLineText) is not
    // printed: a page shows only the box's units.
    const auto lone = [](const LoneSurrogateCase& r) {
        return Object(F("name", Quoted(r.name)), F("codeLine", Units(r.codeLine)),
                      F("difference", Units(r.difference)), F("box", std::string(Of(r.box))),
                      F("newCodeLine", Units(r.newCodeLine)), F("report", Units(r.report)));
    };
    // The key strings are what the reader of the JSON looks up, so they can differ from the C++
    // names: kPorts is printed as ports. Renaming a table changes nothing in the output, while
    // renaming a key does.
    return Object(
        F("window", Window(kWindow)), F("controls", Controls(kControls)),
        F("tabOrder", Names(kTabOrder)), F("buddies", Pairs(kBuddies)),
        F("startTyping", StartTyping(kStartTyping)), F("buttonArrows", ButtonArrows(kButtonArrows)),
        F("directionItems", Names(kDirectionItems)), F("startItemIndex", Of(kStartItemIndex)),
        F("subtractIndex", Of(kSubtractIndex)), F("ports", List(kPorts, port)),
        F("failures", List(kFailures, failure)),
        F("repeatedClicks", Object(F("codeLine", Quoted(kRepeatedClicks.codeLine)),
                                   F("difference", Quoted(kRepeatedClicks.difference)),
                                   F("afterEachClick", Names(kRepeatedClicks.afterEachClick)))),
        F("hostile", List(kHostile, hostile)), F("loneSurrogates", List(kLoneSurrogates, lone)),
        F("soak",
          Object(F("codeLine", Quoted(kSoak.codeLine)), F("difference", Quoted(kSoak.difference)),
                 F("commands", Of(kSoak.commands)), F("failureText", Quoted(kSoak.failureText)),
                 F("finalCodeLine", Quoted(kSoak.finalCodeLine)))));
}

// Built like Brackwell, but from this program's own tables and row types, so equally named groups
// such as failures and hostile have different fields in the two objects.
std::string Tessaly() {
    using namespace cases::tessaly;
    const auto conversion = [](const ConversionCase& r) {
        return Object(F("name", Quoted(r.name)), F("button", Of(r.button)),
                      F("input", Quoted(r.input)), F("currLabel", Quoted(r.currLabel)),
                      F("hexLabel", Quoted(r.hexLabel)), F("decLabel", Quoted(r.decLabel)));
    };
    const auto failure = [](const FailureCase& r) {
        return Object(F("name", Quoted(r.name)), F("button", Of(r.button)),
                      F("input", Quoted(r.input)), F("currLabel", Quoted(r.currLabel)),
                      F("shownText", Quoted(r.shownText)));
    };
    const auto hostile = [](const HostileCase& r) {
        return Object(F("name", Quoted(r.name)), F("button", Of(r.button)), F("input", Of(r.input)),
                      F("box", std::string(Of(r.box))), F("hexLabel", Of(r.hexLabel)),
                      F("decLabel", Of(r.decLabel)), F("report", Of(r.report)));
    };
    // These rows have no box field, unlike the lone surrogate rows of the other program.
    const auto lone = [](const LoneSurrogateCase& r) {
        return Object(F("name", Quoted(r.name)), F("button", Of(r.button)),
                      F("input", Units(r.input)), F("report", Units(r.report)));
    };
    // One input serves two commands in turn: the labels are listed after the first, then the
    // failure text and the labels after the second.
    const KeepsResultCase& keeps = kFailedHexKeepsTheLastDecResult;
    return Object(
        F("window", Window(kWindow)), F("controls", Controls(kControls)),
        F("tabOrder", Names(kTabOrder)), F("startTyping", StartTyping(kStartTyping)),
        F("buttonArrows", ButtonArrows(kButtonArrows)),
        F("selectableLabels", Names(kSelectableLabels)),
        F("inputAccessibleName", Quoted(kInputAccessibleName)),
        F("rowNeighbours", Pairs(kRowNeighbours)), F("noResult", Quoted(kNoResult)),
        F("conversions", List(kConversions, conversion)), F("failures", List(kFailures, failure)),
        F("keepsResult",
          Object(F("first", Of(keeps.first)), F("input", Quoted(keeps.input)),
                 F("afterFirst", Names(keeps.afterFirst)), F("second", Of(keeps.second)),
                 F("shownText", Quoted(keeps.shownText)),
                 F("afterSecond", Names(keeps.afterSecond)))),
        F("hostile", List(kHostile, hostile)), F("loneSurrogates", List(kLoneSurrogates, lone)),
        F("soak", Object(F("input", Quoted(kSoak.input)), F("commands", Of(kSoak.commands)),
                         F("failureText", Quoted(kSoak.failureText)),
                         F("finalLabels", Names(kSoak.finalLabels)))));
}

// Covers both fixture windows: the misbound fields belong to the one that fails to bind, the
// others to the one whose handlers throw.
std::string Dispatch() {
    using namespace cases::dispatch;
    const auto row = [](const ThrowCase& r) {
        return Object(F("name", Quoted(r.name)), F("button", Quoted(r.button)),
                      F("shownText", Quoted(r.shownText)));
    };
    return Object(F("misboundErrorParts", Names(kMisboundErrorParts)),
                  F("misboundPrinted", Quoted(kMisboundPrinted)),
                  F("throwingTitle", Quoted(kThrowingTitle)),
                  F("countButton", Quoted(kCountButton)), F("throws", List(kThrows, row)));
}

// The form model's figures for a phone's screen, which the pages fit.
std::string Phone() {
    // Both figures go out as JSON numbers, without quotes.
    return Object(F("screenWidth", Of(classlib::kPhoneScreenWidth)),
                  F("textPixels", Of(classlib::kPhoneTextPixels)));
}

} // namespace

int main() {
    std::puts(Object(F("brackwell", Brackwell()), F("tessaly", Tessaly()),
                     F("dispatch", Dispatch()), F("phone", Phone()))
                  .c_str());
    return 0;
}

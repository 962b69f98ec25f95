// Resolving a window's description into the model every back end builds
// from (classlib::ResolveForm): what it decides for them, and each start-up
// error it raises, with its message, from a small description that has it.

#include "classlib/description.h"
#include "classlib/formmodel.h"
#include "classlib/startuperror.h"
#include "tests/unit/windowxml.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using classlib::ControlClass;
using classlib::FormModel;
using classlib::Rect;
using tests::Window;

// Wraps the fragment in a complete description with Window(), reads it and resolves it. An
// exception from either step reaches the caller, so the error tests below cover reading and
// resolving together. With both arguments empty the model shows the defaults of a bare window.
FormModel Resolved(std::string_view content, std::string_view after = "") {
    return classlib::ResolveForm(classlib::ReadFormDescription(Window(content, after)));
}

// The order here fixes the indices the first test expects: Label1 is 0, CodeInput 1, PortButton 2.
// The label names a buddy described after it, so a buddy can only be looked up once the later
// controls are known. The button has no geometry, which is no error.
constexpr std::string_view kLabelAndEdit =
    R"(<widget class="classlib::TLabel" name="Label1">
        <property name="geometry"><rect><x>180</x><y>24</y><width>55</width><height>13</height></rect></property>
        <property name="text"><string>ARDS Code</string></property>
        <property name="buddy"><cstring>CodeInput</cstring></property>
        <property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>
       </widget>
       <widget class="classlib::TEdit" name="CodeInput">
        <property name="geometry"><rect><x>24</x><y>21</y><width>138</width><height>21</height></rect></property>
        <property name="text"><string>--</string></property>
       </widget>
       <widget class="classlib::TButton" name="PortButton">
        <property name="text"><string>Port Code</string></property>
        <property name="OnClick"><cstring>PortButtonClick</cstring></property>
       </widget>)";

TEST(ResolveForm, ResolvesEachControlItsBuddyTabOrderAndEvents) {
    const FormModel model =
        Resolved(std::string(R"(<property name="geometry"><rect><x>0</x><y>0</y><width>243</width>
           <height>163</height></rect></property>
           <property name="windowTitle"><string>Brackwell</string></property>
           <property name="Color"><string>clWhite</string></property>
           <property name="font"><font><family>Tahoma</family></font></property>
           <property name="FontHeight"><number>-12</number></property>)") +
                     std::string(kLabelAndEdit),
                 "<tabstops><tabstop>PortButton</tabstop><tabstop>CodeInput</tabstop></tabstops>");
    // The class and the name are not in the content above; they come with the window that Window()
    // writes around it.
    EXPECT_EQ(model.className, "test::TForm1");
    EXPECT_EQ(model.name, "Form1");
    EXPECT_EQ(model.title, "Brackwell");
    EXPECT_EQ(model.clientWidth, 243);
    EXPECT_EQ(model.clientHeight, 163);
    EXPECT_EQ(model.colour, classlib::FormColour::White);
    EXPECT_EQ(model.font.family, "Tahoma");
    // FontHeight is -12 here, and the model holds the height without its sign.
    EXPECT_EQ(model.font.pixels, 12);
    // ASSERT, because the lines below index the controls and would read past the end of a shorter
    // vector.
    ASSERT_EQ(model.controls.size(), 3u);
    const classlib::ControlModel& label = model.controls[0];
    EXPECT_EQ(label.kind, ControlClass::Label);
    EXPECT_EQ(label.place, (Rect{180, 24, 55, 13}));
    EXPECT_EQ(label.text, "ARDS Code");
    // Comes from the TextSelectableByMouse flag. The edit box below has no such flag and stays
    // false, though a user can select its text.
    EXPECT_TRUE(label.selectable);
    // A buddy is held as an index into the controls in the order described, not as a name, so
    // reordering the fragment changes this number.
    EXPECT_EQ(label.buddy, std::optional<std::size_t>(1));
    EXPECT_EQ(model.controls[1].kind, ControlClass::Edit);
    EXPECT_EQ(model.controls[1].text, "--");
    EXPECT_FALSE(model.controls[1].selectable);
    // True for the edit box alone; the label and the button of the same window are checked to be
    // false.
    EXPECT_TRUE(model.controls[1].keyFocusSelectsAll);
    EXPECT_FALSE(label.keyFocusSelectsAll);
    EXPECT_FALSE(model.controls[2].keyFocusSelectsAll);
    EXPECT_EQ(model.controls[1].buddy, std::nullopt);
    EXPECT_EQ(model.controls[2].text, "Port Code");
    // Indices again, in the order of the tab stops: PortButton is 2 and CodeInput 1. The label is
    // in no tab stop and does not appear.
    EXPECT_EQ(model.tabOrder, (std::vector<std::size_t>{2, 1}));
    ASSERT_EQ(model.events.size(), 1u);
    // An event keeps the names of its control and handler as text, unlike the buddy and the tab
    // order, which become indices.
    EXPECT_EQ(model.events[0].control, "PortButton");
    EXPECT_EQ(model.events[0].event, "OnClick");
    EXPECT_EQ(model.events[0].handler, "PortButtonClick");
}

// One default for every back end: the design font's 11 pixels and the
// button face.
struct FontCase {
    const char* name;
    std::string_view property; // the window's FontHeight, if any
    int pixels;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the row's name where a failure
// would otherwise show its bytes. It has to stay in the namespace of the row type; the other row
// types below have one for the same use.
void PrintTo(const FontCase& row, std::ostream* out) {
    *out << row.name;
}

// An empty fixture that ties the row type to the suite name TEST_P and INSTANTIATE_TEST_SUITE_P
// share.
class FontHeight : public testing::TestWithParam<FontCase> {};

TEST_P(FontHeight, IsTheCharacterHeightInPixels) {
    const FormModel model = Resolved(GetParam().property);
    EXPECT_EQ(model.font.pixels, GetParam().pixels);
    // No font property is given in these rows, so the family stays empty while the height and the
    // colour have defaults.
    EXPECT_EQ(model.font.family, "");
    EXPECT_EQ(model.colour, classlib::FormColour::BtnFace);
}

// A missing height and a height of 0 both give the default of 11. The row with -11 would pass on
// the default too; it is 14 here and -12 in the first test that show the figure is used. The last
// argument makes the row's name part of the test's name, so it must be unique in the suite and
// hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, FontHeight,
    testing::Values(
        FontCase{"NoneGiven", "", 11},
        FontCase{"Negative", R"(<property name="FontHeight"><number>-11</number></property>)", 11},
        FontCase{"Positive", R"(<property name="FontHeight"><number>14</number></property>)", 14},
        FontCase{"Zero", R"(<property name="FontHeight"><number>0</number></property>)", 11}),
    [](const auto& info) { return std::string(info.param.name); });

// A group's items where the one item layout puts them in the designed line
// height of 13: below a top margin of 13 + 1 plus half of what the even
// share leaves, 8 in from the frame's left and 10 narrower than it.
struct GroupCase {
    const char* name;
    std::string_view itemIndex; // the property, if any
    Rect frame;
    int count;
    int index;                // the item selected
    std::vector<Rect> places; // of the items, in the window's pixels
};

void PrintTo(const GroupCase& row, std::ostream* out) {
    *out << row.name;
}

class RadioGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(RadioGroup, PlacesItsItemsAndSelectsOneInRange) {
    const GroupCase& row = GetParam();
    std::string items;
    // Numbered texts, so that the comparison at the end of the test also catches items that are
    // lost, doubled or out of order.
    for (int i = 0; i < row.count; ++i) items += "<string>Item" + std::to_string(i) + "</string>";
    const Rect& f = row.frame;
    const FormModel model = Resolved(
        R"(<widget class="classlib::TRadioGroup" name="RadioGroup1">
            <property name="geometry"><rect><x>)" +
        std::to_string(f.left) + "</x><y>" + std::to_string(f.top) + "</y><width>" +
        std::to_string(f.width) + "</width><height>" + std::to_string(f.height) +
        R"(</height></rect></property>
            <property name="Items"><stringlist>)" +
        items + "</stringlist></property>" + std::string(row.itemIndex) + "</widget>");
    // at() throws when the description gave no control, which fails the test instead of reading
    // past the end.
    const classlib::ControlModel& group = model.controls.at(0);
    EXPECT_EQ(group.itemIndex, row.index);
    std::vector<Rect> places;
    for (const classlib::RadioItemModel& item : group.items) places.push_back(item.place);
    // Whole vectors are compared, so a wrong number of items fails as well as a wrong place.
    EXPECT_EQ(places, row.places);
    std::vector<std::string> texts;
    for (const classlib::RadioItemModel& item : group.items) texts.push_back(item.text);
    std::vector<std::string> expected;
    for (int i = 0; i < row.count; ++i) expected.push_back("Item" + std::to_string(i));
    EXPECT_EQ(texts, expected);
}

constexpr std::string_view kIndex1 = R"(<property name="ItemIndex"><number>1</number></property>)";
constexpr std::string_view kIndex2 = R"(<property name="ItemIndex"><number>2</number></property>)";
constexpr std::string_view kIndexNegative =
    R"(<property name="ItemIndex"><number>-1</number></property>)";

// The first row, traced: left 24 + 8 = 32, width 73 - 10 = 63, top 83 + 14 = 97 with half of the
// one odd pixel rounded down to 0, and the second item 22 lower at 119. In the frame 50 high,
// three items start at 14 + 1 = 15 and two at 14, with 32 / 2 = 16 each. The last row has 10 - 18
// = -8 for the height and 5 - 10 = -5 for the width; both are held at 1, while the top stays at
// 14, below the frame.
INSTANTIATE_TEST_SUITE_P(Rows, RadioGroup,
                         testing::Values(
                             // 63 - 13 - 5 = 45 shared by two: 22 each, the odd pixel halved away.
                             GroupCase{"TwoItemsAsInTheShifter",
                                       "",
                                       {24, 83, 73, 63},
                                       2,
                                       0,
                                       {{32, 97, 63, 22}, {32, 119, 63, 22}}},
                             // 50 - 18 = 32 by three: 10 each, 2 left over, 1 of it on top.
                             GroupCase{"ALeftOverSplitAbove",
                                       kIndex1,
                                       {0, 0, 100, 50},
                                       3,
                                       1,
                                       {{8, 15, 90, 10}, {8, 25, 90, 10}, {8, 35, 90, 10}}},
                             GroupCase{"AnIndexPastTheLastSelectsTheFirst",
                                       kIndex2,
                                       {0, 0, 100, 50},
                                       2,
                                       0,
                                       {{8, 14, 90, 16}, {8, 30, 90, 16}}},
                             GroupCase{"ANegativeIndexSelectsTheFirst",
                                       kIndexNegative,
                                       {0, 0, 100, 50},
                                       2,
                                       0,
                                       {{8, 14, 90, 16}, {8, 30, 90, 16}}},
                             GroupCase{"NoItemsSelectNone", kIndex1, {0, 0, 100, 50}, 0, -1, {}},
                             // Too small a frame: each item keeps a pixel of height and width.
                             GroupCase{"AFrameTooSmall", "", {0, 0, 5, 10}, 1, 0, {{8, 14, 1, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order every back end makes the controls in: the tab stops in their
// order, each just after the labels that name it, then the rest as
// described.
struct OrderCase {
    const char* name;
    // Held as strings, not views, because the rows build them from temporaries that are gone once
    // the table is made.
    std::string content;
    // The bare tabstop elements; the test puts the enclosing element around them.
    std::string tabStops;
    std::vector<std::string> order; // the controls' names
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << row.name;
}

class ZOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ZOrder, PutsEachLabelJustBeforeItsBuddy) {
    const OrderCase& row = GetParam();
    const FormModel model = Resolved(row.content, "<tabstops>" + row.tabStops + "</tabstops>");
    std::vector<std::string> names;
    // zOrder holds indices into the controls as described. They are turned into names so that a
    // failure can be read without counting widgets.
    for (const std::size_t index : model.zOrder) names.push_back(model.controls[index].name);
    EXPECT_EQ(names, row.order);
}

// Adds the classlib:: prefix itself, so it takes the bare class name, where Control further down
// takes the full one.
std::string Widget(std::string_view kind, std::string_view name, std::string_view buddy = "") {
    std::string widget =
        "<widget class=\"classlib::" + std::string(kind) + "\" name=\"" + std::string(name) + "\">";
    // An empty buddy writes no property at all, so the control has no buddy instead of one with an
    // empty name.
    if (!buddy.empty())
        widget +=
            "<property name=\"buddy\"><cstring>" + std::string(buddy) + "</cstring></property>";
    return widget + "</widget>";
}

std::string Stop(std::string_view name) {
    return "<tabstop>" + std::string(name) + "</tabstop>";
}

// In the first row the stop Box1 brings Label2, which names it, and then itself; Box2 brings
// Label1 in the same way. In the third row the labels come before their box although it is
// described first. In the last row Off is no tab stop, so its label is not drawn to it: On comes
// first, then Named and Off as described.
INSTANTIATE_TEST_SUITE_P(
    Rows, ZOrder,
    testing::Values(
        OrderCase{"LabelsDescribedFirstMoveToTheirBoxes",
                  Widget("TLabel", "Label1", "Box2") + Widget("TLabel", "Label2", "Box1") +
                      Widget("TEdit", "Box1") + Widget("TEdit", "Box2"),
                  Stop("Box1") + Stop("Box2"),
                  {"Label2", "Box1", "Label1", "Box2"}},
        OrderCase{"StopsInTabOrderThenTheRestAsDescribed",
                  Widget("TLabel", "Caption") + Widget("TButton", "Late") +
                      Widget("TEdit", "Early") + Widget("TButton", "NoStop"),
                  Stop("Early") + Stop("Late"),
                  {"Early", "Late", "Caption", "NoStop"}},
        OrderCase{"TwoLabelsOfOneBoxKeepTheirOrder",
                  Widget("TEdit", "Box") + Widget("TLabel", "First", "Box") +
                      Widget("TLabel", "Second", "Box"),
                  Stop("Box"),
                  {"First", "Second", "Box"}},
        OrderCase{"ALabelOfNoStopStaysAsDescribed",
                  Widget("TLabel", "Named", "Off") + Widget("TEdit", "On") + Widget("TEdit", "Off"),
                  Stop("On"),
                  {"On", "Named", "Off"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadioItemPlace, ScalesItsMarginsToTheScreen) {
    // At 192 DPI: the frame and line height as measured there, the margins
    // doubled.
    EXPECT_EQ(classlib::RadioItemPlace({48, 166, 146, 126}, 27, 1, 2, 192),
              (Rect{64, 166 + 27 + 2 + 44, 126, 44}));
}

// The narrow arrangement a window takes on a phone's screen, from its own
// figures.
struct Placed {
    const char* kind; // "TLabel", "TEdit", ...
    const char* name;
    Rect place;
};

struct NarrowCase {
    const char* name;
    // The font height is positive here; the test writes it into the description with a minus sign.
    int width, height, fontPixels; // the window's
    std::vector<Placed> controls;
    // Empty where the window gets no narrow arrangement and keeps its design.
    std::optional<classlib::NarrowModel> expected;
};

void PrintTo(const NarrowCase& row, std::ostream* out) {
    *out << row.name;
}

class Narrow : public testing::TestWithParam<NarrowCase> {};

TEST_P(Narrow, FoldsRowsUnderTheirFirstControls) {
    const NarrowCase& row = GetParam();
    const auto figure = [](const char* what, int n) {
        return "<" + std::string(what) + ">" + std::to_string(n) + "</" + what + ">";
    };
    // Used for the window and for its controls alike, so both write their rectangles in the same
    // form.
    const auto geometry = [&](const Rect& r) {
        return R"(<property name="geometry"><rect>)" + figure("x", r.left) + figure("y", r.top) +
               figure("width", r.width) + figure("height", r.height) + "</rect></property>";
    };
    std::string content = geometry({0, 0, row.width, row.height}) +
                          R"(<property name="FontHeight"><number>)" +
                          std::to_string(-row.fontPixels) + "</number></property>";
    for (const Placed& control : row.controls)
        content += "<widget class=\"classlib::" + std::string(control.kind) + "\" name=\"" +
                   control.name + "\">" + geometry(control.place) + "</widget>";
    const FormModel model = Resolved(content);
    // Both must be present or both absent before the code below dereferences them; the return that
    // follows ends the rows that expect none.
    ASSERT_EQ(model.narrow.has_value(), row.expected.has_value());
    if (!row.expected) return;
    EXPECT_EQ(model.narrow->clientWidth, row.expected->clientWidth);
    EXPECT_EQ(model.narrow->clientHeight, row.expected->clientHeight);
    // The places are in the order the controls are described, not row by row, which is why the
    // converter's labels come before its edit box in the expected list.
    EXPECT_EQ(model.narrow->places, row.expected->places);
}

// Tessaly's window as it is designed.
const std::vector<Placed> kConverter{
    {"TLabel", "CurrLabel", {144, 8, 8, 13}},  {"TLabel", "Label2", {216, 8, 31, 13}},
    {"TLabel", "HexLabel", {224, 51, 8, 13}},  {"TLabel", "Label4", {305, 51, 60, 13}},
    {"TLabel", "DecLabel", {224, 92, 8, 13}},  {"TLabel", "Label6", {305, 92, 36, 13}},
    {"TEdit", "InputEdit", {24, 8, 97, 21}},   {"TButton", "HexButton", {24, 48, 97, 22}},
    {"TButton", "DecButton", {24, 89, 97, 22}}};

// The converter's first row, traced: the box ends at 8 + 21 = 29, so its labels go to 33.
// CurrLabel takes the box's left of 24 and Label2 keeps its distance of 216 - 144 = 72, which
// gives 96. The row now ends at 46 instead of 29, so HexButton moves from 48 to 65 and DecButton,
// after two folded rows, from 89 to 123. Where one fold is not enough, C would still end at 10 +
// 150 + 90 = 250, past 243, and so folds again. A label ending exactly at the phone's width, 120 +
// 146 = 266, stays in its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, Narrow,
    testing::Values(
        // 360 * 11 / 16 - 4 = 243 wide. Each row's labels go 4 under its box
        // or button, at its left; each row pushes the next down as far (17).
        NarrowCase{"TheConverterFoldsEachRow", 387, 130, 11, kConverter,
                   classlib::NarrowModel{243,
                                         130 + 3 * 17,
                                         {{24, 33, 8, 13},
                                          {96, 33, 31, 13},
                                          {24, 91, 8, 13},
                                          {105, 91, 60, 13},
                                          {24, 149, 8, 13},
                                          {105, 149, 36, 13},
                                          {24, 8, 97, 21},
                                          {24, 65, 97, 22},
                                          {24, 123, 97, 22}}}},
        NarrowCase{"AWindowAsWideAsAPhoneKeepsItsDesign",
                   243,
                   50,
                   11,
                   {{"TEdit", "Edit1", {8, 8, 100, 21}}, {"TLabel", "Label1", {120, 8, 120, 13}}},
                   std::nullopt},
        // A larger font makes a wider phone: 360 * 12 / 16 - 4 = 266.
        NarrowCase{"ARowWithinALargerFontsPhoneStaysAsItIs",
                   300,
                   50,
                   12,
                   {{"TEdit", "Edit1", {8, 8, 100, 21}}, {"TLabel", "Label1", {120, 8, 146, 13}}},
                   classlib::NarrowModel{266, 50, {{8, 8, 100, 21}, {120, 8, 146, 13}}}},
        NarrowCase{"ARowFoldsAsOftenAsItTakes",
                   400,
                   50,
                   11,
                   {{"TLabel", "A", {10, 10, 100, 13}},
                    {"TLabel", "B", {150, 10, 100, 13}},
                    {"TLabel", "C", {300, 10, 90, 13}}},
                   classlib::NarrowModel{
                       243, 50 + 34, {{10, 10, 100, 13}, {10, 27, 100, 13}, {10, 44, 90, 13}}}},
        NarrowCase{"AControlTooWideForAPhoneLeavesTheDesign",
                   400,
                   50,
                   11,
                   {{"TEdit", "Edit1", {8, 8, 250, 21}}, {"TLabel", "Label1", {270, 8, 60, 13}}},
                   std::nullopt},
        // A font height that still scales to the screen, yet makes a phone
        // wider than an int can hold: every window fits it.
        NarrowCase{"AFontTooLargeForAnyPhoneKeepsTheDesign",
                   400,
                   50,
                   400'000'000,
                   {{"TEdit", "Edit1", {8, 8, 100, 21}}, {"TLabel", "Label1", {270, 8, 60, 13}}},
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Every start-up error of a description, one message each.
struct ErrorCase {
    const char* name;
    std::string content; // the window's inner XML
    std::string after;   // what follows the window
    // The complete text of the error, compared exactly, so a change of wording in the library has
    // to be made here too.
    std::string_view message;
};

void PrintTo(const ErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class StartupError : public testing::TestWithParam<ErrorCase> {};

TEST_P(StartupError, IsRaisedWithItsMessage) {
    const ErrorCase& row = GetParam();
    try {
        Resolved(row.content, row.after);
        // Reached when nothing was thrown; without it a description that resolves would pass the
        // test. An exception of another type is not caught here, and GoogleTest reports it as a
        // failure.
        ADD_FAILURE() << "resolved";
    } catch (const classlib::EStartupError& error) {
        EXPECT_EQ(std::string_view(error.what()), row.message);
    }
}

// Takes the full class name, so that a row can name a class that does not exist, and any
// properties as ready XML.
std::string Control(std::string_view className, std::string_view name,
                    std::string_view properties = "") {
    return "<widget class=\"" + std::string(className) + "\" name=\"" + std::string(name) + "\">" +
           std::string(properties) + "</widget>";
}

// The figures are text, so a row writes them just as a description would hold them. The top of 0
// and the height of 10 are fixed and small, which leaves the left or the width as the figure that
// fails.
std::string Geometry(std::string_view x, std::string_view width) {
    return "<property name=\"geometry\"><rect><x>" + std::string(x) + "</x><y>0</y><width>" +
           std::string(width) + "</width><height>10</height></rect></property>";
}

// Names Edit1 whether or not the row describes such a control; the row for a buddy that names
// nothing leaves it out.
const std::string kBuddyOf = R"(<property name="buddy"><cstring>Edit1</cstring></property>)";

// Each row has one thing wrong. The button that has a buddy comes with a real Edit1, so the error
// is about the button's class and not about a missing control. The tab stops name a valid control
// first and then Form1, the window itself, which does not count as a control. Names are shared
// across classes: an edit and a label cannot both be Edit1. Messages start with the control's or
// window's name where there is one to give, and those about unreadable numbers add the property.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartupError,
    testing::Values(
        ErrorCase{"UnknownClass", Control("classlib::TTrackBar", "TrackBar1"), "",
                  "TrackBar1: unknown control class \"classlib::TTrackBar\""},
        ErrorCase{"UnknownColour", R"(<property name="Color"><string>clRed</string></property>)",
                  "", "Form1: unknown colour \"clRed\""},
        ErrorCase{"MissingName", "<widget class=\"classlib::TEdit\"/>", "",
                  "a control of class \"classlib::TEdit\" has no name"},
        ErrorCase{"DuplicateName",
                  Control("classlib::TEdit", "Edit1") + Control("classlib::TLabel", "Edit1"), "",
                  "two controls are named \"Edit1\""},
        ErrorCase{"BuddyOnAControlThatIsNoLabel",
                  Control("classlib::TButton", "Button1", kBuddyOf) +
                      Control("classlib::TEdit", "Edit1"),
                  "", "Button1: has a buddy \"Edit1\", but only a label names another control"},
        ErrorCase{"BuddyNamingNothing", Control("classlib::TLabel", "Label1", kBuddyOf), "",
                  "Label1: buddy \"Edit1\" is not a control"},
        ErrorCase{"TabStopThatIsNoControl", Control("classlib::TEdit", "Edit1"),
                  "<tabstops><tabstop>Edit1</tabstop><tabstop>Form1</tabstop></tabstops>",
                  "tab stop \"Form1\" is not a control"},
        ErrorCase{"FigureTooLargeToScale",
                  Control("classlib::TEdit", "Edit1", Geometry("0", "2000000000")), "",
                  "Edit1: its width (2000000000) is too large to scale to the screen"},
        ErrorCase{"NegativeFigureTooLargeToScale",
                  Control("classlib::TEdit", "Edit1", Geometry("-500000000", "10")), "",
                  "Edit1: its left (-500000000) is too large to scale to the screen"},
        ErrorCase{"FontTooLargeToScale",
                  R"(<property name="FontHeight"><number>-1000000000</number></property>)", "",
                  "Form1: its font height (-1000000000) is too large to scale to the screen"},
        ErrorCase{"FigureThatIsNoNumber",
                  R"(<property name="FontHeight"><number>eleven</number></property>)", "",
                  "Form1.FontHeight: \"eleven\" is not a whole number"},
        ErrorCase{"ItemIndexThatIsNoNumber",
                  Control("classlib::TRadioGroup", "RadioGroup1",
                          R"(<property name="ItemIndex"><number>1.5</number></property>)"),
                  "", "RadioGroup1.ItemIndex: \"1.5\" is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The one first focus every back end gives: the first tab stop that takes
// the focus, else the first such control as described.
struct FocusCase {
    const char* name;
    std::string content; // the window's inner XML
    std::string after;   // its tab stops
    // An index into the controls as described, not a position among the tab stops; empty when
    // nothing can take the focus.
    std::optional<std::size_t> first;
};

void PrintTo(const FocusCase& row, std::ostream* out) {
    *out << row.name;
}

class FirstFocus : public testing::TestWithParam<FocusCase> {};

TEST_P(FirstFocus, IsTheFirstTabStopThatTakesIt) {
    // The first focus comes from the model alone, with no window made or shown.
    EXPECT_EQ(Resolved(GetParam().content, GetParam().after).firstFocus, GetParam().first);
}

// Wraps the names in the complete tabstops element, unlike Stop above, which gives a single entry.
std::string Stops(std::initializer_list<std::string_view> names) {
    std::string stops = "<tabstops>";
    for (const std::string_view name : names)
        stops += "<tabstop>" + std::string(name) + "</tabstop>";
    return stops + "</tabstops>";
}

// Edit1 comes before Button1, so their indices are 0 and 1, and each becomes one higher in the
// rows that put a label in front.
const std::string kEditAndButton =
    Control("classlib::TEdit", "Edit1") + Control("classlib::TButton", "Button1");
// One item is enough for a radio group to take the focus; the group without this property is
// passed over.
const std::string kOneItem =
    R"(<property name="Items"><stringlist><string>One</string></stringlist></property>)";

// In PastALabel the label is 0 and is skipped although it is the first tab stop, so Button1 at 2
// gets the focus, not Edit1 at 1, which is described earlier. Where the one tab stop is a label,
// the search goes on through the controls as described and finds Edit1 at 0. A label is accepted
// as a tab stop without an error.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstFocus,
    testing::Values(FocusCase{"TheFirstTabStop", kEditAndButton, Stops({"Button1", "Edit1"}), 1},
                    FocusCase{"PastALabel", Control("classlib::TLabel", "Label1") + kEditAndButton,
                              Stops({"Label1", "Button1"}), 2},
                    FocusCase{"PastAGroupWithoutItems",
                              Control("classlib::TRadioGroup", "Group1") +
                                  Control("classlib::TRadioGroup", "Group2", kOneItem),
                              Stops({"Group1", "Group2"}), 1},
                    FocusCase{"WithoutTabStopsTheFirstDescribed",
                              Control("classlib::TLabel", "Label1") + kEditAndButton, "", 1},
                    FocusCase{"WhereNoTabStopTakesItTheFirstLeftOut",
                              kEditAndButton + Control("classlib::TLabel", "Label1"),
                              Stops({"Label1"}), 0},
                    FocusCase{"NoneWhereNoControlTakesIt", Control("classlib::TLabel", "Label1"),
                              "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading order: rows from the top, each left to right, from the controls'
// places alone.
struct ReadingCase {
    std::string_view name;
    std::vector<Rect> places; // in the order described
    // The nth entry is the described index of the control read nth.
    std::vector<std::size_t> order;
};

void PrintTo(const ReadingCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadingOrder : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingOrder, IsRowByRowLeftToRight) {
    std::vector<classlib::ControlModel> controls;
    for (const Rect& place : GetParam().places) {
        // The members other than the place keep their defaults, so nothing else can influence the
        // order.
        classlib::ControlModel control;
        control.place = place;
        controls.push_back(control);
    }
    // The qualification is needed: inside this namespace ReadingOrder alone names the fixture
    // class.
    EXPECT_EQ(classlib::ReadingOrder(controls), GetParam().order);
}

// In RowsFromTheTop the controls at 21 and 24 form the first row and are read by their left, 24
// before 180, which gives 2 and 3; those at 56 and 59 follow as 0 and 1. In OneBelowTheOther the
// upper control is read first although its left is 100 and the other's is 0, because rows come
// before columns.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingOrder,
    testing::Values(
        // A label three pixels below the top of the box it names, described first.
        ReadingCase{"ALabelBesideItsBox", {{180, 24, 55, 13}, {24, 21, 138, 21}}, {1, 0}},
        ReadingCase{"RowsFromTheTop",
                    {{24, 56, 65, 21}, {112, 59, 123, 13}, {24, 21, 138, 21}, {180, 24, 55, 13}},
                    {2, 3, 0, 1}},
        // A tall group and a button beside it lower down: one row.
        ReadingCase{"ATallControlHoldsItsRow", {{112, 97, 105, 49}, {24, 83, 73, 63}}, {1, 0}},
        // Touching, not overlapping: the lower one's middle is below the row.
        ReadingCase{"OneBelowTheOther", {{0, 13, 50, 13}, {100, 0, 50, 13}}, {1, 0}},
        ReadingCase{"OnePlaceKeepsTheOrderDescribed", {{8, 8, 20, 13}, {8, 8, 20, 13}}, {0, 1}},
        ReadingCase{"NoControls", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveForm, GivesAResultTheLabelBesideItAsItsCaption) {
    const FormModel model = Resolved(
        R"(<widget class="classlib::TLabel" name="Result">
            <property name="geometry"><rect><x>224</x><y>51</y><width>8</width><height>13</height></rect></property>
            <property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>
           </widget>
           <widget class="classlib::TLabel" name="Caption">
            <property name="geometry"><rect><x>305</x><y>51</y><width>60</width><height>13</height></rect></property>
           </widget>
           <widget class="classlib::TEdit" name="Box">
            <property name="geometry"><rect><x>24</x><y>8</y><width>97</width><height>21</height></rect></property>
           </widget>
           <widget class="classlib::TLabel" name="Plain">
            <property name="geometry"><rect><x>144</x><y>8</y><width>8</width><height>13</height></rect></property>
           </widget>)");
    // Box and Plain share the row at 8, with lefts 24 and 144; Result and Caption share the one at
    // 51, with lefts 224 and 305.
    EXPECT_EQ(model.readingOrder, (std::vector<std::size_t>{2, 3, 0, 1}));
    // The selectable label takes the plain label to its right as its caption, again as an index in
    // the order described.
    EXPECT_EQ(model.controls[0].caption, std::optional<std::size_t>(1));
    // The selectable label and the edit box are announced; the label without the selectable flag
    // is not.
    EXPECT_TRUE(model.controls[0].announced);
    EXPECT_TRUE(model.controls[2].announced);
    EXPECT_FALSE(model.controls[3].announced);
    EXPECT_EQ(model.controls[3].caption, std::nullopt); // no result
    EXPECT_EQ(model.controls[2].caption, std::nullopt); // named, if at all, by a buddy
}

} // namespace

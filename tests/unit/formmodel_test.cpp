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

FormModel Resolved(std::string_view content, std::string_view after = "") {
    return classlib::ResolveForm(classlib::ReadFormDescription(Window(content, after)));
}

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
    EXPECT_EQ(model.className, "test::TForm1");
    EXPECT_EQ(model.name, "Form1");
    EXPECT_EQ(model.title, "Brackwell");
    EXPECT_EQ(model.clientWidth, 243);
    EXPECT_EQ(model.clientHeight, 163);
    EXPECT_EQ(model.colour, classlib::FormColour::White);
    EXPECT_EQ(model.font.family, "Tahoma");
    EXPECT_EQ(model.font.pixels, 12);
    ASSERT_EQ(model.controls.size(), 3u);
    const classlib::ControlModel& label = model.controls[0];
    EXPECT_EQ(label.kind, ControlClass::Label);
    EXPECT_EQ(label.place, (Rect{180, 24, 55, 13}));
    EXPECT_EQ(label.text, "ARDS Code");
    EXPECT_TRUE(label.selectable);
    EXPECT_EQ(label.buddy, std::optional<std::size_t>(1));
    EXPECT_EQ(model.controls[1].kind, ControlClass::Edit);
    EXPECT_EQ(model.controls[1].text, "--");
    EXPECT_FALSE(model.controls[1].selectable);
    EXPECT_TRUE(model.controls[1].keyFocusSelectsAll);
    EXPECT_FALSE(label.keyFocusSelectsAll);
    EXPECT_FALSE(model.controls[2].keyFocusSelectsAll);
    EXPECT_EQ(model.controls[1].buddy, std::nullopt);
    EXPECT_EQ(model.controls[2].text, "Port Code");
    EXPECT_EQ(model.tabOrder, (std::vector<std::size_t>{2, 1}));
    ASSERT_EQ(model.events.size(), 1u);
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

void PrintTo(const FontCase& row, std::ostream* out) {
    *out << row.name;
}

class FontHeight : public testing::TestWithParam<FontCase> {};

TEST_P(FontHeight, IsTheCharacterHeightInPixels) {
    const FormModel model = Resolved(GetParam().property);
    EXPECT_EQ(model.font.pixels, GetParam().pixels);
    EXPECT_EQ(model.font.family, "");
    EXPECT_EQ(model.colour, classlib::FormColour::BtnFace);
}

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
    const classlib::ControlModel& group = model.controls.at(0);
    EXPECT_EQ(group.itemIndex, row.index);
    std::vector<Rect> places;
    for (const classlib::RadioItemModel& item : group.items) places.push_back(item.place);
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
    std::string content;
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
    for (const std::size_t index : model.zOrder) names.push_back(model.controls[index].name);
    EXPECT_EQ(names, row.order);
}

std::string Widget(std::string_view kind, std::string_view name, std::string_view buddy = "") {
    std::string widget =
        "<widget class=\"classlib::" + std::string(kind) + "\" name=\"" + std::string(name) + "\">";
    if (!buddy.empty())
        widget +=
            "<property name=\"buddy\"><cstring>" + std::string(buddy) + "</cstring></property>";
    return widget + "</widget>";
}

std::string Stop(std::string_view name) {
    return "<tabstop>" + std::string(name) + "</tabstop>";
}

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

// Every start-up error of a description, one message each.
struct ErrorCase {
    const char* name;
    std::string content; // the window's inner XML
    std::string after;   // what follows the window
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
        ADD_FAILURE() << "resolved";
    } catch (const classlib::EStartupError& error) {
        EXPECT_EQ(std::string_view(error.what()), row.message);
    }
}

std::string Control(std::string_view className, std::string_view name,
                    std::string_view properties = "") {
    return "<widget class=\"" + std::string(className) + "\" name=\"" + std::string(name) + "\">" +
           std::string(properties) + "</widget>";
}

std::string Geometry(std::string_view x, std::string_view width) {
    return "<property name=\"geometry\"><rect><x>" + std::string(x) + "</x><y>0</y><width>" +
           std::string(width) + "</width><height>10</height></rect></property>";
}

const std::string kBuddyOf = R"(<property name="buddy"><cstring>Edit1</cstring></property>)";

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
    std::optional<std::size_t> first;
};

void PrintTo(const FocusCase& row, std::ostream* out) {
    *out << row.name;
}

class FirstFocus : public testing::TestWithParam<FocusCase> {};

TEST_P(FirstFocus, IsTheFirstTabStopThatTakesIt) {
    EXPECT_EQ(Resolved(GetParam().content, GetParam().after).firstFocus, GetParam().first);
}

std::string Stops(std::initializer_list<std::string_view> names) {
    std::string stops = "<tabstops>";
    for (const std::string_view name : names)
        stops += "<tabstop>" + std::string(name) + "</tabstop>";
    return stops + "</tabstops>";
}

const std::string kEditAndButton =
    Control("classlib::TEdit", "Edit1") + Control("classlib::TButton", "Button1");
const std::string kOneItem =
    R"(<property name="Items"><stringlist><string>One</string></stringlist></property>)";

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

} // namespace

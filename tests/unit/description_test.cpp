// Reading a window's stored description (classlib::ReadFormDescription):
// small descriptions that show each part of the form and each fault it must
// refuse, and the two programs' real descriptions, read from the source
// tree, against the shared tables of what their windows show.

#include "classlib/description.h"
#include "classlib/startuperror.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "tests/unit/windowxml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using classlib::ControlDescription;
using classlib::FormDescription;
using classlib::ReadFormDescription;
using tests::Window;

// Looks at the window's direct children only and returns the first of that name, or null. The
// pointer refers into `window`, which must stay alive while it is used.
const ControlDescription* Child(const ControlDescription& window, std::string_view name) {
    for (const ControlDescription& child : window.children)
        if (child.name == name) return &child;
    return nullptr;
}

TEST(ReadFormDescription, ReadsTheWindowItsControlsAndTabOrder) {
    // The blanks around the 0 of "y" and around a tab stop's name are deliberate, as is the button
    // without any geometry. The class test::TForm1 and the name Form1 checked below come from the
    // frame that Window() puts around this text.
    const FormDescription read = ReadFormDescription(Window(
        R"(<property name="geometry"><rect><x>0</x><y> 0 </y><width>243</width>
           <height>163</height></rect></property>
           <property name="windowTitle"><string notr="true">Brackwell</string></property>
           <widget class="classlib::TEdit" name="Edit1">
            <property name="geometry"><rect><x>-4</x><y>21</y><width>138</width><height>21</height></rect></property>
           </widget>
           <widget class="classlib::TButton" name="Button1"/>)",
        "<tabstops><tabstop> Button1 </tabstop><tabstop>Edit1</tabstop></tabstops>"));
    EXPECT_EQ(read.className, "test::TForm1");
    EXPECT_EQ(read.window.className, "classlib::TForm");
    EXPECT_EQ(read.window.name, "Form1");
    // The blanks around the number do not count.
    EXPECT_EQ(read.window.geometry, (classlib::Rect{0, 0, 243, 163}));
    EXPECT_EQ(read.window.PropertyOr("windowTitle", ""), "Brackwell");
    // Fatal, because the lines below index the children.
    ASSERT_EQ(read.window.children.size(), 2u);
    EXPECT_EQ(read.window.children[0].className, "classlib::TEdit");
    // A negative position is valid and keeps its sign.
    EXPECT_EQ(read.window.children[0].geometry, (classlib::Rect{-4, 21, 138, 21}));
    EXPECT_EQ(read.window.children[1].name, "Button1");
    // A control without a geometry is accepted and gets the default rectangle.
    EXPECT_EQ(read.window.children[1].geometry, classlib::Rect{});
    // The order is that of the tab stops, not of the widgets: Edit1 is described first but comes
    // second here.
    EXPECT_EQ(read.tabOrder, (std::vector<std::string>{"Button1", "Edit1"}));
}

// Each kind of property value, as the window classes read it.
struct PropertyCase {
    const char* name;
    // A view is enough, as the rows are made from string literals, which live as long as the
    // program.
    std::string_view xml; // the <property> elements of one control
    std::string_view property;
    std::string_view value;
};

// Lets a failure name the row instead of printing the struct's bytes.
void PrintTo(const PropertyCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadProperty : public testing::TestWithParam<PropertyCase> {};

TEST_P(ReadProperty, KeepsTheValueAsWritten) {
    const PropertyCase& row = GetParam();
    // The row's elements become the content of a single label, so that the value is looked up on a
    // control and not on the window.
    const FormDescription read = ReadFormDescription(Window(
        R"(<widget class="classlib::TLabel" name="Label1">)" + std::string(row.xml) + "</widget>"));
    ASSERT_EQ(read.window.children.size(), 1u);
    // Property() returns a pointer so that an absent property (null) differs from an empty one.
    // The null check is fatal because the next line dereferences it.
    const std::string* value = read.window.children[0].Property(row.property);
    ASSERT_NE(value, nullptr) << row.property;
    EXPECT_EQ(*value, row.value);
}

// Blanks are part of a string but are trimmed from numbers, cstrings and icon paths. A nested
// value gets a dotted name, so the family inside "font" is read as "font.family". An icon set
// gives its normaloff path when there is one, otherwise its own text. The numeric references
// become one, three and four bytes of UTF-8: "A", E2 98 BA and F0 9F 98 80. Of two properties with
// the same name, the later one counts.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadProperty,
    testing::Values(
        PropertyCase{"StringKeepsItsBlanks",
                     R"(<property name="text"><string> a b </string></property>)", "text", " a b "},
        PropertyCase{"NumberTrimmed",
                     "<property name=\"FontHeight\"><number>\n -11 </number></property>",
                     "FontHeight", "-11"},
        PropertyCase{"CstringTrimmed",
                     R"(<property name="buddy"><cstring> Edit1 </cstring></property>)", "buddy",
                     "Edit1"},
        PropertyCase{
            "SetAsWritten",
            R"(<property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>)",
            "textInteractionFlags", "Qt::TextSelectableByMouse"},
        PropertyCase{"EnumAsWritten",
                     R"(<property name="alignment"><enum>Qt::AlignLeft</enum></property>)",
                     "alignment", "Qt::AlignLeft"},
        PropertyCase{"BoolAsWritten", R"(<property name="enabled"><bool>false</bool></property>)",
                     "enabled", "false"},
        PropertyCase{
            "EventBinding",
            R"(<property name="OnClick" stdset="0"><string notr="true">Click</string></property>)",
            "OnClick", "Click"},
        PropertyCase{
            "FontFamily",
            R"(<property name="font"><font><family>Tahoma</family><pointsize>8</pointsize></font></property>)",
            "font.family", "Tahoma"},
        PropertyCase{
            "IconSetNormalOff",
            R"(<property name="windowIcon"><iconset><normaloff>:/a/a.svg</normaloff>:/a/a.svg</iconset></property>)",
            "windowIcon", ":/a/a.svg"},
        PropertyCase{"IconSetWithoutNormalOff",
                     R"(<property name="windowIcon"><iconset> :/b.svg </iconset></property>)",
                     "windowIcon", ":/b.svg"},
        PropertyCase{
            "NamedReferences",
            R"(<property name="text"><string>&lt;b&gt; &amp; &quot;&apos;</string></property>)",
            "text", "<b> & \"'"},
        PropertyCase{"NumericReferencesInUtf8",
                     R"(<property name="text"><string>&#65;&#x263A;&#x1F600;</string></property>)",
                     "text", "A\xE2\x98\xBA\xF0\x9F\x98\x80"},
        PropertyCase{
            "CdataAndCommentsInText",
            R"(<property name="text"><string>a<!-- no --><![CDATA[<&>]]>b</string></property>)",
            "text", "a<&>b"},
        PropertyCase{"Utf8PassesThrough",
                     R"(<property name="text"><string>Größe ×2</string></property>)", "text",
                     "Größe ×2"},
        PropertyCase{
            "LastOfTwoWins",
            R"(<property name="text"><string>1</string></property><property name="text"><string>2</string></property>)",
            "text", "2"}),
    [](const testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

TEST(ReadFormDescription, ReadsStringListsAndNumbers) {
    // One control holds both the good and the faulty values. Reading must succeed although "Bad"
    // is no number, since an ordinary property is kept as text until someone asks for its number.
    const FormDescription read = ReadFormDescription(Window(
        R"(<widget class="classlib::TRadioGroup" name="Group">
            <property name="Items"><stringlist notr="true"><string>Add</string>
              <string>Subtract</string></stringlist></property>
            <property name="ItemIndex"><number>1</number></property>
            <property name="Bad"><number>1x</number></property>
            <property name="noValue"/>
           </widget>)"));
    const ControlDescription& group = read.window.children.at(0);
    // The line break and blanks between the two string elements add no item to the list.
    EXPECT_EQ(group.List("Items"), (std::vector<std::string>{"Add", "Subtract"}));
    // A list that is not there reads as an empty one, not as an error.
    EXPECT_TRUE(group.List("Other").empty());
    EXPECT_EQ(group.NumberOr("ItemIndex", 0), 1);
    // The fallback is for a property that is absent, not for one that cannot be read.
    EXPECT_EQ(group.NumberOr("Missing", 7), 7);
    // A property element without a value counts as absent.
    EXPECT_EQ(group.Property("noValue"), nullptr);
    // The whole text must be a number: "1x" is not read as 1, and the fallback does not hide the
    // fault. A bad geometry, by contrast, is already refused while the description is read.
    EXPECT_THROW(group.NumberOr("Bad", 0), classlib::EStartupError);
}

TEST(ReadFormDescription, TellsEventPropertiesApart) {
    // "On" must be followed by something and is case-sensitive: "OnClick" is an event, "On" alone
    // and "onClick" are not. The empty name is there to show that a name shorter than the prefix
    // is handled.
    for (const auto& [property, isEvent] :
         std::vector<std::pair<std::string_view, bool>>{{"OnClick", true},
                                                        {"OnChange", true},
                                                        {"On", false},
                                                        {"onClick", false},
                                                        {"text", false},
                                                        {"", false}})
        EXPECT_EQ(classlib::IsEventProperty(property), isEvent) << property;
}

// Text that is no description is refused with a start-up error, never read
// in part.
struct FaultCase {
    const char* name;
    // An owning string, unlike in PropertyCase, because many rows are put together at run time.
    std::string xml;
};

// Prints the row's name, which says more in a failure than its bytes.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedDescription : public testing::TestWithParam<FaultCase> {};

TEST_P(RefusedDescription, IsAStartupError) {
    // The type matters too: another exception, or none, fails the row.
    EXPECT_THROW(ReadFormDescription(GetParam().xml), classlib::EStartupError);
}

// Opens `depth` elements inside one another and closes them again: a depth of 2 gives
// <a><a></a></a>. The result is well formed, so only its depth can be a reason to refuse it.
std::string Nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

// The rows go from text that is not well-formed XML to sound XML that describes no window. Some
// sit right at a limit: &#x110000; is one past the last Unicode code point, 10FFFF, and &#xD800;
// is the first surrogate. A height of 99999999999 does not fit a 32-bit int, whose largest value
// is 2147483647. A geometry is refused when a field is missing, empty, fractional or not a number,
// on a control as well as on the window.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedDescription,
    testing::Values(
        FaultCase{"Empty", ""}, FaultCase{"OnlyBlanksAndAComment", " <!-- nothing --> "},
        FaultCase{"NotXmlAtAll", "Form1: TForm1"},
        FaultCase{"UnclosedElement", "<ui><widget class=\"classlib::TForm\" name=\"F\"></ui>"},
        FaultCase{"MismatchedEndTag", "<ui><widget name=\"F\"></wdget></ui>"},
        FaultCase{"TextAfterTheRoot", Window("") + "<ui/>"},
        FaultCase{"UnknownEntity",
                  Window("<property name=\"text\"><string>&nbsp;</string></property>")},
        FaultCase{"ReferenceToNul",
                  Window("<property name=\"text\"><string>&#0;</string></property>")},
        FaultCase{"ReferenceToASurrogate",
                  Window("<property name=\"text\"><string>&#xD800;</string></property>")},
        FaultCase{"ReferenceBeyondUnicode",
                  Window("<property name=\"text\"><string>&#x110000;</string></property>")},
        FaultCase{"UnterminatedReference",
                  Window("<property name=\"text\"><string>&amp</string></property>")},
        FaultCase{"UnquotedAttribute", "<ui><widget name=F/></ui>"},
        FaultCase{"UnterminatedAttribute", "<ui><widget name=\"F/></ui>"},
        FaultCase{"LessThanInAttribute", "<ui><widget name=\"<\"/></ui>"},
        FaultCase{"NoBlankBeforeAttribute", "<ui><widget name=\"F\"class=\"x\"/></ui>"},
        FaultCase{"UnterminatedComment", "<ui><!-- </ui>"},
        FaultCase{"UnterminatedCdata", "<ui><![CDATA[ </ui>"},
        FaultCase{"NestedTooDeeply", "<ui>" + Nested(100) + "</ui>"},
        FaultCase{"RootIsNotUi", "<form><widget class=\"classlib::TForm\" name=\"F\"/></form>"},
        FaultCase{"NoTopLevelWidget", "<ui version=\"4.0\"><class>X</class></ui>"},
        FaultCase{"WidgetOnlyDeeper", "<ui><layout><widget name=\"F\"/></layout></ui>"},
        FaultCase{"GeometryWithoutNumbers",
                  Window("<property name=\"geometry\"><rect><x>a</x><y>0</y><width>1</width>"
                         "<height>1</height></rect></property>")},
        FaultCase{"GeometryWithAFraction",
                  Window("<property name=\"geometry\"><rect><x>0</x><y>0</y><width>1.5</width>"
                         "<height>1</height></rect></property>")},
        FaultCase{"GeometryWithAnEmptyField",
                  Window("<property name=\"geometry\"><rect><x>0</x><y></y><width>1</width>"
                         "<height>1</height></rect></property>")},
        FaultCase{"GeometryMissingAField",
                  Window("<property name=\"geometry\"><rect><x>0</x><y>0</y><width>1</width>"
                         "</rect></property>")},
        FaultCase{"GeometryBeyondInt",
                  Window("<property name=\"geometry\"><rect><x>0</x><y>0</y><width>1</width>"
                         "<height>99999999999</height></rect></property>")},
        FaultCase{"ControlGeometryWithoutNumbers",
                  Window("<widget class=\"classlib::TEdit\" name=\"E\"><property name=\"geometry\">"
                         "<rect><x>0</x><y>0</y><width>w</width><height>1</height></rect>"
                         "</property></widget>")}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(ReadFormDescription, NestingAsDeepAsADescriptionNeedsIsRead) {
    // The other side of the NestedTooDeeply row: 40 levels inside the window are read, while 100
    // inside the root are refused. The unknown elements themselves are no fault.
    EXPECT_NO_THROW(ReadFormDescription(Window(Nested(40))));
}

// The programs' real descriptions.

std::string ReadFile(const char* path) {
    // Binary mode hands the bytes to the reader as they are stored, without translating line ends.
    // A file that cannot be opened gives an empty text, which ReadFormDescription refuses, so a
    // wrong path fails the test.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The class name a description uses for each kind in the tables. The last test brings
// classlib::ClassOf into its own scope, where it hides this function.
std::string_view ClassOf(cases::Kind kind) {
    switch (kind) {
    case cases::Kind::Label:
        return "classlib::TLabel";
    case cases::Kind::Edit:
        return "classlib::TEdit";
    case cases::Kind::Button:
        return "classlib::TButton";
    case cases::Kind::RadioGroup:
        return "classlib::TRadioGroup";
    }
    // Only for a value outside the enumerators; the empty name matches no control class.
    return {};
}

// The window and each control of the table, as described.
void ExpectDescribed(const FormDescription& read, const cases::WindowAtStart& window,
                     std::span<const cases::ControlAtStart> controls) {
    EXPECT_EQ(read.className, window.className);
    EXPECT_EQ(read.window.className, "classlib::TForm");
    EXPECT_EQ(read.window.name, window.name);
    // The described size is that of the client area, and the window is described at the origin.
    EXPECT_EQ(read.window.geometry,
              (classlib::Rect{0, 0, window.clientWidth, window.clientHeight}));
    // An absent property reads as empty text here, so it shows up as an ordinary mismatch.
    EXPECT_EQ(read.window.PropertyOr("windowTitle", ""), window.title);
    // A window that is not white must say "clBtnFace" outright. Leaving the colour out would mean
    // the same to ColourOf but fails here.
    EXPECT_EQ(read.window.PropertyOr("Color", ""),
              window.colour == cases::Colour::White ? "clWhite" : "clBtnFace");
    EXPECT_EQ(read.window.PropertyOr("font.family", ""), window.fontFamily);
    // The description stores the pixel height as a negative number: 11 in the table is -11 in
    // FontHeight.
    EXPECT_EQ(read.window.NumberOr("FontHeight", 0), -window.fontPixelHeight);
    // Comparing the counts catches a control that is described but not in the table; the loop
    // below catches the reverse. Being fatal, it ends only this helper, and the calling test goes
    // on.
    ASSERT_EQ(read.window.children.size(), controls.size());
    for (const cases::ControlAtStart& expected : controls) {
        SCOPED_TRACE(std::string(expected.name));
        const ControlDescription* control = Child(read.window, expected.name);
        // Fatal, as the checks below go through the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->className, ClassOf(expected.kind));
        const cases::Rect& r = expected.designed;
        EXPECT_EQ(control->geometry, (classlib::Rect{r.left, r.top, r.width, r.height}));
        // Controls are described flat: each is a direct child of the window and holds no widgets
        // of its own.
        EXPECT_TRUE(control->children.empty());
        // The text of a group's row is not compared with the description.
        if (expected.kind != cases::Kind::RadioGroup) {
            EXPECT_EQ(control->PropertyOr("text", ""), expected.text);
        }
    }
}

TEST(RealDescription, Brackwell) {
    namespace b = cases::brackwell;
    // The path is a macro, and the file is read at run time, so the test sees the description as
    // it is on disk.
    const FormDescription read = ReadFormDescription(ReadFile(BRACKWELL_UI));
    ExpectDescribed(read, b::kWindow, b::kControls);
    EXPECT_EQ(read.window.PropertyOr("windowIcon", ""), ":/brackwell/brackwell.svg");
    // Compared as a sequence, so the right names in another order fail.
    EXPECT_EQ(read.tabOrder,
              std::vector<std::string>(std::begin(b::kTabOrder), std::end(b::kTabOrder)));
    // The reference points into `read`, which lives to the end of the test.
    const ControlDescription& group = *Child(read.window, "RadioGroup1");
    EXPECT_EQ(group.List("Items"), std::vector<std::string>(std::begin(b::kDirectionItems),
                                                            std::end(b::kDirectionItems)));
    // The fallback is -1 and not 0, so an absent index is not taken for the first item.
    EXPECT_EQ(group.NumberOr("ItemIndex", -1), b::kStartItemIndex);
    // Each pair gives a label and the name of the control its buddy property must hold.
    for (const auto& [label, box] : b::kBuddies)
        EXPECT_EQ(Child(read.window, label)->PropertyOr("buddy", ""), box);
    // The description holds the handler as a plain name, so this compares texts and calls nothing.
    EXPECT_EQ(Child(read.window, "PortButton")->PropertyOr("OnClick", ""), "PortButtonClick");
}

TEST(RealDescription, Tessaly) {
    namespace t = cases::tessaly;
    // A failure to read this description ends this test only, as each program has a test of its
    // own.
    const FormDescription read = ReadFormDescription(ReadFile(TESSALY_UI));
    ExpectDescribed(read, t::kWindow, t::kControls);
    EXPECT_EQ(read.window.PropertyOr("windowIcon", ""), ":/tessaly/tessaly.svg");
    // The order counts here too, not just the names.
    EXPECT_EQ(read.tabOrder,
              std::vector<std::string>(std::begin(t::kTabOrder), std::end(t::kTabOrder)));
    for (std::string_view label : t::kSelectableLabels)
        EXPECT_EQ(Child(read.window, label)->PropertyOr("textInteractionFlags", ""),
                  "Qt::TextSelectableByMouse");
    EXPECT_EQ(Child(read.window, "InputEdit")->PropertyOr("accessibleName", ""),
              t::kInputAccessibleName);
    // Each button is bound to a handler of its own, so a mix-up of the two names is caught.
    EXPECT_EQ(Child(read.window, "HexButton")->PropertyOr("OnClick", ""), "HexButtonClick");
    EXPECT_EQ(Child(read.window, "DecButton")->PropertyOr("OnClick", ""), "DecButtonClick");
}

// What every back end builds of a widget: the window's colour and each
// control's class, refused by name where no back end can build it.
TEST(WhatBackEndsBuild, ColourAndClassOrTheStartupError) {
    using classlib::ClassOf;
    using classlib::ColourOf;
    using classlib::ControlClass;
    using classlib::FormColour;
    // Sets only the class and the name and leaves the other fields at their defaults, so each
    // check adds just the property it is about.
    const auto widget = [](std::string className, std::string name) {
        ControlDescription described;
        described.className = std::move(className);
        described.name = std::move(name);
        return described;
    };
    ControlDescription window = widget("classlib::TForm", "Form1");
    // Without a Color property the window gets the button face colour.
    EXPECT_EQ(ColourOf(window), FormColour::BtnFace);
    window.properties["Color"] = "clWhite";
    EXPECT_EQ(ColourOf(window), FormColour::White);
    // An unknown colour is an error and does not fall back to the default that an absent one gets.
    window.properties["Color"] = "clRed";
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too. The
    // failure after the call is reached only when nothing was thrown.
    try {
        ColourOf(window);
        ADD_FAILURE() << "clRed read as a colour";
    } catch (const classlib::EStartupError& error) {
        // The message must start with the widget's name and quote the value, so that the faulty
        // place can be found in the description.
        EXPECT_STREQ(error.what(), "Form1: unknown colour \"clRed\"");
    }

    // The same four classes that the tables' kinds map to.
    const std::pair<const char*, ControlClass> known[] = {
        {"classlib::TLabel", ControlClass::Label},
        {"classlib::TEdit", ControlClass::Edit},
        {"classlib::TButton", ControlClass::Button},
        {"classlib::TRadioGroup", ControlClass::RadioGroup}};
    for (const auto& [className, kind] : known)
        EXPECT_EQ(ClassOf(widget(className, "C")), kind) << className;
    try {
        // The name differs from the class, which shows that the message below gives both and
        // starts with the name.
        ClassOf(widget("classlib::TTrackBar", "TrackBar1"));
        ADD_FAILURE() << "TTrackBar read as a class";
    } catch (const classlib::EStartupError& error) {
        EXPECT_STREQ(error.what(), "TrackBar1: unknown control class \"classlib::TTrackBar\"");
    }
}

} // namespace

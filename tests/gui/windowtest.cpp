/*
 * Puts a form on screen, drives its edit boxes with synthetic clicks and keys, and compares what
 * the widgets hold and draw with the tables of cases. ShowForm comes first in a test: it stores
 * the form that Window() reads and waits until the window is active. The table checks find a
 * widget by its object name through Child and then read it by the kind the table gives. A failed
 * ASSERT in these helpers ends that helper alone, and the calling test runs on. The scheme check
 * changes the application-wide palette while it runs.
 */
#include "windowtest.h"

#include <QClipboard>
#include <QColor>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace guitest {

namespace {

// In the order of cases::Key.
constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier}};
// This compares the lengths, not the order: with two entries swapped the code would still compile
// and KeyOf would give the wrong key.
static_assert(std::size(kKeys) == std::size(cases::kKeyNames));

} // namespace

std::pair<Qt::Key, Qt::KeyboardModifiers> KeyOf(cases::Key key) {
    // The enumerator's number is the index, without a range check.
    return kKeys[static_cast<std::size_t>(key)];
}

void ShownFormTest::ShowForm(const char* title, const Create& create) {
    application_.Initialize();
    application_.SetTitle(title);
    shown_ = create(application_);
    // A null form means creation failed, and the start-up error is printed with the failure. The
    // ASSERT returns here, before Window() is asked for a form that does not exist.
    ASSERT_NE(shown_, nullptr) << application_.StartupError();
    Window()->show();
    Window()->activateWindow();
    // Activation is asynchronous, and QApplication::focusWidget() is null while no window of the
    // application is active, so keys pressed before this wait could have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
}

void TypeInto(classlib::TEdit* edit, const QString& text) {
    QLineEdit* box = WidgetOf(edit);
    // The click gives the box the focus. Select-all and Backspace then empty it, so an empty text
    // leaves an empty box instead of the old content.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void PasteInto(classlib::TEdit* edit, const QString& text) {
    QLineEdit* box = WidgetOf(edit);
    // The clipboard is overwritten and not restored afterwards. Selecting all before the paste
    // makes it replace the old content instead of joining it.
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void ExpectFailureReport(const ShownBox& box, const QString& title, const QString& text,
                         const QWidget* window) {
    EXPECT_EQ(box.caption, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(box.textFormat, Qt::PlainText);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    EXPECT_EQ(box.owner, window);
}

void ExpectDesignFont(const QWidget& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // QFontInfo tells the size of the font really used, while family() below gives the name
        // asked for, so the family check passes even on a machine without Tahoma.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.pixelSize(), 11) << control->objectName().toStdString();
        EXPECT_EQ(control->font().family(), "Tahoma") << control->objectName().toStdString();
    }
}

namespace {

// The control must really be of this kind, since a failed qobject_cast gives null.
// ExpectTextsAtStart establishes that with IsKind; TextsShown takes it from its table.
QString TextShown(const QWidget& control, cases::Kind kind) {
    switch (kind) {
    case cases::Kind::Label:
        return qobject_cast<const QLabel*>(&control)->text();
    case cases::Kind::Edit:
        return qobject_cast<const QLineEdit*>(&control)->text();
    case cases::Kind::Button:
        return qobject_cast<const QPushButton*>(&control)->text();
    case cases::Kind::RadioGroup:
        return qobject_cast<const QGroupBox*>(&control)->title();
    }
    return {};
}

// A subclass of the Qt widget passes too, since qobject_cast follows inheritance.
bool IsKind(const QWidget& control, cases::Kind kind) {
    switch (kind) {
    case cases::Kind::Label:
        return qobject_cast<const QLabel*>(&control) != nullptr;
    case cases::Kind::Edit:
        return qobject_cast<const QLineEdit*>(&control) != nullptr;
    case cases::Kind::Button:
        return qobject_cast<const QPushButton*>(&control) != nullptr;
    case cases::Kind::RadioGroup:
        return qobject_cast<const QGroupBox*>(&control) != nullptr;
    }
    return false;
}

const QWidget* Child(const QWidget& window, std::string_view name) {
    // Null when no direct child has the name; a widget nested in a group box is not found.
    return window.findChild<QWidget*>(QText(name), Qt::FindDirectChildrenOnly);
}

} // namespace

std::vector<QString> TextsShown(const QWidget& window,
                                std::span<const cases::ControlAtStart> controls) {
    std::vector<QString> texts;
    for (const cases::ControlAtStart& control : controls) {
        const QWidget* shown = Child(window, control.name);
        // A control that is not found adds a null string instead of being skipped, so the nth text
        // still belongs to the nth row.
        texts.push_back(shown == nullptr ? QString() : TextShown(*shown, control.kind));
    }
    return texts;
}

void ExpectTextsAtStart(const QWidget& window, std::span<const cases::ControlAtStart> controls) {
    for (const cases::ControlAtStart& expected : controls) {
        SCOPED_TRACE(std::string(expected.name));
        const QWidget* control = Child(window, expected.name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(IsKind(*control, expected.kind));
        EXPECT_EQ(TextShown(*control, expected.kind), QText(expected.text));
    }
}

void ExpectControlsWhereDesigned(const QWidget& window, const cases::WindowAtStart& look,
                                 std::span<const cases::ControlAtStart> controls) {
    for (const cases::ControlAtStart& expected : controls) {
        SCOPED_TRACE(std::string(expected.name));
        const QWidget* control = Child(window, expected.name);
        ASSERT_NE(control, nullptr);
        const cases::Rect& r = expected.designed;
        if (expected.kind != cases::Kind::Label) {
            EXPECT_EQ(control->geometry(), QRect(r.left, r.top, r.width, r.height));
            continue;
        }
        EXPECT_EQ(control->pos(), QPoint(r.left, r.top));
        EXPECT_EQ(control->size(), control->sizeHint());
        EXPECT_LE(control->geometry().right(), look.clientWidth);
        EXPECT_FALSE(control->autoFillBackground());
    }
}

namespace {

QColor ColourOf(const cases::Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

int Distance(QRgb a, QRgb b) {
    // The sum of the three channel differences, alpha ignored: 0 for equal colours, 765 from black
    // to white.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

} // namespace

SchemePalette::SchemePalette(const cases::SchemeCase& scheme) : before_(QApplication::palette()) {
    // Starting from the old palette leaves the other roles as they were. setColor without a group
    // sets active, inactive and disabled alike.
    QPalette palette = before_;
    palette.setColor(QPalette::Button, ColourOf(scheme.face));
    palette.setColor(QPalette::ButtonText, ColourOf(scheme.faceText));
    palette.setColor(QPalette::Base, ColourOf(scheme.window));
    palette.setColor(QPalette::Text, ColourOf(scheme.windowText));
    QApplication::setPalette(palette);
}

SchemePalette::~SchemePalette() {
    QApplication::setPalette(before_);
}

void ExpectInScheme(QWidget& window, const cases::WindowAtStart& look,
                    std::span<const cases::ControlAtStart> controls,
                    const cases::SchemeCase& scheme) {
    const bool white = look.colour == cases::Colour::White;
    const QRgb back = ColourOf(white ? scheme.window : scheme.face).rgb();
    const QRgb text = ColourOf(white ? scheme.windowText : scheme.faceText).rgb();
    // A local object, so the old palette comes back on the early return of the ASSERT below as
    // well.
    const SchemePalette palette(scheme);
    // Runs the event loop so that the palette change can reach the widgets before the window is
    // drawn.
    QTest::qWait(10);
    const QImage whole = window.grab().toImage();
    EXPECT_EQ(whole.pixel(2, 2), back);
    EXPECT_EQ(whole.pixel(whole.width() - 3, whole.height() - 3), back);
    for (const cases::ControlAtStart& expected : controls) {
        if (expected.kind != cases::Kind::Label) continue;
        const QWidget* label = Child(window, expected.name);
        ASSERT_NE(label, nullptr);
        const QImage image = window.grab(label->geometry()).toImage();
        int backPixels = 0;
        int textPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // QColor::rgb() is opaque, so with the alpha forced to 255 the == below compares
                // the colour alone.
                const QRgb pixel = image.pixel(x, y) | 0xFF000000;
                // Glyphs are smoothed: their pixels lean to the text colour.
                backPixels += pixel == back;
                // With black text on white, a grey of 100 is 300 from the text and 465 from the
                // background and counts; a grey of 128 is 384 against 381 and does not.
                textPixels += Distance(pixel, text) < Distance(pixel, back);
            }
        }
        // "--" is the shortest: two hyphens, each at least two pixels.
        EXPECT_GE(textPixels, 4) << expected.name;
        // Catches a label whose whole area is filled with the text colour, which would pass the
        // check above.
        EXPECT_GT(backPixels, textPixels) << expected.name;
    }
}

} // namespace guitest

// The start-up benchmark's reference on X: the window of brackwell (or, with
// the argument "tessaly", of tessaly) in plain Qt Widgets, with nothing
// between the program and the toolkit: what the class library's start-up is
// measured against. The same face, colours, controls and sizes, the focus
// in the first control with its text selected, and the same icon in the
// title bar, set as a plain Qt program sets a scalable one: the screen is
// compared whole, title bar included.
// A benchmark reference only, so the controls are placed by hand here.

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <limits>
#include <string_view>

namespace {

QLabel* AddLabel(QWidget& window, const char* text, int x, int y, bool selectable = false) {
    auto* label = new QLabel(&window);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(text);
    label->adjustSize();
    return label;
}

QLineEdit* AddEdit(QWidget& window, const char* text, int x, int y, int width, int height) {
    auto* edit = new QLineEdit(&window);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(x, y, width, height);
    edit->setText(text);
    return edit;
}

void AddButton(QWidget& window, const char* text, int x, int y, int width, int height) {
    auto* button = new QPushButton(text, &window);
    button->setAutoDefault(false);
    button->setGeometry(x, y, width, height);
}

// Two items sharing the height under a caption-high margin, as the
// program's radio group lays them out.
void AddRadioGroup(QWidget& window, int x, int y, int width, int height) {
    auto* group = new QGroupBox(&window);
    group->setFocusPolicy(Qt::NoFocus);
    group->setGeometry(x, y, width, height);
    const int textHeight = group->fontMetrics().height();
    const int itemArea = height - textHeight - 5;
    const int itemHeight = itemArea / 2;
    const int top = textHeight + 1 + (itemArea % 2) / 2;
    auto* add = new QRadioButton("Add", group);
    add->setGeometry(8, top, width - 10, itemHeight);
    add->setChecked(true);
    auto* subtract = new QRadioButton("Subtract", group);
    subtract->setGeometry(8, top + itemHeight, width - 10, itemHeight);
    subtract->setFocusPolicy(Qt::ClickFocus);
}

// The window's background and text from the application's palette: the
// button colours, or the base colours for a white window.
void SetColours(QWidget& window, bool white) {
    const QPalette application = QGuiApplication::palette();
    QPalette palette = window.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window,
                         application.color(group, white ? QPalette::Base : QPalette::Button));
        palette.setColor(group, QPalette::WindowText,
                         application.color(group, white ? QPalette::Text : QPalette::ButtonText));
    }
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

QLineEdit* BuildBrackwell(QWidget& window) {
    window.setWindowTitle("Brackwell");
    window.resize(243, 163);
    SetColours(window, false);
    AddLabel(window, "ARDS Code", 180, 24);
    AddLabel(window, "Decimal Difference to +/-", 112, 59);
    QLineEdit* first = AddEdit(window, "--", 24, 56, 65, 21);
    AddEdit(window, "--", 24, 21, 138, 21);
    AddButton(window, "Port Code", 112, 97, 105, 49);
    AddRadioGroup(window, 24, 83, 73, 63);
    return first;
}

QLineEdit* BuildTessaly(QWidget& window) {
    window.setWindowTitle("Tessaly");
    window.resize(387, 130);
    SetColours(window, true);
    AddLabel(window, "--", 144, 8);
    AddLabel(window, "Equals", 216, 8);
    AddLabel(window, "--", 224, 51, true);
    AddLabel(window, "Hexadecimal", 305, 51);
    AddLabel(window, "--", 224, 92, true);
    AddLabel(window, "Decimal", 305, 92);
    QLineEdit* first = AddEdit(window, "0", 24, 8, 97, 21);
    AddButton(window, "Hex -- Dec", 24, 48, 97, 22);
    AddButton(window, "Dec -- Hex", 24, 89, 97, 22);
    return first;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool tessaly = argc > 1 && std::string_view(argv[1]) == "tessaly";
    QApplication application(argc, argv);
    // The face the programs load by file, where Debian's Wine puts it.
    QFontDatabase::addApplicationFont("/usr/share/wine/fonts/tahoma.ttf");
    QWidget window;
    QFont font = window.font();
    font.setFamily("Tahoma");
    font.setPixelSize(11);
    window.setFont(font);
    QLineEdit* first = tessaly ? BuildTessaly(window) : BuildBrackwell(window);
    window.setWindowIcon(QIcon(tessaly ? ":/tessaly/tessaly.svg" : ":/brackwell/brackwell.svg"));
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
    window.show();
    return QApplication::exec();
}

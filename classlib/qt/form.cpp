#include "classlib/backend.h"
#include "classlib/qt/radiogroup.h"
#include "classlib/qt/text.h"
#include "classlib/qt/widgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPalette>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <system_error>

namespace classlib::qt {
namespace {

// Each control is owned by its parent widget.
TControl* MakeControl(const ControlDescription& control, QWidget* parent) {
    switch (ClassOf(control)) {
    case ControlClass::Label:
        return new Label(control, parent);
    case ControlClass::Edit:
        return new Edit(control, parent);
    case ControlClass::Button:
        return new Button(control, parent);
    case ControlClass::RadioGroup:
        return new RadioGroup(control, parent);
    }
    return nullptr; // not reached: ClassOf names one of the four
}

void SetColor(FormWidget& window, const ControlDescription& description) {
    window.SetColour(ColourOf(description) == FormColour::White ? FormWidget::Colour::White
                                                                : FormWidget::Colour::BtnFace);
    window.setBackgroundRole(QPalette::Window);
    window.setAutoFillBackground(true);
}

// A negative height is the character height in pixels, as is a positive one
// here: the toolkit has no cell height to tell them apart by.
void SetFont(QWidget& window, const ControlDescription& description) {
    QFont font = window.font();
    if (const std::string* family = description.Property("font.family"))
        font.setFamily(ToQString(*family));
    const int height = description.NumberOr("FontHeight", 0);
    if (height != 0) font.setPixelSize(height < 0 ? -height : height);
    window.setFont(font);
}

// The sizes the window system is given an icon in: those the toolkit draws
// a scalable icon at for an X window.
constexpr int kIconSizes[] = {16, 32, 64, 128};

QIcon DrawIcon(const QString& path) {
    const QIcon scalable(path);
    QIcon drawn;
    for (const int size : kIconSizes) drawn.addPixmap(scalable.pixmap(size));
    return drawn;
}

// Loading the drawing code of a scalable icon and drawing it would cost the
// main thread milliseconds before the first paint: it is done on a thread of
// its own while the controls are made, into an icon of ready pixmaps. Where
// no thread can be started, it is done when the icon is wanted.
std::future<QIcon> StartDrawingIcon(const QString& path) {
    try {
        return std::async(std::launch::async, DrawIcon, path);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, DrawIcon, path);
    }
}

class QtForm final : public backend::NativeForm {
public:
    explicit QtForm(const FormDescription& description) {
        const ControlDescription& window = description.window;
        std::future<QIcon> icon;
        if (const std::string* path = window.Property("windowIcon"))
            icon = StartDrawingIcon(ToQString(*path));
        widget_->setObjectName(ToQString(window.name));
        widget_->setWindowTitle(ToQString(window.PropertyOr("windowTitle", "")));
        SetColor(*widget_, window);
        SetFont(*widget_, window);
        widget_->resize(window.geometry.width, window.geometry.height);
        for (const ControlDescription& control : window.children) Create(control);
        for (const ControlDescription& control : window.children) SetBuddy(control);
        SetTabOrder(description.tabOrder);
        if (icon.valid()) widget_->setWindowIcon(icon.get());
    }

    TControl* Control(std::string_view name) const override {
        const auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second;
    }

    void Show() override { widget_->show(); }

    QWidget& Widget() const { return *widget_; }

private:
    void Create(const ControlDescription& control) {
        controls_.emplace(control.name, MakeControl(control, widget_.get()));
    }

    void SetBuddy(const ControlDescription& control) {
        const std::string* buddy = control.Property("buddy");
        if (buddy == nullptr) return;
        auto* label = dynamic_cast<QLabel*>(Control(control.name));
        auto* target = dynamic_cast<QWidget*>(Control(*buddy));
        if (label == nullptr || target == nullptr)
            throw EStartupError(control.name + ": buddy \"" + *buddy + "\" is not a control");
        label->setBuddy(target);
    }

    void SetTabOrder(const std::vector<std::string>& order) {
        QWidget* previous = nullptr;
        for (const std::string& name : order) {
            auto* next = dynamic_cast<QWidget*>(Control(name));
            if (next == nullptr) throw EStartupError("tab stop \"" + name + "\" is not a control");
            if (previous != nullptr) QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }

    std::unique_ptr<FormWidget> widget_ = std::make_unique<FormWidget>();
    std::map<std::string, TControl*, std::less<>> controls_;
};

} // namespace

// The first control in tab order takes the focus when the window first
// appears, whether or not the platform hands it on.
void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (focusWidget() != nullptr) return;
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this) && next->isEnabled() &&
            next->focusProxy() == nullptr) {
            next->setFocus(Qt::OtherFocusReason);
            // Start-up is no mouse click: an edit box taking the focus then
            // selects all, as from the keyboard, so typing replaces its text.
            if (auto* edit = qobject_cast<QLineEdit*>(next)) edit->selectAll();
            break;
        }
    }
}

void FormWidget::SetColour(Colour colour) {
    colour_ = colour;
    ApplyColour();
}

// From the application's palette, so that the roles set here follow it.
void FormWidget::ApplyColour() {
    const QPalette application = QGuiApplication::palette();
    const bool white = colour_ == Colour::White;
    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window,
                         application.color(group, white ? QPalette::Base : QPalette::Button));
        palette.setColor(group, QPalette::WindowText,
                         application.color(group, white ? QPalette::Text : QPalette::ButtonText));
    }
    setPalette(palette);
}

// A change of the application's palette reaches a widget as this event, not
// through changeEvent(), which only sees the roles not set here change.
bool FormWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyColour();
    return handled;
}

QWidget& WidgetOf(const TForm& form) {
    return static_cast<QtForm&>(form.Native()).Widget();
}

} // namespace classlib::qt

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormDescription& description) {
    return std::make_unique<qt::QtForm>(description);
}

} // namespace classlib::backend

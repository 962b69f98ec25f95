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
#include <vector>

namespace classlib::qt {
namespace {

// A control is both the widget and the neutral control.
struct Made {
    QWidget* widget;
    TControl* control;
};

template <class C> Made Make(const ControlModel& control, QWidget* parent) {
    auto* made = new C(control, parent);
    return {made, made};
}

// Each control is owned by its parent widget.
constexpr backend::ControlMakers<Made, QWidget*> kMakers{.label = Make<Label>,
                                                         .edit = Make<Edit>,
                                                         .button = Make<Button>,
                                                         .radioGroup = Make<RadioGroup>};

void SetColor(FormWidget& window, FormColour colour) {
    window.SetColour(colour);
    window.setBackgroundRole(QPalette::Window);
    window.setAutoFillBackground(true);
}

void SetFont(QWidget& window, const FontModel& model) {
    QFont font = window.font();
    if (!model.family.empty()) font.setFamily(ToQString(model.family));
    font.setPixelSize(model.pixels);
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
    explicit QtForm(const FormModel& model) {
        std::future<QIcon> icon;
        if (!model.icon.empty()) icon = StartDrawingIcon(ToQString(model.icon));
        widget_->setObjectName(ToQString(model.name));
        widget_->setWindowTitle(ToQString(model.title));
        SetColor(*widget_, model.colour);
        SetFont(*widget_, model.font);
        widget_->resize(model.clientWidth, model.clientHeight);
        widget_->setMinimumHeight(model.leastClientHeight);
        // Made in the model's z-order, which is the order of the window's
        // children that screen readers read.
        std::vector<QWidget*> widgets(model.controls.size()); // in the model's order
        for (const std::size_t index : model.zOrder) {
            const ControlModel& control = model.controls[index];
            const Made made = backend::MakeControl(kMakers, control, widget_.get());
            widgets[index] = made.widget;
            controls_.emplace(control.name, made.control);
        }
        // The model makes a buddy only of a label.
        for (std::size_t i = 0; i < model.controls.size(); ++i)
            if (const auto buddy = model.controls[i].buddy)
                static_cast<QLabel*>(widgets[i])->setBuddy(widgets[*buddy]);
        for (std::size_t i = 1; i < model.tabOrder.size(); ++i)
            QWidget::setTabOrder(widgets[model.tabOrder[i - 1]], widgets[model.tabOrder[i]]);
        if (const auto first = model.firstFocus)
            widget_->SetFirstFocus(widgets[*first], model.controls[*first].keyFocusSelectsAll);
        if (icon.valid()) widget_->setWindowIcon(icon.get());
    }

    TControl* Control(std::string_view name) const override {
        const auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second;
    }

    void Show() override { widget_->show(); }

    QWidget& Widget() const { return *widget_; }

private:
    std::unique_ptr<FormWidget> widget_ = std::make_unique<FormWidget>();
    std::map<std::string, TControl*, std::less<>> controls_;
};

} // namespace

// The model's first focus takes the focus when the window first appears,
// whether or not the platform hands it on; a radio group hands it to its
// selected item (its focus proxy).
void FormWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (focusWidget() != nullptr || firstFocus_ == nullptr) return;
    firstFocus_->setFocus(Qt::OtherFocusReason);
    // Start-up is no mouse click: an edit box taking the focus then selects
    // all, as from the keyboard, so typing replaces its text.
    if (auto* edit = qobject_cast<QLineEdit*>(firstFocus_); edit && firstSelectsAll_)
        edit->selectAll();
}

void FormWidget::SetColour(FormColour colour) {
    colour_ = colour;
    ApplyColour();
}

// From the application's palette, so that the roles set here follow it.
void FormWidget::ApplyColour() {
    const QPalette application = QGuiApplication::palette();
    const bool white = colour_ == FormColour::White;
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

std::unique_ptr<NativeForm> CreateNativeForm(const FormModel& model) {
    return std::make_unique<qt::QtForm>(model);
}

} // namespace classlib::backend

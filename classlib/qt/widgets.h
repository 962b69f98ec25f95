#pragma once
// The Qt widgets behind our controls and windows. Each control is both the
// Qt widget and the neutral control the window unit holds, so a window test
// reaches the widget a user sees with WidgetOf().

#include "classlib/controls.h"
#include "classlib/form.h"
#include "classlib/formmodel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <string_view>

namespace classlib::qt {

class RadioGroup;

class Label : public QLabel, public TLabel {
    Q_OBJECT
public:
    Label(const ControlModel& model, QWidget* parent);

    std::string Caption() const override;
    void SetCaption(std::string_view caption) override;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class Edit : public QLineEdit, public TEdit {
    Q_OBJECT
public:
    Edit(const ControlModel& model, QWidget* parent);

    std::string Text() const override;
    void SetText(std::string_view text) override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool keyFocusSelectsAll_; // the model's
};

class Button : public QPushButton, public TButton {
    Q_OBJECT
public:
    Button(const ControlModel& model, QWidget* parent);

    std::string Caption() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The top-level widget of a form.
class FormWidget : public QWidget {
    Q_OBJECT
public:
    FormWidget() = default;

    // "clBtnFace" is the palette's button colour with its button text;
    // "clWhite" its base colour with its text, white with black in a light
    // palette. Both follow a change of the application's palette (a dark or
    // high-contrast one), so the labels stay readable.
    void SetColour(FormColour colour);
    // The control the model gives the first focus (FormModel::firstFocus),
    // and whether a keyboard focus selects all of its text, as the first
    // focus does.
    void SetFirstFocus(QWidget* control, bool selectsAll) noexcept {
        firstFocus_ = control;
        firstSelectsAll_ = selectsAll;
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ApplyColour();

    FormColour colour_ = FormColour::BtnFace;
    QWidget* firstFocus_ = nullptr; // a child: it lives as long as this
    bool firstSelectsAll_ = false;
    bool shown_ = false;
};

// The widgets of a form and of its controls.
QWidget& WidgetOf(const TForm& form);
QLabel& WidgetOf(const TLabel& label);
QLineEdit& WidgetOf(const TEdit& edit);
QPushButton& WidgetOf(const TButton& button);
RadioGroup& WidgetOf(const TRadioGroup& group);

} // namespace classlib::qt

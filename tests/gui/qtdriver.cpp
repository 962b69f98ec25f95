/*
 * Gives tests the Qt widget behind a class library object, mostly by forwarding to the back end's
 * own lookup. The forwarding functions dereference their argument, so it must not be null.
 */
#include "qtdriver.h"

#include "classlib/qt/radiogroup.h"
#include "classlib/qt/widgets.h"

namespace guitest {

QWidget* WidgetOf(const classlib::TForm* form) {
    return &classlib::qt::WidgetOf(*form);
}
QLabel* WidgetOf(const classlib::TLabel* label) {
    return &classlib::qt::WidgetOf(*label);
}
QLineEdit* WidgetOf(const classlib::TEdit* edit) {
    return &classlib::qt::WidgetOf(*edit);
}
QPushButton* WidgetOf(const classlib::TButton* button) {
    return &classlib::qt::WidgetOf(*button);
}
QWidget* WidgetOf(const classlib::TRadioGroup* group) {
    return &classlib::qt::WidgetOf(*group);
}

// Each control is a QWidget and a neutral control.
QWidget* WidgetOf(const classlib::TControl* control) {
    // QWidget and TControl are separate bases of the same object, so the cast is checked at run
    // time and gives null for a control that is no widget.
    return dynamic_cast<QWidget*>(const_cast<classlib::TControl*>(control));
}

QRadioButton* ItemOf(const classlib::TRadioGroup* group, int index) {
    return classlib::qt::WidgetOf(*group).Button(index);
}

QStringList ItemsOf(const classlib::TRadioGroup* group) {
    return classlib::qt::WidgetOf(*group).Items();
}

} // namespace guitest

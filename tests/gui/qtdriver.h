#pragma once
// The Qt back end as the window tests reach it: the widget a user sees
// behind each window and control. Only this pair of files knows how the
// back end makes them, so a change there touches the tests here alone.

#include "classlib/controls.h"
#include "classlib/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace guitest {

QWidget* WidgetOf(const classlib::TForm* form);
QLabel* WidgetOf(const classlib::TLabel* label);
QLineEdit* WidgetOf(const classlib::TEdit* edit);
QPushButton* WidgetOf(const classlib::TButton* button);
// A radio group's frame.
QWidget* WidgetOf(const classlib::TRadioGroup* group);
// Any control, by its neutral base.
QWidget* WidgetOf(const classlib::TControl* control);

// A radio group's item `index` as a button, and the items as it shows them.
QRadioButton* ItemOf(const classlib::TRadioGroup* group, int index);
QStringList ItemsOf(const classlib::TRadioGroup* group);

} // namespace guitest

#include "classlib/qt/radiogroup.h"

#include "classlib/qt/keypress.h"
#include "classlib/qt/text.h"

#include <QKeyEvent>

namespace classlib::qt {
namespace {

// An item of a group: the key rules move the group's selection with the
// arrows, and click nothing with Enter or Escape.
class TGroupButton : public QRadioButton {
public:
    TGroupButton(const QString& text, RadioGroup* group)
        : QRadioButton(text, group), group_(group) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (const KeyAction action = ActionOf(ControlClass::RadioGroup, *event)) {
        case KeyAction::SelectNext:
        case KeyAction::SelectPrevious:
            group_->MoveSelection(StepOf(action));
            break;
        case KeyAction::Nothing:
            event->accept();
            break;
        default:
            QRadioButton::keyPressEvent(event);
        }
    }

private:
    RadioGroup* group_;
};

} // namespace

// Each item where the model places it, in the group's own pixels: the
// toolkit's pixels are the designed ones, which it scales to the screen by
// its device pixel ratio. The selected item is the model's.
RadioGroup::RadioGroup(const ControlModel& model, QWidget* parent)
    : QGroupBox(parent), TRadioGroup(model.name) {
    setFocusPolicy(Qt::NoFocus);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { Select(id); });
    setGeometry(model.place.left, model.place.top, model.place.width, model.place.height);
    setObjectName(ToQString(model.name));
    setTitle(ToQString(model.text));
    for (const RadioItemModel& item : model.items) {
        auto* button = new TGroupButton(ToQString(item.text), this);
        group_.addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        const Rect& r = item.place;
        button->setGeometry(r.left - model.place.left, r.top - model.place.top, r.width, r.height);
        button->show();
    }
    Select(model.itemIndex);
}

std::string RadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? ToText(Button(index)->text()) : std::string();
}

QStringList RadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_) items << button->text();
    return items;
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) Select(index);
}

void RadioGroup::MoveSelection(int step) {
    if (ItemCount() == 0) return;
    Select(Wrapped(itemIndex_, step, ItemCount()));
    Button(itemIndex_)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Only the selected item is a Tab stop; the others still take a mouse click.
void RadioGroup::Select(int index) {
    if (index < 0 || index >= ItemCount()) return;
    itemIndex_ = index;
    for (int i = 0; i < ItemCount(); ++i) {
        QRadioButton* button = Button(i);
        // Qt ignores unchecking the checked button of an exclusive group; the old one is cleared
        // when the new one is checked, so the loop's order doesn't matter.
        button->setChecked(i == index);
        button->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
    setFocusProxy(Button(index));
}

} // namespace classlib::qt

/*
 * Keeps a column of radio buttons and the index of the selected one in step. A mouse click arrives
 * through the button group, an arrow key through MoveSelection() and a program's choice through
 * SetItemIndex(); all of them end in Select(), which updates the index, the check marks, the Tab
 * stop and the focus proxy together. Positions are worked out separately, whenever the items, the
 * size or the font change.
 */
#include "classlib/qt/radiogroup.h"

#include "classlib/qt/text.h"

#include <QEvent>
#include <QKeyEvent>

namespace classlib::qt {
namespace {

// An item of a group: the arrow keys move the group's selection.
class TGroupButton : public QRadioButton {
public:
    TGroupButton(const QString& text, RadioGroup* group)
        : QRadioButton(text, group), group_(group) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            group_->MoveSelection(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            group_->MoveSelection(+1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
        }
    }

private:
    RadioGroup* group_;
};

} // namespace

RadioGroup::RadioGroup(const ControlModel& model, QWidget* parent)
    : QGroupBox(parent), TRadioGroup(model.name) {
    setFocusPolicy(Qt::NoFocus);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { Select(id); });
    setGeometry(model.place.left, model.place.top, model.place.width, model.place.height);
    setObjectName(ToQString(model.name));
    setTitle(ToQString(model.text));
    QStringList items;
    for (const RadioItemModel& item : model.items) items << ToQString(item.text);
    SetItems(items);
    // SetItems() has already selected the first item, so an index out of range here leaves that
    // one selected.
    SetItemIndex(model.itemIndex);
}

std::string RadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? ToText(Button(index)->text()) : std::string();
}

QStringList RadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_) items << button->text();
    return items;
}

void RadioGroup::SetItems(const QStringList& items) {
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    for (const QString& item : items) {
        auto* button = new TGroupButton(item, this);
        // The id is the button's index in buttons_, which is what idClicked hands to Select().
        group_.addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        // A child added to a parent already on screen stays hidden until shown.
        button->show();
    }
    const int keep = itemIndex_;
    itemIndex_ = -1;
    // With item 2 selected, a new list of two items falls back to 0. For an empty list Select()
    // returns at once and the index stays -1.
    Select(keep >= 0 && keep < ItemCount() ? keep : 0);
    ArrangeButtons();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) Select(index);
}

void RadioGroup::MoveSelection(int step) {
    if (ItemCount() == 0) return;
    const int count = ItemCount();
    // Adding count keeps the remainder from being negative: of three items, -1 from item 0 gives
    // -1, then 2, and +1 from item 2 gives 0.
    Select(((itemIndex_ + step) % count + count) % count);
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

// Laid out in the line height of the font the group has now.
void RadioGroup::ArrangeButtons() {
    const int count = ItemCount();
    const Rect frame{0, 0, width(), height()};
    for (int i = 0; i < count; ++i) {
        const Rect place = RadioItemPlace(frame, fontMetrics().height(), i, count);
        Button(i)->setGeometry(place.left, place.top, place.width, place.height);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

bool RadioGroup::event(QEvent* event) {
    const bool handled = QGroupBox::event(event);
    if (event->type() == QEvent::FontChange) ArrangeButtons();
    return handled;
}

} // namespace classlib::qt

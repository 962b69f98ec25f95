/*
 * Keeps the radio buttons, their checked marks, the Tab stop and the stored index in step. Mouse
 * clicks come in through the button group's signal, arrow keys through the item's key handler and
 * program changes through the setters, and all of them end in Select. Positions are worked out by
 * hand, so they are redone when the items, the size or the font change.
 */
#include "classlib/radiogroup.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace classlib {
namespace {

// An item of a group: the arrow keys move the group's selection.
class TGroupButton : public QRadioButton {
public:
    TGroupButton(const QString& text, TRadioGroup* group)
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
    TRadioGroup* group_;
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    group_.setExclusive(true);
    // The id is the button's position in buttons_, as setItems assigns it, so it serves as the
    // index unchanged.
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { Select(id); });
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* button : buttons_) items << button->text();
    return items;
}

void TRadioGroup::setItems(const QStringList& items) {
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    for (const QString& item : items) {
        auto* button = new TGroupButton(item, this);
        group_.addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        button->show();
    }
    // The old position is kept, not the old text: with index 3, a list of five selects its fourth
    // item and a list of two its first. An empty list leaves -1, since Select refuses index 0.
    const int keep = itemIndex_;
    itemIndex_ = -1;
    Select(keep >= 0 && keep < ItemCount() ? keep : 0);
    ArrangeButtons();
}

void TRadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) Select(index);
}

void TRadioGroup::MoveSelection(int step) {
    if (ItemCount() == 0) return;
    const int count = ItemCount();
    // The remainder of a negative number is negative in C++, so the count is added: from item 0 of
    // 3, a step of -1 gives -1, then 2.
    Select(((itemIndex_ + step) % count + count) % count);
    Button(itemIndex_)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Only the selected item is a Tab stop; the others still take a mouse click.
void TRadioGroup::Select(int index) {
    if (index < 0 || index >= ItemCount()) return;
    itemIndex_ = index;
    for (int i = 0; i < ItemCount(); ++i) {
        QRadioButton* button = Button(i);
        button->setChecked(i == index);
        button->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
    setFocusProxy(Button(index));
}

// Items share the height below a caption-high top margin evenly, each as wide
// as the frame allows.
void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    const int count = ItemCount();
    const int textHeight = fontMetrics().height();
    // With height 100, text height 15 and 3 items, the area is 80, each item gets 26, and half of
    // the 2 left over moves the top margin from 16 to 17.
    const int itemArea = height() - textHeight - 5;
    const int itemHeight = std::max(itemArea / count, 1);
    const int topMargin = textHeight + 1 + (itemArea % count) / 2;
    for (int i = 0; i < count; ++i)
        Button(i)->setGeometry(8, topMargin + i * itemHeight, std::max(width() - 10, 1),
                               itemHeight);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

bool TRadioGroup::event(QEvent* event) {
    const bool handled = QGroupBox::event(event);
    if (event->type() == QEvent::FontChange) ArrangeButtons();
    return handled;
}

} // namespace classlib

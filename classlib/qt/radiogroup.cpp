#include "classlib/qt/radiogroup.h"

#include "classlib/qt/text.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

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

RadioGroup::RadioGroup(const ControlDescription& description, QWidget* parent)
    : QGroupBox(parent), TRadioGroup(description.name) {
    setFocusPolicy(Qt::NoFocus);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { Select(id); });
    setGeometry(description.geometry.left, description.geometry.top, description.geometry.width,
                description.geometry.height);
    setObjectName(ToQString(description.name));
    setTitle(ToQString(description.PropertyOr("title", "")));
    QStringList items;
    for (const std::string& item : description.List("Items")) items << ToQString(item);
    SetItems(items);
    SetItemIndex(description.NumberOr("ItemIndex", 0));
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
        group_.addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        button->show();
    }
    const int keep = itemIndex_;
    itemIndex_ = -1;
    Select(keep >= 0 && keep < ItemCount() ? keep : 0);
    ArrangeButtons();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) Select(index);
}

void RadioGroup::MoveSelection(int step) {
    if (ItemCount() == 0) return;
    const int count = ItemCount();
    Select(((itemIndex_ + step) % count + count) % count);
    Button(itemIndex_)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Only the selected item is a Tab stop; the others still take a mouse click.
void RadioGroup::Select(int index) {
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
void RadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    const int count = ItemCount();
    const int textHeight = fontMetrics().height();
    const int itemArea = height() - textHeight - 5;
    const int itemHeight = std::max(itemArea / count, 1);
    const int topMargin = textHeight + 1 + (itemArea % count) / 2;
    for (int i = 0; i < count; ++i)
        Button(i)->setGeometry(8, topMargin + i * itemHeight, std::max(width() - 10, 1),
                               itemHeight);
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

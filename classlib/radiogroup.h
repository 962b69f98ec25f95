#pragma once
// A framed group of radio buttons in one column, one of which is always
// selected. Keyboard use as on the desktop: Tab stops only at the selected
// item, and the arrow keys move the selection, wrapping at either end.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace classlib {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const;
    // Replaces the items; the first is selected unless another was.
    void setItems(const QStringList& items);

    int ItemIndex() const noexcept { return itemIndex_; }
    // An index the group does not have is ignored: the selection cannot be
    // cleared.
    void setItemIndex(int index);

    int ItemCount() const noexcept { return static_cast<int>(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    // Moves the selection by `step` items, wrapping, and focuses the item.
    void MoveSelection(int step);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Select(int index);
    void ArrangeButtons();

    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
};

} // namespace classlib

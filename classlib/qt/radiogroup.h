#pragma once
// A framed group of radio buttons in one column, one of which is always
// selected. Keyboard use as the key rules (keys.h) say: Tab stops only at
// the selected item, and the arrow keys move the selection round the items.

#include "classlib/controls.h"
#include "classlib/formmodel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace classlib::qt {

class RadioGroup : public QGroupBox, public TRadioGroup {
    Q_OBJECT
public:
    RadioGroup(const ControlModel& model, QWidget* parent);

    int ItemCount() const override { return static_cast<int>(buttons_.size()); }
    std::string Item(int index) const override;
    int ItemIndex() const override { return itemIndex_; }
    void SetItemIndex(int index) override;

    QStringList Items() const;
    QRadioButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }

    // Moves the selection by `step` items, round them, and focuses the item.
    void MoveSelection(int step);

private:
    void Select(int index);

    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
};

} // namespace classlib::qt

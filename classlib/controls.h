#pragma once
// The plain controls of our windows, on Qt Widgets. They enter a window's
// description as promoted widgets. Texts go in and out as std::string in
// UTF-8; the number rules look only at ASCII bytes.

#include "classlib/events.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <string_view>

namespace classlib {

// A caption that sizes itself to its text, growing to the right from its
// top-left corner, with the window's colour behind it. A description may make
// its text selectable by mouse; it then offers Copy and Select All on its
// context menu, as the toolkit gives plain-text labels none.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    // Hides QLabel::setText so that a description's caption sizes it too.
    void setText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// A single-line edit box without length limit. Focus from the keyboard (Tab,
// Backtab) selects all its text; a mouse click only places the cursor.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(std::string_view text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A push button with an OnClick event, raised by a mouse click or by Space
// while it has focus. Never a default button: Enter and Escape click nothing.
class TButton : public QPushButton, public TEventTarget {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    bool SetEventHandler(std::string_view event, EventHandler handler) override;

private:
    EventHandler onClick_;
};

} // namespace classlib

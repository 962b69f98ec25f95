#pragma once
// The user driver (tests/cases/userdriver.h) on a Wayland session: what the
// Qt driver does by QTest in the program's own queue, done here through the
// compositor as a user does it. Clicks land where the compositor shows the
// control; keys come from the session's keyboard; each box is read once the
// compositor has made it active and closed by a click on its OK button;
// the focus must come back by the compositor's activation. What the window
// shows, and where its focus is, is read as the Qt driver reads it.

#include "classlib/controls.h"
#include "classlib/form.h"
#include "guitest.h"
#include "userdriver.h"

#include <QMessageBox>
#include <QObject>
#include <QWidget>

#include <cstddef>
#include <string_view>
#include <vector>

namespace wayland {

// From construction on, reads and closes every message box that opens,
// clicking its OK through the compositor.
class BoxCloser : public guitest::MessageBoxCloser {
protected:
    void Close(QMessageBox& box) override;
};

class Driver : public guitest::UserDriver {
public:
    using BoxWatch = BoxCloser;

    explicit Driver(const classlib::TForm& form);

    // Clicks into the box, selects all and types over it.
    void TypeInto(classlib::TEdit& edit, std::u16string_view text);
    // What the keyboard cannot type (a tab) goes through the clipboard, and
    // Ctrl+V from the keyboard.
    void PutInto(classlib::TEdit& edit, std::u16string_view text);
    void Click(const classlib::TControl& control);
    void ClickItem(const classlib::TRadioGroup& group, int index);
    // Keys and text from the session's keyboard, to the focus.
    static void Press(cases::Key key);
    static void Type(std::u16string_view text);
    // The box and its OK button inside the screen, as the compositor shows
    // them.
    static void ExpectOnScreen(const guitest::ShownBox& box);
    void ExpectFocusOn(const classlib::TControl& control) const;

private:
    QWidget* window_;
};

} // namespace wayland

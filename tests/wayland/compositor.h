#pragma once
// A user's hands on a Wayland session of tools/with-wayland: keys through
// the session's held keyboard (wtype), clicks through a virtual pointer
// (WITH_WAYLAND_POINTER), and where the compositor put our windows, from its
// tree (swaymsg), since a Wayland client knows no position of its own.
//
// Input reaches the program through the compositor, some time after the tool
// that sent it has ended. Every key sequence ends with a marker key (F23)
// that the watcher here swallows, and every click is followed until its
// release has come in: so when a call returns, all it sent has been
// delivered, however loaded the machine.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace wayland {

// Starts watching for the marker and the pointer's releases; one for the
// whole test program, made after the toolkit.
void StartWatching();

// Types `text` as a keyboard would (each character as the key that makes it).
void Type(const QString& text);
// Presses keys of xkb names ("Tab", "Down", "BackSpace"), each with the
// modifiers of wtype's names ("shift", "ctrl") held.
void Press(const QStringList& keys, const QStringList& modifiers = {});
// Presses one key so, and returns once a widget has taken its release: for
// a key that may open a modal box (Space on a button clicks it on the
// release), after which the window the box blocks takes no marker.
void PressKey(const QString& key, const QStringList& modifiers = {});

// Where the compositor shows the contents of our toplevel titled `title` (the
// focused one where several have that title); empty if it shows none, or not
// yet with its title bar (and so not yet where it stays).
QRect ContentOnScreen(const QString& title);
// The screen (the one output) as the compositor has it.
QRect Screen();
// A widget's middle on the screen: its toplevel's contents as the compositor
// shows them, and the widget's place inside; null if not shown.
QPoint MiddleOnScreen(const QWidget& widget);

// Moves the pointer to `where` and clicks the left button there; returns once
// the release has been delivered (or failed the test after a bound).
void ClickAt(QPoint where);

} // namespace wayland

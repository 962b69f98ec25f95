#pragma once
// What a Qt test process holds, counted as far as Qt lets a test count it:
// the objects of the application's object trees, the widgets and windows,
// the fonts the widgets use, and what the pixmap cache holds. A QObject
// with no parent that is not a widget belongs to no tree: lost, it is the
// sanitizer build's leak check that finds it.

#include <QtGlobal>

#include <ostream>
#include <string>

namespace guitest {

struct Census {
    qsizetype objects = 0;  // the application's children, each top-level widget and its own
    qsizetype widgets = 0;  // QApplication::allWidgets()
    qsizetype topLevel = 0; // widgets
    qsizetype boxes = 0;    // message boxes among them
    qsizetype windows = 0;  // QGuiApplication::allWindows()
    qsizetype fonts = 0;    // distinct fonts of the widgets
    int pixmapCacheMiB = 0; // QPixmapCache's use, rounded up to whole MiB

    bool operator==(const Census&) const = default;
};

// Deferred deletions are carried out first.
Census TakeCensus();

std::ostream& operator<<(std::ostream& out, const Census& census);
// Only what differs: "objects 120 -> 218".
std::string Changes(const Census& from, const Census& to);

} // namespace guitest

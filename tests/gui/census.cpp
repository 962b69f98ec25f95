// Q_TEST_QPIXMAPCACHE declares QPixmapCache::totalUsed(), which Qt exports
// for tests.
#define Q_TEST_QPIXMAPCACHE

#include "census.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace guitest {
namespace {

// TakeCensus walks Qt's lists of widgets and windows and fills a Census, and the two output
// functions turn it into text through EachCount, which fixes the names and the order of the
// counts. A typical use takes one census before and one after some work and prints Changes when
// they differ. This helper counts a root together with all its descendants, since findChildren
// leaves out the root itself.
qsizetype TreeSize(const QObject& root) {
    return 1 + root.findChildren<QObject*>().size();
}

// A new field of Census has to be added here as well, or neither the printed census nor Changes
// will show it.
void EachCount(const Census& census, const std::function<void(const char*, qsizetype)>& use) {
    use("objects", census.objects);
    use("widgets", census.widgets);
    use("top-level widgets", census.topLevel);
    use("message boxes", census.boxes);
    use("windows", census.windows);
    use("fonts", census.fonts);
    use("pixmap cache MiB", census.pixmapCacheMiB);
}

} // namespace

Census TakeCensus() {
    // Objects given to deleteLater() live on until this event reaches them; without it they would
    // be counted as still held.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Census census;
    const QWidgetList all = QApplication::allWidgets();
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    census.objects = TreeSize(*QCoreApplication::instance());
    // Top-level widgets are not children of the application object, so their trees are added
    // separately.
    for (const QWidget* widget : topLevel) census.objects += TreeSize(*widget);
    census.widgets = all.size();
    census.topLevel = topLevel.size();
    census.boxes = std::count_if(topLevel.begin(), topLevel.end(), [](QWidget* widget) {
        return qobject_cast<QMessageBox*>(widget) != nullptr;
    });
    census.windows = QGuiApplication::allWindows().size();
    QSet<QString> fonts;
    // Equal fonts have equal keys, so widgets sharing a font add one entry between them.
    for (const QWidget* widget : all) fonts.insert(widget->font().key());
    census.fonts = fonts.size();
    census.pixmapCacheMiB = QPixmapCache::totalUsed();
    return census;
}

std::ostream& operator<<(std::ostream& out, const Census& census) {
    const char* separator = "{";
    EachCount(census, [&](const char* name, qsizetype count) {
        out << separator << name << " " << count;
        separator = ", ";
    });
    return out << "}";
}

std::string Changes(const Census& from, const Census& to) {
    std::vector<qsizetype> before;
    // Both passes visit the counts in the same order, so a position is enough to pair old with
    // new. Equal censuses give an empty string.
    EachCount(from, [&](const char*, qsizetype count) { before.push_back(count); });
    std::ostringstream out;
    std::size_t at = 0;
    EachCount(to, [&](const char* name, qsizetype count) {
        if (count != before[at])
            out << (out.tellp() > 0 ? ", " : "") << name << " " << before[at] << " -> " << count;
        ++at;
    });
    return out.str();
}

} // namespace guitest

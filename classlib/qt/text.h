#pragma once
// Our texts are bytes; the toolkit's are QString, UTF-16 units. Every
// crossing between the two goes through here and the one conversion of
// utf16.h, so a text read from a widget and written back is unchanged, lone
// surrogates and NULs included, as on every other back end.

#include "classlib/utf16.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace classlib {

inline QString ToQString(std::string_view text) {
    const std::u16string units = TextToUtf16(text);
    // A plain copy of the units: the toolkit's UTF-16 readers would take a
    // leading U+FEFF for a byte-order mark and drop it.
    return QStringView(units.data(), static_cast<qsizetype>(units.size())).toString();
}

inline std::string ToText(const QString& text) {
    const QStringView units(text);
    return Utf16ToText(std::u16string_view(units.utf16(), static_cast<std::size_t>(units.size())));
}

} // namespace classlib

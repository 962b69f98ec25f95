#pragma once
// Our texts are bytes in UTF-8; the toolkit's are QString. Every crossing
// between the two goes through here, so both directions follow one rule.

#include <QString>

#include <string>
#include <string_view>

namespace classlib {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) {
    return text.toStdString();
}

} // namespace classlib

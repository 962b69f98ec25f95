#pragma once
// The one conversion between a toolkit's UTF-16 and our texts (bytes),
// used by every back end so they all keep the same texts.
//
// Lossless both ways, in the manner of WTF-8: valid UTF-16 becomes UTF-8;
// a lone surrogate, which UTF-16 controls accept as typed or pasted, is
// carried as its three-byte form and restored on the way back. So a text
// read from a control and written back is unchanged, whatever it held.
// Bytes that are no such form (never made by the conversion itself) become
// U+FFFD on the way to UTF-16.

#include <string>
#include <string_view>

namespace classlib {

std::string Utf16ToText(std::u16string_view units);
std::u16string TextToUtf16(std::string_view text);

// `text` with each carried lone surrogate replaced by U+FFFD: valid UTF-8,
// for where a text is shown rather than kept, such as an error box.
std::string ShownText(std::string_view text);

} // namespace classlib

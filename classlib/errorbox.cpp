#include "classlib/backend.h"
#include "classlib/messagebox.h"
#include "classlib/utf16.h"

namespace classlib {

// What every box shows is decided here, once: BoxText's ends of the text,
// with carried lone surrogates as U+FFFD in both caption and text. The back
// end only shows it.
void ShowErrorBox(std::string_view caption, std::string_view text) {
    backend::ShowNativeErrorBox(ShownText(caption), ShownText(BoxText(text)));
}

} // namespace classlib

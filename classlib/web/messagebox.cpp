#include "classlib/backend.h"
#include "classlib/utf16.h"
#include "classlib/web/dom.h"

namespace classlib::backend {

// A page cannot wait inside an event for the user: the box is opened modal
// (nothing else in the page can be reached until it is closed) and the
// event ends; closing it gives the focus back (draw/box.js).
void ShowNativeErrorBox(std::string_view caption, std::string_view text) {
    const std::u16string shownCaption = TextToUtf16(caption);
    const std::u16string shownText = TextToUtf16(text);
    web_show_box(shownCaption.data(), shownCaption.size(), shownText.data(), shownText.size());
}

} // namespace classlib::backend

#include "classlib/messagebox.h"

#include "classlib/web/dom.h"

namespace classlib {

// A page cannot wait inside an event for the user: the box is opened modal
// (nothing else in the page can be reached until it is closed) and the
// event ends; closing it gives the focus back (draw.js). What it shows of a
// lone surrogate is U+FFFD.
void ShowErrorBox(std::string_view caption, std::string_view text) {
    const std::u16string shownCaption = TextToUtf16(ShownText(caption));
    const std::u16string shownText = TextToUtf16(ShownText(BoxText(text)));
    web_show_box(shownCaption.data(), shownCaption.size(), shownText.data(), shownText.size());
}

} // namespace classlib

#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/web/dom.h"

#include <emscripten.h>

#include <memory>

namespace classlib::web {
namespace {

class WebApplication final : public backend::NativeApplication {
public:
    // The page itself is the window system: it is running already, and it
    // has loaded the design face (embedded in it) before the program starts.
    void Initialize(std::string_view /*desktopId*/) override {}
    // The page names the face its description names and carries it
    // (makepage.py).
    void LoadFace(std::string_view /*family*/) override {}

    bool DesignFontLoaded() const noexcept override { return web_design_font_loaded() != 0; }

    // The page's own event loop runs the program: the window is shown and
    // control goes back to the page with the program's stack left in place
    // (not unwound), so that the application and its windows live on for
    // the events to come. Closing the page ends the program.
    int Run(TForm& mainForm) override {
        if (const TApplication* application = Application()) {
            const std::u16string title = TextToUtf16(application->Title());
            web_set_page_title(title.data(), title.size());
        }
        mainForm.Native().Show();
        emscripten_exit_with_live_runtime();
        return 0;
    }
};

} // namespace
} // namespace classlib::web

namespace classlib::backend {

std::unique_ptr<NativeApplication> CreateNativeApplication(int& /*argc*/, char** /*argv*/) {
    return std::make_unique<web::WebApplication>();
}

} // namespace classlib::backend

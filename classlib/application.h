#pragma once
// The application object: one per program. It starts the window system,
// keeps the title that failure reports are captioned with, owns the windows
// it creates (the first one is the main window) and runs the event loop.

#include "classlib/form.h"
#include "classlib/startuperror.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

namespace backend {
class NativeApplication;
}

class TApplication {
public:
    // The arguments are kept for toolkits that want them.
    TApplication(int& argc, char** argv);
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the window system. The face a window is designed in is loaded
    // where the platform lacks it when the window is created.
    void Initialize();
    // Whether the windows are drawn in the design face (of the window
    // created last); without it they use the system's sans face and their
    // texts measure differently.
    bool DesignFontLoaded() const noexcept;

    // The main window has a taskbar button of its own. Every top-level window
    // of ours has one on the platforms we run on; kept so that a program
    // states it as it means it.
    void SetMainFormOnTaskBar(bool value) noexcept { mainFormOnTaskBar_ = value; }
    bool MainFormOnTaskBar() const noexcept { return mainFormOnTaskBar_; }

    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string_view title) { title_ = title; }

    // The name of the program's desktop entry without ".desktop"
    // ("org.example.Program"). Docks and task switchers find a window's icon
    // and name through it, so the windows carry it where the window system
    // has a place for it (a Wayland app_id, an X11 WM_CLASS). Set it before
    // Initialize().
    const std::string& DesktopId() const noexcept { return desktopId_; }
    void SetDesktopId(std::string_view id) { desktopId_ = id; }

    // Creates a window of class T from its description. A window that cannot
    // be built (an unknown handler name, say) is a start-up error: it is
    // printed, `reference` stays null and Run() will not start.
    template <class T> void CreateForm(T*& reference);

    TForm* MainForm() const noexcept { return mainForm_; }
    const std::string& StartupError() const noexcept { return startupError_; }

    // Shows the main window and runs the event loop until it is closed.
    // Returns the exit status; after a start-up error, 1 once the error has
    // been shown in an error box (the window system is up: Initialize() has
    // run), for a program started without a console.
    int Run();

    // The back end's side, for the back end itself.
    backend::NativeApplication& Native() const noexcept { return *native_; }

private:
    void Adopt(std::unique_ptr<TForm> form);
    void RecordStartupError(std::exception_ptr failure);

    static int noArgumentCount_;
    std::unique_ptr<backend::NativeApplication> native_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    std::string desktopId_;
    std::string startupError_;
    bool mainFormOnTaskBar_ = false;
    bool initialized_ = false;
};

// The program's application object, or null outside its lifetime.
TApplication* Application() noexcept;

template <class T> void TApplication::CreateForm(T*& reference) {
    reference = nullptr;
    try {
        auto form = std::make_unique<T>();
        T* created = form.get();
        Adopt(std::move(form));
        reference = created;
    } catch (...) {
        RecordStartupError(std::current_exception());
    }
}

} // namespace classlib

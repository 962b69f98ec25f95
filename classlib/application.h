#pragma once
// The application object: one per program. It starts the toolkit, keeps the
// title that failure reports are captioned with, owns the windows it creates
// (the first one is the main window) and runs the event loop.

#include "classlib/startuperror.h"

#include <QApplication>
#include <QWidget>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classlib {

class TApplication {
public:
    // Uses the arguments only if it has to create the toolkit's application
    // itself; a test that made one already shares it.
    TApplication(int& argc, char** argv);
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the toolkit and registers the fonts the windows are designed in.
    void Initialize();
    // Whether Initialize found the designed face; without it the windows
    // use the system's sans face and their texts measure differently.
    bool DesignFontLoaded() const noexcept { return designFontLoaded_; }

    // Every top-level window has its own taskbar entry here; kept so that a
    // program states it as it means it.
    void SetMainFormOnTaskBar(bool value) noexcept { mainFormOnTaskBar_ = value; }
    bool MainFormOnTaskBar() const noexcept { return mainFormOnTaskBar_; }

    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string_view title) { title_ = title; }

    // Creates a window of class T from its description. A window that cannot
    // be built (an unknown handler name, say) is a start-up error: it is
    // printed, `reference` stays null and Run() will not start.
    template <class T> void CreateForm(T*& reference);

    QWidget* MainForm() const noexcept { return mainForm_; }
    const std::string& StartupError() const noexcept { return startupError_; }

    // Shows the main window and runs the event loop until it is closed.
    // Returns the exit status; non-zero at once after a start-up error.
    int Run();

private:
    void Adopt(std::unique_ptr<QWidget> form);
    void RecordStartupError(std::exception_ptr failure);

    static int noArgumentCount_;
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> ownQApplication_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainForm_ = nullptr;
    std::string title_;
    std::string startupError_;
    bool mainFormOnTaskBar_ = false;
    bool designFontLoaded_ = false;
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

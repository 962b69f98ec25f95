#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/qt/toolkitstart.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

#include <memory>

namespace classlib::qt {
namespace {

// The windows are designed in this face. Where it is installed differs by
// distribution, and it lies outside the font search path, so it is loaded
// by file; without it the font lookup falls back to the system's sans face.
constexpr const char* kDesignFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/wine/tahoma.ttf",
    "/usr/share/fonts/wine/tahoma.ttf",
};

// True if the face was found and registered.
bool RegisterDesignFont() {
    for (const char* path : kDesignFontFiles) {
        if (QFile::exists(QString::fromUtf8(path)) &&
            QFontDatabase::addApplicationFont(QString::fromUtf8(path)) >= 0)
            return true;
    }
    return false;
}

class QtApplication final : public backend::NativeApplication {
public:
    QtApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    // Creates the toolkit's application only if there is none yet: a test
    // that made one already shares it. Without a display the program ends
    // here, saying so (toolkitstart.h).
    void Initialize(std::string_view desktopId) override {
        if (QApplication::instance() == nullptr) ownQApplication_ = StartToolkit(argc_, argv_);
        designFontLoaded_ = RegisterDesignFont();
        if (!desktopId.empty()) {
            const QString id = QString::fromUtf8(desktopId.data(), qsizetype(desktopId.size()));
            // The Wayland plugin gives each window this as its app_id; the X11
            // one takes WM_CLASS's class from the application name. Both are
            // read when the first window is made, which is later.
            QGuiApplication::setDesktopFileName(id);
            QCoreApplication::setApplicationName(id);
        }
    }

    bool DesignFontLoaded() const noexcept override { return designFontLoaded_; }

    int Run(TForm& mainForm) override {
        mainForm.Native().Show();
        return QApplication::exec();
    }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> ownQApplication_;
    bool designFontLoaded_ = false;
};

} // namespace
} // namespace classlib::qt

namespace classlib::backend {

std::unique_ptr<NativeApplication> CreateNativeApplication(int& argc, char** argv) {
    return std::make_unique<qt::QtApplication>(argc, argv);
}

} // namespace classlib::backend

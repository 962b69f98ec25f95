#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/designface.h"
#include "classlib/qt/toolkitstart.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

#include <memory>
#include <string>

namespace classlib::qt {
namespace {

// Registers the first file of the face found (designface.h): it lies
// outside the font search path; without it the font lookup falls back to the
// system's sans face. True if one was registered.
bool RegisterFace(std::string_view family) {
    for (const std::string_view path : FaceFiles(family)) {
        const QString file = QString::fromUtf8(path.data(), qsizetype(path.size()));
        if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0) return true;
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
        if (!desktopId.empty()) {
            const QString id = QString::fromUtf8(desktopId.data(), qsizetype(desktopId.size()));
            // The Wayland plugin gives each window this as its app_id; the X11
            // one takes WM_CLASS's class from the application name. Both are
            // read when the first window is made, which is later.
            QGuiApplication::setDesktopFileName(id);
            QCoreApplication::setApplicationName(id);
        }
    }

    void LoadFace(std::string_view family) override {
        if (family == loadedFamily_) return;
        designFontLoaded_ = RegisterFace(family);
        loadedFamily_ = designFontLoaded_ ? std::string(family) : std::string();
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
    std::string loadedFamily_;
    bool designFontLoaded_ = false;
};

} // namespace
} // namespace classlib::qt

namespace classlib::backend {

std::unique_ptr<NativeApplication> CreateNativeApplication(int& argc, char** argv) {
    return std::make_unique<qt::QtApplication>(argc, argv);
}

} // namespace classlib::backend

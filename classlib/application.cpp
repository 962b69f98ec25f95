#include "classlib/application.h"

#include <QFile>
#include <QFontDatabase>

#include <cstdio>

namespace classlib {
namespace {

TApplication* currentApplication = nullptr;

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

std::string MessageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure while creating a window";
    }
}

} // namespace

int TApplication::noArgumentCount_ = 0;

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    currentApplication = this;
}

TApplication::TApplication() : TApplication(noArgumentCount_, nullptr) {}

TApplication::~TApplication() {
    forms_.clear();
    if (currentApplication == this) currentApplication = nullptr;
}

void TApplication::Initialize() {
    if (QApplication::instance() == nullptr)
        ownQApplication_ = std::make_unique<QApplication>(argc_, argv_);
    designFontLoaded_ = RegisterDesignFont();
}

void TApplication::Adopt(std::unique_ptr<QWidget> form) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::RecordStartupError(std::exception_ptr failure) {
    const std::string message = MessageOf(failure);
    if (!startupError_.empty()) startupError_ += '\n';
    startupError_ += message;
    std::fprintf(stderr, "%s: %s\n", title_.empty() ? "start-up" : title_.c_str(), message.c_str());
}

int TApplication::Run() {
    if (!startupError_.empty()) return 1;
    if (mainForm_ == nullptr) {
        std::fprintf(stderr, "%s: no main window was created\n", title_.c_str());
        return 1;
    }
    mainForm_->show();
    return QApplication::exec();
}

TApplication* Application() noexcept {
    return currentApplication;
}

} // namespace classlib

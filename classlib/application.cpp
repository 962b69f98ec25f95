/*
 * Takes a program from start-up to its event loop and owns its windows. Initialize comes first,
 * then each form is either adopted or its failure recorded, and Run starts the loop, or returns 1
 * if a form failed or none was made. Application() gives the object constructed last, until that
 * one is destroyed.
 */
#include "classlib/application.h"

#include "classlib/backend.h"
#include "classlib/messagebox.h"

#include <cstdio>

namespace classlib {
namespace {

TApplication* currentApplication = nullptr;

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

TApplication::TApplication(int& argc, char** argv)
    : native_(backend::CreateNativeApplication(argc, argv)) {
    currentApplication = this;
}

TApplication::TApplication() : TApplication(noArgumentCount_, nullptr) {}

TApplication::~TApplication() {
    // The windows go first, while native_ and Application() are still there for their destructors.
    forms_.clear();
    if (currentApplication == this) currentApplication = nullptr;
}

void TApplication::Initialize() {
    native_->Initialize(desktopId_);
    initialized_ = true;
}

bool TApplication::DesignFontLoaded() const noexcept {
    return native_->DesignFontLoaded();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    // The first form built becomes the main window; one whose constructor threw never gets here.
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
    if (!startupError_.empty()) {
        // The box needs the window system; without it the message has still gone to stderr when it
        // was recorded.
        if (initialized_) ShowErrorBox(title_.empty() ? "start-up" : title_, startupError_);
        return 1;
    }
    if (mainForm_ == nullptr) {
        std::fprintf(stderr, "%s: no main window was created\n", title_.c_str());
        return 1;
    }
    return native_->Run(*mainForm_);
}

TApplication* Application() noexcept {
    return currentApplication;
}

} // namespace classlib

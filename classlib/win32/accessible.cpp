/*
 * Gives a window a name through a COM service and takes it back, holding COM on the thread
 * meanwhile. Moves hand over both the COM entry and the name and leave the source empty, so that
 * each is given up once. COM is entered per thread, so an object must be destroyed on the thread
 * that made it.
 */
#include "classlib/win32/accessible.h"

#include <string>
#include <utility>

namespace classlib::win32 {

ComApartment ComApartment::Enter() {
    ComApartment apartment;
    // Success includes a thread already in this kind of apartment, and that entry needs its own
    // CoUninitialize too; a failed one must not be balanced.
    apartment.entered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    return apartment;
}

ComApartment::~ComApartment() {
    Leave();
}

ComApartment::ComApartment(ComApartment&& other) noexcept
    : entered_(std::exchange(other.entered_, false)) {}

ComApartment& ComApartment::operator=(ComApartment&& other) noexcept {
    if (this != &other) {
        Leave();
        entered_ = std::exchange(other.entered_, false);
    }
    return *this;
}

void ComApartment::Leave() noexcept {
    if (entered_) CoUninitialize();
    entered_ = false;
}

AccessibleName::AccessibleName(HWND window, std::wstring_view name)
    : apartment_(ComApartment::Enter()) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services))))
        return;
    services_.reset(services);
    // A view need not end in a null character, which SetHwndPropStr relies on.
    const std::wstring text(name);
    if (SUCCEEDED(services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            PROPID_ACC_NAME, text.c_str())))
        window_ = window;
}

AccessibleName::AccessibleName(AccessibleName&& other) noexcept
    : apartment_(std::move(other.apartment_)), services_(std::move(other.services_)),
      window_(std::exchange(other.window_, nullptr)) {}

AccessibleName& AccessibleName::operator=(AccessibleName&& other) noexcept {
    if (this != &other) {
        // Comes before the apartment is replaced, since the old service has to be released while
        // its COM entry still stands.
        Clear();
        apartment_ = std::move(other.apartment_);
        services_ = std::move(other.services_);
        window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
}

AccessibleName::~AccessibleName() {
    Clear();
}

// Cleared while the window lives, as the service asks; once the window is
// gone the service forgets it by itself.
void AccessibleName::Clear() noexcept {
    if (services_ && window_ != nullptr && IsWindow(window_)) {
        MSAAPROPID property = PROPID_ACC_NAME;
        services_->ClearHwndProps(window_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  &property, 1);
    }
    services_.reset();
    window_ = nullptr;
}

} // namespace classlib::win32

#pragma once
// A name for screen readers on a window that has no label to be named by,
// through the system's Dynamic Annotation: it overrides what the standard
// accessible object of the window reports as its name, for as long as the
// annotation lives. Where the service is missing, the window simply keeps
// its standard name.

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string_view>

namespace classlib::win32 {

class AccessibleName {
public:
    AccessibleName() = default;
    AccessibleName(HWND window, std::wstring_view name);
    ~AccessibleName();
    AccessibleName(AccessibleName&& other) noexcept;
    // Clears the name this one gave, if any, before it takes the other's.
    AccessibleName& operator=(AccessibleName&& other) noexcept;

    // Whether the service took the name.
    bool Annotated() const noexcept { return window_ != nullptr; }

private:
    void Clear() noexcept;

    struct Release {
        void operator()(IAccPropServices* services) const noexcept { services->Release(); }
    };
    std::unique_ptr<IAccPropServices, Release> services_;
    HWND window_ = nullptr;
};

} // namespace classlib::win32

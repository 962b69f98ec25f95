#pragma once
// A name for screen readers on a window that has no label to be named by,
// through the system's Dynamic Annotation: it overrides what the standard
// accessible object of the window reports as its name, for as long as the
// annotation lives. Where the service is missing, the window simply keeps
// its standard name. The annotation brings COM up on its thread for as long
// as it lives, so that a program with nothing to annotate never pays for it.

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string_view>

namespace classlib::win32 {

// COM on the calling thread (a single-threaded apartment), for as long as
// this lives; left alone where the thread already has another kind.
class ComApartment {
public:
    ComApartment() = default;
    static ComApartment Enter();
    ~ComApartment();
    ComApartment(ComApartment&& other) noexcept;
    ComApartment& operator=(ComApartment&& other) noexcept;

private:
    void Leave() noexcept;
    bool entered_ = false;
};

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
    // Declared first: COM outlives the service it holds.
    ComApartment apartment_;
    std::unique_ptr<IAccPropServices, Release> services_;
    HWND window_ = nullptr;
};

} // namespace classlib::win32

#pragma once
// Owners of the system's handles: each frees its handle the one way the
// system wants it freed, once.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace classlib::win32 {

template <class Handle, auto Free> struct HandleDeleter {
    void operator()(Handle handle) const noexcept { Free(handle); }
};

template <class Handle, auto Free>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleDeleter<Handle, Free>>;

// A top-level window; child windows go with their parent.
using UniqueWindow = UniqueHandle<HWND, DestroyWindow>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;

inline void DeleteGdiObject(HGDIOBJ object) noexcept {
    DeleteObject(object);
}
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject>;

// A window's device context with a font selected into it, for measuring.
class FontContext {
public:
    FontContext(HWND window, HFONT font)
        : window_(window), dc_(GetDC(window)), previous_(SelectObject(dc_, font)) {}
    ~FontContext() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    HDC Get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace classlib::win32

#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/win32/native.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

namespace classlib::win32 {
namespace {

// The face the windows are designed in. Windows has it installed; Wine
// ships its own copy, which Debian's Wine does not install as a system font,
// so it is loaded by file from where Debian puts it (Wine shows the file
// system as drive Z:). Private to the program.
constexpr wchar_t kDesignFace[] = L"Tahoma";
constexpr const wchar_t* kDesignFontFiles[] = {
    L"Z:\\usr\\share\\wine\\fonts\\tahoma.ttf",
    L"Z:\\usr\\share\\fonts\\truetype\\wine\\tahoma.ttf",
    L"Z:\\usr\\share\\fonts\\wine\\tahoma.ttf",
};

int CALLBACK NoteFamily(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                        LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

bool FamilyInstalled(const wchar_t* family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, family, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

class Win32Application final : public backend::NativeApplication {
public:
    ~Win32Application() override {
        if (loadedFontFile_ != nullptr) RemoveFontResourceExW(loadedFontFile_, FR_PRIVATE, nullptr);
    }

    // The taskbar groups windows by the program's path, which the Start
    // menu's shortcut names too: no id to give them.
    void Initialize(std::string_view /*desktopId*/) override {
        // DLLs from the system folder only: one placed next to the program,
        // or in the current folder, is never loaded in place of a system one.
        SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
        SetDllDirectoryW(L"");
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        // No COM here: the one control that needs it, a name for screen
        // readers, brings it up itself (accessible.h).
        designFontLoaded_ = FamilyInstalled(kDesignFace) || LoadDesignFontFile();
    }

    bool DesignFontLoaded() const noexcept override { return designFontLoaded_; }

    int Run(TForm& mainForm) override {
        mainForm.Native().Show();
        MSG message{};
        BOOL got = FALSE;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
            if (got == -1) return 1;
            DeliverMessage(message);
        }
        return static_cast<int>(message.wParam);
    }

private:
    bool LoadDesignFontFile() {
        for (const wchar_t* file : kDesignFontFiles) {
            if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) continue;
            if (AddFontResourceExW(file, FR_PRIVATE, nullptr) > 0) {
                loadedFontFile_ = file;
                return FamilyInstalled(kDesignFace);
            }
        }
        return false;
    }

    const wchar_t* loadedFontFile_ = nullptr;
    bool designFontLoaded_ = false;
};

} // namespace
} // namespace classlib::win32

namespace classlib::backend {

std::unique_ptr<NativeApplication> CreateNativeApplication(int& /*argc*/, char** /*argv*/) {
    return std::make_unique<win32::Win32Application>();
}

} // namespace classlib::backend

#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/designface.h"
#include "classlib/win32/native.h"
#include "classlib/win32/text.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace classlib::win32 {
namespace {

// Windows has the design face installed; Wine ships its own copy, which
// Debian's Wine does not install as a system font, so it is loaded by file
// (designface.h), private to the program. Wine shows the file system as
// drive Z:.
std::wstring WineFile(std::string_view path) {
    std::wstring file = L"Z:" + ToWide(path);
    std::replace(file.begin(), file.end(), L'/', L'\\');
    return file;
}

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
        for (const std::wstring& file : loadedFontFiles_)
            RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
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
    }

    void LoadFace(std::string_view family) override {
        const std::wstring face = ToWide(family);
        designFontLoaded_ = FamilyInstalled(face.c_str()) || LoadFaceFile(family, face);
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
    bool LoadFaceFile(std::string_view family, const std::wstring& face) {
        for (const std::string_view path : FaceFiles(family)) {
            std::wstring file = WineFile(path);
            if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
            if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) > 0) {
                loadedFontFiles_.push_back(std::move(file));
                return FamilyInstalled(face.c_str());
            }
        }
        return false;
    }

    std::vector<std::wstring> loadedFontFiles_;
    bool designFontLoaded_ = false;
};

} // namespace
} // namespace classlib::win32

namespace classlib::backend {

std::unique_ptr<NativeApplication> CreateNativeApplication(int& /*argc*/, char** /*argv*/) {
    return std::make_unique<win32::Win32Application>();
}

} // namespace classlib::backend

// The start-up benchmark's reference: the window of brackwell (or, with the
// argument "tessaly", of tessaly) in plain Win32, with nothing between the
// program and the system: what the class library's start-up is measured
// against. It carries the program's icon in its window class, as a plain
// Win32 program does: the screen is compared whole, title bar included.
// A benchmark reference only, so the controls are placed by hand here.

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

namespace {

struct Control {
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    RECT box; // left, top, width, height
};

struct Layout {
    const wchar_t* title;
    int width, height; // the client area
    bool white;        // otherwise the button face
    std::span<const Control> controls;
    int checked; // index of the radio button checked at start, or -1
    WORD icon;   // the id of the program's icon in this one's resources
};

constexpr DWORD kLabel = WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kEdit = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
// A label whose text can be selected and copied: a borderless read-only edit.
constexpr DWORD kSelectableLabel = WS_GROUP | ES_READONLY | ES_AUTOHSCROLL;

constexpr Control kBrackwellControls[] = {
    {L"STATIC", L"ARDS Code", kLabel, 0, {180, 24, 55, 13}},
    {L"EDIT", L"--", kEdit, WS_EX_CLIENTEDGE, {24, 21, 138, 21}},
    {L"STATIC", L"Decimal Difference to +/-", kLabel, 0, {112, 59, 123, 13}},
    {L"EDIT", L"--", kEdit, WS_EX_CLIENTEDGE, {24, 56, 65, 21}},
    {L"BUTTON", L"Port Code", kButton, 0, {112, 97, 105, 49}},
    {L"BUTTON", L"", WS_GROUP | BS_GROUPBOX, 0, {24, 83, 73, 63}},
    {L"BUTTON", L"Add", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, {32, 99, 57, 17}},
    {L"BUTTON", L"Subtract", BS_AUTORADIOBUTTON, 0, {32, 120, 57, 17}},
};

constexpr Control kTessalyControls[] = {
    {L"EDIT", L"0", kEdit, WS_EX_CLIENTEDGE, {24, 8, 97, 21}},
    {L"BUTTON", L"Hex -- Dec", kButton, 0, {24, 48, 97, 22}},
    {L"BUTTON", L"Dec -- Hex", kButton, 0, {24, 89, 97, 22}},
    {L"STATIC", L"--", kLabel, 0, {144, 8, 8, 13}},
    {L"STATIC", L"Equals", kLabel, 0, {216, 8, 31, 13}},
    {L"EDIT", L"--", kSelectableLabel, 0, {224, 51, 10, 13}},
    {L"STATIC", L"Hexadecimal", kLabel, 0, {305, 51, 60, 13}},
    {L"EDIT", L"--", kSelectableLabel, 0, {224, 92, 10, 13}},
    {L"STATIC", L"Decimal", kLabel, 0, {305, 92, 36, 13}},
};

constexpr Layout kBrackwell{L"Brackwell", 243, 163, false, kBrackwellControls, 6, 1};
constexpr Layout kTessaly{L"Tessaly", 387, 130, true, kTessalyControls, -1, 2};

struct FontDeleter {
    void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool TahomaInstalled() {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, L"Tahoma", LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Debian's Wine does not install its Tahoma as a system font; the programs
// load it by file then, and so does this reference, to draw the same face.
void EnsureTahoma() {
    if (!TahomaInstalled())
        AddFontResourceExW(L"Z:\\usr\\share\\wine\\fonts\\tahoma.ttf", FR_PRIVATE, nullptr);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        // Labels take the window's own background, white or button face.
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
        LOGBRUSH colour{};
        GetObjectW(brush, sizeof colour, &colour);
        SetBkColor(reinterpret_cast<HDC>(wParam), colour.lbColor);
        return reinterpret_cast<LRESULT>(brush);
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND CreateMainWindow(const Layout& layout, HFONT font) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(layout.icon));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(layout.icon),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = layout.white ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                             : GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    if (RegisterClassExW(&windowClass) == 0) return nullptr;

    RECT frame{0, 0, layout.width, layout.height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, layout.title, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return nullptr;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int index = 0;
    for (const Control& control : layout.controls) {
        const RECT& box = control.box;
        HWND child = CreateWindowExW(
            control.exStyle, control.windowClass, control.text,
            WS_CHILD | WS_VISIBLE | control.style, box.left, box.top, box.right, box.bottom, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + index)), instance, nullptr);
        if (child == nullptr) return nullptr;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Edit boxes as the programs have them: no length limit, and the
        // selectable labels' text flush with their corner.
        if (control.windowClass == std::wstring_view(L"EDIT")) {
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
            if (control.style & ES_READONLY)
                SendMessageW(child, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        }
        if (index == layout.checked) SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
        ++index;
    }
    return window;
}

int Run(const Layout& layout) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    EnsureTahoma();
    UniqueFont font(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
    HWND window = CreateMainWindow(layout, font.get());
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));

    MSG message{};
    BOOL got = FALSE;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int main(int argc, char* argv[]) {
    const bool tessaly = argc > 1 && std::string_view(argv[1]) == "tessaly";
    return Run(tessaly ? kTessaly : kBrackwell);
}

#include "classlib/win32/form.h"

#include "classlib/startuperror.h"
#include "classlib/win32/child.h"
#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace classlib::win32 {
namespace {

// The id of the program's icon in its resources (program.rc.in).
constexpr WORD kProgramIconId = 1;

std::wstring RegisterFormClass(const FormDescription& description, WNDPROC procedure) {
    const std::wstring name =
        L"classlib:" +
        ToWide(description.className.empty() ? description.window.name : description.className);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(instance, name.c_str(), &known)) return name;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name.c_str();
    if (RegisterClassExW(&windowClass) == 0)
        throw EStartupError("cannot register the window class of " + description.window.name);
    return name;
}

// The style of every form window.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;

UniqueFont CreateDesignFont(const ControlDescription& window, UINT dpi) {
    const std::wstring family = ToWide(window.PropertyOr("font.family", ""));
    // Negative: the character height in pixels, as the description means it.
    const int height = Scaled(window.NumberOr("FontHeight", 0), dpi);
    HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, family.c_str());
    if (font == nullptr) throw EStartupError(window.name + ": cannot create its font");
    return UniqueFont(font);
}

// The window's size for its designed client size at `dpi`.
SIZE FrameSize(const ControlDescription& window, UINT dpi) {
    RECT frame{0, 0, Scaled(window.geometry.width, dpi), Scaled(window.geometry.height, dpi)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// At the window's DPI, which on another screen is not the system's.
UniqueIcon LoadProgramIcon(int widthMetric, int heightMetric, UINT dpi) {
    return UniqueIcon(static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
        GetSystemMetricsForDpi(widthMetric, dpi), GetSystemMetricsForDpi(heightMetric, dpi), 0)));
}

std::unique_ptr<TControl> MakeControl(const ControlDescription& control, ChildFactory& factory) {
    switch (ClassOf(control)) {
    case ControlClass::Label:
        return std::make_unique<Label>(control, factory);
    case ControlClass::Edit:
        return std::make_unique<Edit>(control, factory);
    case ControlClass::Button:
        return std::make_unique<Button>(control, factory);
    case ControlClass::RadioGroup:
        return std::make_unique<RadioGroup>(control, factory);
    }
    return nullptr; // not reached: ClassOf names one of the four
}

const ControlDescription* FindChild(const ControlDescription& window, std::string_view name) {
    const auto found = std::find_if(window.children.begin(), window.children.end(),
                                    [name](const ControlDescription& c) { return c.name == name; });
    return found == window.children.end() ? nullptr : &*found;
}

// Z-order is the tab order: the tab stops in their order, each named by a
// label just before it (screen readers name an edit box by the label before
// it), then every other control in the order described.
std::vector<const ControlDescription*> CreationOrder(const FormDescription& description) {
    const ControlDescription& window = description.window;
    std::vector<const ControlDescription*> order;
    const auto add = [&order](const ControlDescription* control) {
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    };
    for (const ControlDescription& control : window.children)
        if (const std::string* buddy = control.Property("buddy");
            buddy && !FindChild(window, *buddy))
            throw EStartupError(control.name + ": buddy \"" + *buddy + "\" is not a control");
    for (const std::string& name : description.tabOrder) {
        const ControlDescription* stop = FindChild(window, name);
        if (stop == nullptr) throw EStartupError("tab stop \"" + name + "\" is not a control");
        for (const ControlDescription& control : window.children)
            if (control.PropertyOr("buddy", "") == name) add(&control);
        add(stop);
    }
    for (const ControlDescription& control : window.children) add(&control);
    return order;
}

// The largest DPI Windows offers (500 per cent): a figure that scales to it
// scales to every DPI the window may move to. One that does not would
// become MulDiv's -1.
constexpr long long kLargestDpi = 480;

void RefuseUnscalable(const ControlDescription& control) {
    const auto check = [&control](int designed, const char* what) {
        const long long scaled = designed * kLargestDpi / USER_DEFAULT_SCREEN_DPI;
        if (scaled > std::numeric_limits<int>::max() || scaled < std::numeric_limits<int>::min())
            throw EStartupError(control.name + ": its " + what + " (" + std::to_string(designed) +
                                ") is too large to scale to the screen");
    };
    const Rect& r = control.geometry;
    check(r.left, "left");
    check(r.top, "top");
    check(r.width, "width");
    check(r.height, "height");
    check(control.NumberOr("FontHeight", 0), "font height");
    for (const ControlDescription& child : control.children) RefuseUnscalable(child);
}

} // namespace

Win32Form::Win32Form(const FormDescription& description) : description_(description) {
    const ControlDescription& window = description.window;
    RefuseUnscalable(window);
    white_ = ColourOf(window) == FormColour::White;

    const std::wstring className = RegisterFormClass(description, &Procedure);
    // Sized for the system's DPI, the likeliest for the screen the system
    // puts it on; fitted again if it is another.
    dpi_ = GetDpiForSystem();
    const SIZE frame = FrameSize(window, dpi_);
    window_.reset(CreateWindowExW(0, className.c_str(),
                                  ToWide(window.PropertyOr("windowTitle", "")).c_str(), kFormStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this));
    if (!window_) throw EStartupError("cannot create the window " + window.name);
    if (const UINT dpi = GetDpiForWindow(Handle()); dpi != dpi_) FitToDpi(dpi);
    font_ = CreateDesignFont(window, dpi_);
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    CreateControls();
}

// A window destroyed here, not by the user, must not reach the controls
// while they go.
Win32Form::~Win32Form() {
    if (!window_) return;
    BeforeDestroy();
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

void Win32Form::CreateControls() {
    ChildFactory factory(Handle(), font_.get(), dpi_);
    for (const ControlDescription* control : CreationOrder(description_)) {
        owned_.push_back(MakeControl(*control, factory));
        controls_.emplace(control->name, owned_.back().get());
    }
}

void Win32Form::FitToDpi(UINT dpi) {
    dpi_ = dpi;
    const SIZE frame = FrameSize(description_.window, dpi);
    SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every window gets the font at the new DPI before the old one goes; then
// each control is placed from its description, labels measured in the new
// font.
void Win32Form::LayOutAgain(UINT dpi) {
    dpi_ = dpi;
    UniqueFont font = CreateDesignFont(description_.window, dpi);
    const auto handle = reinterpret_cast<WPARAM>(font.get());
    SendMessageW(Handle(), WM_SETFONT, handle, FALSE);
    for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, handle, FALSE);
    font_ = std::move(font);
    const Layout layout(Handle(), font_.get(), dpi);
    for (const ControlDescription& control : description_.window.children)
        if (auto* child = dynamic_cast<Child*>(Control(control.name)))
            child->Place(control, layout);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

TControl* Win32Form::Control(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

void Win32Form::Show() {
    main_ = true;
    // Before the window shows, so that it appears with its icons: the
    // window manager draws them in the frame of the first full paint.
    SetIcons();
    ShowWindow(Handle(), SW_SHOWDEFAULT);
    UpdateWindow(Handle());
    FocusFirst(Handle());
}

// The window takes the new icons before the old ones are freed.
void Win32Form::SetIcons() {
    UniqueIcon big = LoadProgramIcon(SM_CXICON, SM_CYICON, dpi_);
    UniqueIcon small = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON, dpi_);
    if (big) SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    if (small)
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

// The frame for the designed client size at `dpi`: borders and caption do
// not scale in proportion with it, so the system's own guess is a few
// pixels off.
SIZE Win32Form::ScaledFrame(UINT dpi) const {
    return FrameSize(description_.window, dpi);
}

} // namespace classlib::win32

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormDescription& description) {
    return std::make_unique<win32::Win32Form>(description);
}

} // namespace classlib::backend

#include "classlib/win32/form.h"

#include "classlib/startuperror.h"
#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

#include <string>

namespace classlib::win32 {
namespace {

// The resource the icon the model names is packed as (program.rc.in): named
// by its file's stem, in capitals as the resource compiler keeps names;
// empty for a window without an icon.
std::wstring IconResource(std::string_view icon) {
    std::string_view file = icon.substr(icon.find_last_of("/\\") + 1);
    file = file.substr(0, file.rfind('.'));
    std::wstring name = ToWide(file);
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return name;
}

std::wstring RegisterFormClass(const FormModel& model, WNDPROC procedure) {
    const std::wstring name =
        L"classlib:" + ToWide(model.className.empty() ? model.name : model.className);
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
        throw EStartupError("cannot register the window class of " + model.name);
    return name;
}

// The style of every form window.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;

// Negative: the character height in pixels, as the model means it.
UniqueFont CreateDesignFont(const FormModel& model, UINT dpi) {
    const std::wstring family = ToWide(model.font.family);
    HFONT font = CreateFontW(-Scaled(model.font.pixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
    if (font == nullptr) throw EStartupError(model.name + ": cannot create its font");
    return UniqueFont(font);
}

// The window's size for its designed client size at `dpi`.
SIZE FrameSize(const FormModel& model, UINT dpi) {
    RECT frame{0, 0, Scaled(model.clientWidth, dpi), Scaled(model.clientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// At the window's DPI, which on another screen is not the system's.
UniqueIcon LoadFormIcon(const std::wstring& resource, int widthMetric, int heightMetric, UINT dpi) {
    if (resource.empty()) return {};
    return UniqueIcon(static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), resource.c_str(), IMAGE_ICON,
        GetSystemMetricsForDpi(widthMetric, dpi), GetSystemMetricsForDpi(heightMetric, dpi), 0)));
}

struct Made {
    std::unique_ptr<TControl> control;
    Child* child;
};

template <class C> Made Make(const ControlModel& control, ChildFactory& factory) {
    auto made = std::make_unique<C>(control, factory);
    Child* child = made.get();
    return {std::move(made), child};
}

constexpr backend::ControlMakers<Made, ChildFactory&> kMakers{.label = Make<Label>,
                                                              .edit = Make<Edit>,
                                                              .button = Make<Button>,
                                                              .radioGroup = Make<RadioGroup>};

} // namespace

Win32Form::Win32Form(const FormModel& model) : model_(model) {
    const std::wstring className = RegisterFormClass(model, &Procedure);
    // Sized for the system's DPI, the likeliest for the screen the system
    // puts it on; fitted again if it is another.
    dpi_ = GetDpiForSystem();
    const SIZE frame = FrameSize(model, dpi_);
    window_.reset(CreateWindowExW(0, className.c_str(), ToWide(model.title).c_str(), kFormStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this));
    if (!window_) throw EStartupError("cannot create the window " + model.name);
    if (const UINT dpi = GetDpiForWindow(Handle()); dpi != dpi_) FitToDpi(dpi);
    font_ = CreateDesignFont(model, dpi_);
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
    children_.resize(model_.controls.size());
    // Z-order is the model's, which is the tab order (the dialog manager's
    // Tab follows it) and the order screen readers read in.
    for (const std::size_t index : model_.zOrder) {
        Made made = backend::MakeControl(kMakers, model_.controls[index], factory);
        children_[index] = made.child;
        controls_.emplace(model_.controls[index].name, made.control.get());
        owned_.push_back(std::move(made.control));
    }
}

void Win32Form::FitToDpi(UINT dpi) {
    dpi_ = dpi;
    const SIZE frame = FrameSize(model_, dpi);
    SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every window gets the font at the new DPI before the old one goes; then
// each control is placed from the model, labels measured in the new
// font.
void Win32Form::LayOutAgain(UINT dpi) {
    dpi_ = dpi;
    UniqueFont font = CreateDesignFont(model_, dpi);
    const auto handle = reinterpret_cast<WPARAM>(font.get());
    SendMessageW(Handle(), WM_SETFONT, handle, FALSE);
    for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, handle, FALSE);
    font_ = std::move(font);
    const Layout layout(Handle(), font_.get(), dpi);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->Place(model_.controls[i], layout);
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
    const std::wstring resource = IconResource(model_.icon);
    UniqueIcon big = LoadFormIcon(resource, SM_CXICON, SM_CYICON, dpi_);
    UniqueIcon small = LoadFormIcon(resource, SM_CXSMICON, SM_CYSMICON, dpi_);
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
    return FrameSize(model_, dpi);
}

// The window's height for the model's least client height at `dpi`.
int Win32Form::LeastFrameHeight(UINT dpi) const {
    RECT frame{0, 0, 0, Scaled(model_.leastClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, dpi);
    return frame.bottom - frame.top;
}

} // namespace classlib::win32

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormModel& model) {
    return std::make_unique<win32::Win32Form>(model);
}

} // namespace classlib::backend

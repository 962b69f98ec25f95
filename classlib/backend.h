#pragma once
// The whole contract of a back end: what each platform implements, once, in
// a folder of its own (qt/, win32/, web/), so that the neutral classes
// (TApplication, TForm, the controls) hold no platform type. It implements
// - the four control classes of controls.h, TLabel, TEdit, TButton and
//   TRadioGroup, over its native controls, registered as its ControlMakers
//   (MakeControl picks one for each entry of a model); a button calls
//   TButton::Click when the user clicks it;
// - the native window of a form, NativeForm, made by CreateNativeForm;
// - the native side of the application object, NativeApplication, made by
//   CreateNativeApplication;
// - the showing of the modal error box, ShowNativeErrorBox (what it shows
//   is decided by ShowErrorBox of messagebox.h, once for all);
// and, in its CMakeLists.txt, adds its sources to classlib_application and
// classlib_forms and defines add_backend_program_resources(<name> <icon>
// <icon name>) for a program's own resources: among them the icon its
// window's description names (FormModel::icon), packed so that the window
// finds it by that name (cmake/WindowProgram.cmake).

#include "classlib/controls.h"
#include "classlib/formmodel.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace classlib {
class TForm;
}

namespace classlib::backend {

// A back end's makers of its controls, one for each control class of
// controls.h: each makes the native control of that class for a model entry,
// on `Context` (the window, say), and gives back what the back end keeps of
// it (`Made`). Every back end registers one of these; MakeControl decides.
template <class Made, class... Context> struct ControlMakers {
    using Maker = Made (*)(const ControlModel&, Context...);
    Maker label;
    Maker edit;
    Maker button;
    Maker radioGroup;
};

// The one choice of which control to make for a model entry: by its class.
template <class Made, class... Context>
Made MakeControl(const ControlMakers<Made, Context...>& makers, const ControlModel& control,
                 std::type_identity_t<Context>... context) {
    switch (control.kind) {
    case ControlClass::Label:
        return makers.label(control, context...);
    case ControlClass::Edit:
        return makers.edit(control, context...);
    case ControlClass::Button:
        return makers.button(control, context...);
    case ControlClass::RadioGroup:
        return makers.radioGroup(control, context...);
    }
    return {}; // not reached: the model names one of the four
}

// The native window of one form, with its controls, built from its
// description. It owns the controls; they live as long as it does.
class NativeForm {
public:
    virtual ~NativeForm() = default;

    // The control of that name, or null.
    virtual TControl* Control(std::string_view name) const = 0;
    // Shows the window as the main window: placed by the window system,
    // activated, and with the focus in the model's first focus
    // (FormModel::firstFocus).
    virtual void Show() = 0;
    // Tells a screen reader, politely, what a command has changed (the
    // window's Announcement). Where the platform tells of a control's
    // changed text by itself, nothing more is needed.
    virtual void Announce(std::string_view /*text*/) {}
};

// Builds the window the model resolved: its caption, icon, client size,
// colour and font (inherited by every control), and each control at its
// place, in the tab order given. Every default and check is the model's; a
// back end throws EStartupError only for what its platform alone refuses (a
// window it cannot make, say). The model outlives the window. Needs an
// initialized application.
std::unique_ptr<NativeForm> CreateNativeForm(const FormModel& model);

class NativeApplication {
public:
    virtual ~NativeApplication() = default;

    // Starts the window system's side of the program. `desktopId` is the
    // program's desktop entry's name without ".desktop" (empty: none), for a
    // window system that matches windows to their entries by it.
    virtual void Initialize(std::string_view desktopId) = 0;
    // Makes the face a form's model names (FontModel::family, not empty)
    // available where the platform lacks it, from the first of FaceFiles
    // (designface.h) it finds. Called before each form is built; a face
    // already there is not loaded again.
    virtual void LoadFace(std::string_view family) = 0;
    // Whether the windows are drawn in the face last asked for; without it
    // they use the system's sans face and their texts measure differently.
    virtual bool DesignFontLoaded() const noexcept = 0;
    // Shows `mainForm` and runs the event loop until it is closed. Returns
    // the exit status. Where the platform's own event loop runs the program
    // (a page's), it shows the window and hands over to that loop without
    // unwinding the caller's stack, so the application lives on; it does
    // not return.
    virtual int Run(TForm& mainForm) = 0;
};

// `argc` and `argv` are the program's, kept by reference for toolkits that
// want them.
std::unique_ptr<NativeApplication> CreateNativeApplication(int& argc, char** argv);

// Shows the modal error box of messagebox.h with its one OK button, its
// caption and text as given: valid UTF-8, already cut to what a box shows
// (ShowErrorBox does that). Shown as plain text, owned by the active window,
// with activation and focus given back once closed; it returns as
// ShowErrorBox says. What only the platform's drawing needs (a system box
// that cannot take some character, say) is the back end's own.
void ShowNativeErrorBox(std::string_view caption, std::string_view text);

} // namespace classlib::backend

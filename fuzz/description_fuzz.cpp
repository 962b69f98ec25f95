// Any bytes as a window description: reading it either gives a description
// or refuses it with a start-up error; nothing else may leave it, and it
// must not crash, hang or read outside the text. What it gives can be asked
// for every number without any other failure, and resolved for the back
// ends, which gives a model whose references all hold, or a start-up error.

#include "classlib/description.h"
#include "classlib/formmodel.h"
#include "classlib/startuperror.h"
#include "require.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace {

using fuzz::Require;

// Every property read as a number gives one or a start-up error.
void AskEveryNumber(const classlib::ControlDescription& control, std::string_view input) {
    for (const auto& [property, value] : control.properties) {
        Require(control.Property(property) == &value, "a property finds itself", input);
        try {
            (void)control.NumberOr(property, 0);
        } catch (const classlib::EStartupError&) {
        }
        (void)classlib::IsEventProperty(property);
    }
    for (const auto& [property, items] : control.lists)
        Require(&control.List(property) == &items, "a list finds itself", input);
    for (const classlib::ControlDescription& child : control.children) AskEveryNumber(child, input);
}

void CheckModel(const classlib::FormModel& model, std::string_view input) {
    const std::size_t count = model.controls.size();
    for (const classlib::ControlModel& control : model.controls) {
        Require(!control.buddy || *control.buddy < count, "a buddy is a control", input);
        const int items = static_cast<int>(control.items.size());
        Require(items == 0 ? control.itemIndex == -1
                           : control.itemIndex >= 0 && control.itemIndex < items,
                "one item is selected wherever there are items", input);
    }
    for (const std::size_t stop : model.tabOrder)
        Require(stop < count, "a tab stop is a control", input);
    Require(model.font.pixels > 0, "the font has a height", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const classlib::FormDescription description = classlib::ReadFormDescription(text);
        AskEveryNumber(description.window, text);
        CheckModel(classlib::ResolveForm(description), text);
    } catch (const classlib::EStartupError&) {
    } catch (const std::exception& other) {
        Require(false, std::string("only a start-up error may leave: ") + other.what(), text);
    } catch (...) {
        Require(false, "only a start-up error may leave", text);
    }
    return 0;
}

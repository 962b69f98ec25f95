#pragma once
// The small descriptions the unit tables of descriptions are written in.

#include <string>
#include <string_view>

namespace tests {

// A description with one window, Form1 of class test::TForm1, whose inner
// XML is `content`, followed by `after` (its tab stops, say).
inline std::string Window(std::string_view content, std::string_view after = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
           "<class>test::TForm1</class>\n<widget class=\"classlib::TForm\" name=\"Form1\">" +
           std::string(content) + "</widget>" + std::string(after) + "</ui>";
}

} // namespace tests

#pragma once
// A broken property stops the fuzzer with the input shown byte for byte, so
// the crash file and the message both name the case.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The text with every byte outside printable ASCII written as \xNN.
inline std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127 && c != '\\' && c != '"') {
            shown += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", code);
            shown += escape;
        }
    }
    return shown + "\"";
}

inline void Require(bool holds, std::string_view property, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n  input: %s\n", static_cast<int>(property.size()),
                 property.data(), Shown(input).c_str());
    std::abort();
}

} // namespace fuzz

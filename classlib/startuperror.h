#pragma once
// A program that cannot build its main window must say why and stop before
// its event loop, rather than run a window that silently lacks a handler.

#include <stdexcept>
#include <string>

namespace classlib {

class EStartupError : public std::runtime_error {
public:
    explicit EStartupError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace classlib

#pragma once
// Failures that end a command. A command never handles them: they travel up
// to the event dispatch, which shows them with ShowFailureReport.
//
// A message is fixed text with exactly one value put in place of its
// placeholder. The value is inserted as data, never used as a format, so a
// typed text such as "%s%n" is quoted literally.

#include <exception>
#include <string>
#include <string_view>

namespace common {

enum class FailureKind { EConvertError, EStringListError };

// The base type the event dispatch catches. Carries a kind and the message
// as it will be shown (before the report adds its period).
// The message is kept whole: a typed NUL must not cut it short as what()
// would.
class Failure : public std::exception {
public:
    Failure(FailureKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    FailureKind Kind() const noexcept { return kind_; }
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    FailureKind kind_;
    std::string message_;
};

// A text that is not integer text. Quotes the whole text, byte for byte:
// "'<text>' is not a valid integer value".
class EConvertError : public Failure {
public:
    explicit EConvertError(std::string_view text)
        : Failure(FailureKind::EConvertError, Quote(text)) {}

private:
    static std::string Quote(std::string_view text) {
        std::string message = "'";
        message += text;
        message += "' is not a valid integer value";
        return message;
    }
};

// A position asked of a string list that it does not have:
// "List index out of bounds (<index>)".
class EStringListError : public Failure {
public:
    explicit EStringListError(long long index)
        : Failure(FailureKind::EStringListError,
                  "List index out of bounds (" + std::to_string(index) + ")") {}
};

} // namespace common

#include "classlib/stringlist.h"

#include "common/failure.h"

namespace classlib {
namespace {

constexpr char kQuote = '"';

bool IsSeparator(char c, char delimiter) {
    const auto code = static_cast<unsigned char>(c);
    return c == delimiter || (code >= 1 && code <= 32);
}

// Reads a quoted word whose opening quote has been consumed; leaves `rest`
// just past the closing quote. A missing closing quote takes the rest of the
// line as the word, so no typed text is lost.
std::string ReadQuotedWord(std::string_view& rest) {
    std::string word;
    while (!rest.empty()) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c != kQuote) {
            word += c;
        } else if (!rest.empty() && rest.front() == kQuote) {
            word += kQuote;
            rest.remove_prefix(1);
        } else {
            break;
        }
    }
    return word;
}

std::string ReadPlainWord(std::string_view& rest, char delimiter) {
    std::size_t length = 0;
    while (length < rest.size() && !IsSeparator(rest[length], delimiter)) ++length;
    std::string word(rest.substr(0, length));
    rest.remove_prefix(length);
    return word;
}

} // namespace

void TStringList::SetDelimitedText(std::string_view line) {
    items_.clear();
    std::string_view rest = line;
    for (;;) {
        while (!rest.empty() && IsSeparator(rest.front(), delimiter_)) rest.remove_prefix(1);
        if (rest.empty()) return;
        if (rest.front() == kQuote) {
            rest.remove_prefix(1);
            items_.push_back(ReadQuotedWord(rest));
        } else {
            items_.push_back(ReadPlainWord(rest, delimiter_));
        }
    }
}

const std::string& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw common::EStringListError(index);
    return items_[static_cast<std::size_t>(index)];
}

} // namespace classlib

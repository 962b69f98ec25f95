#pragma once
// A list of texts that can be filled from one delimited line, as the code
// shifter splits its code line into words. Pure C++: no toolkit in it.

#include <string>
#include <string_view>
#include <vector>

namespace classlib {

class TStringList {
public:
    // The character that divides words besides the codes 1 to 32, which
    // always divide them. A blank unless set otherwise.
    char Delimiter() const noexcept { return delimiter_; }
    void SetDelimiter(char delimiter) noexcept { delimiter_ = delimiter; }

    // Replaces the list with the words of `line`. Separators at the start
    // and between words are skipped. A word starting with a double quote is
    // quoted: it runs to the next quote not doubled, a doubled quote standing
    // for one, and the next word may begin right after the closing quote.
    // Any other word runs to the next separator; quotes inside it are kept.
    void SetDelimitedText(std::string_view line);

    void Add(std::string text) { items_.push_back(std::move(text)); }
    int Count() const noexcept { return static_cast<int>(items_.size()); }

    // The text at `index`, counted from 0. Throws EStringListError with the
    // index for a position the list does not have.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }

private:
    std::vector<std::string> items_;
    char delimiter_ = ' ';
};

} // namespace classlib

/*
 * Turns XML text into a tree of Elements by recursive descent, in one forward pass over a single
 * reading position. Parse runs a Reader, which skips what surrounds the root; ReadElement takes a
 * start tag with its attributes and hands over to ReadContent, which calls ReadElement again for
 * each nested element. References are decoded to UTF-8 as they are met, in attribute values and in
 * character data alike. A fault at any depth throws EStartupError, so a caller gets a whole tree
 * or none.
 */
#include "classlib/xml.h"

#include "classlib/startuperror.h"

#include <algorithm>
#include <cstdint>

namespace classlib::xml {
namespace {

// Far deeper than any window description; a bound keeps hostile text from
// exhausting the stack.
constexpr int kMaxDepth = 64;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and miss the
    // 0x80 test. Each byte of a non-ASCII character counts as a name character.
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || u >= 0x80;
}

// Checks nothing itself: CharacterCode has already refused zero, surrogates and codes above
// 0x10FFFF. For example, 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Element Document() {
        SkipMisc();
        if (!LookingAt("<")) Fail("no root element");
        Element root = ReadElement(0);
        SkipMisc();
        // After the blanks and comments only the end may follow, so a second root element fails
        // here as stray text does.
        if (position_ != text_.size()) Fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void Fail(std::string_view what) const {
        throw EStartupError("description is not well-formed XML at offset " +
                            std::to_string(position_) + ": " + std::string(what));
    }

    // The text from the reading position on. Unlike substr it cannot throw,
    // so a check of what comes next stays a plain comparison.
    std::string_view Rest() const noexcept {
        return {text_.data() + position_, text_.size() - position_};
    }

    bool LookingAt(std::string_view prefix) const noexcept { return Rest().starts_with(prefix); }

    void Expect(std::string_view prefix) {
        if (!LookingAt(prefix)) Fail("expected \"" + std::string(prefix) + "\"");
        position_ += prefix.size();
    }

    void SkipSpace() {
        while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
    }

    // Moves past the next `terminator`, which must come.
    void SkipPast(std::string_view terminator) {
        // The position moves only once the terminator is found, so a failure reports where the
        // unterminated markup starts.
        const std::size_t end = text_.find(terminator, position_);
        if (end == std::string_view::npos) Fail("unterminated markup");
        position_ = end + terminator.size();
    }

    // Comments, processing instructions, a doctype and blanks between
    // elements carry nothing a description needs.
    bool SkipMarkupOtherThanElements() {
        if (LookingAt("<!--")) {
            SkipPast("-->");
        } else if (LookingAt("<?")) {
            SkipPast("?>");
        } else if (LookingAt("<!DOCTYPE")) {
            SkipPast(">");
        } else {
            return false;
        }
        return true;
    }

    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (!SkipMarkupOtherThanElements()) return;
        }
    }

    std::string ReadName() {
        const std::size_t start = position_;
        while (position_ < text_.size() && IsNameChar(text_[position_])) ++position_;
        if (position_ == start) Fail("expected a name");
        return std::string(text_.substr(start, position_ - start));
    }

    // After "&": one reference, appended to `out`.
    void ReadReference(std::string& out) {
        const std::size_t end = text_.find(';', position_);
        // The bound stops a stray "&" from pairing with a semicolon far away. The longest form
        // needed, "#x10FFFF", has 8 characters, which leaves room for two leading zeros.
        if (end == std::string_view::npos || end - position_ > 10) Fail("bad reference");
        const std::string_view name = text_.substr(position_, end - position_);
        position_ = end + 1;
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (name.starts_with('#')) {
            AppendUtf8(out, CharacterCode(name.substr(1)));
        } else {
            Fail("unknown entity");
        }
    }

    std::uint32_t CharacterCode(std::string_view digits) const {
        // Only a small x marks hexadecimal; in "#X41" the X is taken as a decimal digit and
        // refused.
        const bool hex = digits.starts_with('x');
        if (hex) digits.remove_prefix(1);
        if (digits.empty()) Fail("empty character reference");
        std::uint32_t code = 0;
        for (char c : digits) {
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                Fail("bad character reference");
            code = code * (hex ? 16 : 10) + digit;
            // Tested after every digit, so the value cannot overflow: at most 0x10FFFF * 16 + 15 =
            // 0x10FFFFF is reached before the throw.
            if (code > 0x10FFFF) Fail("character reference out of range");
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            Fail("character reference not allowed");
        return code;
    }

    std::string ReadAttributeValue() {
        if (position_ >= text_.size() || (text_[position_] != '"' && text_[position_] != '\''))
            Fail("expected a quoted value");
        // The quote that opened the value is the one that ends it; the other kind inside is plain
        // data.
        const char quote = text_[position_++];
        std::string value;
        for (;;) {
            if (position_ >= text_.size()) Fail("unterminated attribute value");
            const char c = text_[position_++];
            if (c == quote) return value;
            if (c == '<') Fail("\"<\" in an attribute value");
            // A decoded character goes straight into the value and is not looked at again, so
            // "&lt;" or "&quot;" can give a character that would fail or end the value if written
            // bare.
            if (c == '&')
                ReadReference(value);
            else
                value += c;
        }
    }

    // At "<name": the element with its attributes and content.
    Element ReadElement(int depth) {
        // The root has depth 0, so 64 nested levels are read and the 65th fails before it recurses
        // further.
        if (depth >= kMaxDepth) Fail("elements nested too deeply");
        Expect("<");
        Element element;
        element.name = ReadName();
        for (;;) {
            const std::size_t before = position_;
            SkipSpace();
            if (LookingAt("/>")) {
                position_ += 2;
                return element;
            }
            if (LookingAt(">")) {
                ++position_;
                break;
            }
            // Tested after both tag ends, which need no blank before them: <a b="1"/> passes,
            // while <a b="1"c="2"> fails at the c.
            if (position_ == before) Fail("expected a blank before an attribute");
            std::string attribute = ReadName();
            SkipSpace();
            Expect("=");
            SkipSpace();
            element.attributes.emplace_back(std::move(attribute), ReadAttributeValue());
        }
        ReadContent(element, depth);
        return element;
    }

    // Called just after the start tag's ">" and returns just after the matching end tag. Text on
    // both sides of a child is joined: in <p>a<b/>c</p>, p gets the text "ac" and one child.
    // Blanks and line breaks between children are kept in the text too.
    void ReadContent(Element& element, int depth) {
        for (;;) {
            if (position_ >= text_.size()) Fail("element <" + element.name + "> not closed");
            if (LookingAt("</")) {
                position_ += 2;
                // Names are compared byte for byte, so case matters. Blanks may follow the name,
                // but not come before it.
                if (ReadName() != element.name) Fail("mismatched end tag");
                SkipSpace();
                Expect(">");
                return;
            }
            // CDATA and the other markup must be tried before the bare "<", which would send them
            // to ReadElement to fail on their "!" or "?".
            if (LookingAt("<![CDATA[")) {
                position_ += 9;
                const std::size_t end = text_.find("]]>", position_);
                if (end == std::string_view::npos) Fail("unterminated CDATA");
                // Copied as it stands: "&lt;" inside CDATA remains four characters.
                element.text += text_.substr(position_, end - position_);
                position_ = end + 3;
            } else if (SkipMarkupOtherThanElements()) {
            } else if (LookingAt("<")) {
                element.children.push_back(ReadElement(depth + 1));
            } else if (text_[position_] == '&') {
                ++position_;
                ReadReference(element.text);
            } else {
                // A run of plain text at once, up to the next markup or reference.
                const std::size_t end =
                    std::min(text_.find_first_of("<&", position_), text_.size());
                // Without further markup the search gives npos, which min turns into the end of
                // the text; the next turn then reports the element as not closed. The run has at
                // least one character, so the loop always advances.
                element.text += text_.substr(position_, end - position_);
                position_ = end;
            }
        }
    }

    // A view of the caller's text, which must outlive the reader; the Elements hold their own
    // copies.
    std::string_view text_;
    // A byte offset from 0 that never passes the end of text_, on which Rest relies for its
    // unchecked subtraction.
    std::size_t position_ = 0;
};

} // namespace

// The pointer leads into this element and holds only while its attributes stay unchanged.
const std::string* Element::Attribute(std::string_view attribute) const {
    for (const auto& [name, value] : attributes)
        if (name == attribute) return &value;
    return nullptr;
}

// Looks at direct children only, not deeper, and the pointer holds only while that list is
// unchanged.
const Element* Element::Child(std::string_view child) const {
    for (const Element& element : children)
        if (element.name == child) return &element;
    return nullptr;
}

Element Parse(std::string_view document) {
    return Reader(document).Document();
}

} // namespace classlib::xml

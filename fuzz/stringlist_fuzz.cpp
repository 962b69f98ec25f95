// Any bytes as a code line: the list holds the words the rules give, asking
// for a missing position fails with that position, and the failure leaves the
// list as it was.

#include "classlib/stringlist.h"
#include "common/failure.h"
#include "reference.h"
#include "require.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::Require;

void RequireWords(const classlib::TStringList& list, const std::vector<std::string>& words,
                  std::string_view line) {
    Require(list.Count() == static_cast<int>(words.size()), "word count", line);
    for (int i = 0; i < list.Count(); ++i)
        Require(list[i] == words[static_cast<std::size_t>(i)], "word as the rules split it", line);
}

void RequireMissing(const classlib::TStringList& list, int index, std::string_view line) {
    try {
        (void)list[index];
        Require(false, "a missing position must fail", line);
    } catch (const common::EStringListError& failure) {
        Require(failure.Kind() == common::FailureKind::EStringListError, "list kind", line);
        Require(failure.Message() == reference::ListIndexMessage(index), "message names position",
                line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto words = reference::Words(line);

    classlib::TStringList list;
    list.SetDelimitedText(line);
    RequireWords(list, words, line);
    RequireMissing(list, list.Count(), line);
    RequireMissing(list, -1, line);
    RequireWords(list, words, line);

    // Filling again replaces the words, it does not add to them.
    const std::string_view secondHalf = line.substr(size / 2);
    list.SetDelimitedText(secondHalf);
    RequireWords(list, reference::Words(secondHalf), line);
    return 0;
}

/*
 * Looks up the files of a font family in a table built in from designfaces.inc. The answer keeps
 * the table's order, so the order of its entries decides which file is tried first.
 */
#include "classlib/designface.h"

#include <algorithm>

namespace classlib {
namespace {

struct FaceFile {
    std::string_view family;
    std::string_view path;
};

// designfaces.txt's list, each face's files together and in order.
constexpr FaceFile kFaceFiles[] = {
#include "designfaces.inc"
};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths are compared too, so a family never matches a longer one it merely begins.
bool SameFamily(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace

std::vector<std::string_view> FaceFiles(std::string_view family) {
    std::vector<std::string_view> files;
    for (const FaceFile& file : kFaceFiles)
        if (SameFamily(file.family, family)) files.push_back(file.path);
    return files;
}

} // namespace classlib

// Writes the starting corpus of each fuzz target, taken from the cases of the
// unit tests: seeds <folder> makes <folder>/<target>/<n> files.

#include "portinginput.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;
using shifter::Direction;

// Texts that read and texts that fail stand side by side, many of them at a limit: 2147483647 is
// the largest decimal that reads and 2147483648 the first that does not. The fuzz target gives
// each text to both readers, so "ffffffff" fails as integer text but reads as a bare hex word, and
// "$1F" does the reverse. The entry with a NUL needs its sv suffix, since a view made from a plain
// literal would end before the NUL.
const std::vector<std::string_view> kIntegerTexts = {"255",
                                                     "   42",
                                                     "007",
                                                     "0",
                                                     "-0",
                                                     "+12",
                                                     "-12",
                                                     "  -3",
                                                     "$1F",
                                                     "x1f",
                                                     "X1F",
                                                     "0x1F",
                                                     "0X1F",
                                                     "$aBcD",
                                                     "-$10",
                                                     "+$10",
                                                     "$80000000",
                                                     "$FFFFFFFF",
                                                     "$7FFFFFFF",
                                                     "-$FFFFFFFF",
                                                     "-$80000000",
                                                     "$0000000000FF",
                                                     "$0FFFFFFF",
                                                     "2147483647",
                                                     "-2147483648",
                                                     "2147483640",
                                                     "000000000000012",
                                                     "",
                                                     "   ",
                                                     "42 ",
                                                     "4 2",
                                                     "\t42",
                                                     "\n42",
                                                     "-",
                                                     "- 5",
                                                     "- $10",
                                                     "+-5",
                                                     "$",
                                                     "0x",
                                                     "x",
                                                     "00x1F",
                                                     "$ 1F",
                                                     "$$1",
                                                     "$-1",
                                                     "$1G",
                                                     "1F",
                                                     "1.5",
                                                     "1,000",
                                                     "$100000000",
                                                     "$00123456789",
                                                     "2147483648",
                                                     "-2147483649",
                                                     "2147483650",
                                                     "21474836470",
                                                     "1\0"sv,
                                                     "\xEF\xBC\x91",
                                                     "%s%n%d",
                                                     "ffffffff",
                                                     "021BA4C8",
                                                     "--",
                                                     "123456789"};

// Lines for the word splitting: blanks, control codes, bytes above 127, and quotes that are
// closed, doubled, empty or left open. The literal with \x01 and \x1F is in pieces because a hex
// escape takes in every hex digit after it, so a "b" or "c" directly behind would become part of
// the number. The sv suffix again keeps the bytes from the NUL onwards.
const std::vector<std::string_view> kCodeLines = {"021BA4C8 0A",
                                                  "",
                                                  " \t \r\n",
                                                  "   a    b  ",
                                                  "a\tb",
                                                  "a\x01"
                                                  "b\x1F"
                                                  "c",
                                                  "a\0b c"sv,
                                                  "a\x7F\xC3\xA9 b",
                                                  "a,b:c-d e",
                                                  "a b c",
                                                  "a \"x y\"",
                                                  "\"say \"\"hi\"\"\"",
                                                  "a \"\" b",
                                                  "\"ab\"cd",
                                                  "ab\"cd\" e",
                                                  "a \"b c",
                                                  "\"b \"\"c"};

// Each entry is code line, difference text and direction, in the order of the struct's fields.
// Several cross the 32-bit edge: FFFFFFFF plus 1 wraps to 0, and 7FFFFFFF plus 1 becomes 80000000.
// Others pin down which step fails first: "10" with "bad" lacks its second word, and that is found
// before the difference is read.
const std::vector<fuzz::PortingInput> kPortings = {
    {"021BA4C8 0A", "100", Direction::Add},
    {"0 5", "1", Direction::Subtract},
    {"FFFFFFFF 5", "1", Direction::Add},
    {"a1b2c3 0A", "0", Direction::Add},
    {"  0000ff   zz  extra words", "0", Direction::Add},
    {"10 0A", "$10", Direction::Add},
    {"10 0A", "-5", Direction::Subtract},
    {"10 0A", "  1", Direction::Add},
    {"10\t0A", "1", Direction::Add},
    {"10 \"x y\"", "1", Direction::Add},
    {"7FFFFFFF 0", "1", Direction::Add},
    {"0 0", "-2147483648", Direction::Subtract},
    {"", "1", Direction::Add},
    {"--", "--", Direction::Add},
    {"10", "bad", Direction::Add},
    {"123456789 0A", "1", Direction::Add},
    {"1,2 0A", "1", Direction::Add},
    {"0x10 0A", "1", Direction::Add},
    {"10 0A", "100 ", Direction::Add},
    {"10 0A", "", Direction::Add}};

// The number in a file name is the seed's position in its list, so an entry put in the middle
// shifts the names of all later ones. A second run overwrites files of the same name, but files
// left from a longer list stay.
void WriteCorpus(const std::filesystem::path& folder, const std::vector<std::string>& seeds) {
    // Creates missing parent folders too, and accepts a folder that is already there.
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // Binary mode, because some seeds hold line feeds that a text stream may translate on some
        // platforms, which would change the input.
        std::ofstream file(folder / ("seed-" + std::to_string(i)), std::ios::binary);
        // Writes the string by its length, so NUL bytes reach the file and an empty seed makes an
        // empty file.
        file << seeds[i];
    }
}

} // namespace

int main(int argc, char** argv) {
    // The program's own name counts as one argument, so exactly one folder must be given;
    // otherwise nothing is written.
    if (argc != 2) {
        std::cerr << "usage: seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The iterator pair copies each view into a string of its own, with the view's length, so
    // embedded NULs survive.
    WriteCorpus(root / "integertext", {kIntegerTexts.begin(), kIntegerTexts.end()});
    WriteCorpus(root / "stringlist", {kCodeLines.begin(), kCodeLines.end()});
    std::vector<std::string> portings;
    // A click has to be packed into the byte layout that DecodePortingInput takes apart. "10 0A"
    // with "$10" and Add becomes the bytes 0, 0 and 5, then "10 0A$10": direction, length high,
    // length low, and the two texts joined.
    for (const auto& input : kPortings) portings.push_back(fuzz::EncodePortingInput(input));
    WriteCorpus(root / "porting", portings);
    return 0;
}

/*
 * Draws a fixed sample of integers per spread and renders it into each text form in order, so text
 * i of every form stands for the same number. Samples and texts stay in function statics: the
 * first call builds them, later ones return references.
 */
#include "benchinputs.h"

#include <functional>
#include <map>
#include <random>

namespace bench {
namespace {

constexpr std::size_t kSampleSize = 4096;

std::vector<common::Integer> MakeValues(Spread spread) {
    // The distributions' algorithm is the standard library's own, so another library may draw
    // other numbers from these seeds.
    std::mt19937 generator(spread == Spread::Full ? 1 : 2);
    std::uniform_int_distribution<common::Integer> full(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<common::Integer> small(0, 9999);
    std::vector<common::Integer> values(kSampleSize);
    for (auto& v : values) v = spread == Spread::Full ? full(generator) : small(generator);
    return values;
}

using TextOf = std::function<std::string(common::Integer)>;

// Each form needs its own `kind`: a shared one would return the texts of whichever form came
// first.
const std::vector<std::string>& Texts(Spread spread, const char* kind, const TextOf& textOf) {
    static std::map<std::pair<Spread, std::string>, std::vector<std::string>> cache;
    // This reference outlives later insertions, since std::map does not move its elements.
    auto& texts = cache[{spread, kind}];
    if (texts.empty())
        for (auto v : Values(spread)) texts.push_back(textOf(v));
    return texts;
}

} // namespace

const std::vector<common::Integer>& Values(Spread spread) {
    // The first call draws both samples, whichever spread it asks for.
    static const auto full = MakeValues(Spread::Full);
    static const auto small = MakeValues(Spread::Short);
    return spread == Spread::Full ? full : small;
}

const std::vector<std::string>& DecimalTexts(Spread spread) {
    return Texts(spread, "decimal", common::IntegerToDecimalText);
}

const std::vector<std::string>& HexWords(Spread spread) {
    return Texts(spread, "hex", common::IntegerToHexText);
}

const std::vector<std::string>& DollarHexTexts(Spread spread) {
    return Texts(spread, "$hex", [](common::Integer v) {
        std::string text = "$";
        return text += common::IntegerToHexText(v);
    });
}

const std::vector<std::string>& CodeLines(Spread spread) {
    return Texts(spread, "line",
                 [](common::Integer v) { return common::IntegerToHexText(v) + " 0A"; });
}

} // namespace bench

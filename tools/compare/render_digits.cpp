// The core's renderings over a large seeded sample, one line each, for
// comparing two builds digit for digit: FormatResult of values spread over
// every magnitude, with both separators, and the calculate command's
// outcome for random entries.
// Usage: render_digits [COUNT]

#include "calc/calculation.h"
#include "calc/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <variant>

namespace {

// Prints a deterministic list of result texts from a fixed seed, so that two builds' outputs can
// be diffed line by line. The first loop reinterprets random 64-bit patterns as doubles, which
// include NaNs, infinities and subnormals. Every other time, it replaces the value with a scaled
// one and prints FormatResult under both '.' and ','. The second loop runs count/10 calculate
// requests built from Entry texts, and prints each outcome's fields, its stop or its error.
constexpr std::uint64_t kSeed = 20261216;

// Three draws in ten (0..2 of 0..9) return one of the fixed awkward texts. The rest print e^x for
// x in [-12,16), roughly 6e-6 up to 8.9e6, with 1 to 17 significant digits.
std::string Entry(std::mt19937_64& random)
{
    static const char* const kTexts[] = {"", "0", "abc", "1e400", "-5", "12,5", " 7 "};
    std::uniform_int_distribution<int> pick(0, 9);
    const int kind = pick(random);
    if (kind < 3)
        return kTexts[std::uniform_int_distribution<int>(0, 6)(random)];
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", std::uniform_int_distribution<int>(1, 17)(random),
                  std::exp(std::uniform_real_distribution<double>(-12.0, 16.0)(random)));
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 200000;
    std::mt19937_64 random(kSeed);
    for (long i = 0; i < count; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Even indices take a mantissa in [-1,1) scaled by 2^-20 up to 2^100. The bits drawn above
        // are consumed either way, so the random sequence stays the same.
        if (i % 2 == 0)  // as often, a value of a size results have
            value = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                               std::uniform_int_distribution<int>(-20, 100)(random));
        std::printf("%s|%s\n", duct::FormatResult(value, '.').c_str(), duct::FormatResult(value, ',').c_str());
    }
    for (long i = 0; i < count / 10; ++i) {
        duct::TCalcRequest request;
        request.shape = random() % 2 ? duct::TDuctShape::Round : duct::TDuctShape::Rectangular;
        request.diameterText = Entry(random);
        request.sideLengthText = Entry(random);
        request.sideWidthText = Entry(random);
        request.flowText = Entry(random);
        request.segmentOn = random() % 2;
        request.segmentText = Entry(random);
        const duct::TCalcOutcome outcome = duct::RunCalculation(request, '.');
        if (const auto* texts = std::get_if<duct::TResultTexts>(&outcome)) {
            for (const duct::TResultField field : duct::kResultFields)
                std::printf("%s|", (*texts)[field].c_str());
        } else if (const auto* stop = std::get_if<duct::TStop>(&outcome)) {
            std::printf("stop %d %s", static_cast<int>(stop->kind), stop->message.c_str());
        } else {
            const auto& error = std::get<duct::TCalcError>(outcome);
            std::printf("error %d %s", static_cast<int>(error.kind), error.message.c_str());
        }
        // Ends the line, so each request gives exactly one line whether it yields fields, a stop
        // or an error.
        std::printf("\n");
    }
    return 0;
}

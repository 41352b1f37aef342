/*
 * Turns the argument list into one TCommand in two passes. The first walks the arguments, stores
 * each known option's value in its own slot of `given`, takes at most one input file, and stops at
 * the first malformed argument. The second judges the combination. Help, then version, win over
 * everything else that parsed. A --round or --rect makes a segment command that refuses a file,
 * --output and --format. Without a shape, a file is required and --flow and --length are refused.
 * Each broken rule returns a TUsageError with its text and arguments, not an exception.
 */
#include "cli/command_line.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace cli {

namespace {

// Each value indexes both kOptions and the `given` slots, so this order must match kOptions, and
// Count stays last as the number of options.
enum class TOption : std::size_t { Help, Version, Output, Format, Round, Rect, Flow, Length, Count };

struct TOptionName {
    TOption option;
    std::string_view name;   // the long one
    std::string_view brief;  // the short one, or empty
    bool takesValue;
};

// NameOf reads an option's entry by its enum value, so a reordering would name the wrong option in
// messages; an empty brief means the option has no short form.
constexpr std::array<TOptionName, static_cast<std::size_t>(TOption::Count)> kOptions{{
    {TOption::Help, "--help", "-h", false},
    {TOption::Version, "--version", "", false},
    {TOption::Output, "--output", "-o", true},
    {TOption::Format, "--format", "", true},
    {TOption::Round, "--round", "", true},
    {TOption::Rect, "--rect", "", true},
    {TOption::Flow, "--flow", "", true},
    {TOption::Length, "--length", "", true},
}};

// All three are searched for and the earliest one in the text wins; the multi-byte × is skipped by
// its own size.
constexpr std::array<std::string_view, 3> kRectangleSeparators{"x", "X", "×"};

struct TFormatName {
    std::string_view name;
    TFormat format;
};
constexpr std::array<TFormatName, 3> kFormats{{{"csv", TFormat::Csv}, {"tsv", TFormat::Tsv}, {"json", TFormat::Json}}};

const TOptionName* FindOption(std::string_view name)
{
    for (const TOptionName& option : kOptions)
        if (name == option.name || (!option.brief.empty() && name == option.brief))
            return &option;
    return nullptr;
}

std::string NameOf(TOption option) { return std::string(kOptions[static_cast<std::size_t>(option)].name); }

TUsageError Problem(TText text, std::vector<std::string> arguments = {}) { return {text, std::move(arguments)}; }

}  // namespace

TCommand ParseCommandLine(const std::vector<std::string>& arguments)
{
    std::array<std::optional<std::string>, static_cast<std::size_t>(TOption::Count)> given;
    std::optional<std::string> input;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            for (++i; i < arguments.size(); ++i) {
                if (input)
                    return Problem(TText::TwoInputs, {*input, arguments[i]});
                input = arguments[i];
            }
            break;
        }
        // A single character, or anything not starting with '-', is an input: so "-" for standard
        // input, "" and "x" are all files.
        if (argument.size() < 2 || argument[0] != '-') {  // a file, or "-"
            if (input)
                return Problem(TText::TwoInputs, {*input, argument});
            input = argument;
            continue;
        }
        const bool isLong = argument.starts_with("--");
        // Only a long option can carry "=value"; "-o=out.csv" keeps its whole text as the name,
        // matches nothing and is reported as unknown, as is "-oout.csv".
        const std::size_t equals = isLong ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const TOptionName* option = FindOption(name);
        // A value after '=' for a flag, as in "--help=yes", is an unknown option too.
        if (option == nullptr || (equals != std::string::npos && !option->takesValue))
            return Problem(TText::UnknownOption, {argument});
        std::optional<std::string>& value = given[static_cast<std::size_t>(option->option)];
        // The repeat is named as typed: "--output a -o b" reports "-o".
        if (value)
            return Problem(TText::RepeatedOption, {name});
        if (!option->takesValue)
            value.emplace();
        else if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return Problem(TText::MissingValue, {name});
    }

    const auto has = [&](TOption option) { return given[static_cast<std::size_t>(option)].has_value(); };
    const auto value = [&](TOption option) { return *given[static_cast<std::size_t>(option)]; };
    // Checked before any combination rule: "--help --round 5 --rect 2x2" still shows the help.
    if (has(TOption::Help))
        return THelpCommand{};
    if (has(TOption::Version))
        return TVersionCommand{};

    if (has(TOption::Round) && has(TOption::Rect))
        return Problem(TText::TwoShapes);
    if (has(TOption::Round) || has(TOption::Rect)) {
        if (input)
            return Problem(TText::SegmentAndFile, {*input});
        for (const TOption option : {TOption::Output, TOption::Format})
            if (has(option))
                return Problem(TText::NeedsSchedule, {NameOf(option)});
        duct::TCalcRequest request;
        if (has(TOption::Round)) {
            request.shape = duct::TDuctShape::Round;
            request.diameterText = value(TOption::Round);
        } else {
            const std::string sides = value(TOption::Rect);
            // `at` starts at npos, so the first match beats it and later ones win only by lying
            // earlier in the text: "200X300x4" splits at 3 into length "200" and width "300x4",
            // and "200" finds none.
            std::size_t at = std::string::npos;
            std::size_t separatorSize = 0;
            for (const std::string_view separator : kRectangleSeparators)
                if (const std::size_t found = sides.find(separator); found < at) {
                    at = found;
                    separatorSize = separator.size();
                }
            if (at == std::string::npos)
                return Problem(TText::BadRectangle, {sides});
            request.shape = duct::TDuctShape::Rectangular;
            request.sideLengthText = sides.substr(0, at);
            request.sideWidthText = sides.substr(at + separatorSize);
        }
        if (has(TOption::Flow))
            request.flowText = value(TOption::Flow);
        // The segment switch is on only when a length was given; a flow without a length still
        // makes a command.
        if (has(TOption::Length)) {
            request.segmentOn = true;
            request.segmentText = value(TOption::Length);
        }
        return TSegmentCommand{std::move(request)};
    }

    for (const TOption option : {TOption::Flow, TOption::Length})
        if (has(option))
            return Problem(TText::NeedsShape, {NameOf(option)});
    if (!input)
        return Problem(TText::NoInput);
    TScheduleCommand command{*input, std::nullopt, TFormat::Csv};
    if (has(TOption::Output))
        command.output = value(TOption::Output);
    if (has(TOption::Format)) {
        const std::string format = value(TOption::Format);
        const TFormatName* found = nullptr;
        // The comparison is exact and case-sensitive, so "JSON" is a BadFormat.
        for (const TFormatName& known : kFormats)
            if (format == known.name)
                found = &known;
        if (found == nullptr)
            return Problem(TText::BadFormat, {format});
        command.format = found->format;
    }
    return command;
}

}  // namespace cli

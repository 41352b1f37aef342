// Writes the worked examples (worked_examples.h) as the JSON the page's
// tests read, at build time:
//   {"resultWidth":22,"resultMaxLength":28,
//    "examples":[{"key":"rect_200x200_1000",
//                 "what":"rectangular 200 x 200 at 1000 m3/h -> 7.01 ... 200.00",
//                 "entries":{"RadioButton_yuan":false,"ComboBox_D":"","ComboBox_L":"200",
//                            "ComboBox_W":"200","Edit_InG":"1000","CheckBox_L":false,"Edit_InL":""},
//                 "outcome":{"results":["                  7.01", ...]}}, ...]}
// The entries are the main window's, by control name in the order of the
// description's kRequestEntries, that make the example's request (texts
// with '.'); the outcome is RunCalculation's for them with '.', as
// outcome_json.h writes it: results, a stop or an error. The widths are the
// core's kResultWidth and kResultMaxLength.
// Usage: write_examples OUTPUT

#include "calc/number_text.h"
#include "testing/examples/worked_examples.h"
#include "web/outcome_json.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

using duct::web::JsonString;
namespace design = duct::design;
namespace examples = duct::examples;

std::string Entries(const duct::TCalcRequest& request)
{
    const design::TEntries entries = examples::EntriesFor(request);
    std::string out = "{";
    for (const design::TRequestEntry& entry : design::kRequestEntries) {
        if (out.size() > 1)
            out += ',';
        out += JsonString(entry.control) + ':';
        const design::TEntryValue& value = entries.at(std::string(entry.control));
        if (const bool* on = std::get_if<bool>(&value))
            out += *on ? "true" : "false";
        else
            out += JsonString(std::get<std::string>(value));
    }
    return out + '}';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_examples OUTPUT\n";
        return 2;
    }
    std::string json = "{\"resultWidth\":" + std::to_string(duct::kResultWidth) +
                       ",\"resultMaxLength\":" + std::to_string(duct::kResultMaxLength) + ",\"examples\":[";
    bool first = true;
    for (const examples::TWorkedExample& example : examples::WorkedExamples()) {
        if (!first)
            json += ',';
        first = false;
        json += "\n{\"key\":" + JsonString(example.key) + ",\"what\":" + JsonString(example.what) +
                ",\"entries\":" + Entries(example.request) +
                ",\"outcome\":" + duct::web::OutcomeJson(examples::OutcomeWith(example, '.')) + '}';
    }
    json += "]}\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << json;
    if (!out) {
        std::cerr << "write_examples: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

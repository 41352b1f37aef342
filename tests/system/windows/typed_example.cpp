// Writes the worked example that the package test types into the main
// window (kRect200): its flow text on the first line, the velocity field's
// text for it on the second. The window starts with the rest of the
// example's entries, which this checks against the description: it fails,
// and writes nothing, where they differ. Built for the host.
// Usage: typed_example OUTPUT

#include "design/window_design.h"
#include "testing/examples/worked_examples.h"

#include <fstream>
#include <iostream>
#include <string>
#include <variant>

namespace design = duct::design;

namespace {

// The entries of the main window as it starts, with the flow typed.
design::TEntries StartingEntries(const std::string& flow)
{
    design::TEntries entries;
    for (const design::TRequestEntry& entry : design::kRequestEntries) {
        const design::TControl* control = design::FindControl(design::MainWindow(), entry.control);
        if (design::IsSwitch(entry.field))
            entries.emplace(std::string(entry.control), control->checked);
        else if (entry.field == design::TRequestField::Flow)
            entries.emplace(std::string(entry.control), flow);
        else
            entries.emplace(std::string(entry.control), std::string(control->text));
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: typed_example OUTPUT\n";
        return 2;
    }
    const duct::examples::TWorkedExample& example = duct::examples::Example(duct::examples::kRect200);
    const duct::TCalcRequest& request = example.request;
    const duct::TCalcRequest start = design::RequestFrom(StartingEntries(request.flowText));
    if (start.shape != request.shape || start.sideLengthText != request.sideLengthText ||
        start.sideWidthText != request.sideWidthText || start.segmentOn != request.segmentOn) {
        std::cerr << "typed_example: the main window does not start with the entries of " << example.what << '\n';
        return 1;
    }
    const duct::TCalcOutcome outcome = duct::examples::OutcomeWith(example, '.');
    const auto& results = std::get<duct::TResultTexts>(outcome);
    std::ofstream(argv[1]) << request.flowText << '\n' << results[duct::TResultField::Velocity] << '\n';
    return 0;
}

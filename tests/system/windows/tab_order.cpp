// Writes the main window's Tab stops as a user meets them from the first
// (duct::design::TabStopsAtStart), separated by commas, for the package
// test that types by them: "RadioButton_fang,ComboBox_L,...". Built for the
// host, from the description.
// Usage: tab_order OUTPUT

#include "design/window_design.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tab_order OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    const char* separator = "";
    for (const duct::design::TControl* stop : duct::design::TabStopsAtStart(duct::design::MainWindow())) {
        out << separator << stop->name;
        separator = ",";
    }
    out << '\n';
    return out ? 0 : 1;
}

#pragma once

// One segment, computed by the calculate command, as the main window shows
// it (design/shown.h), in lines of text.

#include "calc/calculation.h"

#include <string>
#include <string_view>

namespace cli {

struct TSegmentShown {
    std::string results;  // for standard output: each result label's caption, a tab, its field's text
                          // without the leading blanks, top to bottom; or the mark (出界) alone
    std::string message;  // for standard error: a message box as "caption: text", else empty
    bool computed = false;
};

// Numbers are read and shown with a full stop. `applicationTitle` captions
// the error box, as in the window.
//   round "500", flow "5000", segment "20" -> "流速(m/s)\t7.10\n风量(m3/h)\t5000.00\n圆管管径(mm)\t500.00\n
//     方管边长(mm)\t\n方管边宽(mm)\t\n比摩阻(Pa/m)\t1.06\n ... 总阻力(mmH2O)\t2.16\n", computed
//   round "500", flow ""                   -> message "Error: 请输入风量！"
//   round "100", flow "0.01"               -> results "出界\n"
TSegmentShown ShowSegment(const duct::TCalcRequest& request, std::string_view applicationTitle);

}  // namespace cli

/*
 * Gives each arithmetic fault kind its fixed message, and makes a tracker keep only the first
 * fault raised into it.
 */
#include "calc/errors.h"

#include <utility>

namespace duct {

std::string ArithmeticMessage(TErrorKind kind)
{
    switch (kind) {
    case TErrorKind::EZeroDivide: return "Floating point division by zero";
    case TErrorKind::EInvalidOp: return "Invalid floating point operation";
    case TErrorKind::EOverflow: return "Floating point overflow";
    // A conversion error's message names the rejected text, so this kind gets the empty string.
    case TErrorKind::EConvertError: break;
    }
    return {};
}

void TFaultTracker::Raise(TErrorKind kind, std::string message)
{
    // Later faults are dropped, so the first one stays the reported error.
    if (!error_)
        error_ = TCalcError{kind, std::move(message)};
}

}  // namespace duct

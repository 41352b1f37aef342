#pragma once

#include <optional>
#include <string>

namespace duct {

// The ways a calculation can fail: a text that is not a number, or an
// arithmetic fault of the friction model.
enum class TErrorKind { EConvertError, EZeroDivide, EInvalidOp, EOverflow };

struct TCalcError {
    TErrorKind kind;
    std::string message;
};

// The fixed message of an arithmetic fault, e.g. EZeroDivide ->
// "Floating point division by zero". EConvertError has no fixed message
// (it names the rejected text) and gives the empty string.
std::string ArithmeticMessage(TErrorKind kind);

// A number, or the error that stopped it being formed.
struct TNumberResult {
    double value = 0.0;
    std::optional<TCalcError> error;

    bool ok() const { return !error.has_value(); }
};

}  // namespace duct

#include "errors.h"

namespace duct {

std::string ArithmeticMessage(TErrorKind kind)
{
    switch (kind) {
    case TErrorKind::EZeroDivide: return "Floating point division by zero";
    case TErrorKind::EInvalidOp: return "Invalid floating point operation";
    case TErrorKind::EOverflow: return "Floating point overflow";
    case TErrorKind::EConvertError: break;
    }
    return {};
}

}  // namespace duct

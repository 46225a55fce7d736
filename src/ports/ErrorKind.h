// The kind of an error no operation handled, as the error report names it:
// the exception's type ("std::runtime_error").
#pragma once

#include <QString>

#include <exception>

namespace balanzo {

QString ErrorKindName(const std::exception &error);
// What is reported for something thrown that is not an exception.
QString UnknownErrorKind();

} // namespace balanzo

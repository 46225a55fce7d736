/*
 * Names an exception by its run-time type, in readable form where the compiler's ABI can demangle
 * it.
 */
#include "ports/ErrorKind.h"

#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace balanzo {

QString ErrorKindName(const std::exception &error)
{
    const char *name = typeid(error).name();
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with std::free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    if (status == 0 && readable)
        return QString::fromUtf8(readable.get());
#endif
    return QString::fromUtf8(name);
}

QString UnknownErrorKind()
{
    return QStringLiteral("Error desconocido");
}

} // namespace balanzo

// What the fuzz targets share: how a broken promise stops the run, a scratch
// folder for the readers that only take a path, and the checks every file we
// write must pass whatever went in.
#pragma once

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace balanzo::fuzz {

// Prints the reason and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const std::string &what);

// The bytes as a file named `name` in a temporary folder of this process,
// written anew for each input.
QString scratchFile(const QString &name, std::string_view bytes);

// Why the bytes are not a well-formed XML 1.0 document with the given root
// element, or empty. pugixml judges the structure with its default options;
// the characters it lets through but XML 1.0 forbids (raw control bytes,
// references to them) are checked here, as the file must open in any other
// program that reads XML. `byteElements` name the elements whose content is
// bytes rather than text (scrambled values): the file format needs every
// byte of them back, so references to control characters are allowed there
// and only there.
std::string xmlProblem(std::string_view bytes,
                       std::string_view root,
                       std::initializer_list<std::string_view> byteElements = {});

// The bytes with everything outside printable ASCII as \xNN, for messages.
std::string printable(std::string_view bytes);

} // namespace balanzo::fuzz

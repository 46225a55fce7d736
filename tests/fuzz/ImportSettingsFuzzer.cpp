// An ".imp" file of import settings. Whatever it holds, the settings read are
// within their ranges, and written again they read back the same, without a
// warning.
#include "FuzzSupport.h"
#include "exchange/ImportSettings.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\ninput: " + fuzz::printable(input));
    };
    QStringList warnings;
    const ImportSettings settings = ReadImportSettings(
        IniFile::fromBytes(QByteArray(input.data(), qsizetype(size))), warnings);
    if (settings.delimiter < 0 || settings.delimiter > 3 || settings.dateFormat < 0
        || settings.dateFormat > 12 || settings.firstLine < 1 || settings.firstLine > 100)
        failWith("a choice out of its list");
    for (const int column : settings.columns) {
        if (column < kNoColumn)
            failWith("a column below none");
    }
    IniFile again;
    WriteImportSettings(settings, again);
    QStringList rereadWarnings;
    const ImportSettings reread
        = ReadImportSettings(IniFile::fromBytes(again.toBytes()), rereadWarnings);
    if (!(reread == settings) || !rereadWarnings.isEmpty())
        failWith("written again, it reads back differently");
    return 0;
}

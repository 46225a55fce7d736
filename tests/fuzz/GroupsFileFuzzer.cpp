// "Grupos.txt": one account group per line, kept by the dialogs that edit
// the list. Whatever the file holds, the list read must write back to itself.
#include "FuzzSupport.h"
#include "storage/GroupsFile.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

namespace {

std::string shown(const GroupList &groups)
{
    std::string text;
    for (const AnsiString &group : groups)
        text += '"' + fuzz::printable(group) + "\" ";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const GroupList groups = ReadGroupsFile(fuzz::scratchFile(QStringLiteral("Grupos.txt"), input));
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\ninput:  " + fuzz::printable(input) + "\ngroups: " + shown(groups));
    };
    for (const AnsiString &group : groups) {
        if (group.empty() || group.find('\n') != AnsiString::npos)
            failWith("a group that is not one line of the file");
    }
    const QString written = fuzz::scratchFile(QStringLiteral("Escrito.txt"), {});
    WriteGroupsFile(written, groups);
    if (const GroupList reread = ReadGroupsFile(written); reread != groups)
        failWith("read back differently: " + shown(reread));
    return 0;
}

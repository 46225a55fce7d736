// The file dialogs for window tests: each answers what the test set and
// remembers what it was asked.
#pragma once

#include "ports/SessionPorts.h"

#include <QString>

#include <optional>
#include <vector>

namespace balanzo::test {

class FakeFileDialogs final : public FileDialogs
{
public:
    struct Asked
    {
        QString kind; // "open" or "save"
        QString title;
        QString filter;
        QString suffix;
        QString folder;
        QString fileName; // proposed by a save dialog
    };
    std::optional<QString> answer;
    std::vector<Asked> asked;

    std::optional<QString> chooseOpenFile(const QString &title,
                                          const QString &filter,
                                          const QString &suffix,
                                          const QString &folder) override
    {
        asked.push_back({QStringLiteral("open"), title, filter, suffix, folder, {}});
        return answer;
    }
    std::optional<QString> chooseSaveFile(const QString &title,
                                          const QString &filter,
                                          const QString &suffix,
                                          const QString &folder,
                                          const QString &fileName) override
    {
        asked.push_back({QStringLiteral("save"), title, filter, suffix, folder, fileName});
        return answer;
    }
};

} // namespace balanzo::test

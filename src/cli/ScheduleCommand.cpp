// "generate": the scheduled entries an opening would generate, run on a copy
// of the account in a folder of its own, so that neither the account nor the
// accounts its scheduled transfers name are written. Transfers are generated
// there without their counterparts. The types' value dates come from the
// shared lists beside the account, as in the program.
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "engine/Schedule.h"
#include "ports/AccountView.h"
#include "session/AccountFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace balanzo {
namespace {

class NoBusyCursor final : public BusyIndicator
{
protected:
    void showBusy(bool) override {}
};

AnsiString pendingLine(const PendingOccurrence &row)
{
    AnsiString line = ShortDateText(row.date);
    for (const AnsiString *part : {&row.type,
                                   &row.payee,
                                   &row.expense,
                                   &row.income,
                                   &row.category,
                                   &row.subcategory,
                                   &row.note,
                                   &row.account})
        line += " | " + *part;
    return line;
}

} // namespace

int generateCommand(const Options &options)
{
    if (options.positional.size() != 2)
        return usage();
    if (!applyToday(options))
        return 2;
    const QString original = options.positional[1];
    if (!QFileInfo(original).isFile()) {
        printError(QStringLiteral("El archivo no existe: ") + original);
        return 1;
    }
    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(original).fileName());
    if (!folder.isValid() || !QFile::copy(original, copy)) {
        printError(QStringLiteral("No se ha podido copiar el archivo: ") + original);
        return 1;
    }
    TDataObject document;
    CliMessages messages(options.acceptOld);
    TCategoryTree categories;
    if (!loadSharedLists(options, original, document, categories)
        || !readAccount(copy, options, document, messages))
        return 1;

    NoBusyCursor busy;
    const TransferContext transfer{qstringToAnsi(AccountName(copy)), messages, busy};
    const GenerationResult result
        = GenerateDueEntries(document, {messages, folder.path(), &transfer});
    std::printf("Vencimientos generados: %d\n", result.inserted);
    std::fputs(alertLines(result.alertText).c_str(), stdout);
    for (const PendingOccurrence &row : result.pending)
        printLine("Pendiente", pendingLine(row));
    return 0;
}

} // namespace balanzo

#include "storage/ClosedAccountFile.h"

#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "ports/UserMessages.h"
#include "storage/AccountFileWriter.h"
#include "storage/SafeFile.h"

namespace balanzo {
namespace {

// Reading silently never asks; a question here would be a fault.
class NoQuestions final : public UserMessages
{
public:
    bool Ask(const QString &, const QString &, const QString &) override { return false; }
    void Inform(const QString &, const QString &, const QString &) override {}
    void Warn(const QString &, const QString &) override {}
    void ShowError(const QString &, const QString &) override {}
    void ShowErrors(const QString &, const TAppErrors &) override {}
    MessageResult ShowMessageBox(const QString &, MessageKind, MessageButtons) override
    {
        return MessageResult::Cancel;
    }
};

} // namespace

std::unique_ptr<ClosedAccountFile> ReadClosedAccountFile(const QString &path)
{
    AccountFileReader reader(path);
    auto account = std::make_unique<ClosedAccountFile>();
    TDataObject &document = account->document;
    NoQuestions silent;
    // The infos must come first, since they decide whether the version is accepted before any
    // other part is read.
    account->infos = reader.ReadInfos(document, silent, true);
    if (!account->infos.versionAccepted)
        throw AccountFileError("Archivo no compatible con esta versión de Balanzo");

    // Exchange rates are left alone: a rate fetched here would be written
    // into an account its owner did not touch.
    NoRates rates;
    NoProgress progress;
    // The || chain stops at the first step that fails, so later parts are not attempted.
    if (!reader.ReadPrivate(document, rates) || !reader.ReadSchedule(document, progress)
        || !reader.ReadBudget(document, progress) || !reader.ReadEntries(document, progress))
        throw AccountFileError("El archivo de la cuenta está dañado");
    document.Cuenta.CRYPT = account->infos.crypt;
    document.Cuenta.GROUP = account->infos.group;
    // Taken after the last step, so that problems met in any part are included.
    account->problems = reader.problems();
    account->entrySections = reader.entrySections();
    return account;
}

void WriteClosedAccountFile(const ClosedAccountFile &account, const QString &path)
{
    writeFileSafely(path, AccountFileBytes(account.document, account.infos));
}

} // namespace balanzo

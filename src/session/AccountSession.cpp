/*
 * Moves accounts between their files and the one document the session works on. A non-empty
 * m_currentPath is what makes an account open, and the saving, copying and deleting methods do
 * nothing without it. OpenAccount empties the document, loads the file, runs the hooks and
 * refreshes the balances, and sets the path only once all that has succeeded; its failures after
 * the clearing end in noAccount. Saving goes through saveAccount, and the copies under another
 * name are then taken from the file on disk, not from the document.
 */
#include "session/AccountSession.h"

#include "engine/AccountStatus.h"
#include "ports/ErrorKind.h"
#include "session/AccountFiles.h"
#include "session/PasswordPrompt.h"
#include "storage/AccountFileWriter.h"
#include "storage/AccountLoad.h"
#include "storage/OriginalCopy.h"
#include "storage/PasswordHash.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace balanzo {
namespace {

const QString kAccountFilter = QStringLiteral("Archivos Balanzo (*.lgr)");

} // namespace

// The document and the ports are held by reference, so they must outlive the session.
AccountSession::AccountSession(TDataObject &document, const SessionPorts &ports)
    : m_document(document)
    , m_ports(ports)
{
}

AnsiString AccountSession::OpenAccount(const QString &path)
{
    // Tested before anything is cleared, so a missing file leaves the document and the current
    // path as they were.
    if (!QFileInfo(path).isFile()) {
        m_ports.messages.ShowError(QStringLiteral("El archivo no existe"), path);
        return {};
    }
    BusyScope busy(m_ports.busy);
    ClearAccountView(m_document, m_ports.view);
    m_ports.opening.setPosition(0, 0);
    m_ports.opening.setPosition(1, 0);
    m_ports.opening.setPosition(2, 0);
    m_ports.opening.showOpening();
    m_ports.opening.processEvents();

    LoadResult result;
    AnsiString accountPassword;
    try {
        LoadPorts load{m_ports.messages,
                       m_ports.opening,
                       m_ports.rates,
                       [&](const AccountInfos &infos) -> std::optional<AnsiString> {
                           // Accounts that share the password of the last one
                           // opened do not ask again.
                           if (!m_lastPassword.empty()
                               && PasswordMatches(m_lastPassword, infos.idc, infos.crypt))
                               return m_lastPassword;
                           // The opening window is hidden while the password is asked for, and
                           // comes back only if the prompt returns one. After a cancelled prompt
                           // it stays hidden.
                           m_ports.opening.hideOpening();
                           m_ports.opening.processEvents();
                           auto typed = PasswordPrompt(
                               m_ports.passwordDialog,
                               QString::fromUtf8("Esta cuenta está protegida"),
                               [&](const AnsiString &text) {
                                   return PasswordMatches(text, infos.idc, infos.crypt);
                               });
                           if (typed)
                               m_ports.opening.showOpening();
                           return typed;
                       }};
        result = LoadAccount(path, m_document, load);
        // Both outcomes come with a password worth keeping for the next account. The two refusals
        // leave the earlier one in place.
        if (result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::UnreadablePart)
            m_lastPassword = result.password;
        // Only Loaded goes on past this switch. The refusals need no more than noAccount, while an
        // unreadable part also has the document cleared again, through failedOpen.
        switch (result.outcome) {
        case LoadOutcome::VersionRefused:
            m_ports.opening.hideOpening();
            m_ports.messages.ShowMessageBox(
                QString::fromUtf8("Archivo no compatible con esta versión de Balanzo"),
                MessageKind::Warning,
                MessageButtons::Ok);
            noAccount();
            return {};
        case LoadOutcome::PasswordRefused:
            noAccount();
            return {};
        case LoadOutcome::UnreadablePart:
            failedOpen();
            return {};
        case LoadOutcome::Loaded:
            break;
        }
    } catch (const std::exception &error) {
        // A file that is not an account (not XML, no version...): the error
        // report, then no account, so nothing can save the emptied document
        // over the file.
        m_ports.opening.hideOpening();
        m_ports.errors.ReportException(ErrorKindName(error), QString::fromUtf8(error.what()));
        ClearAccountView(m_document, m_ports.view);
        noAccount();
        return {};
    }

    AnsiString alertText;
    // Set for the hooks below, because m_currentPath does not name this file until they have
    // finished. Both ways out of the block empty it again.
    m_openingPath = path;
    try {
        const auto [reconciled, modified] = StatusCaptions(m_document.Cuenta);
        m_ports.view.showStatusCaptions(ansiToQString(reconciled), ansiToQString(modified));
        // Set before the hooks and the balances, so that whatever they format through
        // formatSettings uses this account's currency.
        formatSettings().CurrencyString = m_document.Cuenta.CURRENCYSTRING;
        // The scheduled entries are generated before the balances are refreshed, so that the
        // refresh sees them; the budget's alert and the alert text follow because they come after
        // both. Either hook may be unset, and calling an empty std::function would throw.
        const AnsiString scheduleAlert
            = generateSchedule ? generateSchedule(m_document) : AnsiString();
        RefreshBalances(m_document, statement.balanceText, m_ports.view, m_ports.busy, true);
        const AnsiString budgetText = budgetAlert ? budgetAlert(m_document) : AnsiString();
        alertText = OpeningAlertText(m_document.Cuenta,
                                     BuildAlertText(m_document, statement.balanceText, budgetText),
                                     scheduleAlert);
    } catch (const std::exception &) {
        m_openingPath.clear();
        failedOpen();
        return {};
    }
    m_openingPath.clear();
    // From here on the account counts as open and can be saved. Setting the path any earlier would
    // let a failure above leave a half-prepared document attached to the file.
    m_currentPath = path;
    // Remembered for saveAccount, which must copy the original before its first write over a file
    // read with losses.
    m_keepOriginal = result.problems.lossy();
    m_ports.view.showAccountOpened(path);
    // Cleared after the hooks and the refresh, so that a flag raised while opening does not
    // remain.
    m_document.AccountModified = false;
    m_ports.opening.hideOpening();
    // The copy is only named here; saveAccount makes it later, which is why none is named when
    // lookOnly is set.
    TellReadProblems(m_ports.messages,
                     result.problems,
                     lookOnly ? ReadProblems::kMaxDetails + 1 : 12,
                     lookOnly ? QString() : OriginalCopyName(path));
    return alertText;
}

// Ends an opening that failed with the document possibly part filled: the user is told, then the
// document is emptied and the path dropped. The opening window is hidden first so that it is not
// up beside the message.
void AccountSession::failedOpen()
{
    m_ports.opening.hideOpening();
    m_ports.messages.ShowMessageBox(
        QStringLiteral("No se ha podido abrir el archivo"), MessageKind::Error, MessageButtons::Ok);
    ClearAccountView(m_document, m_ports.view);
    m_ports.view.resetSelectors();
    noAccount();
}

// Forgets the file but does not touch the document, so a caller that may have data in it clears it
// as well. Dropping m_keepOriginal stops the next account from inheriting it. m_lastPassword is
// kept, so another account with the same password can still open without asking.
void AccountSession::noAccount()
{
    m_currentPath.clear();
    m_keepOriginal = false;
    m_ports.view.showNoAccount();
    m_ports.opening.hideOpening();
}

bool AccountSession::saveAccount()
{
    if (!accountOpen())
        return false;
    // The copy has to come before SaveAccountFile, which replaces the only file that still holds
    // what could not be read. If it fails nothing is written and the flag stays set, so the next
    // save tries again.
    if (m_keepOriginal) {
        if (KeepOriginalCopy(m_currentPath).isEmpty()) {
            m_ports.messages.ShowError(
                QString::fromUtf8("No se ha podido conservar el archivo original"),
                QString::fromUtf8("La cuenta no se ha guardado, para no perder lo que no se pudo "
                                  "leer de «%1». Compruebe el espacio libre y los permisos de la "
                                  "carpeta.")
                    .arg(QFileInfo(m_currentPath).fileName()));
            return false;
        }
        // Dropped as soon as the copy exists, even if the write below then fails; a later save
        // must not take an already rewritten file for the original.
        m_keepOriginal = false;
    }
    if (!SaveAccountFile(m_document, m_currentPath, m_ports.messages))
        return false;
    // Reached only after a successful write, so the copy on close is made from the file just
    // saved. Its outcome does not change the result.
    CopyOnClose(m_currentPath, copySettings, m_ports.messages);
    return true;
}

// Saves and tells the view, but leaves the path and the document in place. The caller has to
// follow with OpenAccount, or with ClearAccountView and noAccount as closeAccountAndClear does. An
// exception from the save is reported here and does not stop the close.
void AccountSession::CloseAccount()
{
    if (!accountOpen())
        return;
    try {
        saveAccount();
    } catch (const std::exception &error) {
        m_ports.errors.ReportException(ErrorKindName(error), QString::fromUtf8(error.what()));
    }
    m_ports.view.accountClosed(m_currentPath);
}

void AccountSession::saveAccountNow()
{
    if (!accountOpen())
        return;
    saveAccount();
    m_ports.view.rebuildAccountLists();
}

bool AccountSession::saveAccountAs()
{
    if (!accountOpen())
        return false;
    m_ports.view.closeModelessWindows();
    // Saved first because copyAccountFile reads the file on disk, which would otherwise lack the
    // latest changes.
    saveAccount();
    return copyAccountFile(QStringLiteral("Guardar la cuenta como..."), AccountName(m_currentPath));
}

bool AccountSession::saveAccountCopy()
{
    if (!accountOpen())
        return false;
    saveAccount();
    // For "casa.lgr" the dialog proposes "Copia_casa.lgr".
    return copyAccountFile(QStringLiteral("Guardar la Cuenta como..."),
                           QStringLiteral("Copia_") + QFileInfo(m_currentPath).fileName());
}

bool AccountSession::copyAccountFile(const QString &title, const QString &proposedName)
{
    const std::optional<QString> target = m_ports.files.chooseSaveFile(
        title, kAccountFilter, QStringLiteral("lgr"), workFolder, proposedName);
    if (!target)
        return false;
    // Compared as absolute paths and without regard to case, so "Casa.lgr" and "casa.lgr" in one
    // folder count as the same file. This comes before the overwrite question, so the user is not
    // asked about a target that is refused anyway.
    if (QFileInfo(*target).absoluteFilePath().compare(QFileInfo(m_currentPath).absoluteFilePath(),
                                                      Qt::CaseInsensitive)
        == 0) {
        m_ports.messages.ShowMessageBox(
            QString::fromUtf8("¡Imposible guardar como... un archivo sobre si mismo!"),
            MessageKind::Warning,
            MessageButtons::Ok);
        return false;
    }
    if (!ConfirmOverwrite(m_ports.messages, *target))
        return false;
    try {
        // The source is read completely before writing starts. A failure in either step throws and
        // is shown below.
        writeFileSafely(*target, readWholeFile(m_currentPath));
    } catch (const std::exception &error) {
        m_ports.messages.ShowError(QString::fromUtf8("No se ha podido copiar la cuenta"),
                                   QString::fromUtf8(error.what()));
        return false;
    }
    m_ports.view.rebuildAccountLists();
    return true;
}

bool AccountSession::checkAccountPath(const QString &path)
{
    const QFileInfo file(path);
    // The suffix is what follows the last dot, in any case: "CASA.LGR" passes, "casa.lgr.bak" does
    // not.
    if (file.suffix().compare(QStringLiteral("lgr"), Qt::CaseInsensitive) != 0 || !file.isFile()) {
        m_ports.messages.ShowError(QStringLiteral("El archivo no existe"), path);
        return false;
    }
    // With a work folder holding "casa.lgr", a "casa.lgr" from elsewhere is refused. Canonical
    // paths resolve links, so the work folder's own file passes whichever way it was reached. The
    // check is skipped without a work folder, since an empty QDir means the current directory.
    const QFileInfo sameName(QDir(workFolder).filePath(file.fileName()));
    if (!workFolder.isEmpty() && sameName.exists()
        && sameName.canonicalFilePath() != file.canonicalFilePath()) {
        m_ports.messages.Warn(QStringLiteral("No puede abrir una cuenta con el mismo nombre que "
                                             "una existente en su carpeta de cuentas."),
                              QString());
        return false;
    }
    return true;
}

AnsiString AccountSession::openWithDialog()
{
    m_ports.view.closeModelessWindows();
    const std::optional<QString> path
        = m_ports.files.chooseOpenFile(QStringLiteral("Abrir una Cuenta Balanzo"),
                                       QStringLiteral("Archivos de cuentas  (*.lgr)"),
                                       QStringLiteral("lgr"),
                                       workFolder);
    // The path is chosen and checked before the current account is closed, so cancelling or a
    // refused file leaves that account open.
    if (!path || !checkAccountPath(*path))
        return {};
    CloseAccount();
    return OpenAccount(*path);
}

// The order matters: CloseAccount needs both the path and the full document to save, so clearing
// and noAccount come after it.
void AccountSession::closeAccountAndClear()
{
    m_ports.view.closeModelessWindows();
    CloseAccount();
    ClearAccountView(m_document, m_ports.view);
    noAccount();
}

bool AccountSession::deleteAccount()
{
    if (!accountOpen())
        return false;
    m_ports.view.closeModelessWindows();
    const QFileInfo file(m_currentPath);
    if (!m_ports.messages.Ask(QStringLiteral("Eliminar cuenta"),
                              QStringLiteral("Va a eliminar la cuenta ") + file.completeBaseName(),
                              QString::fromUtf8("Esta operación es definitiva y destruirá todos "
                                                "los apuntes de la cuenta, ¿está seguro?")))
        return false;
    // The account file goes first. If it cannot be removed, the companion file is untouched and
    // the account stays open.
    if (!QFile::remove(m_currentPath)) {
        m_ports.messages.ShowError(QStringLiteral("No se ha podido eliminar la cuenta"),
                                   m_currentPath);
        return false;
    }
    // completeBaseName drops only the last suffix: "casa.vieja.lgr" leads to "casa.vieja.bdg". The
    // result is ignored, so a missing companion is no error.
    QFile::remove(file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                  + QStringLiteral(".bdg"));
    // Nothing may save between the removal and noAccount, or the deleted file would be written
    // again.
    ClearAccountView(m_document, m_ports.view);
    noAccount();
    m_ports.view.rebuildAccountLists();
    return true;
}

// The save must come before OpenAccount, which empties the document. With no account open this is
// a plain opening.
AnsiString AccountSession::handOver(const QString &path)
{
    if (accountOpen())
        saveAccount();
    return OpenAccount(path);
}

} // namespace balanzo

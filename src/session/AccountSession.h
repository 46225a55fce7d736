// The life of the open account as a file: opening (with its window, the
// password and the alert text), saving on every close, switch and explicit
// save with the copy on close, "Guardar la cuenta como..." and the open
// dialog. The windows come in through ports, so all of it runs headless in
// the tests.
#pragma once

#include "engine/Reconciliation.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "ports/RateProvider.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"
#include "storage/CopyOnClose.h"

#include <functional>

namespace balanzo {

struct SessionPorts
{
    UserMessages &messages;
    AccountView &view;
    BusyIndicator &busy;
    OpeningWindow &opening;
    PasswordDialog &passwordDialog;
    FileDialogs &files;
    ErrorReporter &errors;
    RateProvider &rates;
};

class AccountSession
{
public:
    AccountSession(TDataObject &document, const SessionPorts &ports);

    // Where accounts live, and the copy on close.
    QString workFolder;
    CopyOnCloseSettings copySettings;
    // Generates the scheduled entries due when an account opens; returns
    // the list of what it generated (the scheduled-entry alert).
    std::function<AnsiString(TDataObject &)> generateSchedule;
    // The account is only looked at and never saved (the command line's
    // balances): the warning of a file read with losses names no copy.
    bool lookOnly = false;
    // The budget's part of the alert text.
    std::function<AnsiString(TDataObject &)> budgetAlert;
    // The bank statement the account is being reconciled with: the
    // reconciliation window edits it, every balance refresh and the alerts
    // read it, even while that window is hidden.
    StatementInputs statement = StatementInputs::initial();

    const QString &currentAccountPath() const { return m_currentPath; }
    // The file OpenAccount is opening, while the hooks above run.
    const QString &openingPath() const { return m_openingPath; }
    bool accountOpen() const { return !m_currentPath.isEmpty(); }
    const AnsiString &lastPassword() const { return m_lastPassword; }

    // Opens the file as the current account and returns the alert text to
    // show (empty when there is none). The caller has closed the account
    // before. Whatever goes wrong, either the account is open or none is:
    // an emptied document is never left attached to a file.
    AnsiString OpenAccount(const QString &path);

    // Saves the open account and makes the copy on close; nothing without
    // an open account. False when the file was read-only, or when the
    // original of a file read with losses could not be kept first.
    bool saveAccount();
    // Before another account opens, when the account closes, at the end.
    void CloseAccount();
    // "Cerrar la cuenta": saved, then no account.
    void closeAccountAndClear();
    // "Eliminar la cuenta": after the user agrees, the account file and its
    // ".bdg" companion are deleted (the account is not saved first) and no
    // account is open. True when it was deleted.
    bool deleteAccount();
    // "Guardar la cuenta ahora".
    void saveAccountNow();
    // "Guardar la cuenta como...": a byte copy under another name; the open
    // account stays the file it was. True when the copy was written.
    bool saveAccountAs();
    // The copy offered before archiving or converting the account: saved
    // first, then copied byte for byte under "Copia_" and its file name (or
    // another name the user gives). False when the user cancelled, or the
    // copy could not be made (the reason is shown).
    bool saveAccountCopy();
    // "Abrir una cuenta": returns the alert text of the account opened.
    AnsiString openWithDialog();
    // A second start of the program hands over an account to open.
    AnsiString handOver(const QString &path);

    // The checks a path from outside (command line, open dialog) passes:
    // an existing ".lgr" file, and no other account of the same name in the
    // work folder. Shows the message and returns false otherwise.
    bool checkAccountPath(const QString &path);

private:
    // The byte copy under a name the user chooses: false when cancelled,
    // refused or failed.
    bool copyAccountFile(const QString &title, const QString &proposedName);
    void noAccount();
    void failedOpen();

    TDataObject &m_document;
    SessionPorts m_ports;
    QString m_currentPath;
    QString m_openingPath;
    AnsiString m_lastPassword;
    // The account was read with something dropped, emptied or replaced:
    // the first save over its file keeps the original beside it.
    bool m_keepOriginal = false;
};

} // namespace balanzo

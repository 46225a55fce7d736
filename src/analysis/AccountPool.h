// The pool of the multi-account view: the open account and the other
// accounts the user ticks, whose entries the reports and charts read as one
// list. The other accounts are read whole and kept; the open account's
// entries are read where they live, so its edits show at once.
#pragma once

#include "model/DataObject.h"
#include "storage/AccountLoad.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace balanzo {

class BusyIndicator;
class UserMessages;

// What adding an account may need to ask.
struct PoolPorts
{
    UserMessages &messages;
    BusyIndicator &busy; // on while the file is read
    // Asked only for a protected account whose check value does not match the
    // last password: the password typed (checked by the caller's prompt) or
    // nothing.
    PasswordRequest password;
};

class TDataObjectMultiCpt final
{
public:
    // `open` must outlive the pool.
    TDataObjectMultiCpt(const TDataObject &open,
                        const QString &openName,
                        const QString &workFolder);
    ~TDataObjectMultiCpt();
    TDataObjectMultiCpt(const TDataObjectMultiCpt &) = delete;
    TDataObjectMultiCpt &operator=(const TDataObjectMultiCpt &) = delete;

    // Reads the account "<name>.lgr" of the work folder into the pool. False,
    // and the pool as it was, when the name is pooled already (the open
    // account's included), the file is missing, read-only (the read-only
    // message), of a version the program cannot read (its warning), damaged
    // (the error "No se ha podido abrir el archivo": nothing of it is
    // pooled), or protected and its password is not given, and when 256
    // accounts are pooled (the most an entry can tell apart). A password equal
    // to lastPassword is not asked. The first account of another currency
    // than the open one's brings one warning for the pool's whole life.
    bool
    AddAccount(const QString &name, const PoolPorts &ports, const AnsiString &lastPassword = {});
    // The same for an account file anywhere (the command line names files):
    // its name is its file name without the extension.
    bool AddAccountFile(const QString &path,
                        const PoolPorts &ports,
                        const AnsiString &lastPassword = {});
    // Takes the account out; the later accounts move up one place. The open
    // account and unknown names are left alone.
    void RemoveAccount(const QString &name);
    // Called after every refresh of the open account's balances. The pool
    // reads the open account's entries in place, so there is nothing to copy.
    void ReloadOpenAccount() {}

    // The names joined with ", ", the open account first (what follows
    // "Cuentas: " in reports and charts).
    AnsiString AccountNames() const;
    int AccountCount() const { return int(m_names.size()); }
    // The multi-account flag: more than one account pooled.
    bool Active() const { return m_names.size() > 1; }
    // The open account first, then the others in the order they were added;
    // an entry's AccountIndex is its account's place here (the open
    // account's entries keep theirs, 0).
    const QStringList &names() const { return m_names; }

    // Every pooled entry sorted by date; equal dates keep the accounts'
    // order, then each account's own list order. The open account's entries
    // are taken as they are at each call. The pointers stay valid until any
    // of the lists changes.
    std::vector<const TApunte *> Entries() const;

    // True when a pooled account keeps another currency than the open one:
    // their amounts are summed without conversion.
    bool hasMixedCurrencies() const;

private:
    const TDataObject &m_open;
    QString m_workFolder;
    QStringList m_names;
    // m_others[i] is the account at place i + 1.
    std::vector<std::unique_ptr<TDataObject>> m_others;
    bool m_currencyWarned = false;
    // The other accounts' entries by date, made when they come and go.
    std::vector<const TApunte *> m_othersByDate;

    void sortOthers();
};

} // namespace balanzo

// The program's main window. It owns, for the whole run, the one account
// document, the settings, the category tree and the folders, and routes
// commands to the rules. The ribbon and the pages grow here as they land;
// for now a menu carries the account commands and an account bar shows the
// balances.
#pragma once

#include "app/ui/QtSessionPorts.h"
#include "app/ui/QtUserMessages.h"
#include "config/Config.h"
#include "config/Folders.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "ports/RateProvider.h"
#include "session/AccountSession.h"
#include "storage/SharedFile.h"

#include <QMainWindow>

#include <memory>

class QLabel;

namespace balanzo {

class TFormAlertes;
class TFormOpenProgress;
class TLXHelp;
class QtPasswordDialog;

class TfrmMain final : public QMainWindow, private AccountView
{
    Q_OBJECT

public:
    // The account path named on the command line, opened once the program
    // has started (empty: none).
    explicit TfrmMain(QString commandLinePath = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    AccountSession &session() { return *m_session; }
    TDataObject &document() { return m_document; }
    const ProgramFolders &folders() const { return m_folders; }

    // Shows the alert text in the alerts window (nothing for an empty one).
    void showAlerts(const AnsiString &alertText);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startUp();
    void buildMenu();
    void buildAccountBar();

    // AccountView
    QString statementText() const override;
    bool entriesFiltered() const override { return false; }
    bool isEntryShown(const TApunte &) const override { return true; }
    void showBalances(const BalanceCaptions &captions) override;
    void showStatusCaptions(const QString &reconciled, const QString &modified) override;
    void refreshEntries() override {}
    void refreshPool() override {}
    void clearAccountDisplay() override;
    void showAccountOpened(const QString &path) override;
    void showNoAccount() override;
    void resetSelectors() override {}
    void closeModelessWindows() override {}
    void accountClosed(const QString &) override {}
    void rebuildAccountLists() override {}

    TConfig m_config;
    ProgramFolders m_folders;
    TDataObject m_document;
    TCategoryTree m_categories;
    QString m_commandLinePath;
    bool m_shownOnce = false;

    QtUserMessages m_messages;
    BusyCursor m_busy;
    std::unique_ptr<TLXHelp> m_help;
    std::unique_ptr<QtPasswordDialog> m_passwordDialog;
    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<ErrorBoxReporter> m_errors;
    NoRates m_rates;
    TFormOpenProgress *m_opening = nullptr;
    TFormAlertes *m_alerts = nullptr;
    std::unique_ptr<AccountSession> m_session;
    std::unique_ptr<SharedFileKeeper> m_shared;

    QLabel *m_reconciled = nullptr;
    QLabel *m_modified = nullptr;
    QLabel *m_pointed = nullptr;
    QLabel *m_valueDate = nullptr;
    QLabel *m_today = nullptr;
    QLabel *m_entryCount = nullptr;
    QLabel *m_balance = nullptr;
};

} // namespace balanzo

// "Importar archivo AEB 43" (TFormImportN43): a bank statement in the AEB 43
// layout, one of its accounts shown movement by movement, and every movement
// appended to the open account with "&Importar".
#pragma once

#include "exchange/Aeb43File.h"
#include "exchange/ImportedEntries.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace balanzo {

class FileDialogs;
class UserMessages;
struct WindowContext;

// What the import needs besides the main window's context (its document,
// messages, the "N43c" concepts of the options, the statements folder where
// the open dialog starts (empty: downloads) and help).
struct ImportN43Context
{
    const WindowContext &window;
    FileDialogs &files;
};

class TFormImportN43 final : public QDialog
{
    Q_OBJECT

public:
    // The file details in the order the group shows them.
    enum Detail { Bank, Office, Account, Start, End, Client, Balance, Movements, DetailCount };

    TFormImportN43(const ImportN43Context &context, QWidget *parent = nullptr);

    // LoadN43File: the file read, its accounts listed, the first one shown.
    // False (the user told) when it cannot be read.
    bool loadFile(const QString &path);
    // "&Seleccionar archivo a importar": the open dialog, then loadFile.
    void SC_LabelOpenClick();
    // The account chosen or the payee position changed: FillN43Grid again.
    void cmbCuentaChange();

    // "&Importar": ImportN43Entries, then the dialog closes; a date that does
    // not read refuses everything and the dialog stays.
    void accept() override;
    const ImportOutcome &outcome() const { return m_outcome; }

    QPushButton *openButton() const { return m_open; }
    QComboBox *accountCombo() const { return m_account; }
    QSpinBox *payeePosition() const { return m_payee; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *detail(Detail which) const { return m_details[size_t(which)]; }
    QLabel *warningLabel() const { return m_warning; }
    QPushButton *importButton() const { return m_import; }

private:
    // ResetN43View: no details, no accounts, the heading row and one blank
    // row.
    void ResetN43View();
    void FillN43Grid();
    void clearGrid();

    TDataObject &m_document;
    UserMessages &m_messages;
    FileDialogs &m_files;
    N43Concepts m_concepts;
    QString m_statementFolder;
    N43File m_file;
    N43Reading m_reading;
    ImportOutcome m_outcome;

    QPushButton *m_open = nullptr;
    QComboBox *m_account = nullptr;
    QSpinBox *m_payee = nullptr;
    std::array<QLabel *, DetailCount> m_details{};
    QTableWidget *m_grid = nullptr;
    QLabel *m_warning = nullptr;
    QPushButton *m_import = nullptr;
};

// RunImportN43: the dialog shown modally; what it imported (nothing when
// cancelled).
ImportOutcome RunImportN43(const ImportN43Context &context, QWidget *parent);

} // namespace balanzo

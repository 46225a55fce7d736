/*
 * Lets the user open an AEB 43 bank statement, look at the movements of one of its accounts and
 * write them into the document. loadFile replaces the parsed file, empties the view and lists the
 * account holders; FillN43Grid then turns the chosen account and concept number into m_reading,
 * which feeds the details, the grid and the warnings. accept imports that same m_reading, so what
 * is written comes from the reading last shown, not from a second look at the file. Changing the
 * account or the concept number makes a new reading. RunImportN43 wraps the dialog and hands back
 * its outcome.
 */
#include "app/ui/exchange/ImportN43Form.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/exchange/StatementFolder.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Folders.h"
#include "config/ProgramOptions.h"
#include "exchange/Aeb43Import.h"
#include "exchange/DelimitedFile.h"
#include "model/Dates.h"
#include "ports/HelpTopics.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// The order must match kGridHeadings, since these values are used directly as column indexes.
enum GridColumn {
    OperationColumn,
    ValueColumn,
    ConceptColumn,
    SideColumn,
    AmountColumn,
    PayeeColumn,
    ReferenceColumn
};

constexpr const char *kGridHeadings[]
    = {"F. operación", "F. valor", "Concepto", "D/H", "Importe", "Tercero", "Referencia"};

// The first seven captions follow the order of the texts array in FillN43Grid; moving one without
// the other would put values under the wrong caption.
constexpr const char *kDetailCaptions[] = {"Banco:",
                                           "Oficina:",
                                           "Cuenta:",
                                           "Inicio datos:",
                                           "Fin datos:",
                                           "Cliente:",
                                           "Saldo:",
                                           "Apuntes:"};

// The item has no owner until setItem gives it to the table, which then deletes it.
QTableWidgetItem *cell(const AnsiString &text, bool right = false)
{
    auto *item = new QTableWidgetItem(ansiToQString(text));
    // A long concept or reference is cut in its column: the hint shows it.
    item->setToolTip(item->text());
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TFormImportN43::TFormImportN43(const ImportN43Context &context, QWidget *parent)
    : QDialog(parent)
    , m_document(context.window.document)
    , m_messages(context.window.messages)
    , m_files(context.files)
    , m_concepts(context.window.options.n43Concepts)
    , m_statementFolder(context.window.folders.statements)
{
    setWindowTitle(QStringLiteral("Importar archivo AEB 43"));
    ApplyDialogFont(this, false);

    // The link that opens the file.
    m_open = new QPushButton(QStringLiteral("&Seleccionar archivo a importar"), this);
    m_open->setFlat(true);
    m_open->setCursor(Qt::PointingHandCursor);
    // A button draws its text with the ButtonText role, so the palette's link colour is copied
    // into that role.
    QPalette linkColour = m_open->palette();
    linkColour.setColor(QPalette::ButtonText, linkColour.color(QPalette::Link));
    m_open->setPalette(linkColour);
    m_open->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; }"
                                         "QPushButton:hover { text-decoration: underline; }"));
    connect(m_open, &QPushButton::clicked, this, &TFormImportN43::SC_LabelOpenClick);

    m_account = new QComboBox(this);
    m_account->setMinimumContentsLength(26);
    m_payee = new QSpinBox(this);
    m_payee->setRange(1, 9);
    m_payee->setValue(1);
    auto *accountLabel = new QLabel(QStringLiteral("Seleccione cuenta a importar"), this);
    accountLabel->setBuddy(m_account);
    auto *payeeLabel = new QLabel(
        QString::fromUtf8("Número de concepto que contiene el nombre del tercero"), this);
    payeeLabel->setBuddy(m_payee);
    // Connected only after the range and the value are set: the slot works on the grid, the
    // warning and the import button, which are not built yet at this point.
    connect(m_account, &QComboBox::currentIndexChanged, this, &TFormImportN43::cmbCuentaChange);
    connect(m_payee, &QSpinBox::valueChanged, this, &TFormImportN43::cmbCuentaChange);

    auto *choices = new QGridLayout;
    choices->addWidget(accountLabel, 0, 0);
    choices->addWidget(m_account, 0, 1);
    choices->addWidget(payeeLabel, 1, 0);
    choices->addWidget(m_payee, 1, 1, Qt::AlignLeft);
    choices->setColumnStretch(2, 1);

    auto *details = new QGroupBox(QStringLiteral("Datos del archivo"), this);
    auto *detailsLayout = new QGridLayout(details);
    for (int i = 0; i < DetailCount; ++i) {
        // Two columns of captions and values.
        const int row = i % 4;
        // Each block of four takes two grid columns, caption then value. For i = 5, "Cliente:",
        // the row is 1 and the column 2, with its value in column 3.
        const int column = (i / 4) * 2;
        detailsLayout->addWidget(
            new QLabel(QString::fromUtf8(kDetailCaptions[i]), details), row, column);
        m_details[size_t(i)] = new QLabel(details);
        m_details[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detailsLayout->addWidget(m_details[size_t(i)], row, column + 1);
    }
    detailsLayout->setColumnStretch(1, 1);
    detailsLayout->setColumnStretch(3, 1);

    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(int(std::size(kGridHeadings)));
    QStringList headings;
    for (const char *heading : kGridHeadings)
        headings << QString::fromUtf8(heading);
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    // What the user should know of the file (its end missing, characters
    // replaced), kept in sight while the movements are looked at.
    m_warning = new QLabel(this);
    m_warning->setWordWrap(true);
    QPalette warningColour = m_warning->palette();
    warningColour.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_warning->setPalette(warningColour);
    m_warning->hide();

    m_import = new QPushButton(QStringLiteral("&Importar"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    QPushButton *help = MakeHelpButton(this, &context.window.help, HelpTopic::Aeb43Import);
    help->setText(QStringLiteral("A&yuda"));
    connect(m_import, &QPushButton::clicked, this, &TFormImportN43::accept);
    connect(cancel, &QPushButton::clicked, this, &TFormImportN43::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_open, 0, Qt::AlignLeft);
    layout->addLayout(choices);
    layout->addWidget(details);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_warning);
    layout->addLayout(buttons);
    resize(860, 560);

    // Must come last, as it touches the detail labels, the combo, the grid, the warning and the
    // import button.
    ResetN43View();
}

void TFormImportN43::SC_LabelOpenClick()
{
    const std::optional<QString> path
        = m_files.chooseOpenFile(QStringLiteral("Seleccionar archivo a importar"),
                                 QStringLiteral("Todos los archivos (*)"),
                                 QString(),
                                 StatementStartFolder(m_statementFolder));
    if (!path)
        return;
    // Remembered before loading, so the next open dialog is given this folder even if the file
    // cannot be read.
    m_statementFolder = QFileInfo(*path).absolutePath();
    loadFile(*path);
}

// True means that the file was read. An error in reading the chosen account is shown to the user
// but still returns true.
bool TFormImportN43::loadFile(const QString &path)
{
    QString error;
    N43File file;
    const bool read = file.load(path, error);
    // A failed load leaves an empty file, not the previous one, so the emptied view and the data
    // behind it agree.
    m_file = read ? std::move(file) : N43File();
    ResetN43View();
    if (!read) {
        m_messages.ShowError(error, {});
        return false;
    }
    {
        // One grid fill for the whole list, not one per entry added.
        const QSignalBlocker quiet(m_account);
        for (const N43Account &account : m_file.accounts())
            m_account->addItem(ansiToQString(account.holder));
        // -1 is Qt's "no selection", used when the file holds no accounts.
        m_account->setCurrentIndex(m_account->count() > 0 ? 0 : -1);
    }
    m_account->setEnabled(m_account->count() > 1);
    // Called directly because the blocker above kept the combo's signal from reaching
    // cmbCuentaChange.
    FillN43Grid();
    if (!m_reading.error.isEmpty())
        m_messages.ShowError(m_reading.error, {});
    return true;
}

// Serves both the account combo and the concept number. The grid is cleared first so that no row
// or warning of the former choice stays behind if the new one gives nothing.
void TFormImportN43::cmbCuentaChange()
{
    clearGrid();
    FillN43Grid();
    if (!m_reading.error.isEmpty())
        m_messages.ShowError(m_reading.error, {});
}

// Leaves m_file and the concept number alone, so the number chosen carries over to the next file.
void TFormImportN43::ResetN43View()
{
    for (QLabel *label : m_details)
        label->clear();
    // Clearing a filled combo changes its index, which would otherwise run cmbCuentaChange halfway
    // through the reset.
    const QSignalBlocker quiet(m_account);
    m_account->clear();
    m_account->setEnabled(false);
    // With no movements left here, accept has nothing to import.
    m_reading = {};
    clearGrid();
}

void TFormImportN43::clearGrid()
{
    // The heading row and one blank row, as an empty statement shows.
    m_grid->clearContents();
    m_grid->setRowCount(1);
    m_warning->clear();
    m_warning->hide();
    // Stays disabled until FillN43Grid finds movements to import.
    m_import->setEnabled(false);
}

void TFormImportN43::FillN43Grid()
{
    // Without accounts the combo's index is -1, which as a size_t would be a huge position, so
    // fill must not be reached.
    if (m_account->count() == 0) {
        m_details[Movements]->setText(QStringLiteral("0"));
        return;
    }
    m_reading = m_file.fill(size_t(m_account->currentIndex()), m_payee->value(), m_concepts);
    const N43Details &shown = m_reading.details;
    const AnsiString *texts[] = {&shown.bank,
                                 &shown.office,
                                 &shown.account,
                                 &shown.startDate,
                                 &shown.endDate,
                                 &shown.client,
                                 &shown.balance};
    for (size_t i = 0; i < std::size(texts); ++i)
        m_details[i]->setText(ansiToQString(*texts[i]));

    const std::vector<N43Movement> &movements = m_reading.movements;
    // An account without movements keeps one blank row; three movements give three rows.
    m_grid->setRowCount(std::max<int>(1, int(movements.size())));
    for (size_t i = 0; i < movements.size(); ++i) {
        const N43Movement &movement = movements[i];
        const int row = int(i);
        m_grid->setItem(row, OperationColumn, cell(movement.operationDate));
        m_grid->setItem(row, ValueColumn, cell(movement.valueDate));
        m_grid->setItem(row, ConceptColumn, cell(movement.conceptText));
        m_grid->setItem(row, SideColumn, cell(movement.debit ? "Debe" : "Haber"));
        m_grid->setItem(row, AmountColumn, cell(movement.amount, true));
        m_grid->setItem(row, PayeeColumn, cell(movement.payee));
        m_grid->setItem(row, ReferenceColumn, cell(movement.reference));
    }
    m_grid->resizeColumnsToContents();
    // A long concept or reference must not push the rest out of sight.
    const int widest = std::max(m_grid->viewport()->width() / 3, 120);
    // Columns are capped at a third of the visible width, but the cap is never under 120: a
    // viewport of 840 gives 280, one of 300 gives 120 and not 100.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnWidth(column, std::min(m_grid->columnWidth(column), widest));
    // Counts the movements, not the rows, so the blank row of an empty account shows as 0.
    m_details[Movements]->setText(QString::number(movements.size()));

    QStringList warnings;
    if (m_file.replacedCharacters() > 0)
        warnings << ReplacedCharactersWarning(m_file.replacedCharacters());
    if (!m_reading.warning.isEmpty())
        warnings << m_reading.warning;
    m_warning->setText(warnings.join(QLatin1Char('\n')));
    m_warning->setVisible(!warnings.isEmpty());
    // Besides having movements, the first one must carry an operation date for the import to be
    // offered.
    m_import->setEnabled(!movements.empty() && !movements.front().operationDate.empty());
}

// Returning without reaching QDialog::accept keeps the dialog open, so after a failed import the
// user can choose another account or file, or cancel.
void TFormImportN43::accept()
{
    if (m_reading.movements.empty())
        return;
    QString error;
    ImportOutcome outcome;
    // The current year goes along with the movements, and the outcome is filled in a local so that
    // a failure leaves m_outcome as it was.
    if (!ImportN43Entries(
            m_document, m_reading.movements, decodeDate(today()).year, outcome, error)) {
        m_messages.ShowError(error, {});
        return;
    }
    // Stored before closing, because RunImportN43 reads it once exec returns.
    m_outcome = std::move(outcome);
    QDialog::accept();
}

// Cancelling gives a default-constructed outcome.
ImportOutcome RunImportN43(const ImportN43Context &context, QWidget *parent)
{
    TFormImportN43 form(context, parent);
    if (form.exec() != QDialog::Accepted)
        return {};
    return form.outcome();
}

} // namespace balanzo

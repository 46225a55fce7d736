/*
 * Collects the choices of a delimited-text export and hands them back without writing a file. The
 * output kind governs the rest: it enables the separator list, sets the title and filter of the
 * save dialog and decides where the separator comes from. The user cannot type in the name box, so
 * names pass through browse and its overwrite question, and accept does not ask again. accept
 * keeps the dialog open while the period, the name or the separator has a problem. AskViewExport
 * runs the same dialog for a page's view.
 */
#include "app/ui/exchange/ExportCsvForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/exchange/ExportChecks.h"
#include "app/ui/exchange/ExportPeriodBox.h"
#include "app/ui/shell/WindowContext.h"
#include "config/Folders.h"
#include "exchange/AccountExport.h"
#include "ports/AppErrors.h"
#include "ports/HelpTopics.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"
#include "storage/AccountFolder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace balanzo {
namespace {

using ui::text;

// The separators of "Seleccionar el separador de campos", in its order.
constexpr std::array<char, 4> kSeparators = {'\t', ';', ',', '.'};

// A list showing all its rows without a scroll bar.
void fitRows(QListWidget *list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = list->count();
    // The height is the sum of the rows and both frame edges, with 2 pixels to spare: four rows of
    // 20 with a frame of 1 give 80 + 2 + 2 = 84. The first row stands for all of them, so the list
    // must be filled before this is called.
    const int height = rows * list->sizeHintForRow(0) + 2 * list->frameWidth() + 2;
    list->setFixedHeight(height);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 16);
}

} // namespace

TFormExportCSV::TFormExportCSV(const QString &accountPath,
                               const QString &workFolder,
                               UserMessages &messages,
                               FileDialogs &files,
                               QWidget *parent,
                               TLXHelp *help)
    : QDialog(parent)
    , m_accountPath(accountPath)
    , m_workFolder(workFolder)
    , m_messages(messages)
    , m_files(files)
    , m_period(new ExportPeriodBox(this))
    , m_output(new QListWidget(this))
    , m_separators(new QListWidget(this))
    , m_heading(new QCheckBox(QStringLiteral("Incluir el nombre de las columnas de encabezamiento"),
                              this))
    , m_fileName(new QLineEdit(this))
    , m_browse(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Exportar la cuenta a formato CSV o a texto plano"));
    ApplyDialogFont(this, false);

    m_output->addItems(
        {QStringLiteral("Crear un archivo CSV"), QStringLiteral("Crear un archivo de TEXTO")});
    // The rows must keep the order of kSeparators, because separator() uses the row number as the
    // index into it.
    m_separators->addItems({text("Tabulación"),
                            QStringLiteral("Punto y coma"),
                            QStringLiteral("Coma"),
                            QStringLiteral("Punto")});
    fitRows(m_output);
    fitRows(m_separators);
    auto *outputLabel = new QLabel(QStringLiteral("Seleccionar el formato de salida"), this);
    outputLabel->setBuddy(m_output);
    auto *separatorLabel = new QLabel(QStringLiteral("Seleccionar el separador de campos"), this);
    separatorLabel->setBuddy(m_separators);
    auto *lists = new QGridLayout;
    lists->addWidget(outputLabel, 0, 0);
    lists->addWidget(m_output, 1, 0, Qt::AlignTop);
    lists->addWidget(separatorLabel, 0, 1);
    lists->addWidget(m_separators, 1, 1, Qt::AlignTop);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);

    auto *fileLabel = new QLabel(QStringLiteral("Nombre del archivo"), this);
    fileLabel->setBuddy(m_browse);
    m_fileName->setReadOnly(true);
    m_fileName->setMinimumWidth(360);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Examinar"));
    auto *file = new QHBoxLayout;
    file->addWidget(m_fileName, 1);
    file->addWidget(m_browse);

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    buttons.row->addWidget(MakeHelpButton(this, help, HelpTopic::Export));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_period);
    layout->addLayout(lists);
    layout->addWidget(m_heading);
    layout->addWidget(fileLabel);
    layout->addLayout(file);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the first row is selected, so that selection already passes through
    // outputChanged.
    connect(m_output, &QListWidget::currentRowChanged, this, &TFormExportCSV::outputChanged);
    connect(m_browse, &QToolButton::clicked, this, &TFormExportCSV::browse);

    m_output->setCurrentRow(0);
    m_separators->setCurrentRow(0);
    m_heading->setChecked(true);
    outputChanged();
}

void TFormExportCSV::DisablePeriod()
{
    // With the box switched off, CheckExportPeriod gives a default period and no problem, so
    // accept does not stop on the period.
    m_period->setPeriodAvailable(false);
}

void TFormExportCSV::DisableHeading()
{
    // Only the control is disabled. The constructor and showEvent leave it ticked, so heading()
    // still returns true, and a caller that offers no heading must leave that answer aside, as
    // AskViewExport does.
    m_heading->setEnabled(false);
}

void TFormExportCSV::showEvent(QShowEvent *event)
{
    // Each showing starts from the same choices; what the caller switched
    // off stays off.
    m_period->reset();
    // The file name is not among the things reset: a second showing of the same dialog still has
    // the earlier one.
    m_output->setCurrentRow(0);
    m_separators->setCurrentRow(0);
    m_heading->setChecked(true);
    // currentRowChanged comes only when the row really changes. On a showing where row 0 was
    // already current there is no signal, so the enabling is set directly.
    outputChanged();
    QDialog::showEvent(event);
}

bool TFormExportCSV::textOutput() const
{
    // Row 1 is the text file. Any other row, also -1 for none, counts as CSV.
    return m_output->currentRow() == 1;
}

void TFormExportCSV::outputChanged()
{
    m_separators->setEnabled(textOutput());
}

QString TFormExportCSV::fileName() const
{
    return m_fileName->text();
}

char TFormExportCSV::separator() const
{
    // A CSV file takes the semicolon whatever row the disabled separator list still shows.
    if (!textOutput())
        return ';';
    const int row = m_separators->currentRow();
    // For a text file row 2 gives the comma; with no current row (-1) the tab is used.
    return row >= 0 && row < int(kSeparators.size()) ? kSeparators[size_t(row)] : '\t';
}

bool TFormExportCSV::heading() const
{
    return m_heading->isChecked();
}

void TFormExportCSV::browse()
{
    // Read once, so that title, filter and extension all belong to the same output kind.
    const bool plainText = textOutput();
    const std::optional<QString> chosen
        = m_files.chooseSaveFile(plainText ? QStringLiteral("Guardar en formato Texto")
                                           : QStringLiteral("Guardar en formato CSV"),
                                 plainText ? QStringLiteral("Archivos Texto (*.txt)")
                                           : QStringLiteral("Archivos CSV (*.csv)"),
                                 plainText ? QStringLiteral("txt") : QStringLiteral("csv"),
                                 m_workFolder,
                                 QString());
    // The tests run in this order, so the overwrite question is asked only about a real name. A
    // cancelled dialog or a refused overwrite leaves the earlier name in the box.
    if (chosen && !chosen->isEmpty() && ConfirmOverwrite(m_messages, *chosen))
        m_fileName->setText(*chosen);
}

void TFormExportCSV::accept()
{
    TAppErrors errors;
    const ExportPeriod period = CheckExportPeriod(*m_period, errors);
    // The problem is tied to the browse button, since the name box is read-only and cannot be
    // mended by typing.
    CheckExportFileName(fileName(), m_accountPath, errors, m_browse);
    // An empty answer means the separator is accepted. Otherwise the problem goes to the list that
    // can change it: for CSV that is the output list, as the separator list is disabled then.
    const QString refusal = SeparatorRefusal(separator());
    if (!refusal.isEmpty())
        errors.AddError(refusal, textOutput() ? m_separators : m_output);
    if (!errors.empty()) {
        m_messages.ShowErrors(ExportRefusedHeading(), errors);
        // Returning without QDialog::accept leaves the dialog open and m_result as it was.
        return;
    }
    m_result = period;
    QDialog::accept();
}

std::optional<ViewExportChoice> AskViewExport(const WindowContext &context,
                                              FileDialogs &files,
                                              bool headingOffered,
                                              QWidget *parent)
{
    // The accountName callback may be unset. The name is then empty, and so is the account path,
    // which skips the comparison with the open account's file.
    const QString accountName = context.accountName ? context.accountName() : QString();
    // The page knows the account by name only: the account of that name in
    // the work folder is the file the export may not replace.
    const QString accountPath
        = accountName.isEmpty() ? QString() : AccountPath(context.folders.work, accountName);
    TFormExportCSV form(
        accountPath, context.folders.work, context.messages, files, parent, &context.help);
    form.DisablePeriod();
    if (!headingOffered)
        form.DisableHeading();
    context.sounds.PlayEventSound(QStringLiteral("004.wav"));
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // The heading box stays ticked even when disabled, so `headingOffered` has to be part of the
    // answer; otherwise a page without a heading choice would get true.
    return ViewExportChoice{form.fileName(), form.separator(), headingOffered && form.heading()};
}

} // namespace balanzo

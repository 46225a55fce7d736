/*
 * Asks for a period and a file name and writes the account's entries as an HTML page before it
 * closes. accept turns the name into a full path, runs the shared checks, sees to the overwrite
 * question and writes; a stop at any of these steps leaves the dialog open. The name may be typed
 * or browsed for, and m_confirmed keeps the browsed one so that its overwrite question is not put
 * twice.
 */
#include "app/ui/exchange/ExportHtmlForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/exchange/ExportChecks.h"
#include "app/ui/exchange/ExportPeriodBox.h"
#include "exchange/AccountExport.h"
#include "ports/AccountView.h"
#include "ports/AppErrors.h"
#include "ports/HelpTopics.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"
#include "storage/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace balanzo {

// The context is copied, but its document, messages, files and busy members are references, so
// those objects must outlive the dialog.
TExportHTML::TExportHTML(const HtmlExportContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_period(new ExportPeriodBox(this))
    , m_fileName(new QLineEdit(this))
    , m_browse(new QToolButton(this))
{
    setWindowTitle(QStringLiteral("Exportar la cuenta a formato HTML"));
    ApplyDialogFont(this, false);

    auto *fileLabel = new QLabel(QStringLiteral("Nombre del archivo"), this);
    fileLabel->setBuddy(m_fileName);
    m_fileName->setMinimumWidth(360);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Examinar"));
    auto *file = new QHBoxLayout;
    file->addWidget(m_fileName, 1);
    file->addWidget(m_browse);

    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    buttons.row->addWidget(MakeHelpButton(this, context.help, HelpTopic::Export));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_period);
    layout->addWidget(fileLabel);
    layout->addLayout(file);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only a box with no text at all disables the button. A name made of spaces enables it, and
    // targetPath then trims it to nothing, which CheckExportFileName reports.
    connect(m_fileName, &QLineEdit::textChanged, this, [this](const QString &name) {
        m_ok->setEnabled(!name.isEmpty());
    });
    connect(m_browse, &QToolButton::clicked, this, &TExportHTML::browse);
    // Set by hand because the box starts empty and textChanged comes only with a change.
    m_ok->setEnabled(false);
}

void TExportHTML::showEvent(QShowEvent *event)
{
    m_period->reset();
    QDialog::showEvent(event);
}

void TExportHTML::browse()
{
    const std::optional<QString> chosen
        = m_context.files.chooseSaveFile(QStringLiteral("Guardar como archivo HTML"),
                                         QStringLiteral("Archivo html (*.htm)"),
                                         QStringLiteral("htm"),
                                         m_context.workFolder,
                                         QString());
    if (!chosen || chosen->isEmpty() || !ConfirmOverwrite(m_context.messages, *chosen))
        return;
    // Recorded only after the overwrite question was passed. accept compares it with the final
    // path, so a name edited afterwards is asked about again.
    m_confirmed = *chosen;
    m_fileName->setText(*chosen);
}

QString TExportHTML::targetPath() const
{
    QString name = m_fileName->text().trimmed();
    // An empty name must stay empty for the check to report it; going on would turn it into ".htm"
    // in the work folder.
    if (name.isEmpty())
        return name;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".htm");
    // With "C:/Cuentas" as the work folder, "informe" becomes "informe.htm" above and
    // "C:/Cuentas/informe.htm" here. A name with a full path keeps its own folder.
    if (QFileInfo(name).isRelative())
        name = QDir(m_context.workFolder).filePath(name);
    return QDir::cleanPath(name);
}

void TExportHTML::accept()
{
    TAppErrors errors;
    const ExportPeriod period = CheckExportPeriod(*m_period, errors);
    const QString path = targetPath();
    // The check gets the finished path, the one that will be written, so a bare name is compared
    // with the account's file as it lies in the work folder.
    CheckExportFileName(path, m_context.accountPath, errors, m_fileName);
    if (!errors.empty()) {
        m_context.messages.ShowErrors(ExportRefusedHeading(), errors);
        return;
    }
    // A name typed over an existing file is confirmed as one chosen with
    // the browse button is.
    if (QDir::cleanPath(m_confirmed) != path && !ConfirmOverwrite(m_context.messages, path))
        return;
    if (!WriteHtmlPage(period, path))
        return;
    // The results are set only after a successful write, so fileName() does not name a page that
    // was refused or failed.
    m_result = period;
    m_written = path;
    QDialog::accept();
}

bool TExportHTML::WriteHtmlPage(const ExportPeriod &period, const QString &path)
{
    const BusyScope busy(m_context.busy);
    // completeBaseName drops just the last extension: "Casa.2020.x" gives "Casa.2020".
    const AnsiString page
        = HtmlExportText(EntriesToExport(m_context.document, period),
                         qstringToAnsi(QFileInfo(m_context.accountPath).completeBaseName()),
                         today());
    return WriteFileOrSay(path, page, m_context.messages);
}

} // namespace balanzo

/*
 * Shows the answer of an update check that has already run, and lets the user save the installer
 * it offers. The constructor turns the given state into labels and buttons and does no checking of
 * its own. A click on "Descargar" asks for a target, runs the download callback and waits for it:
 * success closes the window, failure leaves it open with the reason. QtUpdateDialog runs the
 * window modally and afterwards reads the check box and the downloaded path from it, so both must
 * be set before the window closes.
 */
#include "app/ui/online/CheckVersionForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "ports/SessionPorts.h"
#include "ports/UserMessages.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace balanzo {

namespace {

// The width stays fixed, so that the height needed by the wrapped note can be worked out from it.
constexpr int kWidth = 460;

QLabel *valueLabel(QWidget *parent)
{
    // Plain text keeps a version string from being read as markup, and the mouse can select it for
    // copying.
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The wrapped note grows the window to show it whole.
void fitHeight(QDialog &dialog)
{
    // Needs the layout to be installed already. A wrapped label's height depends on its width, so
    // the plain size hint serves only when nothing in the layout wraps.
    QLayout *layout = dialog.layout();
    dialog.setFixedSize(kWidth,
                        layout->hasHeightForWidth() ? layout->totalHeightForWidth(kWidth)
                                                    : layout->totalSizeHint().height());
}

} // namespace

TfrmCheckVersion::TfrmCheckVersion(const UpdateDialogState &state,
                                   UpdateDownloader download,
                                   FileDialogs &files,
                                   UserMessages &messages,
                                   QWidget *parent)
    : QDialog(parent)
    , m_download(std::move(download))
    , m_files(files)
    , m_messages(messages)
    , m_offer(state.offer)
{
    setWindowTitle(QStringLiteral("Actualizaciones"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    ApplyDialogFont(this, false);

    Image1 = new QLabel(this);
    Image1->setPixmap(ProgramIcon("balanzo-64.svg").pixmap(64, 64));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label2 = new QLabel(QString::fromUtf8("Versión del programa:"), this);
    lblVersion1 = valueLabel(this);
    lblVersion1->setText(state.runningVersion);
    Label3 = new QLabel(QString::fromUtf8("Última versión disponible:"), this);
    lblNewVersion = valueLabel(this);
    lblNewVersion->setText(QStringLiteral("Comprobando..."));
    lblNote = new QLabel(this);
    // It may name a path, which is never read as markup.
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);
    lblNote->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    CheckBox1 = new QCheckBox(QStringLiteral("Buscar actualizaciones periódicamente"), this);
    CheckBox1->setToolTip(
        QString::fromUtf8("Buscar una versión nueva al iniciar el programa, una vez por semana"));
    CheckBox1->setChecked(state.autoCheck);
    CheckBox1->setVisible(state.showAutoCheck);
    DownloadButton = new QPushButton(QStringLiteral("Descargar"), this);
    DownloadButton->setToolTip(
        QString::fromUtf8("Descargar el instalador y comprobar su firma antes de guardarlo"));
    DownloadButton->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cerrar"), this);
    btnCancel->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DownloadButton, &QPushButton::clicked, this, &TfrmCheckVersion::DownloadButtonClick);

    // An offer may come with a reason why it cannot be downloaded. The new version is still shown
    // then, but the button stays disabled and the note gives the reason; an empty reason enables
    // the button and hides the note.
    if (state.updateAvailable && m_offer) {
        QFont bold = lblNewVersion->font();
        bold.setBold(true);
        lblNewVersion->setFont(bold);
        lblNewVersion->setText(m_offer->version);
        DownloadButton->setEnabled(m_offer->downloadProblem.isEmpty());
        showNote(m_offer->downloadProblem);
    } else {
        setWindowTitle(QString::fromUtf8("Su versión está actualizada"));
        lblNewVersion->setText(state.connectionError ? QStringLiteral("Error al conectar")
                                                     : state.runningVersion);
        if (!state.serviceConfigured)
            showNote(QString::fromUtf8("El servicio web no está configurado en este equipo."));
    }

    auto *versions = new QGridLayout;
    versions->addWidget(Label2, 0, 0);
    versions->addWidget(lblVersion1, 0, 1);
    versions->addWidget(Label3, 1, 0);
    versions->addWidget(lblNewVersion, 1, 1);
    versions->addWidget(lblNote, 2, 0, 1, 2);
    versions->setColumnStretch(1, 1);
    // The empty row under the note takes the spare height, which keeps the rows above it together
    // at the top.
    versions->setRowStretch(3, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(versions, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(DownloadButton);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    // The notes set above came before there was a layout, so the window gets its first size here.
    fitHeight(*this);
}

void TfrmCheckVersion::showNote(const QString &text)
{
    lblNote->setText(text);
    lblNote->setVisible(!text.isEmpty());
    // The constructor calls this before it installs the layout; there is nothing to measure until
    // then.
    if (layout())
        fitHeight(*this);
}

void TfrmCheckVersion::DownloadButtonClick()
{
    if (!m_offer || !m_download)
        return;
    // The suffix makes the dialog's filter: "setup.exe" gives "Instalador (*.exe)", and a name
    // without a suffix gives "Instalador (*)".
    const QString suffix = QFileInfo(m_offer->fileName).suffix();
    const std::optional<QString> target = m_files.chooseSaveFile(
        QStringLiteral("Guardar como"),
        QStringLiteral("Instalador (*%1)")
            .arg(suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix),
        suffix,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        m_offer->fileName);
    // Cancelling the file dialog or refusing to overwrite leaves the window as it was, since
    // nothing has been changed yet.
    if (!target || !ConfirmOverwrite(m_messages, *target))
        return;

    DownloadOutcome outcome;
    {
        // The inner block ends the busy state before the outcome is handled. Both buttons are
        // disabled for its length, so that neither a second download nor a close can be started
        // from them while the callback is running.
        BusyCursor cursor;
        BusyScope busy(cursor);
        DownloadButton->setEnabled(false);
        btnCancel->setEnabled(false);
        // A range of 0 to 0 makes the bar show activity without a percentage until the first
        // report brings a total.
        ProgressBar->setRange(0, 0);
        outcome = m_download(*target, [this](qint64 received, qint64 total) {
            // With a total of 5000000 and 1250000 received the bar stands at a quarter. A total of
            // zero or less counts as unknown and keeps the bar in its activity state.
            ProgressBar->setRange(0, total > 0 ? int(total) : 0);
            ProgressBar->setValue(int(received));
        });
        DownloadButton->setEnabled(true);
        btnCancel->setEnabled(true);
    }
    if (outcome.ok) {
        // Set before accept(), because ShowDialog takes the path only when this flag is true.
        Downloaded = true;
        m_downloadedPath = outcome.path;
        accept();
        return;
    }
    // Takes the bar out of the activity state, which would otherwise go on after the failure. The
    // button is enabled again by now, so the user can retry.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    lblNewVersion->setText(QStringLiteral("ERROR"));
    showNote(outcome.problem);
}

QtUpdateDialog::QtUpdateDialog(QWidget *parent, FileDialogs &files, UserMessages &messages)
    : m_parent(parent)
    , m_files(files)
    , m_messages(messages)
{
}

UpdateDialogResult QtUpdateDialog::ShowDialog(const UpdateDialogState &state,
                                              const UpdateDownloader &download)
{
    TfrmCheckVersion dialog(state, download, m_files, m_messages, m_parent);
    dialog.exec();
    UpdateDialogResult result;
    // Read however the window was closed: "Cerrar" keeps a change to the check box too.
    result.autoCheck = dialog.CheckBox1->isChecked();
    if (dialog.Downloaded)
        result.downloadedPath = dialog.downloadedPath();
    return result;
}

} // namespace balanzo

/*
 * Builds a modal error window from two stacked pages above one shared row of buttons: first the
 * error, then a form for the sender's details together with the report text. "Enviar informe"
 * works in two presses: the first turns to the second page, the next records Choice::Send and
 * closes. Nothing is sent or ended here; the caller reads choice() and the field getters after
 * exec() returns. "Continuar" goes through reject(), as Escape does, and leaves m_choice at its
 * initial Continue.
 */
#include "app/ui/errors/ExcReportForm.h"

#include "app/ui/common/DialogFont.h"
#include "ports/UserMessages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace balanzo {

namespace {

// Minimum heights, in pixels; fitTo() goes above them when the wrapped text needs more room.
constexpr int kErrorPageHeight = 250;
// Taller than the form of old: it also shows the report itself.
constexpr int kSendingPageHeight = 480;
constexpr int kWidth = 520;

// Word wrap makes the label's height depend on its width, which is what lets fitTo() ask a page's
// layout how tall it must be at a given width.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

void inErrorColour(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 90, 206));
    label->setPalette(palette);
}

} // namespace

TfrmExcReport::TfrmExcReport(const QString &kind,
                             const QString &message,
                             const QString &reportText,
                             bool canSend,
                             UserMessages &messages,
                             QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
{
    setWindowTitle(QStringLiteral("Error"));
    setModal(true);
    ApplyDialogFont(this, false);

    // The order matters: the error page is index 0, shown first, and the sending page is index 1,
    // the number sendingPageShown() and send() rely on.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(errorPage(kind, message));
    m_pages->addWidget(sendingPage(reportText));

    btnContinue = new QPushButton(QStringLiteral("Continuar"), this);
    btnClose = new QPushButton(QStringLiteral("Terminar"), this);
    btnSend = new QPushButton(QStringLiteral("Enviar informe"), this);
    btnSend->setToolTip(QStringLiteral("Debe estar conectado a Internet"));
    // With canSend false the sending page can't be reached from the window, as this button is the
    // way to it.
    btnSend->setEnabled(canSend);
    btnContinue->setDefault(true);
    btnContinue->setAutoDefault(true);
    // Push buttons in a dialog are auto-default unless told otherwise, so one of these would
    // become the Enter button on taking the focus.
    btnClose->setAutoDefault(false);
    btnSend->setAutoDefault(false);
    connect(btnContinue, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &TfrmExcReport::terminate);
    connect(btnSend, &QPushButton::clicked, this, &TfrmExcReport::send);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnClose);
    buttons->addWidget(btnSend);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    // Has to come last: fitTo() measures the current page, the dialog's layout and btnSend, which
    // must all exist by then.
    fitTo(kErrorPageHeight);
}

void TfrmExcReport::fitTo(int height)
{
    // A long message wraps onto more lines: the page grows to show it all.
    QWidget *page = m_pages->currentWidget();
    // The page gets the fixed width less the side margins: with margins of 9 on each side, 520 -
    // 18 = 502 pixels for the text to wrap in.
    const QMargins margins = layout()->contentsMargins();
    const int pageWidth = kWidth - margins.left() - margins.right();
    // Adds up everything stacked vertically: the wrapped page, the top and bottom margins, the gap
    // between page and buttons, and the button row, taking btnSend as its height since that button
    // is on both pages.
    const int needed = page->layout()->totalHeightForWidth(pageWidth) + margins.top()
                       + margins.bottom() + layout()->spacing() + btnSend->sizeHint().height();
    // The larger value wins: on the error page a need of 200 still gives 250, while a need of 310
    // gives 310. The size is fixed, so the user can't resize the window and each page change must
    // call fitTo() again.
    setFixedSize(kWidth, std::max(height, needed));
}

QWidget *TfrmExcReport::errorPage(const QString &kind, const QString &message)
{
    auto *page = new QWidget(this);
    auto *picture = new QLabel(page);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblMsg = wrapped(message, page);
    // Lets the user select the message with the mouse to copy it elsewhere.
    lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblType = wrapped(kind, page);
    inErrorColour(lblMsg);
    inErrorColour(lblType);
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);

    auto *texts = new QVBoxLayout;
    texts->addWidget(
        wrapped(QString::fromUtf8("Se ha producido el siguiente error en la aplicación:"), page));
    texts->addWidget(lblMsg);
    texts->addWidget(lblType);
    texts->addStretch();
    texts->addWidget(
        wrapped(QString::fromUtf8("Puede continuar trabajando pero es posible que se produzcan "
                                  "más errores, se recomienda que lo intente pero que salve los "
                                  "datos no guardados a la mayor brevedad posible."),
                page));
    auto *layout = new QHBoxLayout(page);
    // The dialog's own layout already puts margins around the page; a second set would indent it
    // from the buttons.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    return page;
}

QWidget *TfrmExcReport::sendingPage(const QString &reportText)
{
    auto *page = new QWidget(this);
    edtName = new QLineEdit(page);
    edtEmail = new QLineEdit(page);
    mmoMsg = new QPlainTextEdit(page);
    mmoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of typing a tab into the description.
    mmoMsg->setTabChangesFocus(true);
    report = new QPlainTextEdit(reportText, page);
    report->setReadOnly(true);
    // Long report lines scroll sideways, so each line break seen is one in the text itself.
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nombre:"), page), 0, 0);
    fields->addWidget(edtName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Email:"), page), 1, 0);
    fields->addWidget(edtEmail, 1, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrapped(QString::fromUtf8("Si lo desea puede indicar su nombre y dirección "
                                                "de correo electrónico, si no el informe se "
                                                "enviará de forma anónima."),
                              page));
    layout->addLayout(fields);
    layout->addWidget(wrapped(QString::fromUtf8("Por favor, describa que estaba haciendo cuando "
                                                "se produjo el error:"),
                              page));
    layout->addWidget(mmoMsg, 1);
    layout->addWidget(wrapped(QString::fromUtf8("Con ello se enviará este informe, tal como "
                                                "aparece aquí:"),
                              page));
    layout->addWidget(report, 2);
    return page;
}

// Can be called any time after construction, since both pages are built there; the values show
// once the sending page is turned to.
void TfrmExcReport::prefill(const QString &name, const QString &email)
{
    edtName->setText(name);
    edtEmail->setText(email);
}

bool TfrmExcReport::sendingPageShown() const
{
    return m_pages->currentIndex() == 1;
}

QString TfrmExcReport::senderName() const
{
    return edtName->text();
}

QString TfrmExcReport::senderEmail() const
{
    return edtEmail->text();
}

QString TfrmExcReport::description() const
{
    return mmoMsg->toPlainText();
}

// Only records the decision, leaving the caller to end the program. If the question is declined
// the window stays open with m_choice unchanged.
void TfrmExcReport::terminate()
{
    if (!m_messages.Ask(
            QString::fromUtf8("Terminar aplicación"),
            QString::fromUtf8("¿Está seguro?"),
            QString::fromUtf8("Si cierra la aplicación ahora perderá los datos no guardados.")))
        return;
    m_choice = Choice::Terminate;
    // Send closes with Accepted too, so the dialog result can't tell the two apart; choice() does.
    done(QDialog::Accepted);
}

void TfrmExcReport::send()
{
    if (!sendingPageShown()) {
        setWindowTitle(QStringLiteral("Formulario"));
        btnContinue->hide();
        btnClose->hide();
        // Enter in a field must not send what is still being written.
        btnContinue->setDefault(false);
        // The page must change before fitTo(), which measures whichever page is current.
        m_pages->setCurrentIndex(1);
        fitTo(kSendingPageHeight);
        edtName->setFocus();
        return;
    }
    // Second press. The title is set although the window is about to close, because the caller
    // shows it again while the report goes; the disabled button then can't start another sending.
    setWindowTitle(QStringLiteral("Enviando informe..."));
    btnSend->setEnabled(false);
    m_choice = Choice::Send;
    done(QDialog::Accepted);
}

} // namespace balanzo

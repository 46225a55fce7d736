/*
 * Asks the user for an optional e-mail address and a comment, and sends them through a replaceable
 * function. Each edit of either text decides anew whether "Enviar" is enabled. Sending blocks the
 * window until the answer comes; success closes it, while failure leaves the texts in place and
 * turns the notice at the bottom into an error message. The "no volver a mostrar" choice is
 * written to the settings at once, and ShowOpinionForm asks the settings before it builds the
 * window.
 */
#include "app/ui/online/OpinionForm.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/ports/QtSessionPorts.h"
#include "app/ui/ribbon/ProgramIcons.h"
#include "config/Config.h"
#include "online/OpinionRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The pictures live in the static GUI library, whose resource the linker
// would otherwise leave out.
static void initialiseOpinionPictures()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so this function has to stay outside
    // balanzo.
    Q_INIT_RESOURCE(pictures);
}

namespace balanzo {

namespace {

constexpr int kPictureWidth = 150;

// The welcome screen's picture, kept in its proportions, with the
// program's icon over it; nothing when the picture is missing.
QPixmap opinionPicture()
{
    initialiseOpinionPictures();
    const QPixmap welcome(QStringLiteral(":/pictures/WELCOME"));
    if (welcome.isNull())
        return {};
    // The height follows from the width: a 400 by 600 picture becomes 150 by 225, and a 64 by 64
    // icon is then drawn at (43, 80).
    QPixmap picture = welcome.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    QPainter painter(&picture);
    const QPixmap icon = ProgramIcon("balanzo-64.svg").pixmap(64, 64);
    painter.drawPixmap(
        (picture.width() - icon.width()) / 2, (picture.height() - icon.height()) / 2, icon);
    return picture;
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmOpinion::TfrmOpinion(int programId, TConfig *settings, ServiceSettings service, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    // The id and the service settings are captured by value, so the function does not depend on
    // the constructor's arguments. Each sending makes its own client.
    send = [programId, service](const QString &email, const QString &comment) {
        TZAVFeedback client(programId, QString(), QStringLiteral("Balanzo"), service);
        return client.SendComment(email, comment);
    };
    setWindowTitle(QString::fromUtf8("Opinión"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    ApplyDialogFont(this, false);

    Image1 = new QLabel(this);
    Image1->setPixmap(opinionPicture());
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblOpinion = new QLabel(QString::fromUtf8("¡Su opinión nos interesa!"), this);
    QFont heading = lblOpinion->font();
    heading.setBold(true);
    heading.setPointSize(12);
    lblOpinion->setFont(heading);
    Label2 = wrapped(QString::fromUtf8("Por favor, envíenos un pequeño comentario indicando que "
                                       "le ha parecido la aplicación y que le falta o puede ser "
                                       "mejorable."),
                     this);
    Label3 = new QLabel(QString::fromUtf8("Dirección de correo electrónico:"), this);
    Label4 = new QLabel(QStringLiteral("(Opcional)"), this);
    edtEmail = new QLineEdit(this);
    Label3->setBuddy(edtEmail);
    Label5 = wrapped(QString::fromUtf8("Comentario personal sobre la aplicación: (Por favor no "
                                       "envíe mensajes de soporte técnico ni otro tipo de "
                                       "consultas.)"),
                     this);
    mmoComent = new QPlainTextEdit(this);
    mmoComent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the comment.
    mmoComent->setTabChangesFocus(true);
    Label5->setBuddy(mmoComent);
    lblInfo = wrapped(
        QString::fromUtf8("NOTA: Debe estar conectado a Internet para poder enviarnos su opinión."),
        this);
    SendButton = new QPushButton(QStringLiteral("&Enviar"), this);
    SendButton->setDefault(true);
    // Both boxes start empty and no change signal has come yet, so the button's first state is set
    // by hand.
    SendButton->setEnabled(false);
    btnCancel = new QPushButton(QString::fromUtf8("Más tarde"), this);
    // Without this the button would become the default one when focused, and Enter would then
    // close the window instead of sending.
    btnCancel->setAutoDefault(false);
    chkNoShow = new QCheckBox(QStringLiteral("&No volver a mostrar"), this);
    // Without settings there is nowhere to store the choice, so the box is hidden.
    chkNoShow->setVisible(m_settings != nullptr);

    connect(edtEmail, &QLineEdit::textChanged, this, &TfrmOpinion::textChanged);
    connect(mmoComent, &QPlainTextEdit::textChanged, this, &TfrmOpinion::textChanged);
    connect(SendButton, &QPushButton::clicked, this, &TfrmOpinion::SendButtonClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkNoShow, &QCheckBox::clicked, this, &TfrmOpinion::chkNoShowClick);

    auto *email = new QHBoxLayout;
    email->addWidget(Label3);
    email->addStretch();
    email->addWidget(Label4);
    auto *texts = new QVBoxLayout;
    texts->addWidget(lblOpinion);
    texts->addWidget(Label2);
    texts->addSpacing(6);
    texts->addLayout(email);
    texts->addWidget(edtEmail);
    texts->addWidget(Label5);
    texts->addWidget(mmoComent, 1);
    texts->addWidget(lblInfo);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkNoShow);
    buttons->addStretch();
    buttons->addWidget(SendButton);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(620, 420);
    edtEmail->setFocus();
}

void TfrmOpinion::textChanged()
{
    // Also called after a sending, to give the button back the state that the texts call for.
    SendButton->setEnabled(CanSendOpinion(edtEmail->text(), mmoComent->toPlainText()));
}

void TfrmOpinion::SendButtonClick()
{
    SendButton->setEnabled(false);
    bool sent = false;
    {
        BusyCursor cursor;
        BusyScope busy(cursor);
        // The sending blocks the event loop, so pending repaints are handled first to show the
        // disabled button. User input is left in the queue, which keeps a click or key from
        // getting in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // An empty function counts as a failed sending.
        sent = send && send(edtEmail->text(), mmoComent->toPlainText());
    }
    textChanged();
    if (sent) {
        accept();
        return;
    }
    // The window stays open with both texts untouched, and the button has its state back, so the
    // user can try again.
    lblInfo->setText(QString::fromUtf8("Se ha producido un error al conectar con el servidor."));
    QFont bold = lblInfo->font();
    bold.setBold(true);
    lblInfo->setFont(bold);
}

void TfrmOpinion::chkNoShowClick()
{
    // Stored at the click, not on closing, so the choice holds whichever way the window is left.
    // Unticking the box writes false again.
    if (m_settings)
        m_settings->WriteUserValue(kNoShowOpinionKey, ConfigValue::boolean(chkNoShow->isChecked()));
    // "Más tarde" promises another time, which no longer fits once the box is ticked.
    btnCancel->setText(chkNoShow->isChecked() ? QStringLiteral("Cerrar")
                                              : QString::fromUtf8("Más tarde"));
}

void ShowOpinionForm(int programId, TConfig *settings, ServiceSettings service, QWidget *parent)
{
    // The null case is passed on too: settings may be null here, as in the form itself.
    if (!OpinionFormWanted(settings))
        return;
    // The form lives on the stack and exec() returns only once it is closed, so the caller waits
    // here and gets no result back.
    TfrmOpinion form(programId, settings, std::move(service), parent);
    form.exec();
}

} // namespace balanzo

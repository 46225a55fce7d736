/*
 * Asks for the password of a protected account and hands it back as an AnsiString, or as nothing
 * when the user gives up. askPassword builds a dialog, fills it through prepare, runs it modally
 * and converts what was typed. Whether the password is right is decided by the caller, which asks
 * again with another attempt line and the error picture.
 */
#include "app/ui/ports/PasswordDialog.h"

#include "storage/PasswordHash.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace balanzo {

TPasswordDlg::TPasswordDlg(QWidget *parent)
    : QDialog(parent)
    , m_heading(new QLabel(QString::fromUtf8("Esta cuenta está protegida"), this))
    , m_password(new QLineEdit(this))
    , m_attempt(new QLabel(QStringLiteral("Primer intento"), this))
    , m_lock(new QLabel(this))
    , m_lockError(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("&Aceptar"), this))
{
    setWindowTitle(QString::fromUtf8("Contraseña de acceso"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    m_heading->setFont(headingFont);
    m_password->setEchoMode(QLineEdit::Password);
    // The field cuts longer typed or pasted text to this length.
    m_password->setMaxLength(kMaxPasswordLength);
    m_lock->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_lockError->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    m_lockError->hide();

    auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_ok->setDefault(true);
    // The field starts empty and sends no textChanged for that, so the first state is set by hand.
    m_ok->setEnabled(false);
    connect(m_password, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ok->setEnabled(!text.isEmpty());
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_lock, 0, 0, 3, 1, Qt::AlignTop);
    // Both pictures share one grid cell; prepare shows one and hides the other, so the layout does
    // not move.
    grid->addWidget(m_lockError, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_heading, 0, 1);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_attempt, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setMinimumWidth(380);
}

void TPasswordDlg::prepare(const QString &heading, const QString &attemptLine, bool showError)
{
    m_heading->setText(heading);
    m_attempt->setText(attemptLine);
    m_lock->setVisible(!showError);
    m_lockError->setVisible(showError);
    // Clearing typed text sends textChanged, which also disables "&Aceptar" again.
    m_password->clear();
    m_password->setFocus();
}

QString TPasswordDlg::password() const
{
    return m_password->text();
}

bool TPasswordDlg::errorPictureShown() const
{
    // isHidden tells the picture's own state; isVisible would be false as long as the dialog
    // itself is not on screen.
    return !m_lockError->isHidden();
}

std::optional<AnsiString>
QtPasswordDialog::askPassword(const QString &heading, const QString &attemptLine, bool showError)
{
    // Each call has its own dialog, so nothing typed is carried over to the next attempt.
    // Cancelling or closing it gives nullopt, which differs from any typed text.
    TPasswordDlg dialog(m_parent);
    dialog.prepare(heading, attemptLine, showError);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return qstringToAnsi(dialog.password());
}

} // namespace balanzo

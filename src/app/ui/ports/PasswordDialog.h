#pragma once

#include "ports/SessionPorts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace balanzo {

// "Contraseña de acceso": the heading, the masked password, the attempt
// line and a lock picture that turns to an error picture after a wrong
// password. "&Aceptar" is enabled while something is typed.
class TPasswordDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    void prepare(const QString &heading, const QString &attemptLine, bool showError);
    QString password() const;

    QLineEdit *passwordField() const { return m_password; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *attemptLabel() const { return m_attempt; }
    bool errorPictureShown() const;

private:
    QLabel *m_heading;
    QLineEdit *m_password;
    QLabel *m_attempt;
    QLabel *m_lock;
    QLabel *m_lockError;
    QPushButton *m_ok;
};

// The password port shown as that dialog, one attempt per showing.
class QtPasswordDialog final : public PasswordDialog
{
public:
    explicit QtPasswordDialog(QWidget *parent)
        : m_parent(parent)
    {
    }
    std::optional<AnsiString>
    askPassword(const QString &heading, const QString &attemptLine, bool showError) override;

private:
    QWidget *m_parent;
};

} // namespace balanzo

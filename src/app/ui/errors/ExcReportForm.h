// TfrmExcReport, "Error": an error no command handled, with "Continuar",
// "Terminar" and "Enviar informe". The sending page asks for a name, an
// e-mail and what the user was doing, and shows exactly the report that
// would leave the machine before anything is sent.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace balanzo {

class UserMessages;

class TfrmExcReport final : public QDialog
{
    Q_OBJECT

public:
    enum class Choice {
        Continue,
        Terminate,
        Send,
    };

    TfrmExcReport(const QString &kind,
                  const QString &message,
                  const QString &reportText,
                  bool canSend,
                  UserMessages &messages,
                  QWidget *parent = nullptr);

    // A report sent before in this run: its name and e-mail again.
    void prefill(const QString &name, const QString &email);
    // What closed the window (Continue until something else did).
    Choice choice() const { return m_choice; }
    bool sendingPageShown() const;

    QString senderName() const;
    QString senderEmail() const;
    QString description() const;

    QPushButton *btnContinue = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSend = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtEmail = nullptr;
    QPlainTextEdit *mmoMsg = nullptr;
    // What is sent, read only.
    QPlainTextEdit *report = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *lblType = nullptr;

private:
    QWidget *errorPage(const QString &kind, const QString &message);
    QWidget *sendingPage(const QString &reportText);
    // The window's height for the page shown: at least `height`.
    void fitTo(int height);
    void terminate();
    void send();

    UserMessages &m_messages;
    QStackedWidget *m_pages = nullptr;
    Choice m_choice = Choice::Continue;
};

} // namespace balanzo

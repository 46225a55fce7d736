// TfrmOpinion ("Opinión"): a short comment for the maker, offered as the
// program closes (ShowOpinionForm). The comment goes through the web
// service's "comment"; a failed sending keeps everything typed.
#pragma once

#include "online/ZAVFeedback.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace balanzo {

class TConfig;

class TfrmOpinion final : public QDialog
{
    Q_OBJECT

public:
    // Sends one opinion (e-mail, comment); whether the service took it.
    using Sender = std::function<bool(const QString &email, const QString &comment)>;

    // Without settings "&No volver a mostrar" is not shown.
    TfrmOpinion(int programId,
                TConfig *settings,
                ServiceSettings service,
                QWidget *parent = nullptr);

    // What the tests replace: the sending.
    Sender send;

    QLabel *Image1 = nullptr;
    QLabel *lblOpinion = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *edtEmail = nullptr;
    QLabel *Label5 = nullptr;
    QPlainTextEdit *mmoComent = nullptr;
    QLabel *lblInfo = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *btnCancel = nullptr;
    QCheckBox *chkNoShow = nullptr;

private:
    void textChanged();
    void SendButtonClick();
    void chkNoShowClick();

    TConfig *m_settings;
};

// Unless the settings say "NoShowOpinion": the form, modal, then freed.
void ShowOpinionForm(int programId, TConfig *settings, ServiceSettings service, QWidget *parent);

} // namespace balanzo

#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace balanzo {

class TLXHelp;

// "Alertas": a tool window with the alert text in a fixed-pitch font (the
// scheduled-entry and budget lists are column-aligned with spaces). Created
// once and kept; showing it replaces the text and does not block the main
// window.
class TFormAlertes final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAlertes(QWidget *parent = nullptr, TLXHelp *help = nullptr);

    // The program's text, lines broken with CR.
    void showAlerts(const QString &alertText);
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
};

} // namespace balanzo

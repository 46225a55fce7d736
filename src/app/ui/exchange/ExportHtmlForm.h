// "Exportar la cuenta a formato HTML" (TExportHTML): the period and the
// file name of the page, checked on "Aceptar", after which the dialog writes
// the page itself (WriteHtmlPage) before closing.
#pragma once

#include "exchange/ExportPeriod.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace balanzo {

class BusyIndicator;
class ExportPeriodBox;
class FileDialogs;
class TDataObject;
class TLXHelp;
class UserMessages;

struct HtmlExportContext
{
    const TDataObject &document;
    UserMessages &messages;
    FileDialogs &files;
    BusyIndicator &busy;
    QString accountPath; // the open account's file: its name titles the page
    QString workFolder;  // where the save dialog starts, and a bare name goes
    TLXHelp *help = nullptr;
};

class TExportHTML final : public QDialog
{
    Q_OBJECT

public:
    explicit TExportHTML(const HtmlExportContext &context, QWidget *parent = nullptr);

    // The results, once the dialog closed with OK.
    const ExportPeriod &period() const { return m_result; }
    // The full name the page went to (".htm" added to a name without
    // extension, a bare name in the work folder).
    QString fileName() const { return m_written; }

    // The browse button: the save dialog, then the overwrite question.
    void browse();
    // "Aceptar": the checks, then the page is written; the dialog stays open
    // when either fails.
    void accept() override;

    ExportPeriodBox *periodBox() const { return m_period; }
    QLineEdit *fileNameEdit() const { return m_fileName; }
    QToolButton *browseButton() const { return m_browse; }
    QPushButton *acceptButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The typed name as the file it names.
    QString targetPath() const;
    // The page of the period's entries, with the busy cursor; false after
    // "Imposible guardar el archivo".
    bool WriteHtmlPage(const ExportPeriod &period, const QString &path);

    HtmlExportContext m_context;
    ExportPeriodBox *m_period;
    QLineEdit *m_fileName;
    QToolButton *m_browse;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    // The name the browse button's overwrite question already allowed.
    QString m_confirmed;
    ExportPeriod m_result;
    QString m_written;
};

} // namespace balanzo

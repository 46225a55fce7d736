// "Exportar la cuenta a formato CSV o a texto plano" (TFormExportCSV): the
// period, the output kind, the field separator, the heading line and the
// file name of a delimited-text export. It only collects the choices; the
// caller writes the file. The account export uses all of it; the budget,
// report and loan-table exports switch the period (and the report the
// heading line) off.
#pragma once

#include "exchange/ExportPeriod.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace balanzo {

struct WindowContext;
class ExportPeriodBox;
class FileDialogs;
class TLXHelp;
class UserMessages;

class TFormExportCSV final : public QDialog
{
    Q_OBJECT

public:
    // `accountPath` is the open account's file, which the export may not
    // replace (empty with none); the save dialog starts in `workFolder`.
    TFormExportCSV(const QString &accountPath,
                   const QString &workFolder,
                   UserMessages &messages,
                   FileDialogs &files,
                   QWidget *parent = nullptr,
                   TLXHelp *help = nullptr);

    // Before the dialog is shown: no period (the whole table is written).
    void DisablePeriod();
    // Before the dialog is shown: the heading line may not be chosen.
    void DisableHeading();

    // The results, once the dialog closed with OK.
    const ExportPeriod &period() const { return m_result; }
    QString fileName() const;
    char separator() const;
    bool heading() const;

    // The browse button: the save dialog of the output kind, then the
    // overwrite question; the name goes into the box only when confirmed.
    void browse();
    // "&Aceptar": closes only when the choices pass the checks.
    void accept() override;

    ExportPeriodBox *periodBox() const { return m_period; }
    QListWidget *outputList() const { return m_output; }
    QListWidget *separatorList() const { return m_separators; }
    QCheckBox *headingCheck() const { return m_heading; }
    QLineEdit *fileNameEdit() const { return m_fileName; }
    QToolButton *browseButton() const { return m_browse; }
    QPushButton *acceptButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool textOutput() const;
    void outputChanged();

    QString m_accountPath;
    QString m_workFolder;
    UserMessages &m_messages;
    FileDialogs &m_files;
    ExportPeriodBox *m_period;
    QListWidget *m_output;
    QListWidget *m_separators;
    QCheckBox *m_heading;
    QLineEdit *m_fileName;
    QToolButton *m_browse;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    ExportPeriod m_result;
};

// The dialog for a page's view (the budget's state, the report): no period,
// no heading line unless offered, the open account's file not to be
// replaced; the dialog's sound first. The choices, or nothing when
// cancelled.
struct ViewExportChoice
{
    QString path;
    char separator = ';';
    bool heading = false;
};
std::optional<ViewExportChoice> AskViewExport(const WindowContext &context,
                                              FileDialogs &files,
                                              bool headingOffered,
                                              QWidget *parent);

} // namespace balanzo

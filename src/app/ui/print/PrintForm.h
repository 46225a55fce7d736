// "Imprimir la cuenta" (TFormPrint): what the entries listing prints. A
// month, quarter, half or year of a chosen year, or any two dates ("Otro
// periodo"), or only the entries the grid shows; and the layout. "&Imprimir"
// closes the dialog with OK for the caller to print; "Vista previa" opens
// the preview through the caller and the dialog stays open.
#pragma once

#include "model/Dates.h"
#include "print/EntryListings.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace balanzo {

class TLXHelp;
class UserMessages;

// What the dialog chose.
struct EntriesPrintChoices
{
    EntriesPeriod period;
    EntriesLayout layout = EntriesLayout::Ledger;
    // "Imprimir los apuntes mostrados en pantalla".
    bool shownEntries = false;
};

// "Otro periodo"'s two dates, in this order: "Inicio" given and a date,
// "Fin" given and a date, and not before "Inicio". The first failure is
// shown as an error, its field focused, and false returned.
bool ValidatePrintPeriod(QLineEdit &start, QLineEdit &end, UserMessages &messages);

class TFormPrint final : public QDialog
{
    Q_OBJECT

public:
    // "Año" on today's year, "Mes" on today's month, the ledger layout.
    TFormPrint(UserMessages &messages, TLXHelp *help, TDateTime today, QWidget *parent = nullptr);

    EntriesPrintChoices choices() const;
    // What "Vista previa" opens once the period passes its checks.
    void setPreviewAction(std::function<void(const EntriesPrintChoices &)> preview)
    {
        m_preview = std::move(preview);
    }

    // The controls, named as the design names them.
    QComboBox *ComboMois;
    QComboBox *ComboAnnee;
    QLabel *LabelMois;
    QCheckBox *CheckOtherPeriod;
    QLineEdit *EditD1;
    QLineEdit *EditD2;
    QCheckBox *chkPrintFiltered;
    QButtonGroup *ListBoxPrint;
    QPushButton *ButtonOk;
    QPushButton *ButtonApercu;

private:
    void followChecks();
    // The period's checks when "Otro periodo" is on.
    bool periodValid();

    UserMessages &m_messages;
    std::function<void(const EntriesPrintChoices &)> m_preview;
    QLabel *m_monthLabel;
    QLabel *m_yearLabel;
    QLabel *m_startLabel;
    QLabel *m_endLabel;
};

} // namespace balanzo

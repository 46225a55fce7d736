/*
 * Builds the dialog that picks a period and a layout, and lets printing or previewing go on only
 * once the period passes. Toggling either check box runs followChecks, which decides which period
 * controls are enabled. Both buttons ask periodValid first, and it hands the two date fields to
 * ValidatePrintPeriod when they count. choices() merely reads the controls and passes the dates on
 * as text, so it relies on that check having been made before.
 */
#include "app/ui/print/PrintForm.h"

#include "app/ui/common/HelpButton.h"
#include "model/AccountPeriod.h"
#include "model/FormatSettings.h"
#include "ports/UserMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace balanzo {

namespace {

constexpr int kHelpTopic = 211;

// Parses the trimmed text in the program's short date format; false means it is no date in that
// format.
bool readDate(const QLineEdit &field, TDateTime &date)
{
    return tryParseShortDate(field.text().trimmed().toStdString(), formatSettings(), date);
}

// Returns false in every case, so that a check can report and leave in one return statement. The
// focus is set after the message, so the user comes back to the field at fault.
bool refuse(QLineEdit &field, UserMessages &messages, const char *text)
{
    messages.ShowError(QString::fromUtf8(text), QString());
    field.setFocus();
    return false;
}

} // namespace

bool ValidatePrintPeriod(QLineEdit &start, QLineEdit &end, UserMessages &messages)
{
    TDateTime from = NoDate;
    TDateTime to = NoDate;
    // Emptiness is tested before parsing, so that a missing date gets its own message instead of
    // being called invalid.
    if (start.text().trimmed().isEmpty())
        return refuse(start, messages, "No se ha indicado la fecha de inicio.");
    if (!readDate(start, from))
        return refuse(start, messages, "La fecha de inicio no es válida.");
    if (end.text().trimmed().isEmpty())
        return refuse(end, messages, "No se ha indicado la fecha de fin.");
    if (!readDate(end, to))
        return refuse(end, messages, "La fecha de fin no es válida.");
    // Equal dates pass, which allows a single day: the 5th to the 5th is accepted, the 6th to the
    // 5th is refused on the end field.
    if (from > to)
        return refuse(end, messages, "La fecha de fin no es igual o superior a la de inicio.");
    return true;
}

TFormPrint::TFormPrint(UserMessages &messages, TLXHelp *help, TDateTime today, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("FormPrint"));
    setWindowTitle(QStringLiteral("Imprimir la cuenta"));

    auto *periodBox = new QGroupBox(QString::fromUtf8("Periodo de impresión"), this);
    LabelMois = new QLabel(QString::fromUtf8("Impresión del mes"), periodBox);
    ComboMois = new QComboBox(periodBox);
    ComboMois->setObjectName(QStringLiteral("ComboMois"));
    // Row order matters: choices() reports the row number as periodIndex, and the constructor
    // selects today's month by row.
    for (const char *text : PeriodEntryTexts())
        ComboMois->addItem(QString::fromUtf8(text));
    ComboAnnee = new QComboBox(periodBox);
    ComboAnnee->setObjectName(QStringLiteral("ComboAnnee"));
    for (int year = PeriodSelection::kFirstYear; year <= PeriodSelection::kLastYear; ++year)
        ComboAnnee->addItem(QString::number(year));
    m_monthLabel = new QLabel(QStringLiteral("Mes"), periodBox);
    m_yearLabel = new QLabel(QString::fromUtf8("Año"), periodBox);
    CheckOtherPeriod = new QCheckBox(QStringLiteral("Otro periodo"), periodBox);
    CheckOtherPeriod->setObjectName(QStringLiteral("CheckOtherPeriod"));
    EditD1 = new QLineEdit(periodBox);
    EditD1->setObjectName(QStringLiteral("EditD1"));
    EditD2 = new QLineEdit(periodBox);
    EditD2->setObjectName(QStringLiteral("EditD2"));
    m_startLabel = new QLabel(QStringLiteral("Inicio"), periodBox);
    m_endLabel = new QLabel(QStringLiteral("Fin"), periodBox);

    auto *periodGrid = new QGridLayout(periodBox);
    periodGrid->addWidget(LabelMois, 0, 0, 1, 4);
    periodGrid->addWidget(m_monthLabel, 1, 0);
    periodGrid->addWidget(ComboMois, 1, 1);
    periodGrid->addWidget(m_yearLabel, 1, 2);
    periodGrid->addWidget(ComboAnnee, 1, 3);
    periodGrid->addWidget(CheckOtherPeriod, 2, 0, 1, 4);
    periodGrid->addWidget(m_startLabel, 3, 0);
    periodGrid->addWidget(EditD1, 3, 1);
    periodGrid->addWidget(m_endLabel, 3, 2);
    periodGrid->addWidget(EditD2, 3, 3);

    chkPrintFiltered
        = new QCheckBox(QStringLiteral("Imprimir los apuntes mostrados en pantalla"), this);
    chkPrintFiltered->setObjectName(QStringLiteral("chkPrintFiltered"));

    auto *layoutBox = new QGroupBox(QStringLiteral("Datos a imprimir"), this);
    layoutBox->setObjectName(QStringLiteral("ListBoxPrint"));
    auto *layoutColumn = new QVBoxLayout(layoutBox);
    ListBoxPrint = new QButtonGroup(this);
    const char *layouts[]
        = {"Categorías / Subcategorías", "Notas", "Todo en 3 líneas como en el libro de cuentas"};
    // Each button's id is its EntriesLayout value, which choices() casts back, so the texts must
    // stand in the enum's order. A further layout also needs the loop's bound raised.
    for (int index = 0; index < 3; ++index) {
        auto *choice = new QRadioButton(QString::fromUtf8(layouts[index]), layoutBox);
        ListBoxPrint->addButton(choice, index);
        layoutColumn->addWidget(choice);
    }

    ButtonOk = new QPushButton(QStringLiteral("&Imprimir"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setToolTip(QString::fromUtf8("Comenzar la impresión"));
    ButtonOk->setDefault(true);
    ButtonApercu = new QPushButton(QStringLiteral("Vista previa"), this);
    ButtonApercu->setObjectName(QStringLiteral("ButtonApercu"));
    auto *cancel = new QPushButton(QStringLiteral("C&ancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(MakeHelpButton(this, help, kHelpTopic));
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonApercu);
    buttons->addWidget(cancel);

    auto *column = new QVBoxLayout(this);
    column->addWidget(periodBox);
    column->addWidget(chkPrintFiltered);
    column->addWidget(layoutBox);
    column->addLayout(buttons);

    const DateParts now = decodeDate(today);
    // The list is not editable, so a year it does not hold is ignored and the first year stays
    // selected.
    ComboAnnee->setCurrentText(QString::number(now.year));
    // The month number is used as the row without an offset: a month of 3 selects row 3, the
    // fourth in the list. A change to PeriodEntryTexts must keep months and rows in step.
    ComboMois->setCurrentIndex(now.month);
    // The group is exclusive, so with one button checked from the start checkedId() has a real id
    // to give in choices().
    ListBoxPrint->button(int(EntriesLayout::Ledger))->setChecked(true);
    // No toggle has fired yet, so the first state is set by hand: both boxes are off, and the date
    // fields start disabled.
    followChecks();

    connect(CheckOtherPeriod, &QCheckBox::toggled, this, &TFormPrint::followChecks);
    // Unchecking the other period runs followChecks through its own signal, but only if that box
    // was on. The direct call covers the remaining cases, including this box being turned off.
    connect(chkPrintFiltered, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckOtherPeriod->setChecked(false);
        followChecks();
    });
    // A refused period leaves the dialog open with the faulty field focused; the caller sees
    // Accepted only after the checks.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        if (periodValid())
            accept();
    });
    // The dialog is not closed here, so the choices can be changed and previewed again. Without a
    // preview action the button checks the period and does nothing more.
    connect(ButtonApercu, &QPushButton::clicked, this, [this] {
        if (periodValid() && m_preview)
            m_preview(choices());
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Printing the shown entries overrides the other period: with both boxes on, `other` is still
// false, so the dates are disabled and emptied.
void TFormPrint::followChecks()
{
    const bool shown = chkPrintFiltered->isChecked();
    const bool other = !shown && CheckOtherPeriod->isChecked();
    CheckOtherPeriod->setEnabled(!shown);
    // The casts give the braced list a single element type; pointers to different widget classes
    // would not deduce one.
    for (QWidget *control : {static_cast<QWidget *>(LabelMois),
                             static_cast<QWidget *>(ComboMois),
                             static_cast<QWidget *>(ComboAnnee),
                             static_cast<QWidget *>(m_monthLabel),
                             static_cast<QWidget *>(m_yearLabel)})
        control->setEnabled(!shown);
    for (QWidget *control : {static_cast<QWidget *>(EditD1),
                             static_cast<QWidget *>(EditD2),
                             static_cast<QWidget *>(m_startLabel),
                             static_cast<QWidget *>(m_endLabel)})
        control->setEnabled(other);
    // Dates typed earlier are dropped, not kept for later: turning the other period off and on
    // again gives two empty fields, and choices() then carries no leftover text.
    if (!other) {
        EditD1->clear();
        EditD2->clear();
    }
}

bool TFormPrint::periodValid()
{
    // The date fields play no part in these cases, and the month and year come from lists, so
    // there is nothing to check.
    if (chkPrintFiltered->isChecked() || !CheckOtherPeriod->isChecked())
        return true;
    return ValidatePrintPeriod(*EditD1, *EditD2, m_messages);
}

// The year and row are filled in even when another period or the shown entries are chosen; the
// receiver must look at otherPeriod and shownEntries to know which values count.
EntriesPrintChoices TFormPrint::choices() const
{
    EntriesPrintChoices chosen;
    chosen.period.year = ComboAnnee->currentText().toInt();
    chosen.period.periodIndex = ComboMois->currentIndex();
    chosen.period.otherPeriod = CheckOtherPeriod->isChecked();
    // Trimmed as in readDate, so the text passed on is the one that was checked.
    chosen.period.startText = qstringToAnsi(EditD1->text().trimmed());
    chosen.period.endText = qstringToAnsi(EditD2->text().trimmed());
    chosen.layout = EntriesLayout(ListBoxPrint->checkedId());
    chosen.shownEntries = chkPrintFiltered->isChecked();
    return chosen;
}

} // namespace balanzo

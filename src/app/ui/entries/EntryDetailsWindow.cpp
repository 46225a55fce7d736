/*
 * Shows one account entry in a modal window, with its split lines and its transfer link, and lets
 * the user edit the pointing date. The constructor copies the entry's texts into widgets once, so
 * later changes to the entry do not appear in an open window. A new date reaches the caller's
 * entry through storePointingDate, which runs when the date field signals a change, before
 * printing and on closing. The window keeps references to the context and the entry, so both must
 * outlive it.
 */
#include "app/ui/entries/EntryDetailsWindow.h"

#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/print/PrintRequest.h"
#include "app/ui/widgets/DateEdit.h"
#include "engine/AccountStatus.h"
#include "model/DataObject.h"
#include "model/EntryText.h"
#include "model/Formats.h"
#include "ports/HelpTopics.h"
#include "print/EntryDetailListing.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::qs;
using ui::text;

// A read-only line edit rather than a label, so the value can still be selected and copied.
QLineEdit *readOnlyField(const AnsiString &value, QWidget *parent, bool right = false)
{
    auto *field = new QLineEdit(qs(value), parent);
    field->setReadOnly(true);
    // Setting the text leaves the cursor at its end; position 0 makes a value wider than the field
    // show its beginning.
    field->setCursorPosition(0);
    if (right)
        field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TInforecord::TInforecord(const WindowContext &context, TApunte &entry, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_entry(entry)
{
    setWindowTitle(text(kEntryDetailCaption));
    setObjectName(QStringLiteral("TInforecord"));
    setModal(true);
    ApplyDialogFont(this, false);

    auto *apunte = new QGroupBox(QStringLiteral("Apunte"), this);
    auto *fields = new QGridLayout(apunte);
    // A logical column takes two grid columns, caption then field: column 1 puts its caption in
    // grid column 2 and its field in grid column 3.
    const auto add = [&](int row, int column, const char *label, QWidget *field) {
        auto *caption = new QLabel(text(label), apunte);
        caption->setBuddy(field);
        // The label is also the object name that fieldText searches for, so rewording a label
        // changes the key its callers must pass.
        field->setObjectName(text(label));
        fields->addWidget(caption, row, column * 2);
        fields->addWidget(field, row, column * 2 + 1);
    };
    add(0, 0, "Fecha :", readOnlyField(EntryDateText(entry), apunte));
    add(1, 0, "Fecha valor:", readOnlyField(ShortDateText(entry.DATEVALUE), apunte));
    add(2, 0, "Tipo:", readOnlyField(entry.TYPE, apunte));
    add(3, 0, "Tercero:", readOnlyField(entry.TIERS, apunte));
    add(4, 0, "Categoría:", readOnlyField(entry.CAT, apunte));
    add(5, 0, "Subcategoría:", readOnlyField(entry.SCAT, apunte));
    add(6, 0, "Nota:", readOnlyField(entry.NOTES, apunte));
    add(0, 1, "Gasto:", readOnlyField(EntryDebitText(entry), apunte, true));
    add(1, 1, "Ingreso:", readOnlyField(EntryCreditText(entry), apunte, true));
    add(2, 1, "Punteo:", readOnlyField(MarkText(entry.P), apunte));
    m_pointingDate = new DateEdit(apunte);
    m_pointingDate->setDate(entry.DATEP);
    add(3, 1, "Fecha de punteo:", m_pointingDate);
    add(4, 1, "Saldo:", readOnlyField(EntryBalanceText(entry), apunte, true));
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);
    // Connected after setDate above, so that loading the date cannot reach storePointingDate.
    connect(m_pointingDate, &DateEdit::dateChanged, this, &TInforecord::storePointingDate);

    auto *desglose = new QGroupBox(QStringLiteral("Desglose"), this);
    m_splits = new QTreeWidget(desglose);
    m_splits->setRootIsDecorated(false);
    m_splits->setHeaderLabels(
        {text("Categorías"), text("Subcategorías"), QStringLiteral("Importes")});
    m_splits->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_splits->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (const TDesglose &split : entry.Splits) {
        auto *row = new QTreeWidgetItem(m_splits);
        row->setText(0, qs(split.Category.str()));
        row->setText(1, qs(split.Subcategory.str()));
        row->setText(2, qs(SplitAmountText(split)));
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto *splitLayout = new QVBoxLayout(desglose);
    splitLayout->addWidget(m_splits);

    auto *traspaso = new QGroupBox(QStringLiteral("Traspaso"), this);
    auto *transfer = new QGridLayout(traspaso);
    QLineEdit *linked = readOnlyField(entry.LIAISON, traspaso);
    // These two fields bypass the add helper, so they get their object names by hand to be found
    // by fieldText as well.
    linked->setObjectName(QStringLiteral("Cuenta relacionada:"));
    QLineEdit *reference = readOnlyField(entry.ID_LIEN, traspaso);
    reference->setObjectName(QStringLiteral("Referencia:"));
    transfer->addWidget(new QLabel(QStringLiteral("Cuenta relacionada:"), traspaso), 0, 0);
    transfer->addWidget(linked, 0, 1);
    transfer->addWidget(new QLabel(QStringLiteral("Referencia:"), traspaso), 1, 0);
    transfer->addWidget(reference, 1, 1);

    m_close = new QPushButton(QStringLiteral("&Cerrar"), this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // F7 takes the same path as the close button, so done still stores the date.
    connect(new QShortcut(QKeySequence(Qt::Key_F7), this),
            &QShortcut::activated,
            this,
            &QDialog::accept);
    m_print = new QPushButton(QStringLiteral("&Imprimir"), this);
    // The print callback may be empty. Hiding the button then lets the click handler call it
    // without a test.
    m_print->setVisible(bool(m_context.print));
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The pointing date as the field holds it right now.
        storePointingDate(m_pointingDate->date());
        // The listing function captures this copy by value, so it holds no reference to the window
        // or to the live entry.
        const TApunte shown = m_entry;
        m_context.print(
            PrintRequest{[shown](const PaperSize &paper) { return PrintEntryDetail(shown, paper); },
                         {},
                         QStringLiteral("Detalle del registro")});
    });
    QPushButton *help = MakeHelpButton(this, &m_context.help, HelpTopic::EntryDetails);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(apunte);
    layout->addWidget(desglose, 1);
    layout->addWidget(traspaso);
    layout->addLayout(buttons);
    resize(720, 520);
}

// An unknown label gives an empty string, which a caller cannot tell from a field that is empty.
QString TInforecord::fieldText(const QString &label) const
{
    const auto *field = findChild<QLineEdit *>(label);
    return field ? field->text() : QString();
}

// QDialog's accept and reject both end here, so one override covers them. The date is read from
// the field itself, so storing it does not depend on dateChanged having fired first.
void TInforecord::done(int result)
{
    storePointingDate(m_pointingDate->date());
    QDialog::done(result);
}

void TInforecord::storePointingDate(TDateTime date)
{
    // Editing, printing and closing may all bring the same date. This test lets the first one
    // through and stops the others from marking the account modified and emitting the signal
    // again.
    if (date == m_entry.DATEP)
        return;
    m_entry.DATEP = date;
    m_context.document.AccountModified = true;
    emit entryChanged();
}

} // namespace balanzo

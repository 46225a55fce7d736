/*
 * Builds the currency conversion dialog and runs the whole conversion command around it. The
 * dialog only gathers three values: the rate is tidied when its field loses the focus, and
 * accept() checks rate and symbol before closing. ConvertCurrency() asks about a backup first,
 * then runs the dialog, and hands the values to ConvertAccount() with a progress window. Giving up
 * at the backup question, the copy or the dialog returns a default EntryChange before
 * ConvertAccount() is reached.
 */
#include "app/ui/convert/ConvertForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/HelpViewer.h"
#include "app/ui/common/UiText.h"
#include "app/ui/shell/WindowContext.h"
#include "app/ui/widgets/FieldKeyFilter.h"
#include "app/ui/widgets/ProgressWindow.h"
#include "app/ui/widgets/TextField.h"
#include "engine/BackupQuestion.h"
#include "ports/HelpTopics.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balanzo {
namespace {

using ui::text;

QLabel *explanation(const char *utf8, QWidget *parent)
{
    auto *label = new QLabel(text(utf8), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The fields are created in the initializer list, while m_convert and m_cancel get their values
// only in the body, from MakeDialogButtons(). Nothing may use the two buttons before that.
TFormConvert::TFormConvert(UserMessages &messages, QWidget *parent, TLXHelp *help)
    : QDialog(parent)
    , m_messages(messages)
    , m_operation(new QComboBox(this))
    , m_rate(TextField(this, 15, RateKey))
    , m_symbol(new QComboBox(this))
    , m_regional(new QPushButton(text("Símbolo monetario de Windows"), this))
{
    setWindowTitle(QStringLiteral("Convertir la cuenta en otra divisa"));
    ApplyDialogFont(this, false);

    m_operation->addItems(ConversionOperationNames());
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rate->setText(QString::fromLatin1(kInitialRateText));
    m_rate->setContextMenuPolicy(Qt::NoContextMenu);
    m_symbol->setEditable(true);
    // The user may type a symbol that is not in the list; Enter then leaves the list as it is, and
    // values() reads the typed text.
    m_symbol->setInsertPolicy(QComboBox::NoInsert);
    m_symbol->addItems(ConversionSymbolChoices());
    // The limit of four characters is set on the inner line edit, which exists only once the combo
    // box is editable, so setEditable() has to come first.
    m_symbol->lineEdit()->setMaxLength(4);
    m_symbol->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    FieldKeyFilter::install(m_symbol, CurrencyKey);
    // Sends the field's focus changes through this dialog's eventFilter(), which is what calls
    // rateLeft().
    m_rate->installEventFilter(this);

    auto *operationLabel = new QLabel(QString::fromUtf8("Operación :"), this);
    operationLabel->setBuddy(m_operation);
    auto *rateLabel = new QLabel(QString::fromUtf8("Tasa de conversión :"), this);
    rateLabel->setBuddy(m_rate);
    auto *symbolLabel = new QLabel(QString::fromUtf8("Símbolo monetario :"), this);
    symbolLabel->setBuddy(m_symbol);

    auto *fields = new QGridLayout;
    fields->setColumnStretch(0, 1);
    fields->addWidget(explanation("Elegir el tipo de operación e realizar, por ejemplo convertir "
                                  "pesetas a euros, seleccionar\"Dividir (/)\" y a la inversa, "
                                  "para convertir euros a pesetas, seleccionar \"Multiplicar "
                                  "(x)\".",
                                  this),
                      0,
                      0);
    auto *operation = new QVBoxLayout;
    operation->addWidget(operationLabel);
    operation->addWidget(m_operation);
    fields->addLayout(operation, 0, 1, Qt::AlignBottom);
    fields->addWidget(explanation("Teclear el tipo de cambio, por ejemplo el tipo de cambio "
                                  "oficial para el Euro en España es : 166,386",
                                  this),
                      1,
                      0);
    auto *rate = new QVBoxLayout;
    rate->addWidget(rateLabel);
    rate->addWidget(m_rate);
    fields->addLayout(rate, 1, 1, Qt::AlignBottom);
    fields->addWidget(explanation("Elegir el símbolo monetario para esta cuenta después de la "
                                  "conversión por ejemplo PTS, € o $.",
                                  this),
                      2,
                      0);
    auto *symbol = new QGridLayout;
    symbol->addWidget(symbolLabel, 0, 0);
    symbol->addWidget(m_symbol, 1, 0);
    symbol->addWidget(m_regional, 1, 1);
    fields->addLayout(symbol, 2, 1, Qt::AlignBottom);
    fields->setVerticalSpacing(14);
    fields->setHorizontalSpacing(16);

    // The shared button row comes with its own accept button; it is kept as m_convert and only its
    // caption changes.
    const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("C&ancelar"));
    m_convert = buttons.ok;
    m_convert->setText(QStringLiteral("&Convertir"));
    m_cancel = buttons.cancel;
    auto *helpButton = MakeHelpButton(this, help, HelpTopic::CurrencyConversion);
    buttons.row->addWidget(helpButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);
    setMinimumWidth(620);

    connect(m_regional, &QPushButton::clicked, this, &TFormConvert::useRegionalSymbol);
}

// The operation goes back to Divide at each show event, so a choice set on the form before it is
// shown does not last.
void TFormConvert::showEvent(QShowEvent *event)
{
    m_operation->setCurrentIndex(int(ConversionOperation::Divide));
    QDialog::showEvent(event);
}

bool TFormConvert::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the field for another control of the dialog: Enter on
    // "&Convertir" checks the rate as typed, and a message box taking the
    // focus is not the field being left.
    if (watched == m_rate && event->type() == QEvent::FocusOut) {
        // The cast holds because the event type was tested just above. Switching to another window
        // or opening a popup gives one of the two reasons left out below, and the rate stays as
        // typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            rateLeft();
    }
    return QDialog::eventFilter(watched, event);
}

// The position in the operation list is taken directly as the enum value, so
// ConversionOperationNames() has to list the names in the order of ConversionOperation. The texts
// are handed over as typed, without checks.
ConversionValues TFormConvert::values() const
{
    return {ConversionOperation(m_operation->currentIndex()),
            qstringToAnsi(m_rate->text()),
            qstringToAnsi(m_symbol->currentText())};
}

// The text goes to Windows-1252 for RateTextOnLeave() and comes back as a Qt string. The field is
// written only when the result differs, since setText() would also move the cursor and clear the
// undo history.
void TFormConvert::rateLeft()
{
    const QString shown = m_rate->text();
    const QString rate = ansiToQString(RateTextOnLeave(qstringToAnsi(shown), m_messages));
    if (rate != shown)
        m_rate->setText(rate);
}

void TFormConvert::useRegionalSymbol()
{
    m_symbol->setEditText(ansiToQString(RegionalCurrencySymbol()));
}

// When the checks fail, QDialog::accept() is not called: the dialog stays open with its texts and
// exec() in ConvertCurrency() goes on.
void TFormConvert::accept()
{
    if (AcceptConversionForm(values(), m_messages, {m_rate, m_symbol}))
        QDialog::accept();
}

EntryChange ConvertCurrency(const ConversionCommandContext &context, QWidget *parent)
{
    const WindowContext &window = context.window;
    switch (AskBackupBeforeConversion(window.messages)) {
    case BackupAnswer::Cancel:
        return {};
    case BackupAnswer::MakeCopy:
        // Without a save command, or when it returns false, no copy was made, and the conversion
        // stops just as for Cancel.
        if (!context.saveCopy || !context.saveCopy())
            return {};
        break;
    case BackupAnswer::GoOn:
        break;
    }
    // Declared outside the block so that the values outlive the form: the dialog is destroyed at
    // the closing brace, before the progress window is built on the same parent.
    ConversionValues values;
    {
        TFormConvert form(window.messages, parent, &window.help);
        if (form.exec() != QDialog::Accepted)
            return {};
        values = form.values();
    }
    ProgressWindow progress(parent);
    return ConvertAccount(window.document, values, progress, window.messages);
}

} // namespace balanzo

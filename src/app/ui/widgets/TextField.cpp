/*
 * Makes line edits with an optional length limit and key rule, and joins four of them into a row
 * for the parts of a bank account code. BankCodeFields creates the edits first, then lays them out
 * with their captions from a small table, and valid reads their text afresh at each call.
 */
#include "app/ui/widgets/TextField.h"

#include "app/ui/widgets/FieldKeyFilter.h"
#include "model/AnsiText.h"
#include "model/BankCode.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace balanzo {

QLineEdit *TextField(QWidget *parent, int maxLength, KeyFilter rule)
{
    auto *field = new QLineEdit(parent);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    if (rule)
        FieldKeyFilter::install(field, rule);
    return field;
}

int WidthForDigits(const QWidget *field, int characters)
{
    // Measures a string of that many zeros in the field's current font; a font set later does not
    // change a width already fixed.
    return field->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 18;
}

BankCodeFields::BankCodeFields(Captions captions, QWidget *parent)
    : QWidget(parent)
    , m_bank(TextField(this, 4))
    , m_branch(TextField(this, 4))
    , m_checkDigits(TextField(this, 2))
    , m_account(TextField(this, 10))
{
    const struct
    {
        const char *caption;
        const char *hint;
        QLineEdit *field;
        int digits;
    } parts[] = {
        {"Banco", "Código banco", m_bank, 4},
        {"Oficina", "Código oficina", m_branch, 4},
        {"DC", "Dígitos de control", m_checkDigits, 2},
        {"Nº de cuenta", "Número de cuenta", m_account, 10},
    };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Above puts the fields in row 1 and the captions in row 0; Below swaps them, as 1 - fieldRow
    // gives the other row.
    const int fieldRow = captions == Captions::Above ? 1 : 0;
    int column = 0;
    for (const auto &part : parts) {
        part.field->setToolTip(QString::fromUtf8(part.hint));
        part.field->setFixedWidth(WidthForDigits(part.field, part.digits));
        auto *label = new QLabel(QString::fromUtf8(part.caption), this);
        if (captions == Captions::Below) {
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.9);
            label->setFont(small);
        }
        grid->addWidget(part.field, fieldRow, column);
        grid->addWidget(label, 1 - fieldRow, column);
        ++column;
    }
    // After the loop column is 4, an empty column that takes the spare width and keeps the four
    // parts together.
    grid->setColumnStretch(column, 1);
}

bool BankCodeFields::valid() const
{
    return ValidateCCC(qstringToAnsi(m_bank->text()),
                       qstringToAnsi(m_branch->text()),
                       qstringToAnsi(m_checkDigits->text()),
                       qstringToAnsi(m_account->text()));
}

} // namespace balanzo

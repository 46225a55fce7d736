/*
 * Moves payee data between the stored TTercero record, the form's values and an account entry, and
 * keeps names in the list from repeating. A memorised operation starts as an entry, is reduced by
 * OperationOf, laid over the payee's own values by MemorisedValues and written back by SavePayee.
 * SavePayee checks nothing itself, so a caller that wants the name and bank code rules runs
 * CheckPayeeName and CheckPayeeBankCode before it. Only PayeeSearch keeps state between calls: its
 * text and the next row to look at.
 */
#include "engine/PayeeRules.h"

#include "model/BankCode.h"
#include "model/FixedTexts.h"
#include "model/Formats.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

namespace balanzo {
namespace {

bool isSplitCategory(std::string_view category)
{
    // Blanks around the stored text are ignored, but case is not.
    return trimmed(category) == kSplitCategory;
}

} // namespace

PayeeOperation OperationOf(const TApunte &entry)
{
    PayeeOperation operation;
    operation.payee = entry.TIERS;
    operation.category = entry.CAT;
    operation.subcategory = entry.SCAT;
    operation.note = entry.NOTES;
    const double debit = AmountValue(entry.DEBIT);
    // The amount carries no direction: a debit of 50 and a credit of 50 both give 50, and the
    // credit is read only when the debit's value is 0.
    operation.amount = debit != 0 ? debit : AmountValue(entry.CREDIT);
    return operation;
}

PayeeFormValues PayeeValues(const TTercero &payee)
{
    PayeeFormValues values;
    values.name = payee.NAMETIERS;
    values.phone = payee.TELTIERS;
    values.comment = payee.COMMENTTIERS;
    values.address = payee.DIRTIERS;
    values.town = payee.POBTIERS;
    values.bank = payee.BANCOTIERS;
    values.bankCode = payee.CODBANCOTIERS;
    values.branch = payee.OFICINATIERS;
    values.checkDigits = payee.DCTIERS;
    values.accountNumber = payee.CUENTATIERS;
    values.memorise = payee.AUTOCOMPLETETIERS;
    values.category = payee.CATTIERS;
    values.subcategory = payee.SCATTIERS;
    values.note = payee.NOTETIERS;
    values.amount = AmountValue(payee.MONTTIERS);
    return values;
}

PayeeFormValues MemorisedValues(const TTercero &payee, const PayeeOperation &operation)
{
    PayeeFormValues values = PayeeValues(payee);
    values.memorise = true;
    // The test looks at the payee's stored category, not the operation's. Subcategory, amount and
    // note are replaced below even when the category is kept.
    if (!isSplitCategory(payee.CATTIERS))
        values.category = operation.category;
    values.subcategory = operation.subcategory;
    values.amount = operation.amount;
    values.note = operation.note;
    return values;
}

AnsiString CleanPayeeName(std::string_view name)
{
    // Trimming comes last, so a blank that the replacement itself left at either end would go too.
    return AnsiString(trimmed(ReplaceReservedChars(name)));
}

int FindOtherPayee(const TTercerosList &payees, std::string_view name, const TTercero *editing)
{
    const AnsiString cleaned = CleanPayeeName(name);
    for (int i = 0; i < payees.count(); ++i) {
        const TTercero &payee = payees.at(i);
        // The payee being edited is recognised by address, so `editing` must point into `payees`;
        // a copy of it would be reported as its own duplicate. A null pointer, as for a new payee,
        // leaves no row out.
        if (&payee != editing && ansiSameText(trimmed(payee.NAMETIERS), cleaned))
            return i;
    }
    return -1;
}

bool CheckPayeeName(const TTercerosList &payees,
                    std::string_view name,
                    const TTercero *editing,
                    UserMessages &messages)
{
    if (FindOtherPayee(payees, name, editing) < 0)
        return true;
    messages.Warn(QStringLiteral("Este tercero ya existe en la lista"),
                  ansiToQString(CleanPayeeName(name)));
    return false;
}

bool CheckPayeeBankCode(const PayeeFormValues &values, UserMessages &messages)
{
    if (ValidateCCC(values.bankCode, values.branch, values.checkDigits, values.accountNumber))
        return true;
    messages.Warn(QString::fromUtf8("El número de cuenta bancaria (CCC) no es válido"),
                  QString::fromUtf8(
                      "Los dígitos introducidos no pueden validarse con el dígito de control."));
    return false;
}

void SavePayee(TTercero &payee, const PayeeFormValues &values)
{
    payee.NAMETIERS = CleanPayeeName(values.name);
    payee.TELTIERS = ReplaceReservedChars(values.phone);
    payee.COMMENTTIERS = ReplaceReservedChars(values.comment);
    payee.DIRTIERS = ReplaceReservedChars(values.address);
    payee.POBTIERS = ReplaceReservedChars(values.town);
    payee.BANCOTIERS = ReplaceReservedChars(values.bank);
    payee.CODBANCOTIERS = ReplaceReservedChars(values.bankCode);
    payee.OFICINATIERS = ReplaceReservedChars(values.branch);
    payee.DCTIERS = ReplaceReservedChars(values.checkDigits);
    payee.CUENTATIERS = ReplaceReservedChars(values.accountNumber);
    if (values.memorise) {
        // MemorisedValues can hand the split category back in the values; skipping it here leaves
        // CATTIERS untouched while the other memorised fields are still written.
        if (!isSplitCategory(values.category))
            payee.CATTIERS = ReplaceReservedChars(values.category);
        payee.SCATTIERS = ReplaceReservedChars(values.subcategory);
        payee.MONTTIERS = AmountText(values.amount);
        payee.NOTETIERS = ReplaceReservedChars(values.note);
        payee.AUTOCOMPLETETIERS = true;
    } else {
        payee.CATTIERS.clear();
        payee.SCATTIERS.clear();
        payee.MONTTIERS.clear();
        payee.NOTETIERS.clear();
        payee.AUTOCOMPLETETIERS = false;
    }
}

bool DeletePayee(TTercerosList &payees, int index, UserMessages &messages)
{
    if (index < 0 || index >= payees.count())
        return false;
    // Read before the removal, since the question names the payee while it is still in the list.
    const QString name = ansiToQString(payees.at(index).NAMETIERS);
    if (!messages.Ask(QStringLiteral("Eliminar tercero"),
                      QString::fromUtf8("¿Está seguro?"),
                      QString::fromUtf8("Eliminará el tercero %1.").arg(name)))
        return false;
    payees.remove(index);
    return true;
}

void PayeeSearch::commit(const QString &text)
{
    m_text = text;
    m_position = 0;
}

int PayeeSearch::findNext(const TTercerosList &payees)
{
    if (m_text.isEmpty())
        return -1;
    // Both sides are lowered because find compares exact characters.
    const AnsiString wanted = ansiLowerCase(qstringToAnsi(m_text));
    // There is no wrap-around: with matches at rows 2 and 5, successive calls return 2, 5 and then
    // -1 until commit resets the position.
    for (int row = m_position; row < payees.count(); ++row) {
        if (ansiLowerCase(payees.at(row).NAMETIERS).find(wanted) != AnsiString::npos) {
            m_position = row + 1;
            return row;
        }
    }
    return -1;
}

} // namespace balanzo

/*
 * Carries the editable values of an account header into a plain struct and back, with the checks
 * that belong in between. A caller loads, lets the user edit, validates, asks about the bank code
 * and only then stores; these steps do not call each other, so the caller must keep the order and
 * stop when a check returns false. Storing applies the limits on days, operation, rate and
 * password length again, because the struct can hold anything by then. Storing also changes the
 * program-wide currency symbol. The remaining functions work out a conversion rate and build
 * display texts without touching a header.
 */
#include "engine/AccountParameters.h"

#include "engine/PasswordRules.h"
#include "model/BankCode.h"
#include "model/FormatSettings.h"
#include "model/ReservedChars.h"
#include "ports/UserMessages.h"
#include "storage/PasswordHash.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace balanzo {
namespace {

// The literals passed here contain accented letters in UTF-8, unlike the ANSI texts of the
// account, which go through ansiToQString.
QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

AnsiString cleaned(std::string_view text)
{
    return ReplaceReservedChars(text);
}

bool amountFits(double value)
{
    // The absolute value makes the limit hold for both signs, and an amount equal to the limit
    // passes. Infinity and NaN are refused.
    return std::isfinite(value) && std::fabs(value) <= kMaxAmount;
}

bool usableRate(double rate)
{
    // Zero, negative, infinite and NaN rates all fail. StoreAccountParameters and CountervalueRate
    // share this test, so a rate proposed by one is accepted by the other.
    return std::isfinite(rate) && rate > 0;
}

} // namespace

AccountParameters LoadAccountParameters(const TCuenta &header)
{
    AccountParameters v;
    // The header keeps amounts as text and the struct as numbers; StoreAccountParameters turns
    // them back with AmountText.
    v.DECOUVERTAUTORISE = AmountValue(header.DECOUVERTAUTORISE);
    v.MONTANTMAX = AmountValue(header.MONTANTMAX);
    v.NAME = header.NAME;
    v.SURNAME = header.SURNAME;
    v.ADRESS1 = header.ADRESS1;
    v.ADRESS2 = header.ADRESS2;
    v.CODEP = header.CODEP;
    v.CITY = header.CITY;
    v.BANK = header.BANK;
    v.ADRESSBANK1 = header.ADRESSBANK1;
    v.ADRESSBANK2 = header.ADRESSBANK2;
    v.CODEBANK = header.CODEBANK;
    v.CITYBANK = header.CITYBANK;
    v.TELBANK = header.TELBANK;
    v.FAXBANK = header.FAXBANK;
    v.SITEBANK = header.SITEBANK;
    v.IDRIB = header.IDRIB;
    v.IDGUICHET = header.IDGUICHET;
    v.IDCLERIB = header.IDCLERIB;
    v.IDCOMPTE = header.IDCOMPTE;
    v.IDIBAN = header.IDIBAN;
    v.IDBIC = header.IDBIC;
    // A stored 10 loads as 31 and a stored 5000 as 1000. The cast gives std::clamp the same type
    // for all three arguments, which it requires.
    v.ECHEANCEDAYMIN = std::clamp(int(header.ECHEANCEDAYMIN), kMinScheduleDays, kMaxScheduleDays);
    v.ECHEANCEINSERT = header.ECHEANCEINSERT;
    v.ECHEANCED = header.ECHEANCED;
    v.CONTREVALEUR = header.CONTREVALEUR;
    v.CONTREOPP = header.CONTREOPP;
    // countervalueOf in AccountStatus.cpp multiplies for any value but 0, so turning a stored 2
    // into a division with the countervalue still on would change the amounts shown. Switching it
    // off leaves the choice to the user.
    if (v.CONTREOPP != kCountervalueDivide && v.CONTREOPP != kCountervalueMultiply) {
        v.CONTREOPP = kCountervalueDivide;
        v.CONTREVALEUR = false;
    }
    v.CONTRETAUX = header.CONTRETAUX;
    v.CONTREMONEY = header.CONTREMONEY;
    // A symbol made of spaces counts as missing. Only the struct is corrected; the header keeps
    // its value until the parameters are stored.
    if (trimmed(v.CONTREMONEY).empty())
        v.CONTREVALEUR = false;
    v.AUTOEXCHANGE = header.AUTOEXCHANGE;
    v.EXCHANGEFROM = header.EXCHANGEFROM;
    v.EXCHANGETO = header.EXCHANGETO;
    v.CURRENCYSTRING = header.CURRENCYSTRING;
    v.GROUP = header.GROUP;
    v.SOLDEAUTORISE = header.SOLDEAUTORISE;
    v.CRYPT = header.CRYPT;
    v.password = ansiToQString(header.Password);
    // Filling both boxes alike lets a user who leaves the password alone pass the comparison of
    // the two.
    v.confirmation = v.password;
    v.ALERTEDECAUTORISE = header.ALERTEDECAUTORISE;
    v.ALERTEMONTANTMAX = header.ALERTEMONTANTMAX;
    v.ALERTEECHEANCES = header.ALERTEECHEANCES;
    v.ALERTEBUDGET = header.ALERTEBUDGET;
    v.ALERTEBUDGETDETAIL = header.ALERTEBUDGETDETAIL;
    return v;
}

void DefaultScheduleParameters(AccountParameters &values)
{
    // Only these three fields of the struct change, so edits on the other pages survive and the
    // header is untouched until the values are stored.
    values.ECHEANCEDAYMIN = kDefaultScheduleDays;
    values.ECHEANCEINSERT = true;
    values.ECHEANCED = true;
}

QString ParametersErrorHeading()
{
    return fromUtf8("El parametraje de esta cuenta no puede validarse");
}

bool ValidateAccountParameters(const AccountParameters &values,
                               TAppErrors &errors,
                               const AccountParameterControls &controls)
{
    // The list may already hold errors from elsewhere, so success means that the count did not
    // grow: a list of 2 that stays at 2 returns true. No check ends the function early, so the
    // user sees every problem at once.
    const int before = errors.count();
    ValidatePasswordBoxes(
        {values.password, values.confirmation, controls.password, controls.confirmation},
        fromUtf8("La contraseña no ha sido introducida"),
        errors);
    // Beyond this every balance and alert would read the amount as 0.
    const QString largest = ansiToQString(Format("%.2n", {kMaxAmount}));
    if (!amountFits(values.DECOUVERTAUTORISE))
        errors.AddError(
            fromUtf8("El importe de descubierto autorizado no puede pasar de %1").arg(largest),
            controls.overdraft);
    if (!amountFits(values.MONTANTMAX))
        errors.AddError(
            fromUtf8("El importe máximo de la cuenta no puede pasar de %1").arg(largest),
            controls.maximum);
    return errors.count() == before;
}

bool AcceptParametersBankCode(const AccountParameters &values, UserMessages &messages)
{
    // A valid number returns before any message appears. Otherwise only an explicit OK continues,
    // and the number is kept as typed.
    if (ValidateCCC(values.IDRIB, values.IDGUICHET, values.IDCLERIB, values.IDCOMPTE))
        return true;
    return messages.ShowMessageBox(fromUtf8("Atención, el número de CCC no es válido."),
                                   MessageKind::Warning,
                                   MessageButtons::OkCancel)
           == MessageResult::Ok;
}

StoredParameters StoreAccountParameters(TCuenta &header, const AccountParameters &v)
{
    StoredParameters stored;
    const AnsiString password = qstringToAnsi(v.password);
    // A password that is too long leaves the header's previous one in place while the other values
    // are still stored.
    if (v.password.size() <= kMaxPasswordLength)
        header.Password = password;
    header.SOLDEAUTORISE = v.SOLDEAUTORISE;
    header.CRYPT = v.CRYPT;
    header.ECHEANCED = v.ECHEANCED;
    header.ECHEANCEINSERT = v.ECHEANCEINSERT;
    header.ECHEANCEDAYMIN = std::clamp(v.ECHEANCEDAYMIN, kMinScheduleDays, kMaxScheduleDays);
    const std::string_view symbol = trimmed(v.CURRENCYSTRING);
    if (!symbol.empty()) {
        header.CURRENCYSTRING = symbol;
        // The program's symbol is copied from the header field, not from the typed text, so both
        // are the same even after the field has cut it. A blank symbol leaves both as they were.
        formatSettings().CurrencyString = header.CURRENCYSTRING;
    }
    header.NAME = cleaned(v.NAME);
    header.SURNAME = cleaned(v.SURNAME);
    header.ADRESS1 = cleaned(v.ADRESS1);
    header.ADRESS2 = cleaned(v.ADRESS2);
    header.CODEP = cleaned(v.CODEP);
    header.CITY = cleaned(v.CITY);
    header.BANK = cleaned(v.BANK);
    header.ADRESSBANK1 = cleaned(v.ADRESSBANK1);
    header.ADRESSBANK2 = cleaned(v.ADRESSBANK2);
    header.CODEBANK = cleaned(v.CODEBANK);
    header.CITYBANK = cleaned(v.CITYBANK);
    header.TELBANK = cleaned(v.TELBANK);
    header.FAXBANK = cleaned(v.FAXBANK);
    header.SITEBANK = cleaned(v.SITEBANK);
    header.IDRIB = cleaned(v.IDRIB);
    header.IDGUICHET = cleaned(v.IDGUICHET);
    header.IDCLERIB = cleaned(v.IDCLERIB);
    header.IDCOMPTE = cleaned(v.IDCOMPTE);
    header.IDIBAN = cleaned(v.IDIBAN);
    header.IDBIC = cleaned(v.IDBIC);
    header.DECOUVERTAUTORISE = AmountText(v.DECOUVERTAUTORISE);
    header.MONTANTMAX = AmountText(v.MONTANTMAX);
    header.ALERTEDECAUTORISE = v.ALERTEDECAUTORISE;
    header.ALERTEMONTANTMAX = v.ALERTEMONTANTMAX;
    header.ALERTEECHEANCES = v.ALERTEECHEANCES;
    header.ALERTEBUDGET = v.ALERTEBUDGET;
    header.ALERTEBUDGETDETAIL = v.ALERTEBUDGETDETAIL;

    // The group is trimmed, cleaned and cut to 40 characters before the comparison, so that like
    // is compared with like: " Casa " against a stored "Casa" is no change. The comparison has to
    // come before the header's group is overwritten.
    const ShortText<40> group = cleaned(trimmed(v.GROUP));
    stored.groupChanged = !(group == header.GROUP);
    header.GROUP = group;

    header.CONTREOPP
        = v.CONTREOPP == kCountervalueMultiply ? kCountervalueMultiply : kCountervalueDivide;
    header.CONTREMONEY = trimmed(v.CONTREMONEY);
    header.AUTOEXCHANGE = v.AUTOEXCHANGE;
    header.EXCHANGEFROM = v.EXCHANGEFROM;
    header.EXCHANGETO = v.EXCHANGETO;
    if (std::isfinite(v.CONTRETAUX))
        header.CONTRETAUX = v.CONTRETAUX;
    // A countervalue without its symbol, or divided by a rate of 0, would
    // show nothing sensible.
    header.CONTREVALEUR = v.CONTREVALEUR && !header.CONTREMONEY.empty() && usableRate(v.CONTRETAUX);
    return stored;
}

double CountervalueRate(double fromRate, double toRate, double currentRate)
{
    // Zero is caught before the division. Rates of 3 and 4 give 0.75; a quotient that overflows to
    // infinity, such as 1e300 / 1e-300, falls back to the current rate.
    if (fromRate == 0 || toRate == 0)
        return currentRate;
    const double rate = fromRate / toRate;
    return usableRate(rate) ? rate : currentRate;
}

AccountFileData DescribeAccountFile(const QString &path, int entryCount)
{
    // Date and size come from the file on disk, but the number of entries comes from the caller,
    // so with unsaved changes they can describe different states.
    const QFileInfo file(path);
    AccountFileData data;
    data.lastModified = fromUtf8("Ultimas modificaciones: ")
                        + ansiToQString(ShortDateText(fromQDate(file.lastModified().date())));
    data.records = fromUtf8("Número de registros: %1").arg(entryCount);
    data.size = FileSizeText(file.size());
    data.path = file.absoluteFilePath();
    return data;
}

QString FileSizeText(qint64 bytes)
{
    // Integer division drops the remainder: 999 bytes read "0 Kb (999 bytes)".
    return fromUtf8("Tamaño del archivo: %1 Kb (%2 bytes)").arg(bytes / 1000).arg(bytes);
}

QString BankSiteAddress(std::string_view site)
{
    const QString address = ansiToQString(trimmed(site));
    if (address.isEmpty() || address.contains(QLatin1String("://")))
        return address;
    return QStringLiteral("https://") + address;
}

} // namespace balanzo

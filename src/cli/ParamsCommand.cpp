// "params": the account's parameters changed as the parameters window
// changes them, each named by its tag in the account file, then the account
// written as "resave" writes it. Every assignment is checked before the
// account is read, so a wrong one asks for no password and writes nothing.
// The account password is never taken from the command line, where every
// user of the machine can read it.
#include "cli/CliAccount.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "engine/AccountParameters.h"
#include "engine/Balances.h"
#include "model/BankCode.h"
#include "model/KeyFilters.h"

#include <cmath>
#include <functional>
#include <map>

namespace balanzo {
namespace {

using Setter = std::function<void(AccountParameters &)>;
// Reads a value: the setter, or an empty one after the message.
using ValueReader = std::function<Setter(const QString &field, const QString &value)>;

// Prints the one message a refused assignment gets; the reader that calls it then returns an empty
// Setter, which paramsCommand takes as the sign to stop.
void refuseValue(const QString &field, const QString &value, const char *expected)
{
    // The three texts go into a single arg() call, which fills all the places in one pass. Chained
    // calls would take a "%2" or "%3" typed inside the value for a place still to be filled.
    printError(QString::fromUtf8("Valor no válido para %1: «%2» (%3)")
                   .arg(field, value, QString::fromUtf8(expected)));
}

// Builds a reader that takes the value as it comes, the empty one included, so "CITY=" clears the
// city. The conversion to AnsiString is done while the command line is read; the setter then has
// just a copy to make.
ValueReader text(AnsiString AccountParameters::*member)
{
    return [member](const QString &, const QString &value) -> Setter {
        return [member, text = qstringToAnsi(value)](AccountParameters &v) {
            v.*member = text;
        };
    };
}

// What the currency fields of the window let through.
ValueReader symbol(AnsiString AccountParameters::*member)
{
    return [member](const QString &field, const QString &value) -> Setter {
        const AnsiString typed = qstringToAnsi(value);
        // Each character goes through the window's key filter with its position, and the first one
        // refused ends the reading. An empty value has no characters to refuse, so it is accepted
        // and clears the symbol.
        for (size_t i = 0; i < typed.size(); ++i) {
            if (!CurrencyKey({typed, int(i), typed[i]})) {
                refuseValue(
                    field, value, "un símbolo sin espacios, comas, guiones, puntos ni cifras");
                return {};
            }
        }
        return [member, typed](AccountParameters &v) {
            v.*member = typed;
        };
    };
}

ValueReader flag(bool AccountParameters::*member)
{
    return [member](const QString &field, const QString &value) -> Setter {
        // The two words are accepted in any mix of capitals, so "TRUE" and "false" both work.
        // Other spellings such as "1" or "yes" are refused instead of counting as False.
        bool on = false;
        if (value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            on = true;
        else if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0) {
            refuseValue(field, value, "True o False");
            return {};
        }
        return [member, on](AccountParameters &v) {
            v.*member = on;
        };
    };
}

// Parses with the program's own TryStrToFloat. The finite check matters to both callers: a NaN
// would answer false to "greater than the limit" and to "below zero", and so pass their range
// tests.
bool readNumber(const QString &value, double &number)
{
    return TryStrToFloat(qstringToAnsi(value), number) && std::isfinite(number);
}

ValueReader amount(double AccountParameters::*member)
{
    return [member](const QString &field, const QString &value) -> Setter {
        double number = 0;
        // The limit is set on the absolute value, so a negative amount is accepted down to the
        // same size as a positive one.
        if (!readNumber(value, number) || std::fabs(number) > kMaxAmount) {
            refuseValue(field, value, "un importe como 1500,00, hasta 999999999999,99");
            return {};
        }
        return [member, number](AccountParameters &v) {
            v.*member = number;
        };
    };
}

Setter readDays(const QString &field, const QString &value)
{
    bool read = false;
    // toInt returns 0 when it fails, so `read` is what tells a bad text from a number. A fraction
    // such as "60,5" fails here; both limits themselves are accepted.
    const int days = value.toInt(&read);
    if (!read || days < kMinScheduleDays || days > kMaxScheduleDays) {
        refuseValue(field, value, "un número de días de 31 a 1000");
        return {};
    }
    return [days](AccountParameters &v) {
        v.ECHEANCEDAYMIN = days;
    };
}

Setter readOperation(const QString &field, const QString &value)
{
    // The text is compared as typed, not parsed, so "01" or "+1" is refused.
    if (value != QStringLiteral("0") && value != QStringLiteral("1")) {
        refuseValue(field, value, "0 para dividir, 1 para multiplicar");
        return {};
    }
    // The typed digit is translated to the named constant, so the command line's 0 and 1 need not
    // follow a change in the stored values.
    const int operation
        = value == QStringLiteral("1") ? kCountervalueMultiply : kCountervalueDivide;
    return [operation](AccountParameters &v) {
        v.CONTREOPP = operation;
    };
}

// Zero passes, and apart from being finite the rate has no upper limit, unlike the fields read by
// amount().
Setter readRate(const QString &field, const QString &value)
{
    double rate = 0;
    if (!readNumber(value, rate) || rate < 0) {
        refuseValue(field, value, "un número como 166,386, no negativo");
        return {};
    }
    return [rate](AccountParameters &v) {
        v.CONTRETAUX = rate;
    };
}

// Ties each tag to the reader that checks its value and to the member it sets. A tag missing from
// this table is refused as unknown, so a new parameter becomes settable by one more row here. The
// match is on exact capitals: "name" is not "NAME".
const std::map<QString, ValueReader> &fields()
{
    using P = AccountParameters;
    // Built on the first call and kept, since paramsCommand asks for it twice for each assignment.
    static const std::map<QString, ValueReader> table = {
        {QStringLiteral("NAME"), text(&P::NAME)},
        {QStringLiteral("SURNAME"), text(&P::SURNAME)},
        {QStringLiteral("ADRESS1"), text(&P::ADRESS1)},
        {QStringLiteral("ADRESS2"), text(&P::ADRESS2)},
        {QStringLiteral("CODEP"), text(&P::CODEP)},
        {QStringLiteral("CITY"), text(&P::CITY)},
        {QStringLiteral("BANK"), text(&P::BANK)},
        {QStringLiteral("ADRESSBANK1"), text(&P::ADRESSBANK1)},
        {QStringLiteral("ADRESSBANK2"), text(&P::ADRESSBANK2)},
        {QStringLiteral("CODEBANK"), text(&P::CODEBANK)},
        {QStringLiteral("CITYBANK"), text(&P::CITYBANK)},
        {QStringLiteral("TELBANK"), text(&P::TELBANK)},
        {QStringLiteral("FAXBANK"), text(&P::FAXBANK)},
        {QStringLiteral("SITEBANK"), text(&P::SITEBANK)},
        {QStringLiteral("IDRIB"), text(&P::IDRIB)},
        {QStringLiteral("IDGUICHET"), text(&P::IDGUICHET)},
        {QStringLiteral("IDCLERIB"), text(&P::IDCLERIB)},
        {QStringLiteral("IDCOMPTE"), text(&P::IDCOMPTE)},
        {QStringLiteral("IDIBAN"), text(&P::IDIBAN)},
        {QStringLiteral("IDBIC"), text(&P::IDBIC)},
        {QStringLiteral("DECOUVERTAUTORISE"), amount(&P::DECOUVERTAUTORISE)},
        {QStringLiteral("MONTANTMAX"), amount(&P::MONTANTMAX)},
        {QStringLiteral("ECHEANCEDAYMIN"), readDays},
        {QStringLiteral("ECHEANCEINSERT"), flag(&P::ECHEANCEINSERT)},
        {QStringLiteral("ECHEANCED"), flag(&P::ECHEANCED)},
        {QStringLiteral("CONTREVALEUR"), flag(&P::CONTREVALEUR)},
        {QStringLiteral("CONTREOPP"), readOperation},
        {QStringLiteral("CONTRETAUX"), readRate},
        {QStringLiteral("CONTREMONEY"), symbol(&P::CONTREMONEY)},
        {QStringLiteral("AUTOEXCHANGE"), flag(&P::AUTOEXCHANGE)},
        {QStringLiteral("EXCHANGEFROM"), text(&P::EXCHANGEFROM)},
        {QStringLiteral("EXCHANGETO"), text(&P::EXCHANGETO)},
        {QStringLiteral("CURRENCYSTRING"), symbol(&P::CURRENCYSTRING)},
        {QStringLiteral("GROUP"), text(&P::GROUP)},
        {QStringLiteral("SOLDEAUTORISE"), flag(&P::SOLDEAUTORISE)},
        {QStringLiteral("CRYPT"), flag(&P::CRYPT)},
        {QStringLiteral("ALERTEDECAUTORISE"), flag(&P::ALERTEDECAUTORISE)},
        {QStringLiteral("ALERTEMONTANTMAX"), flag(&P::ALERTEMONTANTMAX)},
        {QStringLiteral("ALERTEECHEANCES"), flag(&P::ALERTEECHEANCES)},
        {QStringLiteral("ALERTEBUDGET"), flag(&P::ALERTEBUDGET)},
        {QStringLiteral("ALERTEBUDGETDETAIL"), flag(&P::ALERTEBUDGETDETAIL)},
    };
    return table;
}

// The four parts that make up the bank code checked at the end of paramsCommand. IDIBAN and IDBIC
// are not among them, so setting those alone does not bring on that check.
bool isBankCodePart(const QString &field)
{
    return field == QStringLiteral("IDRIB") || field == QStringLiteral("IDGUICHET")
           || field == QStringLiteral("IDCLERIB") || field == QStringLiteral("IDCOMPTE");
}

} // namespace

// Works in two passes: the --set texts become a list of setters, and then the account is read,
// changed in memory, checked as a whole and written. Returns 2 for an assignment or a resulting
// value that is refused, 1 when the account cannot be read, and otherwise what writeAccount gives.
int paramsCommand(const Options &options)
{
    if (options.positional.size() != 3 || options.sets.isEmpty())
        return usage();
    const QString path = options.positional[1];
    const QString out = options.positional[2];

    // The checked changes wait here because there is no AccountParameters to apply them to until
    // the account has been read.
    std::vector<Setter> setters;
    bool bankCodeSet = false;
    for (const QString &assignment : options.sets) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        // Covers both a missing sign (-1) and an empty field name (0, as in "=x"). The split is at
        // the first sign, so "SITEBANK=a=b" gives the value "a=b".
        if (equals <= 0) {
            printError(QString::fromUtf8("--set espera CAMPO=VALOR: «%1»").arg(assignment));
            return 2;
        }
        const QString field = assignment.left(equals);
        const QString value = assignment.mid(equals + 1);
        // Compared without regard to capitals, unlike the table, so that "password" too gets the
        // explanation and not the message for an unknown field.
        if (field.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0
            || field.compare(QStringLiteral("IDC"), Qt::CaseInsensitive) == 0) {
            printError(QString::fromUtf8("La contraseña de la cuenta no se admite en la línea de "
                                         "órdenes, donde cualquier usuario del equipo la vería: "
                                         "cámbiela en «Parámetros» (Ctrl+F7)"));
            return 2;
        }
        const auto reader = fields().find(field);
        if (reader == fields().end()) {
            printError(
                QString::fromUtf8("Campo desconocido o que no se puede cambiar: %1").arg(field));
            return 2;
        }
        Setter setter = reader->second(field, value);
        // The reader has already said what was wrong, so nothing more is printed here.
        if (!setter)
            return 2;
        setters.push_back(std::move(setter));
        // Once true it stays true, whatever fields follow.
        bankCodeSet = bankCodeSet || isBankCodePart(field);
    }

    TDataObject document;
    CliMessages messages(false);
    LoadResult result;
    if (!readAccount(path, options, document, messages, &result))
        return 1;
    // Starting from the account's present values keeps every parameter that was not named. The
    // setters run in the order typed, so with "CITY=A" and then "CITY=B" the city ends as B.
    AccountParameters values = LoadAccountParameters(document.Cuenta);
    for (const Setter &set : setters)
        set(values);
    // The check sees the final values together, so it judges the combination that would be stored
    // and not each assignment on its own.
    TAppErrors errors;
    if (!ValidateAccountParameters(values, errors)) {
        messages.ShowErrors(ParametersErrorHeading(), errors);
        return 2;
    }
    // Nobody is there to go on past the warning: a code that does not check
    // is refused, unless it was already the account's.
    if (bankCodeSet && !AcceptParametersBankCode(values, messages))
        return 2;
    // The document is first changed here, after both checks have passed; a refusal above leaves
    // through a return with nothing stored.
    StoreAccountParameters(document.Cuenta, values);

    // Sorting comes before the balances so that they are computed over the entries in their final
    // order.
    document.SortEntries();
    ComputeBalances(document, "");
    document.AccountModified = true;
    return writeAccount(path, out, document, messages, result);
}

} // namespace balanzo

/*
 * Walks two account documents in step and words the first mismatch as text. One Differences object
 * passes through the header, schedule, budget and entry comparisons in turn, and each hands
 * labelled pairs of values to same(), which keeps the earliest mismatch. The order of those calls,
 * and of the SAME lines inside them, therefore decides which difference is named.
 */
#include "AccountCompare.h"

#include "FuzzSupport.h"
#include "model/Formats.h"

#include <cstdio>

namespace balanzo::fuzz {
namespace {

// The overloads have to stay above Differences: for plain types such as double and bool, the
// template same() finds only the functions declared before it.
std::string shown(const std::string &text)
{
    return '"' + printable(text) + '"';
}
template<size_t N>
std::string shown(const ShortText<N> &text)
{
    return shown(text.str());
}
std::string shown(double value)
{
    char buffer[40];
    // Seventeen significant digits tell any two different finite doubles apart, so unequal amounts
    // do not print alike: 0.1 comes out as 0.10000000000000001. The longest result is 24
    // characters, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}
std::string shown(bool value)
{
    return value ? "true" : "false";
}
std::string shown(std::int32_t value)
{
    return std::to_string(value);
}
std::string shown(std::uint8_t value)
{
    return std::to_string(value);
}

// Collects the first difference only; later ones are usually its echoes.
class Differences
{
public:
    // An empty m_first doubles as the flag for "nothing has differed yet"; the text stored is
    // never empty, as it holds at least the separators. T needs operator== and a shown() overload.
    template<class T>
    void same(const std::string &where, const T &a, const T &b)
    {
        if (m_first.empty() && !(a == b))
            m_first = where + ": " + shown(a) + " != " + shown(b);
    }
    const std::string &first() const { return m_first; }

private:
    std::string m_first;
};

void compareHeader(Differences &d, const TCuenta &a, const TCuenta &b)
{
// One argument gives both the label and the member, so the two cannot drift apart: SAME(CITY)
// becomes d.same("Cuenta.CITY", a.CITY, b.CITY).
#define SAME(field) d.same("Cuenta." #field, a.field, b.field)
    SAME(NAME);
    SAME(SURNAME);
    SAME(ADRESS1);
    SAME(ADRESS2);
    SAME(CODEP);
    SAME(CITY);
    SAME(BANK);
    SAME(ADRESSBANK1);
    SAME(ADRESSBANK2);
    SAME(CODEBANK);
    SAME(CITYBANK);
    SAME(TELBANK);
    SAME(FAXBANK);
    SAME(SITEBANK);
    SAME(IDRIB);
    SAME(IDGUICHET);
    SAME(IDCLERIB);
    SAME(IDCOMPTE);
    SAME(IDIBAN);
    SAME(IDBIC);
    SAME(CURRENCYSTRING);
    SAME(PRECEDENT);
    SAME(RAPP);
    SAME(ECHEANCED);
    SAME(ECHEANCEINSERT);
    SAME(ECHEANCEDAYMIN);
    SAME(SOLDEAUTORISE);
    SAME(CRYPT);
    SAME(CONTREVALEUR);
    SAME(CONTREOPP);
    SAME(CONTREMONEY);
    SAME(GROUP);
    SAME(AUTOEXCHANGE);
    SAME(EXCHANGEFROM);
    SAME(EXCHANGETO);
    SAME(SOLDEINITIAL);
    SAME(DATECREATION);
    SAME(DECOUVERTAUTORISE);
    SAME(MONTANTMAX);
    SAME(ALERTEDECAUTORISE);
    SAME(ALERTEMONTANTMAX);
    SAME(ALERTEECHEANCES);
    SAME(ALERTEBUDGET);
    SAME(ALERTEBUDGETDETAIL);
#undef SAME
    // The file keeps the rate as FloatToStr writes it (15 significant
    // digits), so the same rate is the same text, not the same bits.
    d.same("Cuenta.CONTRETAUX", FloatToStr(a.CONTRETAUX), FloatToStr(b.CONTRETAUX));
}

void compareSchedule(Differences &d, const TVencList &a, const TVencList &b)
{
    // The count goes first: with 3 items against 2 it is the count that gets reported, unless the
    // header already differed, and whatever the loop finds is ignored. Stopping at the shorter
    // list keeps both indexes in range.
    d.same("Vencimientos.count", a.count(), b.count());
    for (int i = 0; i < std::min(a.count(), b.count()); ++i) {
        const std::string at = "Vencimientos[" + std::to_string(i) + "].";
#define SAME(field) d.same(at + #field, a[i].field, b[i].field)
        SAME(DATEDEB);
        SAME(DATEFIN);
        SAME(TYPEECH);
        SAME(TIERSECH);
        SAME(MONTECH);
        SAME(CATECH);
        SAME(SCATECH);
        SAME(NOTEECH);
        SAME(PERIODE);
        SAME(OPERATIONECH);
        SAME(LIAISONECH);
        SAME(PREVECH);
#undef SAME
    }
}

void compareBudget(Differences &d, const TPresupList &a, const TPresupList &b)
{
    d.same("Presupuestos.count", a.count(), b.count());
    // Items are paired by position, so the same budgets in another order count as different.
    for (int i = 0; i < std::min(a.count(), b.count()); ++i) {
        const std::string at = "Presupuestos[" + std::to_string(i) + "].";
#define SAME(field) d.same(at + #field, a[i].field, b[i].field)
        SAME(TYPEOP);
        SAME(PERIODEBUD);
        SAME(DATEDBUD);
        SAME(DATEFBUD);
        SAME(CATBUD);
        SAME(SCATBUD);
        SAME(MONTBUD);
#undef SAME
    }
}

void compareEntries(Differences &d, const TApuntesList &a, const TApuntesList &b)
{
    d.same("Apuntes.count", a.count(), b.count());
    for (int i = 0; i < std::min(a.count(), b.count()); ++i) {
        const std::string at = "Apuntes[" + std::to_string(i) + "].";
        const TApunte &x = a[i];
        const TApunte &y = b[i];
#define SAME(field) d.same(at + #field, x.field, y.field)
        SAME(DATE);
        SAME(DATEVALUE);
        SAME(TYPE);
        SAME(TIERS);
        SAME(CAT);
        SAME(SCAT);
        SAME(NOTES);
        SAME(DEBIT);
        SAME(CREDIT);
        SAME(P);
        SAME(DATEP);
        SAME(LIAISON);
        SAME(ID_LIEN);
        SAME(ATTACHMENT);
#undef SAME
        // The cast selects the int32_t overload of shown(); a size_t converts equally well to
        // double, bool and the integer types, which would make the call ambiguous.
        d.same(at + "Splits.size", int(x.Splits.size()), int(y.Splits.size()));
        for (size_t k = 0; k < std::min(x.Splits.size(), y.Splits.size()); ++k) {
            const std::string split = at + "Splits[" + std::to_string(k) + "].";
            d.same(split + "Category", x.Splits[k].Category, y.Splits[k].Category);
            d.same(split + "Subcategory", x.Splits[k].Subcategory, y.Splits[k].Subcategory);
            d.same(split + "Amount", x.Splits[k].Amount, y.Splits[k].Amount);
        }
    }
}

} // namespace

std::string accountDifference(const TDataObject &a, const TDataObject &b)
{
    Differences d;
    compareHeader(d, a.Cuenta, b.Cuenta);
    compareSchedule(d, a.Vencimientos, b.Vencimientos);
    compareBudget(d, a.Presupuestos, b.Presupuestos);
    compareEntries(d, a.Apuntes, b.Apuntes);
    // All four comparisons run even after a mismatch, but the later ones can no longer change the
    // result.
    return d.first();
}

} // namespace balanzo::fuzz

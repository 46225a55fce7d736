/*
 * Writes a folder of invented accounts that hang together: a current account, a savings account
 * and a card, with a year of entries up to the given day. The accounts are built in memory first,
 * the shared lists of payees, types and categories are then gathered from their entries, and the
 * files are written last. Amounts and link identifiers are drawn from one generator held by the
 * Builder, so the order of the calls matters: a draw added or moved changes those after it.
 * Account names serve as file names and as link texts, and have to stay the same in all these
 * places.
 */
#include "cli/SampleData.h"

#include "engine/Balances.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "model/FixedTexts.h"
#include "model/LinkId.h"
#include "model/ReferenceDefaults.h"
#include "storage/AccountFileWriter.h"
#include "storage/GroupsFile.h"
#include "storage/SharedFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace balanzo {
namespace {

// The literals in this file are UTF-8, while the document keeps its texts as AnsiString, so those
// with accents must pass through here.
AnsiString ansi(const char *utf8)
{
    return qstringToAnsi(QString::fromUtf8(utf8));
}

// "%.2f" with the decimal comma, as the program keeps amounts.
AnsiString amountText(std::int64_t cents)
{
    // The sign is written apart from the digits because dividing -50 by 100 gives 0 and would lose
    // it. So -50 becomes "-0,50" and -4290 becomes "-42,90".
    char buffer[32];
    std::snprintf(buffer,
                  sizeof buffer,
                  "%s%lld,%02lld",
                  cents < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(cents) / 100),
                  static_cast<long long>(std::llabs(cents) % 100));
    return buffer;
}

// The same sample for the same day: fixed pseudo-random numbers, no clock.
class Random
{
public:
    std::uint32_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 31 bits of the state. The low bits of a generator of this kind repeat
        // after short cycles and would show up in the remainders taken by between().
        return std::uint32_t(m_state >> 33);
    }
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        // Both ends can come out: between(2, 6) takes the remainder by 5 and gives 2 to 6. `high`
        // must not be below `low`, since high = low - 1 would divide by zero.
        return low + std::int64_t(next() % std::uint32_t(high - low + 1));
    }

private:
    // The fixed starting state is what makes two runs for the same day draw the same numbers.
    std::uint64_t m_state = 0x42414c414e5a4fULL;
};

AnsiString guidText(Random &random)
{
    // Drawn into variables one after another because the order in which a call's arguments are
    // evaluated is not fixed; four draws inside the call could give a different identifier with
    // another compiler.
    const std::uint32_t a = random.next(), b = random.next(), c = random.next(), d = random.next();
    return LinkIdText(a, b, c, d);
}

// One account under construction. The name is more than a label: with ".lgr" added it is the file
// written, so it must match an entry of SampleFileNames, or the check against overwriting would
// miss that file.
struct Account
{
    const char *name;
    const char *group;
    std::int64_t openingCents;
    TDataObject document;
};

// Holds the span of the sample and the shared generator. Used for all three accounts, so their
// draws follow on from one another.
struct Builder
{
    TDateTime first;
    TDateTime last;
    Random random;

    // Appends an entry and returns it, so that the caller can add splits, a link or another state.
    // The sign of `cents` picks the column: -4290 puts "42,90" in DEBIT and leaves CREDIT empty,
    // while zero counts as income and gives a CREDIT of "0,00".
    TApunte &add(Account &account,
                 TDateTime date,
                 const char *type,
                 const char *payee,
                 const char *category,
                 const char *subcategory,
                 std::int64_t cents) // positive: income
    {
        auto e = std::make_unique<TApunte>();
        e->DATE = e->DATEVALUE = date;
        e->TYPE = ansi(type);
        e->TIERS = ansi(payee);
        e->CAT = ansi(category);
        e->SCAT = ansi(subcategory);
        (cents >= 0 ? e->CREDIT : e->DEBIT) = amountText(std::llabs(cents));
        // What the bank has already confirmed is pointed.
        if (date <= last - 20) {
            // Entries of the last 20 days stay unpointed, so the sample has both kinds. The
            // pointing date, two days after the entry, cannot fall after the last day.
            e->P = "P";
            e->DATEP = date + 2;
        }
        return account.document.AppendEntry(std::move(e));
    }
};

void header(Account &account, TDateTime first, TDateTime today)
{
    TCuenta &c = account.document.Cuenta;
    c.NAME = ansi("García López");
    c.SURNAME = ansi("Ana");
    c.ADRESS1 = ansi("Calle Mayor, 12");
    c.CODEP = ansi("28013");
    c.CITY = ansi("Madrid");
    c.BANK = ansi("Banco de Ejemplo");
    c.CITYBANK = ansi("Madrid");
    c.GROUP = ansi(account.group);
    c.CRYPT = false;
    c.DATECREATION = first;
    c.PRECEDENT = today;
    // The same openingCents also goes into the entry made by creation(), so the header and the
    // first entry agree.
    c.SOLDEINITIAL = amountText(account.openingCents);
    c.DECOUVERTAUTORISE = amountText(0);
    // Amounts are given in cents here too: 2000000 is written as "20000,00".
    c.MONTANTMAX = amountText(2000000);
}

void creation(Builder &b, Account &account)
{
    TApunte &e = b.add(
        account, b.first, "", ansiToUtf8(kCreationPayee).c_str(), "", "", account.openingCents);
    // Replaces what add() has just set: the entry lies a year back, so it arrives marked "P" with
    // a date two days later.
    e.P = "R";
    e.DATEP = b.first;
}

// The first day of each month after `from`, up to `to`, on the given day of
// the month (cut to the month's length).
std::vector<TDateTime> monthly(TDateTime from, TDateTime to, int dayOfMonth)
{
    std::vector<TDateTime> days;
    DateParts parts = decodeDate(from);
    // Fourteen months, counting the one that holds `from`, are enough for the spans used here: 365
    // days touch at most 13 calendar months.
    for (int i = 0; i < 14; ++i) {
        int year = parts.year;
        int month = parts.month + i;
        // Carries months past December into the next year. Starting in November with i = 3, month
        // is 14: the year grows by 13 / 12 = 1 and the month becomes 13 % 12 + 1 = 2, February.
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
        int day = dayOfMonth;
        TDateTime date = NoDate;
        // Steps back until the date exists, so day 30 in February becomes 29 or 28. It needs a
        // dayOfMonth of at least 1 to find one.
        while (!tryEncodeDate(year, month, day, date))
            --day;
        // `from` itself is left out and `to` is included, so the sample has no monthly entry on
        // the day the account is created.
        if (date > from && date <= to)
            days.push_back(date);
    }
    return days;
}

void scheduled(Account &account,
               TDateTime start,
               const char *type,
               const char *payee,
               const char *category,
               const char *subcategory,
               std::int64_t cents,
               const char *linked = nullptr)
{
    auto s = std::make_unique<TVencimiento>();
    s->DATEDEB = start;
    s->TYPEECH = ansi(type);
    s->TIERSECH = ansi(payee);
    s->MONTECH = amountText(std::llabs(cents));
    s->CATECH = ansi(category);
    s->SCATECH = ansi(subcategory);
    s->PERIODE = ansi("Mensual");
    // The amount is stored without its sign, so this field alone tells income (1) from expense
    // (0).
    s->OPERATIONECH = cents >= 0 ? 1 : 0;
    // Set for a transfer only, with the name of the account at the other end.
    if (linked)
        s->LIAISONECH = ansi(linked);
    account.document.Vencimientos.add(std::move(s));
}

// Takes `cents` as a positive figure whichever way it goes; the direction comes from `income`.
void budget(
    Account &account, TDateTime start, bool income, const char *category, std::int64_t cents)
{
    auto line = std::make_unique<TPresupuesto>();
    line->TYPEOP = income ? 1 : 0;
    line->PERIODEBUD = ansi("Mensual");
    line->DATEDBUD = start;
    line->CATBUD = ansi(category);
    line->MONTBUD = amountText(cents);
    account.document.Presupuestos.add(std::move(line));
}

} // namespace

// The names that WriteSampleFolder looks for before it writes. They are spelled again where the
// files are saved, so a change in one place needs the same change in the other.
QStringList SampleFileNames()
{
    return {QStringLiteral("Cuenta corriente.lgr"),
            QStringLiteral("Ahorro.lgr"),
            QStringLiteral("Tarjeta.lgr"),
            QStringLiteral("Balanzo.xmf"),
            QStringLiteral("Grupos.txt")};
}

bool WriteSampleFolder(const QString &folder,
                       TDateTime today,
                       UserMessages &messages,
                       QString &error)
{
    const QDir dir(folder);
    // Someone's accounts, or an earlier sample they have worked on: never
    // written over.
    for (const QString &name : SampleFileNames()) {
        // All the names are looked up before the folder is created or a file written, so a refusal
        // here leaves the disk unchanged.
        if (QFileInfo::exists(dir.filePath(name))) {
            error = QString::fromUtf8("Ya existe %1: no se sobrescribe. Elija una carpeta sin "
                                      "cuentas.")
                        .arg(QDir::toNativeSeparators(dir.filePath(name)));
            return false;
        }
    }
    // mkpath makes the missing parents as well, and also succeeds when the folder is already
    // there.
    if (!QDir().mkpath(folder)) {
        error = QString::fromUtf8("No se ha podido crear la carpeta %1").arg(folder);
        return false;
    }

    Builder b{today - 365, today, Random()};
    Account current{"Cuenta corriente", "Bancos", 245000, {}};
    Account savings{"Ahorro", "Bancos", 600000, {}};
    Account card{"Tarjeta", "Tarjetas", 0, {}};
    // Pointers, so that the loops below work on the accounts themselves and not on copies.
    Account *accounts[] = {&current, &savings, &card};
    for (Account *account : accounts) {
        header(*account, b.first, today);
        creation(b, *account);
    }

    // The current account: pay, home, bills and shopping.
    for (TDateTime day : monthly(b.first, today, 28))
        b.add(current,
              day,
              "Ingreso",
              "Empresa Ejemplo S.L.",
              "Salario",
              "",
              185000 + b.random.between(0, 3) * 1000);
    for (TDateTime day : monthly(b.first, today, 1))
        b.add(current, day, "Domiciliación", "Inmobiliaria Sol", "Vivienda", "Canon", -65000);
    for (TDateTime day : monthly(b.first, today, 5))
        b.add(current,
              day,
              "Domiciliación",
              "Iberdrola",
              "Vivienda",
              "Electricidad",
              -b.random.between(4500, 9500));
    for (TDateTime day : monthly(b.first, today, 12))
        b.add(current, day, "Domiciliación", "Movistar", "Vivienda", "Teléfono", -4290);
    // Weekly from the third day on, between 35,00 and 110,00. The minus sign outside the draw
    // makes it an expense.
    for (TDateTime day = b.first + 3; day <= today; day += 7)
        b.add(current,
              day,
              "Tarjeta",
              "Mercadona",
              "Alimentación",
              "Ultramarinos",
              -b.random.between(3500, 11000));
    // The draw is multiplied after it is made, so withdrawals are whole tens, from 20,00 to 60,00.
    for (TDateTime day = b.first + 10; day <= today; day += 16)
        b.add(current, day, "Cajero", "Cajero", "Ocio", "", -b.random.between(2, 6) * 1000);
    // A big shop split over what it was for.
    for (TDateTime day : monthly(b.first, today, 18)) {
        // The three parts are drawn first so that the entry's total can be their exact sum: 4000,
        // 3000 and 2000 give an entry of 90,00 with splits of 40,00, 30,00 and 20,00.
        const std::int64_t food = b.random.between(2000, 6000);
        const std::int64_t home = b.random.between(1500, 9000);
        const std::int64_t fun = b.random.between(1000, 4000);
        // The category is the fixed text that marks a split entry; the real categories are in the
        // splits. The converted text is a temporary that lives until the call has ended, and add()
        // has made its own copy by then.
        TApunte &e = b.add(current,
                           day,
                           "Tarjeta",
                           "El Corte Inglés",
                           ansiToUtf8(kSplitCategory).c_str(),
                           "",
                           -(food + home + fun));
        e.Splits.push_back({ansi("Alimentación"), ansi("Ultramarinos"), amountText(food)});
        e.Splits.push_back({ansi("Vivienda"), ansi("Equipamiento"), amountText(home)});
        e.Splits.push_back({ansi("Ocio"), ansi("Espectáculo"), amountText(fun)});
    }
    // Saving each month: both sides carry the same link and name each other.
    for (TDateTime day : monthly(b.first, today, 2)) {
        // Drawn once for each month, before either side is added, since both must carry the same
        // identifier.
        const AnsiString link = guidText(b.random);
        TApunte &out
            = b.add(current, day, "Transferencia", "Traspaso a Ahorro", "Ahorro", "", -20000);
        out.LIAISON = ansi(savings.name);
        out.ID_LIEN = link;
        TApunte &in = b.add(
            savings, day, "Transferencia", "Traspaso desde Cuenta corriente", "Ahorro", "", 20000);
        in.LIAISON = ansi(current.name);
        in.ID_LIEN = link;
    }
    // The card is paid off from the current account each month.
    for (TDateTime day : monthly(b.first, today, 8)) {
        // Three purchases 6, 3 and 1 days before the day of the payment, each an expense, and then
        // the payment as income on the card.
        b.add(card,
              day - 6,
              "Tarjeta",
              "Restaurante La Plaza",
              "Alimentación",
              "Restaurante",
              -b.random.between(2500, 7000));
        b.add(card,
              day - 3,
              "Tarjeta",
              "Repsol",
              "Automóvil",
              "Gasolina",
              -b.random.between(4000, 7000));
        b.add(
            card, day - 1, "Tarjeta", "Cines Ideal", "Ocio", "Cine", -b.random.between(1500, 3000));
        b.add(card, day, "Ingreso", "Pago del recibo", "", "", b.random.between(8000, 17000));
    }
    // Interest on savings, once a quarter.
    for (TDateTime day : monthly(b.first, today, 30))
        if (decodeDate(day).month % 3 == 0)
            b.add(savings,
                  day,
                  "Ingreso",
                  "Banco de Ejemplo",
                  "Ahorro",
                  "",
                  b.random.between(300, 900));

    // What comes next month, and what the month is allowed to cost.
    const TDateTime next = monthly(today, today + 40, 1).front();
    scheduled(current, next, "Domiciliación", "Inmobiliaria Sol", "Vivienda", "Canon", -65000);
    // With `next` on the 1st, this falls on the 2nd and the pay below on the 28th, the same days
    // as the entries above.
    scheduled(current,
              next + 1,
              "Transferencia",
              "Traspaso a Ahorro",
              "Ahorro",
              "",
              -20000,
              savings.name);
    scheduled(current, next + 27, "Ingreso", "Empresa Ejemplo S.L.", "Salario", "", 185000);
    budget(current, b.first, false, "Alimentación", 45000);
    budget(current, b.first, false, "Vivienda", 80000);
    budget(current, b.first, false, "Ocio", 15000);
    budget(current, b.first, true, "Salario", 185000);
    budget(card, b.first, false, "Ocio", 5000);

    // The shared lists: the defaults and everyone the entries name.
    TDataObject shared;
    TCategoryTree categories;
    // The defaults go in before the entries are gone through, so the loop adds just what they
    // lack.
    InstallDefaultCategories(categories);
    InstallDefaultTypes(shared.Tipos);
    const AnsiString creationText = kCreationPayee;
    const AnsiString splitText = kSplitCategory;
    for (Account *account : accounts) {
        for (const TApunte &e : account->document.Apuntes) {
            // The creation text and the split marker below are fixed texts of the program, not a
            // payee and a category, so they are kept out of the lists.
            if (e.TIERS != creationText)
                shared.AddPayeeIfMissing(e.TIERS);
            // The creation entries have no type. For the others DEBIT tells the direction, because
            // add() fills just one of the two amounts.
            if (!e.TYPE.empty())
                shared.AddTypeIfMissing(e.TYPE, !e.DEBIT.empty());
            if (!e.CAT.empty() && e.CAT != splitText) {
                int index = categories.findCategory(e.CAT);
                // A negative index means the category is not there yet; addCategory gives the
                // index of the new one, which its subcategory then needs.
                if (index < 0)
                    index = categories.addCategory(e.CAT);
                if (!e.SCAT.empty()) {
                    // `subs` refers to the tree's own list, so it must not be used again once
                    // addSubcategory has changed that list.
                    const auto &subs = categories.at(index).subcategories;
                    if (std::find(subs.begin(), subs.end(), e.SCAT) == subs.end())
                        categories.addSubcategory(index, e.SCAT);
                }
            }
        }
    }

    // Two notes, one due within the next days, so the welcome window has a
    // reminder to show.
    TNota &insurance = shared.Notas.add();
    insurance.NAME = "Renovar el seguro del coche";
    insurance.DATE = today + 9;
    insurance.TERCERO = "Mapfre";
    insurance.MEMO = ansi("Comparar precios antes de renovar.");
    TNota &rent = shared.Notas.add();
    rent.NAME = ansi("Revisar la subida del alquiler");
    rent.DATE = today + 120;
    rent.MEMO = ansi("La actualización del IPC llega en primavera.");

    for (Account *account : accounts) {
        TDataObject &document = account->document;
        // The entries were added subject by subject, not by date, so they are put in order before
        // the running balances are computed.
        document.SortEntries();
        ComputeBalances(document, "");
        document.AccountModified = false;
        // The accounts are saved one by one, and the first that fails ends the work with its name
        // in `error`.
        if (!SaveAccountFile(
                document,
                dir.filePath(QString::fromUtf8(account->name) + QStringLiteral(".lgr")),
                messages)) {
            error = QString::fromUtf8("No se ha podido escribir %1")
                        .arg(QString::fromUtf8(account->name));
            return false;
        }
    }
    if (!SaveSharedFile(
            dir.filePath(QStringLiteral("Balanzo.xmf")), shared, categories, messages, {})) {
        error = QStringLiteral("No se ha podido escribir Balanzo.xmf");
        return false;
    }
    // The groups must be the ones the accounts carry in their headers.
    WriteGroupsFile(dir.filePath(QStringLiteral("Grupos.txt")), {ansi("Bancos"), ansi("Tarjetas")});
    return true;
}

} // namespace balanzo

/*
 * Builds a made-up account document from a fixed random stream, and separately prints any document
 * as a journal for ledger. Generation fills the header, schedule and budget, appends the creation
 * entry and then the dated entries, and ends with the balances. One Random object feeds all the
 * draws of a call, so their order is part of the result: a draw added, removed or moved changes
 * whatever is generated after it. The journal part reads only the document it is given and uses no
 * random state.
 */
#include "bench/AccountGenerator.h"

#include "model/LinkId.h"

#include "engine/Balances.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <stdexcept>

namespace balanzo::bench {
namespace {

// Draws from an mt19937 started from a fixed number, with our own range
// mapping: the standard distributions may differ between standard libraries,
// and the files must not.
class Random
{
public:
    explicit Random(std::uint32_t start)
        : m_engine(start)
    {
    }

    // 0 <= value < bound
    std::uint32_t below(std::uint32_t bound)
    {
        // Scales the 32-bit draw by a multiplication and keeps the high half: with bound 1000, a
        // draw of 2147483648 (half the range) gives 500. The product fits in 64 bits, and no draw
        // is rejected, so each call takes exactly one number from the engine. A bound of 0 gives
        // 0.
        return std::uint32_t((std::uint64_t(m_engine()) * bound) >> 32);
    }
    // low <= value <= high
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        // The span must fit in 32 bits and high must not be below low. For 1 to 35 the span is 35,
        // below() gives 0 to 34, and adding low gives 1 to 35.
        return low + std::int64_t(below(std::uint32_t(high - low + 1)));
    }
    // True about `perMille` times in a thousand.
    bool chance(std::uint32_t perMille) { return below(1000) < perMille; }
    std::uint32_t bits() { return m_engine(); }

private:
    std::mt19937 m_engine;
};

enum class Kind { Expense, Income };

// A payee the account deals with often: what it is booked as, how it is
// paid and how much it usually costs (cents).
struct Payee
{
    const char *name;
    const char *category;
    const char *subcategory;
    const char *type; // "Cheque" gets a cheque number
    std::int64_t minCents;
    std::int64_t maxCents;
    // The weights add up to 952, so the first payee, with 180, gets about 19% of the ordinary
    // entries. Changing one weight alters the share of every other payee.
    std::uint32_t weight; // how often, relative to the others
    Kind kind = Kind::Expense;
};

// UTF-8 here; turned into program text once.
// clang-format off
const Payee kPayees[] = {
    {"Mercadona", "Alimentación", "Supermercado", "Tarjeta", 1500, 18000, 180},
    {"Carrefour", "Alimentación", "Supermercado", "Tarjeta", 1000, 15000, 80},
    {"Lidl", "Alimentación", "Supermercado", "Tarjeta", 800, 9000, 60},
    {"Frutería Hermanos Muñoz", "Alimentación", "Fruta y verdura", "Tarjeta", 300, 3500, 40},
    {"Panadería La Espiga", "Alimentación", "Panadería", "Tarjeta", 120, 900, 30},
    {"Repsol", "Transporte", "Gasolina", "Tarjeta", 2000, 8000, 70},
    {"Cepsa", "Transporte", "Gasolina", "Tarjeta", 2000, 8000, 40},
    {"Renfe Viajeros S.M.E. S.A.", "Transporte", "Tren", "Tarjeta", 250, 9500, 20},
    {"Taller Mecánico Gutiérrez", "Transporte", "Mantenimiento", "Cheque", 4000, 60000, 6},
    {"Inmobiliaria Costa del Sol", "Vivienda", "Alquiler", "Transferencia", 65000, 95000, 14},
    {"Iberdrola Clientes S.A.U.", "Vivienda", "Electricidad", "Domiciliación", 3000, 14000, 8},
    {"EMASA Aguas de Málaga", "Vivienda", "Agua", "Domiciliación", 1500, 5000, 5},
    {"Comunidad de Propietarios Edificio Mirador", "Vivienda", "Comunidad", "Domiciliación", 4000, 6000, 12},
    {"Ayuntamiento de Málaga", "Impuestos", "IBI", "Domiciliación", 18000, 42000, 2},
    {"Agencia Tributaria", "Impuestos", "IRPF", "Domiciliación", 10000, 90000, 1},
    {"Telefónica de España S.A.U.", "Comunicaciones", "Teléfono e Internet", "Domiciliación", 3500, 6500, 12},
    {"Vodafone España", "Comunicaciones", "Móvil", "Domiciliación", 1200, 3000, 10},
    {"Mapfre Seguros", "Seguros", "Hogar", "Domiciliación", 15000, 40000, 2},
    {"Sanitas", "Salud", "Seguro médico", "Domiciliación", 4000, 9000, 12},
    {"Farmacia Ldo. Peña", "Salud", "Farmacia", "Tarjeta", 300, 4500, 30},
    {"El Corte Inglés", "Compras", "Ropa", "Tarjeta", 1500, 25000, 25},
    {"Zara", "Compras", "Ropa", "Tarjeta", 1500, 12000, 20},
    {"Amazon EU S.à r.l.", "Compras", "Varios", "Tarjeta", 500, 15000, 40},
    {"Papelería Sánchez", "Compras", "Papelería", "Cheque", 300, 4000, 4},
    {"Decathlon", "Ocio", "Deporte", "Tarjeta", 800, 12000, 15},
    {"Cines Yelmo", "Ocio", "Cine", "Tarjeta", 700, 3500, 15},
    {"Netflix", "Ocio", "", "Tarjeta", 799, 1799, 10},
    {"Café Bar La Tertulia", "Ocio", "Restaurantes", "Tarjeta", 250, 6000, 60},
    {"Restaurante El Pimpi", "Ocio", "Restaurantes", "Tarjeta", 3000, 12000, 15},
    {"Academia de Inglés Cambridge", "Educación", "Clases", "Domiciliación", 6000, 12000, 10},
    {"Cajero automático", "Efectivo", "", "Tarjeta", 2000, 30000, 30},
    {"Tecnologías Andaluzas S.L.", "Nómina", "Sueldo", "Transferencia", 195000, 265000, 41, Kind::Income},
    {"Agencia Tributaria", "Impuestos", "Devolución IRPF", "Transferencia", 5000, 120000, 1, Kind::Income},
    {"Bizum de Lucía Fernández", "Ingresos varios", "Bizum", "Transferencia", 500, 6000, 20, Kind::Income},
    {"Wallapop", "Ingresos varios", "Ventas", "Transferencia", 500, 15000, 8, Kind::Income},
    {"Intereses cuenta", "Ingresos financieros", "Intereses", "Domiciliación", 1, 900, 4, Kind::Income},
};
// clang-format on

// Where the lines of a split purchase go.
const std::array<std::array<const char *, 2>, 8> kSplitLines = {{
    {"Alimentación", "Supermercado"},
    {"Hogar", "Limpieza"},
    {"Hogar", "Menaje"},
    {"Compras", "Ropa"},
    {"Compras", "Electrónica"},
    {"Ocio", "Libros"},
    {"Salud", "Farmacia"},
    {"Regalos", ""},
}};
const char *const kSplitPayees[]
    = {"El Corte Inglés", "Carrefour", "Amazon EU S.à r.l.", "Mercadona", "Alcampo"};

const char *const kLinkedAccounts[] = {"Cuenta Ahorro", "Cuenta Vivienda", "Fondo Indexado"};

const char *const kNotes[] = {
    "Compra semanal para toda la familia",
    "Pagado a medias con Álvaro",
    "Cena de cumpleaños de mamá",
    "Recibo bimestral, revisar el consumo de la calefacción",
    "Reparación del coche & revisión de la ITV",
    "Regalo de Navidad para los niños",
    "Matrícula del curso de inglés, 2º trimestre",
    "Factura nº 2024/118 <urgente>",
    "Excursión a la Alhambra con los compañeros",
    "Gasolina del viaje a Córdoba",
    "Pagué 20 € en efectivo, el resto con tarjeta",
    "Devolución pendiente del artículo defectuoso",
};

// Program texts of the tables above, converted once per run.
struct Texts
{
    struct PayeeText
    {
        AnsiString name, category, subcategory, type;
        // Points into the static kPayees table, so it stays valid as long as the program runs.
        const Payee *profile;
    };
    std::vector<PayeeText> payees;
    // Running totals in the order of payees: 180, 260, 320 and so on up to 952. Both vectors must
    // keep the same length and order, because pickPayee uses a position in one as an index into
    // the other.
    std::vector<std::uint32_t> cumulativeWeights;
    std::vector<std::array<AnsiString, 2>> splitLines;
    std::vector<AnsiString> splitPayees;
    std::vector<AnsiString> linkedAccounts;
    std::vector<AnsiString> notes;
    AnsiString creation = ansi("Creación de la cuenta");
    AnsiString splitCategory = ansi("[Operación desglosada]");

    Texts()
    {
        std::uint32_t total = 0;
        for (const Payee &p : kPayees) {
            payees.push_back(
                {ansi(p.name), ansi(p.category), ansi(p.subcategory), ansi(p.type), &p});
            total += p.weight;
            cumulativeWeights.push_back(total);
        }
        for (const auto &line : kSplitLines)
            splitLines.push_back({ansi(line[0]), ansi(line[1])});
        for (const char *name : kSplitPayees)
            splitPayees.push_back(ansi(name));
        for (const char *name : kLinkedAccounts)
            linkedAccounts.push_back(ansi(name));
        for (const char *note : kNotes)
            notes.push_back(ansi(note));
    }

    const PayeeText &pickPayee(Random &random) const
    {
        // The draw lies between 0 and 951, and upper_bound finds the first running total strictly
        // above it: 179 still gives the first payee, 180 already the second. The draw is below the
        // last total, so the search cannot run off the end.
        const std::uint32_t r = random.below(cumulativeWeights.back());
        const auto it = std::upper_bound(cumulativeWeights.begin(), cumulativeWeights.end(), r);
        return payees[size_t(it - cumulativeWeights.begin())];
    }
};

template<class T>
const T &pick(Random &random, const std::vector<T> &items)
{
    // The list must not be empty: below(0) returns 0, and index 0 would then lie outside the
    // vector.
    return items[random.below(std::uint32_t(items.size()))];
}

// "%.2f" with the decimal comma, as the program stores amounts.
AnsiString amountText(std::int64_t cents)
{
    char buffer[32];
    // The sign is written apart from the digits because the whole part of a small negative amount
    // is zero and would lose it: -5 cents gives "-0,05", and 123456 gives "1234,56". There is no
    // thousands separator, which ledgerAmount relies on.
    std::snprintf(buffer,
                  sizeof buffer,
                  "%s%lld,%02lld",
                  cents < 0 ? "-" : "",
                  static_cast<long long>(std::abs(cents) / 100),
                  static_cast<long long>(std::abs(cents) % 100));
    return buffer;
}

AnsiString guidText(Random &random)
{
    // The four draws are separate declarators because these are evaluated from left to right.
    // Written as arguments of the call, their order would be up to the compiler, and the same
    // start could give different identifiers.
    const std::uint32_t a = random.bits(), b = random.bits(), c = random.bits(), d = random.bits();
    return LinkIdText(a, b, c, d);
}

TDateTime day(TDateTime date, std::int64_t days)
{
    // One unit of a TDateTime is one day, so whole days can simply be added; a negative count goes
    // back in time.
    return date + double(days);
}

void fillHeader(TCuenta &c, TDateTime first, TDateTime last)
{
    // The reset has to come before the assignments, or it could undo them.
    c.ResetHeader();
    c.NAME = ansi("García López");
    c.SURNAME = ansi("María José");
    c.ADRESS1 = ansi("Calle Marqués de Larios, 12, 3º B");
    c.ADRESS2 = "";
    c.CODEP = "29005";
    c.CITY = ansi("Málaga");
    c.BANK = "Unicaja Banco";
    c.ADRESSBANK1 = ansi("Avenida de Andalucía, 10");
    c.CODEBANK = "29007";
    c.CITYBANK = ansi("Málaga");
    c.TELBANK = "952 13 80 00";
    c.SITEBANK = "https://www.unicajabanco.es";
    c.IDRIB = "2103";
    c.IDGUICHET = "0146";
    c.IDCLERIB = "12";
    c.IDCOMPTE = "0030012345";
    c.IDIBAN = "ES12 2103 0146 1200 3001 2345";
    c.IDBIC = "UCJAES2MXXX";
    c.Password = "";
    c.CRYPT = true;
    c.GROUP = "Personal";
    c.PRECEDENT = last;
    // Entries up to this date, 40 days before the last one (21 May 2026), count as covered by a
    // statement. GenerateAccount hands it to point(), so the header must be filled before the
    // entries are made.
    c.RAPP = day(last, -40);
    c.DATECREATION = first;
    c.DECOUVERTAUTORISE = "600,00"; // the overdraft allowed, a positive amount
    c.MONTANTMAX = "3000,00";
    c.ALERTEDECAUTORISE = true;
    c.ALERTEECHEANCES = true;
}

void addSchedule(TDataObject &document, TDateTime last)
{
    struct Line
    {
        const char *type, *payee, *amount, *category, *subcategory, *note, *period;
        std::uint8_t income;
        const char *linked;
        bool preview;
    };
    // clang-format off
    const Line lines[] = {
        {"Transferencia", "Inmobiliaria Costa del Sol", "780,00", "Vivienda", "Alquiler",
         "Alquiler del piso", "Mensual", 0, "", true},
        {"Domiciliación", "Iberdrola Clientes S.A.U.", "85,40", "Vivienda", "Electricidad",
         "", "Bimestral", 0, "", true},
        {"Transferencia", "Tecnologías Andaluzas S.L.", "2215,37", "Nómina", "Sueldo",
         "", "Mensual", 1, "", true},
        {"Domiciliación", "Mapfre Seguros", "312,15", "Seguros", "Hogar",
         "Seguro del hogar, renovación anual", "Anual", 0, "", false},
        {"Transferencia", "Traspaso a Cuenta Ahorro", "200,00", "", "",
         "", "Mensual", 0, "Cuenta Ahorro", false},
    };
    // clang-format on
    std::int64_t offset = 1;
    for (const Line &line : lines) {
        TVencimiento &s = document.Vencimientos.add();
        // Each scheduled line falls one day after the previous one, starting the day after the
        // last entry: 1 to 5 July 2026. None of them is already due within the generated entries.
        s.DATEDEB = day(last, offset++);
        s.TYPEECH = ansi(line.type);
        s.TIERSECH = ansi(line.payee);
        // Amounts and periods are assigned without ansi() because they are plain ASCII; a text
        // with accents would need the conversion, as the fields around them do.
        s.MONTECH = line.amount;
        s.CATECH = ansi(line.category);
        s.SCATECH = ansi(line.subcategory);
        s.NOTEECH = ansi(line.note);
        s.PERIODE = line.period;
        s.OPERATIONECH = line.income;
        s.LIAISONECH = ansi(line.linked);
        s.PREVECH = line.preview;
    }
}

void addBudget(TDataObject &document, TDateTime last)
{
    struct Line
    {
        std::uint8_t income;
        const char *period, *category, *subcategory, *amount;
    };
    const Line lines[] = {
        {0, "Mensual", "Alimentación", "Supermercado", "450,00"},
        {0, "Mensual", "Transporte", "Gasolina", "150,00"},
        {0, "Mensual", "Ocio", "Restaurantes", "120,00"},
        {0, "Bimestral", "Vivienda", "Electricidad", "95,00"},
        {0, "Trimestral", "Compras", "Ropa", "300,00"},
        {0, "Anual", "Impuestos", "IBI", "420,00"},
        {1, "Mensual", "Nómina", "Sueldo", "2200,00"},
    };
    const DateParts parts = decodeDate(last);
    for (const Line &line : lines) {
        TPresupuesto &b = document.Presupuestos.add();
        b.TYPEOP = line.income;
        b.PERIODEBUD = line.period;
        // Each budget line covers the whole calendar year of the last entry, so it runs from 1
        // January to 31 December 2026 and ends after the entries do.
        b.DATEDBUD = encodeDate(parts.year, 1, 1);
        b.DATEFBUD = encodeDate(parts.year, 12, 31);
        b.CATBUD = ansi(line.category);
        b.SCATBUD = ansi(line.subcategory);
        b.MONTBUD = line.amount;
    }
}

// Pointed ("P", waiting for the statement) or reconciled ("R") as a user
// who reconciles every statement leaves them.
void point(TApunte &e, Random &random, TDateTime reconciled, TDateTime last)
{
    // Up to the reconciled date, 97% of the entries are marked "R"; the rest keep the mark they
    // came with, like entries the user overlooked. The marking date is 1 to 35 days after the
    // entry but capped at the reconciled date: an entry 10 days before it that draws 20 gets the
    // reconciled date itself. As the entry is not later than the cap, the marking date never
    // precedes the entry.
    if (e.DATE <= reconciled) {
        if (random.chance(970)) {
            e.P = "R";
            e.DATEP = std::min(day(e.DATE, random.between(1, 35)), reconciled);
        }
    } else if (random.chance(400)) {
        // Later entries are marked "P" in 40% of cases, and the cap is now the last generated
        // date, so no marking date lies beyond the end of the account.
        e.P = "P";
        e.DATEP = std::min(day(e.DATE, random.between(0, 5)), last);
    }
}

} // namespace

TDateTime lastGeneratedDate()
{
    // A fixed date instead of the clock keeps the output the same whatever day it runs. The first
    // date, the schedule and the budget year all follow from it.
    return encodeDate(2026, 6, 30);
}

void GenerateAccount(TDataObject &document, int entries, std::uint32_t start)
{
    // Checked before the document is touched. It also protects the size computed below: entries -
    // 1 would be negative for 0 and turn into a huge size_t.
    if (entries < 1)
        throw std::invalid_argument("an account has at least its creation entry");
    // Converted on the first call and shared by the later ones. It is constant, so one call cannot
    // influence the next.
    static const Texts texts;
    // A new stream for each call: the result depends on the size and the start, not on accounts
    // generated earlier.
    Random random(start);

    const TDateTime last = lastGeneratedDate();
    // The ten years contain two leap days (2020 and 2024), hence 3652 days: the first date is 30
    // June 2016, and offset 3652 falls exactly on the last date.
    const TDateTime first = day(last, -3652);
    fillHeader(document.Cuenta, first, last);
    addSchedule(document, last);
    addBudget(document, last);

    // Days of the entries after the creation one, in order.
    std::vector<std::int32_t> days(size_t(entries - 1));
    // Days are drawn independently and then sorted, so several entries can share a day and some
    // days may have none. Offsets start at 1, which leaves the creation entry alone on the first
    // day. With one entry the vector is empty and only the creation entry is made.
    for (std::int32_t &d : days)
        d = std::int32_t(random.between(1, 3652));
    std::sort(days.begin(), days.end());

    document.Apuntes.reserve(entries);
    // Between 500,00 and 5000,00. The same figure goes into the credit of the creation entry and
    // the initial balance of the header, and the two must stay equal.
    std::int64_t openingCents = random.between(50000, 500000);
    {
        auto e = std::make_unique<TApunte>();
        e->DATE = e->DATEVALUE = first;
        e->TIERS = texts.creation;
        e->CREDIT = amountText(openingCents);
        e->P = "R";
        e->DATEP = first;
        document.AppendEntry(std::move(e));
    }
    document.Cuenta.SOLDEINITIAL = amountText(openingCents);

    std::int32_t chequeNumber = 1234;
    for (const std::int32_t d : days) {
        auto e = std::make_unique<TApunte>();
        e->DATE = day(first, d);
        e->DATEVALUE = e->DATE;
        // One draw decides the kind of entry: 0 to 29 is a transfer (3%), 30 to 109 a split
        // purchase (8%), and 110 to 999 an ordinary payment or income (89%).
        const std::uint32_t roll = random.below(1000);
        if (roll < 30) {
            // Transfer to or from one of the owner's other accounts.
            const AnsiString &linked = pick(random, texts.linkedAccounts);
            const bool outgoing = random.chance(700);
            e->TYPE = "Transferencia";
            e->TIERS = (outgoing ? "Traspaso a " : "Traspaso desde ") + linked;
            e->CAT = "Traspasos";
            (outgoing ? e->DEBIT : e->CREDIT) = amountText(random.between(5000, 150000));
            e->LIAISON = linked;
            // Only transfers get a link identifier, which takes four draws from the stream.
            e->ID_LIEN = guidText(random);
        } else if (roll < 110) {
            // One purchase booked over 2 to 4 categories.
            e->TYPE = "Tarjeta";
            e->TIERS = pick(random, texts.splitPayees);
            e->CAT = texts.splitCategory;
            const size_t lines = size_t(random.between(2, 4));
            std::int64_t total = random.between(3000, 30000);
            std::array<size_t, kSplitLines.size()> order;
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // A partial shuffle: position i is swapped with itself or a later one, so the first
            // `lines` positions hold different indexes and no category line appears twice in a
            // purchase. Only as many draws are made as there are lines.
            for (size_t i = 0; i < lines; ++i)
                std::swap(order[i], order[i + random.below(std::uint32_t(order.size() - i))]);
            // Written before the loop, because the loop uses `total` as the amount still to be
            // shared out.
            e->DEBIT = amountText(total);
            for (size_t i = 0; i < lines; ++i) {
                const std::int64_t left = std::int64_t(lines - i - 1);
                // Each line but the last takes at least 100 cents and leaves 100 for every line
                // after it; the last takes the remainder, so the lines add up to the debit
                // exactly. With 3000 cents and 3 lines, the first may take up to 2800; the second
                // then has a range of 100 to 100, and the last gets 100. The smallest total, 3000,
                // is far above the 400 that four lines need, so the range is never empty.
                const std::int64_t amount
                    = i + 1 == lines ? total : random.between(100, total - 100 * left);
                total -= amount;
                const auto &line = texts.splitLines[order[i]];
                e->Splits.push_back({line[0], line[1], amountText(amount)});
            }
        } else {
            const Texts::PayeeText &payee = texts.pickPayee(random);
            const Payee &profile = *payee.profile;
            e->TIERS = payee.name;
            e->CAT = payee.category;
            e->SCAT = payee.subcategory;
            // The string_view makes this a comparison of the characters; two const char pointers
            // would be compared by address.
            if (profile.type == std::string_view("Cheque")) {
                char cheque[24];
                // The number advances only here, so cheques are numbered without gaps in date
                // order, starting with "Cheque 001234". The value date follows 1 to 4 days later
                // and may therefore lie after the last generated date.
                std::snprintf(cheque, sizeof cheque, "Cheque %06d", int(chequeNumber++));
                e->TYPE = cheque;
                e->DATEVALUE = day(e->DATE, random.between(1, 4));
            } else {
                e->TYPE = payee.type;
                // Cards settle within 0 to 2 days; the remaining types keep the entry date as
                // value date.
                if (payee.type == "Tarjeta")
                    e->DATEVALUE = day(e->DATE, random.between(0, 2));
            }
            // The table amounts are positive, and the kind of payee alone decides whether the
            // amount lands in the debit or the credit. The other side is left untouched.
            const AnsiString amount
                = amountText(random.between(profile.minCents, profile.maxCents));
            (profile.kind == Kind::Expense ? e->DEBIT : e->CREDIT) = amount;
        }
        // A note on about a quarter of the entries and an attachment on about one in a hundred,
        // whatever their kind. The text is drawn only when the chance succeeds, so changing a rate
        // also changes the entries that follow.
        if (random.chance(250))
            e->NOTES = pick(random, texts.notes);
        if (random.chance(10))
            e->ATTACHMENT = "C:\\Users\\Maria\\Documents\\Facturas\\F"
                            + std::to_string(random.between(1000, 99999)) + ".pdf";
        // Needs the entry date set above, and must run before the entry is moved into the
        // document, which leaves `e` empty.
        point(*e, random, document.Cuenta.RAPP, last);
        document.AppendEntry(std::move(e));
    }

    // The balances need every entry in place, and the modified flag is cleared last so that no
    // earlier step can leave it set.
    ComputeBalances(document, "");
    document.AccountModified = false;
}

namespace {

// An amount text of the document as ledger reads it, negated on request.
std::string ledgerAmount(std::string_view text, bool negate)
{
    std::string out;
    // A minus in the text and the requested negation cancel out: "-12,50" negated gives "12.50
    // EUR", while "12,50" negated gives "-12.50 EUR". Every comma becomes a point, so the text
    // must not contain thousands separators.
    bool negative = negate;
    if (!text.empty() && text.front() == '-') {
        negative = !negative;
        text.remove_prefix(1);
    }
    if (negative)
        out += '-';
    for (const char ch : text)
        out += ch == ',' ? '.' : ch;
    out += " EUR";
    return out;
}

std::string
ledgerAccount(std::string_view root, std::string_view category, std::string_view subcategory)
{
    std::string name(root);
    name += ':';
    // The fallback name is already UTF-8 and must not go through ansiToUtf8, unlike the category.
    // An empty subcategory adds no level: "Gastos" with "Ocio" alone gives "Gastos:Ocio".
    name += category.empty() ? std::string("Sin categoría") : ansiToUtf8(category);
    if (!subcategory.empty()) {
        name += ':';
        name += ansiToUtf8(subcategory);
    }
    return name;
}

void writeTransaction(const TApunte &e, std::ostream &out)
{
    // Must stay the same text as Texts::creation. Otherwise the opening amount would no longer be
    // recognised below and would be booked as income.
    static const AnsiString creation = ansi("Creación de la cuenta");
    const DateParts date = decodeDate(e.DATE);
    char head[32];
    std::snprintf(head, sizeof head, "%04d/%02d/%02d ", date.year, date.month, date.day);
    out << head;
    // ledger reads "*" as cleared and "!" as pending; an entry with any other mark gets neither.
    if (e.P == "R")
        out << "* ";
    else if (e.P == "P")
        out << "! ";
    out << (e.TIERS.empty() ? std::string("Sin beneficiario") : ansiToUtf8(e.TIERS)) << '\n';
    if (!e.NOTES.empty())
        out << "    ; " << ansiToUtf8(e.NOTES) << '\n';

    // The other side of each amount; the account's own posting is left for
    // ledger to balance.
    const auto counter = [&](std::string_view amount, bool credit) {
        if (amount.empty())
            return;
        // The order of the tests matters: a linked account wins over the creation text, that over
        // the splits, and the plain category comes last. Debits are posted as positive amounts and
        // credits as negative ones, since this is the opposite side of the account.
        if (!e.LIAISON.empty()) {
            // Two spaces separate account and amount, because ledger allows single spaces inside
            // account names.
            out << "    Activos:" << ansiToUtf8(e.LIAISON) << "  " << ledgerAmount(amount, credit)
                << '\n';
        } else if (e.TIERS == creation) {
            out << "    Patrimonio:Saldo inicial  " << ledgerAmount(amount, credit) << '\n';
        } else if (!e.Splits.empty()) {
            // The split amounts are posted in place of `amount`, so the account's own posting is
            // right only if they add up to it.
            for (const TDesglose &s : e.Splits)
                out << "    "
                    << ledgerAccount(credit ? "Ingresos" : "Gastos", s.Category, s.Subcategory)
                    << "  " << ledgerAmount(s.Amount.str(), credit) << '\n';
        } else {
            out << "    " << ledgerAccount(credit ? "Ingresos" : "Gastos", e.CAT, e.SCAT) << "  "
                << ledgerAmount(amount, credit) << '\n';
        }
    };
    counter(e.DEBIT, false);
    counter(e.CREDIT, true);
    // ledger fills in one posting without an amount: a debit of "12,50" posts 12.50 to the
    // expense, and the account receives -12.50. Without debit or credit there is nothing to infer
    // from, so a zero is written out.
    if (e.DEBIT.empty() && e.CREDIT.empty())
        out << "    Activos:Cuenta  0.00 EUR\n";
    else
        out << "    Activos:Cuenta\n";
    // The blank line ends the transaction.
    out << '\n';
}

} // namespace

void WriteLedgerJournal(const TDataObject &document, std::ostream &out)
{
    out << "; " << ansiToUtf8(document.Cuenta.NAME) << ", " << ansiToUtf8(document.Cuenta.SURNAME)
        << " - " << document.Apuntes.count() << " apuntes\n\n";
    for (const TApunte &e : document.Apuntes)
        writeTransaction(e, out);
}

} // namespace balanzo::bench

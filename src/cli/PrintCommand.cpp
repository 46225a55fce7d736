// "print": a printed listing of an account as its pages hold it, either as
// the list of what each page draws (--dump) or as a PDF file (--pdf).
#include "analysis/AccountBalances.h"
#include "analysis/Budget.h"
#include "analysis/Report.h"
#include "cli/CliAccount.h"
#include "cli/CliAnalysis.h"
#include "cli/CliOptions.h"
#include "cli/PeriodArgument.h"
#include "cli/PrintPdf.h"
#include "engine/Balances.h"
#include "model/Formats.h"
#include "print/AnalysisListings.h"
#include "print/EntryDetailListing.h"
#include "print/EntryListings.h"
#include "print/ReferenceListings.h"
#include "storage/AccountFolder.h"

#include <QFileInfo>

#include <cstdio>

namespace balanzo {
namespace {

// Holds the one writer that SetPdfWriter fills and printCommand calls. Being created on first use,
// it exists whenever the main program sets it; until then it is empty and tests as false.
PdfWriter &pdfWriter()
{
    static PdfWriter writer;
    return writer;
}

enum class Listing {
    Entries,
    Payees,
    Categories,
    Types,
    Schedule,
    Budget,
    Report,
    Balances,
    Detail,
};

// Names are matched whole and with exact capitals; an unknown one gives no value, which
// printCommand answers with the usage text.
std::optional<Listing> listingNamed(const QString &name)
{
    static const std::pair<const char *, Listing> listings[] = {
        {"apuntes", Listing::Entries},
        {"terceros", Listing::Payees},
        {"categorias", Listing::Categories},
        {"tipos", Listing::Types},
        {"vencimientos", Listing::Schedule},
        {"presupuesto", Listing::Budget},
        {"informe", Listing::Report},
        {"saldos", Listing::Balances},
        {"detalle", Listing::Detail},
    };
    for (const auto &[text, listing] : listings) {
        if (name == QLatin1String(text))
            return listing;
    }
    return std::nullopt;
}

// A missing option means the default layout and a wrong name gives no value, so the caller can
// tell the two apart. Commands for other listings pass through here too and get the default, which
// they do not use.
std::optional<EntriesLayout> layoutNamed(const std::optional<QString> &name)
{
    if (!name || *name == QStringLiteral("categorias"))
        return EntriesLayout::Categories;
    if (*name == QStringLiteral("notas"))
        return EntriesLayout::Notes;
    if (*name == QStringLiteral("libro"))
        return EntriesLayout::Ledger;
    return std::nullopt;
}

std::optional<PaperSize> paperNamed(const std::optional<QString> &name)
{
    if (!name || *name == QStringLiteral("A4"))
        return kPaperA4;
    if (*name == QStringLiteral("Letter"))
        return kPaperLetter;
    return std::nullopt;
}

// The period of the entries listing, as its dialog's "Mes", "Año" and
// "Otro periodo" would hold it.
EntriesPeriod entriesPeriodOf(const PeriodSelection &selection)
{
    EntriesPeriod period;
    period.year = selection.year();
    period.periodIndex = selection.month();
    period.otherPeriod = selection.otherPeriod();
    // The dates are turned to text just for "Otro periodo"; for a month or year the two texts keep
    // their initial values.
    if (period.otherPeriod) {
        period.startText = ShortDateText(selection.start());
        period.endText = ShortDateText(selection.end());
    }
    return period;
}

} // namespace

void SetPdfWriter(PdfWriter writer)
{
    pdfWriter() = std::move(writer);
}

// Checks all options first, then opens the account, builds a single PrintJob for the chosen
// listing, and hands that job to either the dump or the PDF writer. Both outputs therefore show
// the same pages.
int printCommand(const Options &options)
{
    // The last test is true when --pdf and --dump are both given or both absent, so exactly one of
    // them gets past it.
    if (options.positional.size() != 2 || !options.listing || bool(options.pdf) == options.dump)
        return usage();
    const std::optional<Listing> listing = listingNamed(*options.listing);
    const std::optional<EntriesLayout> layout = layoutNamed(options.layout);
    const std::optional<PaperSize> paper = paperNamed(options.paper);
    // --layout is refused with any listing but the entries. The entry number goes with the detail
    // in both directions: the detail needs it, and no other listing accepts it.
    if (!listing || !layout || !paper || (options.layout && *listing != Listing::Entries)
        || bool(options.entry) != (*listing == Listing::Detail))
        return usage();
    int entryNumber = 0;
    if (options.entry) {
        bool ok = false;
        // Entries are numbered from 1. The upper end cannot be checked until the account is open,
        // so that test waits for the detail case.
        entryNumber = options.entry->toInt(&ok);
        if (!ok || entryNumber < 1)
            return usage();
    }
    PeriodSelection selection;
    if (!commandPeriod(options, selection))
        return 2;
    // Asked before the account is opened, so that nothing is read for a file that could not be
    // written.
    if (options.pdf && !pdfWriter()) {
        printError(QString::fromUtf8("Este programa no sabe escribir archivos PDF"));
        return 1;
    }

    AnalysisAccounts accounts(options);
    if (!openAnalysisAccounts(options, accounts))
        return 1;
    // A read-only view of the same object, not a copy; the cases that compute balances go through
    // accounts.document instead, because that changes it.
    const TDataObject &document = accounts.document;
    const AnsiString fileName = qstringToAnsi(QFileInfo(accounts.path).fileName());
    PrintJob job;
    switch (*listing) {
    case Listing::Entries:
        job = PrintEntries(document, fileName, entriesPeriodOf(selection), *layout, *paper);
        break;
    case Listing::Payees:
        job = PrintPayees(document.Terceros, *paper);
        break;
    case Listing::Categories:
        // The categories come from the accounts object, whereas payees, types and schedule are
        // taken from the document's own lists.
        job = PrintCategories(accounts.categories, *paper);
        break;
    case Listing::Types:
        job = PrintTypes(document.Tipos, *paper);
        break;
    case Listing::Schedule:
        job = PrintSchedule(document.Vencimientos, *paper);
        break;
    case Listing::Budget: {
        const BudgetView view = ComputeBudgetStatus(document,
                                                    selection,
                                                    qstringToAnsi(AccountName(accounts.path)),
                                                    false,
                                                    accounts.messages);
        // A view of fewer than two rows is not printed and ends the command with 1.
        if (view.rows.size() < 2)
            return 1;
        job = PrintBudget(view, *paper);
        break;
    }
    case Listing::Report: {
        const Report report = ComputeReport(
            accounts.source(), accounts.lists(), selection, ReportOptions(), accounts.messages);
        if (!report.computed)
            return 1;
        job = PrintAccountState(report, fileName, *paper);
        break;
    }
    case Listing::Balances: {
        // The account is the open one: its balance as its entries give it.
        TDataObject &open = accounts.document;
        const Balances balances = ComputeBalances(open, {});
        // Carries the total just computed, with the account's group and currency, into the reading
        // of the folder, where the rows for the accounts are gathered.
        const OpenAccountBalance current{
            accounts.path, open.Cuenta.GROUP, open.Cuenta.CURRENCYSTRING, balances.total};
        BalanceReading reading;
        // Reports a file that could not be read and returns nothing, so the callback itself does
        // not end the listing.
        reading.damaged = [](const QString &name, const QString &reason) {
            printError(QString::fromUtf8("No se ha podido abrir el archivo: ") + name
                       + QStringLiteral(" (") + reason + u')');
        };
        job = PrintBalances(BalanceRows(ReadBalanceLines(
                                QFileInfo(accounts.path).absolutePath(), current, reading)),
                            *paper);
        break;
    }
    case Listing::Detail: {
        // The entries in the order the program shows them, with their
        // running balances.
        ComputeBalances(accounts.document, {});
        // The count is itself a valid number: with 10 entries, 10 is printed from index 9 and 11
        // is refused.
        if (entryNumber > accounts.document.Apuntes.count()) {
            printError(QString::fromUtf8("La cuenta no tiene el apunte %1: tiene %2")
                           .arg(entryNumber)
                           .arg(accounts.document.Apuntes.count()));
            return 1;
        }
        job = PrintEntryDetail(accounts.document.Apuntes[entryNumber - 1], *paper);
        break;
    }
    }
    // The dump ends the command here. Past this point options.pdf holds a path, because the first
    // check let exactly one of the two outputs through.
    if (options.dump) {
        std::fputs(DumpText(job).c_str(), stdout);
        return 0;
    }
    QString error;
    if (!pdfWriter()(job, *paper, *options.pdf, &error)) {
        printError(QString::fromUtf8("Imposible guardar el archivo: ") + *options.pdf
                   + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')'));
        return 1;
    }
    return 0;
}

} // namespace balanzo

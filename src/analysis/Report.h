// The reports ("Informes"): the income and expense of a period broken down by
// category, by the subcategories of one category, by payee or by type, with
// subtotals, totals, transfers and the closing balance, over the open account
// or over the pool of accounts.
//
// A report is a pure computation: the page draws its rows, the clipboard,
// the exports and the command line write them. Sums are kept in whole cents,
// so "Subtotal" + "Otro" is always exactly "TOTAL" and no sum shows "-0,00".
// Names are matched whole, ignoring case: a long payee name counts on its
// own line.
#pragma once

#include "model/AccountPeriod.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace balanzo {

class UserMessages;

// The "Tipo" list of the report page, in order.
enum class ReportKind {
    Categories,      // "Ingresos y gastos por categoría"
    Subcategories,   // "Ingresos y gastos por subcategoría"
    Payees,          // "Ingresos y gastos por tercero"
    PayeesByIncome,  // "Listado de terceros por ingresos"
    PayeesByExpense, // "Listado de terceros por gastos"
    Types,           // "Ingresos y gastos por tipo"
};
inline constexpr int kReportKindCount = 6;
const std::array<const char *, kReportKindCount> &ReportKindCaptions(); // UTF-8

// How many lines the two payee rankings list before "Otros".
inline constexpr int kRankedLines = 10;

struct ReportOptions
{
    ReportKind kind = ReportKind::Categories;
    AnsiString category; // the category whose subcategories are reported
    // "Ocultar los datos nulos en los gráficos, estados y presupuestos".
    bool hideNull = false;
};

// The entries a report reads, in list order, and the account line above it.
struct ReportSource
{
    std::vector<const TApunte *> entries;
    AnsiString accountLine; // "Cuenta: Casa" or "Cuentas: Casa, Banco"
    // Entries of several accounts have no running balance between them:
    // the closing line then shows its date alone.
    bool pooled = false;
};

// The open account's entries as they stand.
ReportSource AccountReportSource(const TDataObject &document, std::string_view accountName);
// The pooled entries of several accounts ("Cuentas: " and their names).
ReportSource PooledReportSource(std::vector<const TApunte *> entries,
                                std::string_view accountNames);

// The lists the items come from: the category tree, the payees and the
// types, in their order.
struct ReportLists
{
    const TCategoryTree &categories;
    const TTercerosList &payees;
    const TTiposList &types;
};

struct ReportRow
{
    enum class Kind {
        Item,      // one category, subcategory, payee or type
        Ranked,    // "Otros": what the rankings leave out
        Subtotal,  // the listed lines
        Other,     // "Otro": what they do not cover
        Total,     // "TOTAL", transfers excluded
        Transfers, // "Traspasos"
        Closing,   // "Saldo a ...", or an empty row with no entry in the period
    };
    Kind kind = Kind::Item;
    AnsiString name;   // the grid's first cell
    AnsiString income; // the cells as shown
    AnsiString expense;
    std::int64_t incomeCents = 0;
    std::int64_t expenseCents = 0;
    // An item line: the text the entries carry (the category, subcategory,
    // payee or type itself), for showing its entries.
    AnsiString itemName;

    // "Subtotal" and "TOTAL" are drawn bold on grey, "Traspasos" in italics.
    bool highlighted() const { return kind == Kind::Subtotal || kind == Kind::Total; }
};

struct Report
{
    // False for the empty report: no account, or a period the user got
    // the wrong way round.
    bool computed = false;
    AnsiString accountLine = "Estado de la cuenta: ";
    AnsiString periodLine = "Mes de: ";
    AnsiString totalIncome;  // beside "Total ingresos"
    AnsiString totalExpense; // beside "Total gastos"
    AnsiString detailHeading = ansi("Detalle de categorías");
    std::vector<ReportRow> rows;
    // The period reported, and the date the entries were placed by.
    DateRange period;
    bool useValueDate = false;
};

// The report of the period chosen. A start later than the end gives "El
// periodo seleccionado es erróneo:" and the empty report. An amount that
// cannot be read counts 0, as in the balances.
Report ComputeReport(const ReportSource &source,
                     const ReportLists &lists,
                     const PeriodSelection &selection,
                     const ReportOptions &options,
                     UserMessages &messages);

// "Copiar": the labels, the column titles and every row, tab-separated,
// lines joined by CR LF.
AnsiString ReportClipboardText(const Report &report);
QString ReportCopiedMessage(); // "El estado ha sido copiado en el portapapeles"

// "Exportar a formato texto o CSV": the period line, the totals, the
// heading, the column titles and the rows, fields joined by the separator
// (quoted when they hold it), lines ended by CR LF.
AnsiString ReportDelimitedText(const Report &report, std::string_view separator);

// "Exportar a formato HTML": the page of the report of the account, dated
// `day`. Texts are escaped for HTML.
AnsiString ReportHtmlText(const Report &report, std::string_view accountName, TDateTime day);
QString ReportHtmlDialogTitle();                        // "Guardar el estado en formato HTML"
QString ReportHtmlFileName(const QString &accountName); // "Estado - Casa.htm"

} // namespace balanzo

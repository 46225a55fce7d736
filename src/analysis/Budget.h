// The budget: lines that budget an amount of income or expense for a
// category (and maybe a subcategory), repeated with a periodicity between two
// dates, set against what the entries of a period actually show.
//
// Amounts are summed in fixed point. Each line's budget for the period is
// rounded to the cent before it is added, so the rows, their totals and the
// alert agree with the figures the grid shows: a quarterly 100 gives 33,33
// for one month and 100,00 for the quarter, and an actual equal to its
// budget never shows as a shortfall of -0,00.
//
// The main window keeps the grids and the form's controls; these keep the
// rules and give the views plain rows to draw.
#pragma once

#include "model/AccountPeriod.h"
#include "model/DataObject.h"
#include "ports/AppErrors.h"

#include <QString>

#include <array>
#include <vector>

class QObject;

namespace balanzo {

class UserMessages;

// The period of the budget, taken from the period selector.
struct BudgetPeriod
{
    DateRange range; // P1 and P2, both included
    bool otherPeriod = false;
    // Months in the period: 12 for the whole year, 1, 3 or 6; 0 with
    // "Otro periodo".
    int months = 0;
    AnsiString monthText; // the "Mes" list's text
    int year = 0;
};
BudgetPeriod BudgetPeriodOf(const PeriodSelection &selection);

// How many months one period of a line covers: "Semanal" 0,25 ... "Anual"
// 12; 0 for a one-off line ("Una vez" or any other text).
double BudgetPeriodicityMonths(std::string_view periodicity);

// The dates a line is counted on: its start (P1 when it has none), then a
// month later and so on while before its end (when it has none, the later of
// P2 and the end of the current month), the start's day clamped in shorter
// months. A one-off line gives its start alone.
std::vector<TDateTime> LineMonthDates(const TPresupuesto &line, const BudgetPeriod &period);

// The line's amount for a whole period of this kind: the amount of a one-off
// line; otherwise the amount per month times the months of the period (with
// "Otro periodo", its days over 30). Throws std::invalid_argument when
// MONTBUD is not a number.
double PeriodBudgetAmount(const TPresupuesto &line, const BudgetPeriod &period);

// What the line budgets within the period, rounded to the cent.
Currency LineBudget(const TPresupuesto &line, const BudgetPeriod &period);

// One row of the computation: a direction, category and subcategory with
// what was budgeted and what the entries show.
struct BudgetRow
{
    bool income = false;
    AnsiString category;
    AnsiString subcategory; // empty: every subcategory of the category
    Currency actual = 0;
    Currency budgeted = 0;

    // Positive when favourable: actual − budgeted for income, budgeted −
    // actual for expense.
    Currency difference() const { return income ? actual - budgeted : budgeted - actual; }
};

// The rows of the period, one per direction, category and subcategory of the
// budget lines (ignoring case), income first, each sorted by category and
// subcategory. Throws std::invalid_argument when an amount is not a number.
// `pooled`, when given, holds the entries the actual amounts come from (the
// multi-account view's); otherwise they come from the document's.
std::vector<BudgetRow> BudgetRows(const TDataObject &document,
                                  const BudgetPeriod &period,
                                  const std::vector<const TApunte *> *pooled = nullptr);

// The multi-account view as the budget sees it: the budget lines are the
// open account's, the actual amounts those of every pooled account.
struct BudgetPool
{
    std::vector<const TApunte *> entries;
    AnsiString accountNames; // joined with ", ", the open account first
};

// One row of the "Ver" grid, as plain texts.
struct BudgetGridRow
{
    enum class Kind { Heading, Section, Line, Blank, Total };
    Kind kind = Kind::Line;
    // "Categoría", "Subcategoría", "Real", "Presupuestado", "Diferencia".
    std::array<AnsiString, 5> cells;

    // Section and total rows have a grey background.
    bool highlighted() const { return kind == Kind::Section || kind == Kind::Total; }
    // The difference is drawn red when it shows a minus sign.
    bool differenceNegative() const
    {
        return kind != Kind::Heading && cells[4].find('-') != AnsiString::npos;
    }
};

struct BudgetView
{
    AnsiString caption; // the label above the grid
    std::vector<BudgetGridRow> rows;
};

// The budget state of the open account for the selected period: the heading
// row, "INGRESOS " and "GASTOS " before their rows, an empty row, "TOTAL
// INGRESOS ", "TOTAL GASTOS " and "SALDO ". With `hideEmpty` ("Ocultar los
// datos nulos...") a row without any actual amount is neither shown nor
// counted. A reversed "Otro periodo" gives "Periodo seleccionado incorrecto"
// and no rows; an amount that is not a number gives "Ha ocurrido un error,
// verifique las fechas del presupuesto." and no rows either.
// With a pool the caption names the accounts and the account whose budget
// it is.
BudgetView ComputeBudgetStatus(const TDataObject &document,
                               const PeriodSelection &selection,
                               std::string_view accountName,
                               bool hideEmpty,
                               UserMessages &messages,
                               const BudgetPool *pool = nullptr);

// "Cuentas: <name>\rEstado del presupuesto, <period>".
// With a pool: "Cuentas: <names>\rDesde el presupuesto de la cuenta:
// <name>\rEstado del presupuesto, <period>".
AnsiString BudgetCaption(std::string_view accountName,
                         const BudgetPeriod &period,
                         const BudgetPool *pool = nullptr);

// The budget's part of the account alerts: the rows that fell short (with
// `detail`, by category and subcategory) and the totals when the income,
// the expense or both together are unfavourable. Empty when nothing is to
// be reported, and for a reversed "Otro periodo".
AnsiString
BuildBudgetAlertText(const TDataObject &document, const PeriodSelection &selection, bool detail);

// The view as the clipboard takes it: one line per row, cells separated by
// tabs, lines by CR LF, under the caption.
AnsiString BudgetClipboardText(const BudgetView &view);
QString BudgetCopiedMessage(); // "El presupuesto ha sido copiado en el portapapeles"

// The budget-line form (TFormBudget).
struct BudgetFormValues
{
    TDateTime start = NoDate;
    TDateTime end = NoDate;
    AnsiString periodicity = "Mensual";
    AnsiString category;
    AnsiString subcategory;
    double amount = 0;
};

struct BudgetFormControls
{
    QObject *start = nullptr;
    QObject *end = nullptr;
    QObject *category = nullptr;
};

enum class BudgetFormMode { Add, Duplicate, Modify, FromEntry };
QString BudgetFormCaption(BudgetFormMode mode, bool income);

QString BudgetFormErrorHeading(); // "Esta operación no puede validarse"

// "&Aceptar": every wrong value, in the form's order; empty when it can be
// stored. A monthly line may have no dates at all.
TAppErrors ValidateBudgetForm(const BudgetFormValues &values,
                              const BudgetFormControls &controls = {});

BudgetFormValues BudgetFormValuesOf(const TPresupuesto &line);

// The line the form's values make (names cleaned of reserved characters, the
// amount as "%.2f").
TPresupuesto MakeBudgetLine(bool income, const BudgetFormValues &values);

// The index of a line equal to `line` in dates, periodicity (exactly),
// category and subcategory (ignoring case), and in direction when asked;
// `skip` is left out of the search. -1 when there is none.
int FindDuplicateBudgetLine(const TPresupList &lines,
                            const TPresupuesto &line,
                            bool compareDirection,
                            int skip = -1);

// "Añadir ingreso", "Añadir gasto", "Duplicar": the line is appended unless
// one like it exists ("Esta operación ya existe en el presupuesto"). The list
// is sorted and the account modified. True when added.
bool AddBudgetLine(TDataObject &document,
                   bool income,
                   const BudgetFormValues &values,
                   UserMessages &messages);
// "Modificar ingreso", "Modificar gasto": the line `index` takes the values
// unless another line is like them.
bool SaveBudgetLine(TDataObject &document,
                    int index,
                    const BudgetFormValues &values,
                    UserMessages &messages);
// "Eliminar ingreso", "Eliminar gasto", after the question.
bool DeleteBudgetLine(TDataObject &document, int index, UserMessages &messages);

// "Añadir al presupuesto" on an entry: a split entry is refused with "Una
// operación desglosada no puede añadirse al presupuesto" (false); otherwise
// the form's values (monthly, the entry's category, subcategory and amount)
// and whether it is income.
bool BudgetFormValuesFromEntry(const TApunte &entry,
                               UserMessages &messages,
                               BudgetFormValues &values,
                               bool &income);
// After the form: appended unless a line of either direction is like it
// ("Esta operación ya estaba incluida en el presupuesto").
bool AddEntryToBudget(TDataObject &document,
                      bool income,
                      const BudgetFormValues &values,
                      UserMessages &messages);

// "Añadir al presupuesto" on a scheduled entry, without the form: refused
// without a category or when a line of either direction is like it;
// otherwise appended and "La operación ha sido añadida al presupuesto.".
bool AddScheduledToBudget(TDataObject &document,
                          const TVencimiento &scheduled,
                          UserMessages &messages);

// "Ver las operaciones" on a line: the entries grid's filter, each part only
// when the line has it: the date from its start to its end, the category and
// subcategory containing its own ("*" wildcards around them).
struct BudgetEntriesFilter
{
    TDateTime from = NoDate;
    TDateTime to = NoDate;
    AnsiString categoryPattern;
    AnsiString subcategoryPattern;
};
BudgetEntriesFilter BudgetLineEntriesFilter(const TPresupuesto &line);
// "No hay ningún ingreso seleccionado" / "No hay ningún gasto seleccionado".
void WarnNoBudgetLine(bool income, UserMessages &messages);

} // namespace balanzo

/*
 * Divides one amount into category lines and decides whether the division can be stored. SplitList
 * holds the lines sorted: adding a line or finishing a change builds it through MakeSplitLine and
 * inserts it in its place. beginChange marks a line, whose amount total() leaves out until
 * finishChange or cancelChange ends the change. AcceptSplitLine tests one line against the
 * remainder, accept tests the whole list, and CheckSplits compares an entry's amount with its
 * lines and clears them when they cannot be kept.
 */
#include "engine/SplitRules.h"

#include "model/ReservedChars.h"
#include "ports/UserMessages.h"

#include <algorithm>
#include <utility>

namespace balanzo {

namespace {

const char *const kWithoutSplit = "este registro se registrará sin dsglose.";

// The lines' order in the split form: category, then subcategory.
bool lineLess(const TDesglose &a, const TDesglose &b)
{
    const int byCategory = ansiCompareText(a.Category.str(), b.Category.str());
    if (byCategory != 0)
        return byCategory < 0;
    // Lines with equal keys must give false both ways, because the sort and the binary search in
    // place() need a strict order.
    return ansiCompareText(a.Subcategory.str(), b.Subcategory.str()) < 0;
}

AnsiString twoDecimals(Currency value)
{
    return AmountText(currencyToDouble(value));
}

// A box of CheckSplits: its reason, a carriage return and what happens.
void tellDropped(UserMessages &messages, const QString &reason, MessageKind kind)
{
    messages.ShowMessageBox(
        reason + QLatin1Char('\r') + QString::fromUtf8(kWithoutSplit), kind, MessageButtons::Ok);
}

} // namespace

Currency SplitLineAmount(const TDesglose &line)
{
    return doubleToCurrency(AmountValue(line.Amount.str()));
}

Currency SplitTotal(const std::vector<TDesglose> &lines)
{
    Currency total = 0;
    for (const TDesglose &line : lines)
        total += SplitLineAmount(line);
    return total;
}

TDesglose MakeSplitLine(std::string_view category, std::string_view subcategory, Currency amount)
{
    TDesglose line;
    line.Category = ReplaceReservedChars(category);
    line.Subcategory = ReplaceReservedChars(subcategory);
    // The amount is kept as text, so later totals are read back from this written form and not
    // from the value passed in.
    line.Amount = twoDecimals(amount);
    return line;
}

QString SplitErrorHeading()
{
    return QString::fromUtf8("Este desglose no puede validarse");
}

SplitList::SplitList(Currency amount, std::vector<TDesglose> lines)
    : m_amount(amount)
    , m_lines(std::move(lines))
{
    // place() relies on this order for its binary search. Being stable, the sort keeps lines with
    // equal keys in the order received.
    std::stable_sort(m_lines.begin(), m_lines.end(), lineLess);
}

Currency SplitList::total() const
{
    Currency sum = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // The line being changed does not count, so its old amount is free to be given out again:
        // with lines of 30 and 20, changing the second gives a total of 30.
        if (int(i) != m_changing)
            sum += SplitLineAmount(m_lines[i]);
    }
    return sum;
}

AnsiString SplitList::amountText() const
{
    return twoDecimals(m_amount);
}

AnsiString SplitList::remainingText() const
{
    return twoDecimals(remaining());
}

int SplitList::place(TDesglose line)
{
    // upper_bound puts a new line after those with equal keys. The index comes from the iterator
    // insert returns, since inserting may invalidate `at`.
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), line, lineLess);
    const auto placed = m_lines.insert(at, std::move(line));
    return int(placed - m_lines.begin());
}

int SplitList::add(std::string_view category, std::string_view subcategory, Currency amount)
{
    return place(MakeSplitLine(category, subcategory, amount));
}

void SplitList::beginChange(int index)
{
    // An index outside the list leaves no change open, even if one was open before.
    m_changing = (index >= 0 && index < int(m_lines.size())) ? index : -1;
}

int SplitList::finishChange(std::string_view category,
                            std::string_view subcategory,
                            Currency amount)
{
    if (m_changing < 0)
        return -1;
    m_lines.erase(m_lines.begin() + m_changing);
    m_changing = -1;
    return place(MakeSplitLine(category, subcategory, amount));
}

void SplitList::cancelChange()
{
    // The line never left the list during the change, so forgetting its index is enough to restore
    // it.
    m_changing = -1;
}

bool SplitList::remove(int index, UserMessages &messages)
{
    if (index < 0 || index >= int(m_lines.size())) {
        messages.ShowMessageBox(QString::fromUtf8("Ningún elemento seleccionado"),
                                MessageKind::Information,
                                MessageButtons::Ok);
        return false;
    }
    // Any answer but Yes leaves the list as it was.
    if (messages.ShowMessageBox(
            QString::fromUtf8("¿Está seguro/a de querer eliminar este elemento?"),
            MessageKind::Question,
            MessageButtons::YesNoAsCancel)
        != MessageResult::Yes)
        return false;
    m_lines.erase(m_lines.begin() + index);
    return true;
}

bool SplitList::accept(UserMessages &messages, QObject *listControl) const
{
    TAppErrors errors;
    if (m_lines.empty())
        errors.AddError(QString::fromUtf8("La lista de desgloses está vacía"), listControl);
    else if (m_amount > SplitTotal(m_lines))
        errors.AddError(QString::fromUtf8("El total del importe no está desglosado"), listControl);
    if (errors.empty())
        return true;
    messages.ShowErrors(SplitErrorHeading(), errors);
    return false;
}

AnsiString SplitLineCaption(Currency remaining)
{
    if (remaining > 0)
        return Format("Importe pendiente: %m", {currencyToDouble(remaining)});
    return "Saldo correcto";
}

bool AcceptSplitLine(std::string_view category,
                     Currency amount,
                     Currency remaining,
                     UserMessages &messages,
                     QObject *categoryControl,
                     QObject *amountControl)
{
    TAppErrors errors;
    // Both checks run, so one box can show both errors. A category of blanks counts as missing,
    // and an amount equal to the remainder passes.
    if (trimmed(category).empty())
        errors.AddError(QString::fromUtf8("Categoría no introducida"), categoryControl);
    if (amount > remaining)
        errors.AddError(QString::fromUtf8("El importe no es inferior o igual al resto a desglosar"),
                        amountControl);
    if (errors.empty())
        return true;
    messages.ShowErrors(SplitErrorHeading(), errors);
    return false;
}

bool CheckSplits(Currency amount,
                 bool transferChosen,
                 AnsiString &category,
                 std::vector<TDesglose> &lines,
                 UserMessages &messages)
{
    bool keep = false;
    // The order decides which message appears: a transfer without an amount is told about the
    // amount.
    if (amount == 0) {
        tellDropped(messages,
                    QString::fromUtf8("Esta operación no tiene importe,"),
                    MessageKind::Information);
    } else if (transferChosen) {
        tellDropped(
            messages,
            QString::fromUtf8("No es posible desglosar una operación relacionada con otra cuenta,"),
            MessageKind::Warning);
    } else if (!lines.empty()) {
        const Currency sum = SplitTotal(lines);
        // A partial split is kept: lines of 60 and 30 pass against 100, but against 80 they are
        // dropped with a message.
        keep = sum <= amount;
        if (!keep) {
            const AnsiString reason = Format(
                ansi("El importe desglosado de esta operación [%.2f] es superior al importe "
                     "total [%.2f]"),
                {currencyToDouble(sum), currencyToDouble(amount)});
            tellDropped(messages, ansiToQString(reason), MessageKind::Information);
        }
    }
    // Also reached without a message when there are no lines. The category is cleared whatever it
    // holds, so the caller must expect to lose it whenever the result is false.
    if (!keep) {
        category.clear();
        lines.clear();
    }
    return keep;
}

} // namespace balanzo

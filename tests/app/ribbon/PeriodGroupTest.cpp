// The shared "Periodo" group: the period each choice of "Mes" and "Año"
// gives, "Otro periodo" and its dates, the controls' enabling, and two tabs
// showing one selection.
#include "app/ui/ribbon/PeriodGroup.h"
#include "app/ui/ribbon/Ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

using namespace balanzo;

namespace {

// Decodes a literal as UTF-8, which captions such as "2º Trimestre" need because they hold
// characters outside ASCII.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class PeriodGroupTest : public ::testing::Test
{
protected:
    // A fixed "today" keeps the expected dates stable. Being declared first, the group is
    // destroyed after both tabs, so it is still there while the tabs take its controls down.
    PeriodGroup period{encodeDate(2026, 12, 16)};
    RibbonTab charts{QString::fromUtf8("Gráficos")};
    RibbonTab budget{QStringLiteral("Presupuesto")};
};

TEST_F(PeriodGroupTest, StartsOnTheCurrentMonthWithTheDatesDisabled)
{
    RibbonGroup *group = period.addTo(charts);
    EXPECT_EQ(group->caption(), QStringLiteral("Periodo"));
    const PeriodGroup::Controls &view = period.views().at(0);
    EXPECT_EQ(view.month->currentText(), QStringLiteral("Diciembre"));
    EXPECT_EQ(view.month->count(), 19);
    EXPECT_EQ(view.month->itemText(14), q("2º Trimestre"));
    EXPECT_EQ(view.year->value(), 2026);
    EXPECT_EQ(view.year->minimum(), 1990);
    EXPECT_EQ(view.year->maximum(), 2050);
    EXPECT_FALSE(view.valueDate->isChecked());
    EXPECT_FALSE(view.otherPeriod->isChecked());
    EXPECT_FALSE(view.start->isEnabled());
    EXPECT_FALSE(view.end->isEnabled());
    // Even while disabled, the start date follows the selected period: the first of December, not
    // the 16th the group was given.
    EXPECT_EQ(view.start->date(), QDate(2026, 12, 1));
    EXPECT_EQ(period.selection().AccountPeriod(),
              (DateRange{encodeDate(2026, 12, 1), encodeDate(2026, 12, 31)}));
}

TEST_F(PeriodGroupTest, MonthAndYearGiveThePeriod)
{
    struct Case
    {
        const char *month;
        int year;
        TDateTime from;
        TDateTime to;
    };
    // The rows run one after another on the same controls. February appears in a leap year and in
    // a common one, ending on the 29th in 2012 and on the 28th in 2013; the others cover a whole
    // year, a quarter and a semester.
    const Case cases[] = {
        {"-Todos-", 2025, encodeDate(2025, 1, 1), encodeDate(2025, 12, 31)},
        {"Febrero", 2012, encodeDate(2012, 2, 1), encodeDate(2012, 2, 29)},
        {"Febrero", 2013, encodeDate(2013, 2, 1), encodeDate(2013, 2, 28)},
        {"3er Trimestre", 2026, encodeDate(2026, 7, 1), encodeDate(2026, 9, 30)},
        {"2º Semestre", 2012, encodeDate(2012, 7, 1), encodeDate(2012, 12, 31)},
    };
    period.addTo(charts);
    const PeriodGroup::Controls &view = period.views().at(0);
    QSignalSpy changes(&period, &PeriodGroup::periodChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        view.month->setCurrentText(q(c.month));
        view.year->setValue(c.year);
        EXPECT_EQ(period.selection().AccountPeriod(), (DateRange{c.from, c.to}));
    }
    // Only a lower bound, since a row that changes both month and year may signal twice. One
    // signal for each of the five rows is enough.
    EXPECT_GE(changes.count(), 5);
}

TEST_F(PeriodGroupTest, OtherPeriodTakesItsDatesUntilMonthOrYearChange)
{
    period.addTo(charts);
    const PeriodGroup::Controls &view = period.views().at(0);
    QSignalSpy changes(&period, &PeriodGroup::periodChanged);

    view.otherPeriod->setChecked(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(view.month->isEnabled());
    EXPECT_FALSE(view.year->isEnabled());
    EXPECT_TRUE(view.start->isEnabled());
    EXPECT_TRUE(view.end->isEnabled());
    // Each date edit signals on its own: one signal from ticking the box plus two from the dates
    // gives the 3 checked below.
    view.start->setDate(QDate(2026, 3, 1));
    view.end->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(period.selection().AccountPeriod(),
              (DateRange{encodeDate(2026, 3, 1), encodeDate(2026, 3, 31)}));
    EXPECT_EQ(changes.count(), 3);

    // Month and year cannot be changed by the user meanwhile; when they are
    // (another tab, a program change), "Otro periodo" goes.
    PeriodSelection other = period.selection();
    // Setting a month on the copy drops its custom dates. The year is still 2026, so month 5 gives
    // 1 to 31 May.
    other.setMonth(5);
    period.setSelection(other);
    EXPECT_FALSE(view.otherPeriod->isChecked());
    EXPECT_TRUE(view.month->isEnabled());
    EXPECT_FALSE(view.start->isEnabled());
    EXPECT_EQ(period.selection().AccountPeriod(),
              (DateRange{encodeDate(2026, 5, 1), encodeDate(2026, 5, 31)}));
    // setSelection updates several controls yet signals once, taking the total from 3 to 4.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(PeriodGroupTest, EveryTabShowsTheSameSelection)
{
    period.addTo(charts);
    // Passing false disables the value-date box in this tab only. The box still mirrors the shared
    // state, as the check after ticking the first one shows.
    period.addTo(budget, false);
    ASSERT_EQ(period.views().size(), 2u);
    // Views stand in the order the tabs were added: 0 is the charts tab, 1 the budget tab.
    const PeriodGroup::Controls &first = period.views()[0];
    const PeriodGroup::Controls &second = period.views()[1];
    EXPECT_TRUE(first.valueDate->isEnabled());
    EXPECT_FALSE(second.valueDate->isEnabled()) << "the budget takes entries by their date";

    first.month->setCurrentText(q("1er Semestre"));
    first.valueDate->setChecked(true);
    EXPECT_EQ(second.month->currentText(), q("1er Semestre"));
    EXPECT_TRUE(second.valueDate->isChecked());
    EXPECT_TRUE(period.selection().useValueDate());

    // Now the change starts in the second tab, to show that the views follow each other in both
    // directions.
    second.year->setValue(2030);
    EXPECT_EQ(first.year->value(), 2030);
    second.otherPeriod->setChecked(true);
    EXPECT_TRUE(first.otherPeriod->isChecked());
    EXPECT_TRUE(first.start->isEnabled());
    EXPECT_FALSE(first.month->isEnabled());
}

TEST_F(PeriodGroupTest, ATabThatGoesTakesItsControlsAlong)
{
    auto reports = std::make_unique<RibbonTab>(QStringLiteral("Informes"));
    period.addTo(*reports);
    period.addTo(charts);
    // Destroying the tab destroys its controls, so the group has to forget that view. Otherwise
    // the setSelection below would write to widgets that no longer exist. The view left at index 0
    // is the one in the charts tab.
    reports.reset();
    ASSERT_EQ(period.views().size(), 1u);
    PeriodSelection other = period.selection();
    other.setMonth(0);
    period.setSelection(other);
    EXPECT_EQ(period.views()[0].month->currentText(), QStringLiteral("-Todos-"));
}

} // namespace

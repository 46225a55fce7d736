/*
 * Holds the controls of the export period and reads them out as a plain choice, without judging
 * it. A change in either list passes through listChanged, which may correct the year, and the
 * check box empties and enables the two dates. Enabling depends on two things, the availability
 * set by the dialog and the check box, and updateEnabling applies both in one place.
 */
#include "app/ui/exchange/ExportPeriodBox.h"

#include "app/ui/common/UiText.h"
#include "app/ui/widgets/DateEdit.h"
#include "model/AccountPeriod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace balanzo {
namespace {

using ui::text;

// The "Año" list: "-Todos-" at 0, then the years in order.
int yearAt(int index)
{
    return index <= 0 ? 0 : PeriodSelection::kFirstYear + index - 1;
}

int indexOfYear(int year)
{
    // The reverse of yearAt: kFirstYear + 2 gives 3. A year other than 0 must lie between
    // kFirstYear and kLastYear to name a row of the list.
    return year == 0 ? 0 : year - PeriodSelection::kFirstYear + 1;
}

} // namespace

ExportPeriodBox::ExportPeriodBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Periodo a exportar"), parent)
    , m_monthLabel(new QLabel(QStringLiteral("Mes"), this))
    , m_month(new QComboBox(this))
    , m_yearLabel(new QLabel(text("Año"), this))
    , m_year(new QComboBox(this))
    , m_other(new QCheckBox(QStringLiteral("Otro periodo"), this))
    , m_startLabel(new QLabel(QStringLiteral("Inicio"), this))
    , m_start(new DateEdit(this))
    , m_endLabel(new QLabel(QStringLiteral("Fin"), this))
    , m_end(new DateEdit(this))
{
    // The row number becomes choice.month as it is, so the order of these entries carries meaning.
    for (const char *entry : PeriodEntryTexts())
        m_month->addItem(text(entry));
    m_year->addItem(QStringLiteral("-Todos-"));
    for (int year = PeriodSelection::kFirstYear; year <= PeriodSelection::kLastYear; ++year)
        m_year->addItem(QString::number(year));
    m_month->setMaxVisibleItems(kPeriodEntryCount);
    m_monthLabel->setBuddy(m_month);
    m_yearLabel->setBuddy(m_year);
    m_startLabel->setBuddy(m_start->lineEdit());
    m_endLabel->setBuddy(m_end->lineEdit());

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_monthLabel, 0, 0);
    layout->addWidget(m_month, 0, 1);
    layout->addWidget(m_yearLabel, 0, 2);
    layout->addWidget(m_year, 0, 3);
    layout->addWidget(m_other, 1, 0, 1, 4);
    layout->addWidget(m_startLabel, 2, 0);
    layout->addWidget(m_start, 2, 1);
    layout->addWidget(m_endLabel, 2, 2);
    layout->addWidget(m_end, 2, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    // Connected after the lists are filled, because adding the first entry to an empty combo box
    // already changes its current index and would call listChanged too early.
    connect(m_month, &QComboBox::currentIndexChanged, this, &ExportPeriodBox::listChanged);
    connect(m_year, &QComboBox::currentIndexChanged, this, &ExportPeriodBox::listChanged);
    connect(m_other, &QCheckBox::toggled, this, &ExportPeriodBox::otherPeriodToggled);
    reset();
}

void ExportPeriodBox::reset()
{
    {
        // Both signals are held back so that listChanged does not see a half-reset pair, the month
        // already at 0 and the year still at its old value.
        const QSignalBlocker month(m_month);
        const QSignalBlocker year(m_year);
        m_month->setCurrentIndex(0);
        m_year->setCurrentIndex(0);
    }
    m_other->setChecked(false);
    // `toggled` is not sent when the box was already off, so the dates are emptied and the
    // enabling refreshed by a direct call. Availability is not touched.
    otherPeriodToggled(false);
}

ExportPeriodChoice ExportPeriodBox::choice() const
{
    ExportPeriodChoice choice;
    choice.month = m_month->currentIndex();
    choice.year = yearAt(m_year->currentIndex());
    choice.otherPeriod = m_other->isChecked();
    // The dates go out as typed text, so an unreadable one still reaches whoever resolves the
    // choice.
    choice.startText = m_start->lineEdit()->text();
    choice.endText = m_end->lineEdit()->text();
    return choice;
}

void ExportPeriodBox::setPeriodAvailable(bool available)
{
    m_available = available;
    updateEnabling();
}

void ExportPeriodBox::listChanged()
{
    ExportPeriodChoice changed = choice();
    changed.chooseMonth(changed.month, today());
    // Without the blocker, setting the year would call listChanged again from within itself.
    const QSignalBlocker year(m_year);
    m_year->setCurrentIndex(indexOfYear(changed.year));
}

void ExportPeriodBox::otherPeriodToggled(bool on)
{
    // Switching off empties the text as well as the date, because choice() reads the text.
    // Switching on leaves the fields as they are.
    if (!on) {
        m_start->setDate(NoDate);
        m_end->setDate(NoDate);
        m_start->lineEdit()->clear();
        m_end->lineEdit()->clear();
    }
    updateEnabling();
}

void ExportPeriodBox::updateEnabling()
{
    // The dates need both conditions, so a ticked "Otro periodo" does not enable them in a box
    // that is switched off. The month and year lists depend on availability alone and stay enabled
    // beside the dates.
    const bool dates = m_available && m_other->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_monthLabel),
                             static_cast<QWidget *>(m_month),
                             static_cast<QWidget *>(m_yearLabel),
                             static_cast<QWidget *>(m_year),
                             static_cast<QWidget *>(m_other)})
        control->setEnabled(m_available);
    for (QWidget *control : {static_cast<QWidget *>(m_startLabel),
                             static_cast<QWidget *>(m_start),
                             static_cast<QWidget *>(m_endLabel),
                             static_cast<QWidget *>(m_end)})
        control->setEnabled(dates);
}

} // namespace balanzo

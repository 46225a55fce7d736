/*
 * Holds one period selection and mirrors it in a set of controls for each tab that asks for the
 * group. A control that the user changes edits a copy of the selection and hands it to change(),
 * which stores it, rewrites the controls of every tab and then emits periodChanged().
 * setSelection() takes the same path, so the controls and the stored selection move together.
 */
#include "app/ui/ribbon/PeriodGroup.h"

#include "app/ui/ribbon/Ribbon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace balanzo {

PeriodGroup::PeriodGroup(TDateTime today, QObject *parent)
    : QObject(parent)
    , m_selection(PeriodSelection::startingAt(today))
{
}

RibbonGroup *PeriodGroup::addTo(RibbonTab &tab, bool valueDateOffered)
{
    RibbonGroup *group = tab.addGroup(QStringLiteral("Periodo"));
    // Filled by position, so the order here must match the fields of Controls. The group is the
    // parent of each control and deletes them with itself.
    Controls view{group,
                  new QComboBox(group),
                  new QSpinBox(group),
                  new QCheckBox(QStringLiteral("Fecha valor"), group),
                  new QCheckBox(QStringLiteral("Otro periodo"), group),
                  new QDateEdit(group),
                  new QDateEdit(group),
                  valueDateOffered};
    // An entry's position in the list is the number given to setMonth() and read back by
    // showSelection(), so the order of the texts carries meaning.
    for (const char *entry : PeriodEntryTexts())
        view.month->addItem(QString::fromUtf8(entry));
    view.month->setMaxVisibleItems(kPeriodEntryCount);
    view.month->setMinimumWidth(110);
    view.year->setRange(PeriodSelection::kFirstYear, PeriodSelection::kLastYear);
    view.year->setMinimumWidth(110);
    // A year counts once it is typed whole, not at each digit.
    view.year->setKeyboardTracking(false);
    view.valueDate->setToolTip(
        QStringLiteral("Tomar los apuntes por su fecha valor en lugar de su fecha"));
    view.valueDate->setEnabled(valueDateOffered);
    for (QDateEdit *date : {view.start, view.end}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setMinimumWidth(110);
        date->setKeyboardTracking(false);
    }

    group->addWidget(view.month, QStringLiteral("Mes"));
    group->addWidget(view.year, QString::fromUtf8("Año"));
    group->addWidget(view.valueDate);
    group->addWidget(view.otherPeriod);
    group->addWidget(view.start, QStringLiteral("Inicio"));
    group->addWidget(view.end, QStringLiteral("Fin"));

    // Connected only after the list and the ranges are filled: the first addItem() moves the index
    // from -1 to 0, and setRange() may move the year, which would otherwise overwrite the
    // selection the other tabs share.
    connect(view.month, &QComboBox::currentIndexChanged, this, [this](int entry) {
        PeriodSelection changed = m_selection;
        changed.setMonth(entry);
        change(changed);
    });
    connect(view.year, &QSpinBox::valueChanged, this, [this](int year) {
        PeriodSelection changed = m_selection;
        changed.setYear(year);
        change(changed);
    });
    connect(view.valueDate, &QCheckBox::toggled, this, [this](bool on) {
        PeriodSelection changed = m_selection;
        changed.setUseValueDate(on);
        change(changed);
    });
    connect(view.otherPeriod, &QCheckBox::toggled, this, [this](bool on) {
        PeriodSelection changed = m_selection;
        changed.setOtherPeriod(on);
        change(changed);
    });
    connect(view.start, &QDateEdit::dateChanged, this, [this](QDate date) {
        PeriodSelection changed = m_selection;
        changed.setStart(fromQDate(date));
        change(changed);
    });
    connect(view.end, &QDateEdit::dateChanged, this, [this](QDate date) {
        PeriodSelection changed = m_selection;
        changed.setEnd(fromQDate(date));
        change(changed);
    });

    // Drops the pointers to controls that go away with their group, or the next showSelection()
    // would write to deleted widgets. The group is only compared by address here, not used.
    connect(group, &QObject::destroyed, this, [this, group] {
        std::erase_if(m_views, [group](const Controls &view) { return view.group == group; });
    });

    // The new controls join the list first, so that showSelection() fills them with the selection
    // already in force. Nothing has changed for the pages, so no periodChanged() follows.
    m_views.push_back(view);
    showSelection();
    return group;
}

void PeriodGroup::setSelection(const PeriodSelection &selection)
{
    change(selection);
}

void PeriodGroup::change(const PeriodSelection &selection)
{
    // Stored before the signal, so a slot that reads selection() gets the new period. There is no
    // test for an equal selection: setting the same one again still emits.
    m_selection = selection;
    showSelection();
    emit periodChanged();
}

void PeriodGroup::showSelection()
{
    const bool monthAndYear = m_selection.monthAndYearEnabled();
    for (const Controls &view : m_views) {
        // Without the blockers each setter below would call back into change() and emit
        // periodChanged() for a half-shown selection. They last until the end of this pass of the
        // loop.
        const QSignalBlocker month(view.month);
        const QSignalBlocker year(view.year);
        const QSignalBlocker valueDate(view.valueDate);
        const QSignalBlocker otherPeriod(view.otherPeriod);
        const QSignalBlocker start(view.start);
        const QSignalBlocker end(view.end);
        view.month->setCurrentIndex(m_selection.month());
        view.year->setValue(m_selection.year());
        view.valueDate->setChecked(m_selection.useValueDate());
        view.otherPeriod->setChecked(m_selection.otherPeriod());
        // A bound without a date leaves the control showing what it had.
        if (hasDate(m_selection.start()))
            view.start->setDate(toQDate(m_selection.start()));
        if (hasDate(m_selection.end()))
            view.end->setDate(toQDate(m_selection.end()));
        // Either month and year or the two dates can be edited, not both. "Fecha valor" is left
        // out here because addTo() fixed its state for each tab.
        view.month->setEnabled(monthAndYear);
        view.year->setEnabled(monthAndYear);
        view.start->setEnabled(!monthAndYear);
        view.end->setEnabled(!monthAndYear);
    }
}

} // namespace balanzo

// The ribbon group "Periodo" that the charts, the reports and the budget
// share: "Mes", "Año", "Fecha valor", "Otro periodo", "Inicio" and "Fin".
//
// One selection, shown on every tab that carries the group: each tab gets
// controls of its own (a widget has one parent), and a change on one shows
// on the others at once.
#pragma once

#include "model/AccountPeriod.h"

#include <QObject>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;

namespace balanzo {

class RibbonGroup;
class RibbonTab;

class PeriodGroup final : public QObject
{
    Q_OBJECT

public:
    // The current month of the current year, both checks off, "Inicio" and
    // "Fin" on the current month and disabled.
    explicit PeriodGroup(TDateTime today, QObject *parent = nullptr);

    // The group on that tab. Without `valueDateOffered` its "Fecha valor" is
    // disabled there: the budget always takes the entries by their date.
    RibbonGroup *addTo(RibbonTab &tab, bool valueDateOffered = true);

    const PeriodSelection &selection() const { return m_selection; }
    // Shows another selection everywhere; periodChanged() follows.
    void setSelection(const PeriodSelection &selection);

    // The controls of one tab, in the order the tabs were added; a group
    // destroyed with its tab leaves the list.
    struct Controls
    {
        RibbonGroup *group;
        QComboBox *month;
        QSpinBox *year;
        QCheckBox *valueDate;
        QCheckBox *otherPeriod;
        QDateEdit *start;
        QDateEdit *end;
        bool valueDateOffered;
    };
    const std::vector<Controls> &views() const { return m_views; }

signals:
    // Any change of the selection: the page shown computes again.
    void periodChanged();

private:
    void change(const PeriodSelection &selection);
    void showSelection();

    PeriodSelection m_selection;
    std::vector<Controls> m_views;
};

} // namespace balanzo

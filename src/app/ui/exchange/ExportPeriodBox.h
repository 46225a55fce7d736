// "Periodo a exportar": the "Mes" and "Año" lists and "Otro periodo" with
// its "Inicio" and "Fin" dates, the same in every dialog that exports the
// account's entries.
#pragma once

#include "exchange/ExportPeriod.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;

namespace balanzo {

class DateEdit;

class ExportPeriodBox final : public QGroupBox
{
    Q_OBJECT

public:
    explicit ExportPeriodBox(QWidget *parent = nullptr);

    // As a dialog shows it: both lists on "-Todos-", "Otro periodo" off
    // with its dates empty.
    void reset();

    // The lists and dates as chosen; the dialogs resolve them on
    // "&Aceptar".
    ExportPeriodChoice choice() const;

    // Off: every control of the group is disabled, for the exports that
    // have no period.
    void setPeriodAvailable(bool available);
    bool periodAvailable() const { return m_available; }

    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    QCheckBox *otherPeriodCheck() const { return m_other; }
    DateEdit *startEdit() const { return m_start; }
    DateEdit *endEdit() const { return m_end; }

private:
    // A month chosen while the year shows "-Todos-" takes the current year.
    void listChanged();
    void otherPeriodToggled(bool on);
    void updateEnabling();

    QLabel *m_monthLabel;
    QComboBox *m_month;
    QLabel *m_yearLabel;
    QComboBox *m_year;
    QCheckBox *m_other;
    QLabel *m_startLabel;
    DateEdit *m_start;
    QLabel *m_endLabel;
    DateEdit *m_end;
    bool m_available = true;
};

} // namespace balanzo

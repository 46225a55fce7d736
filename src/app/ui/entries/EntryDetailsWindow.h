// "Detalles del registro" (F7): every field of the focused entry at once,
// its split lines and its transfer (TInforecord). Only the pointing date
// can be changed here; it goes into the entry shown, and only when it
// differs from the one the entry holds.
#pragma once

#include "app/ui/shell/WindowContext.h"
#include "model/Dates.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace balanzo {

class DateEdit;
struct TApunte;

class TInforecord final : public QDialog
{
    Q_OBJECT

public:
    TInforecord(const WindowContext &context, TApunte &entry, QWidget *parent = nullptr);

    DateEdit *pointingDateEdit() const { return m_pointingDate; }
    QTreeWidget *splitList() const { return m_splits; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *closeButton() const { return m_close; }
    // The read-only fields by their labels ("Tipo:", "Saldo:"...).
    QString fieldText(const QString &label) const;

    // However it closes, the pointing date typed is kept.
    void done(int result) override;

signals:
    // The pointing date was stored into the entry: the grid shows it again.
    void entryChanged();

private:
    void storePointingDate(TDateTime date);

    const WindowContext &m_context;
    TApunte &m_entry;
    DateEdit *m_pointingDate;
    QTreeWidget *m_splits;
    QPushButton *m_print;
    QPushButton *m_close;
};

} // namespace balanzo

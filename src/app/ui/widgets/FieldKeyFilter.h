// Puts one of the key rules of model/KeyFilters on a text field: each key
// typed goes through the rule, which lets it in, changes it or refuses it.
#pragma once

#include "model/KeyFilters.h"

#include <QObject>

class QLineEdit;

namespace balanzo {

class FieldKeyFilter final : public QObject
{
public:
    // The filter lives as long as the field. For an editable combo box pass
    // its line edit.
    static void install(QLineEdit *field, KeyFilter rule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldKeyFilter(QLineEdit *field, KeyFilter rule);

    QLineEdit *m_field;
    KeyFilter m_rule;
};

} // namespace balanzo

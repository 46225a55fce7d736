// Puts one of the key rules of model/KeyFilters on a text field: each key
// typed goes through the rule, which lets it in, changes it or refuses it.
#pragma once

#include "model/KeyFilters.h"

#include <QObject>

class QComboBox;
class QLineEdit;

namespace balanzo {

class FieldKeyFilter final : public QObject
{
public:
    // The filter lives as long as the field.
    static void install(QLineEdit *field, KeyFilter rule);
    // An editable combo box takes the keys itself and hands them to its line
    // edit directly, past the line edit's filters: both are watched.
    static void install(QComboBox *field, KeyFilter rule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldKeyFilter(QLineEdit *field, KeyFilter rule);

    QLineEdit *m_field;
    KeyFilter m_rule;
};

} // namespace balanzo

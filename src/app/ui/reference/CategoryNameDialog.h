#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace balanzo {

class UserMessages;

// The name of a category or of a subcategory, new or renamed. It only asks
// for a name that is not blank; the caller cleans it and applies the tree's
// rules.
class TFormModifCat final : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Category, Subcategory };

    TFormModifCat(Kind kind, UserMessages &messages, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const;

    QLineEdit *nameField() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    // Closes only with a name; otherwise shows why and stays open.
    void accept() override;

private:
    Kind m_kind;
    UserMessages &m_messages;
    QLineEdit *m_name;
    QPushButton *m_ok;
};

} // namespace balanzo

// "Simulación de un préstamo" (TfrmSimPrestamo): the loan's boxes on the
// left, its amortisation table and totals strip on the right. The table,
// the parameters file and the texts written come from calc/LoanTable, the
// printed pages from print/LoanListing. One window for the whole run, not
// modal: closing it only hides it, and it shows again as it was left.
#pragma once

#include "calc/LoanTable.h"

#include <QDialog>

#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace balanzo {

class AmountEdit;
class DateEdit;
class FileDialogs;
struct WindowContext;

class TfrmSimPrestamo final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSimPrestamo(const WindowContext &context, QWidget *parent = nullptr);
    ~TfrmSimPrestamo() override;

    // The tests' file dialogs instead of the desktop's.
    void setFileDialogs(std::shared_ptr<FileDialogs> files) { m_files = std::move(files); }

    // The loan as the boxes hold it.
    LoanParameters parameters() const;
    // The boxes set from a loan, as "&Cargar" sets them.
    void setParameters(const LoanParameters &parameters);
    // The last calculation (one empty row before any).
    const LoanTable &table() const { return m_table; }

    // The commands, as their buttons and menu entries run them.
    void btnCalcularClick();
    void actLoadExecute();
    void actSaveExecute();
    void actPrintExecute();
    void actExportCSVExecute();
    void actExportHTMLExecute();

    DateEdit *firstDueEdit() const { return m_firstDue; }
    AmountEdit *amountEdit() const { return m_amount; }
    AmountEdit *rateEdit() const { return m_rate; }
    QRadioButton *proportionalButton() const { return m_proportional; }
    QRadioButton *equivalentButton() const { return m_equivalent; }
    QSpinBox *yearsEdit() const { return m_years; }
    AmountEdit *insuranceEdit() const { return m_insurance; }
    QRadioButton *valueButton() const { return m_value; }
    QRadioButton *percentageButton() const { return m_percentage; }
    QComboBox *periodCombo() const { return m_period; }
    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *loadButton() const { return m_loadButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *helpButton() const { return m_help; }
    QAction *loadAction() const { return m_load; }
    QAction *saveAction() const { return m_save; }
    QAction *exportCsvAction() const { return m_exportCsv; }
    QAction *exportHtmlAction() const { return m_exportHtml; }
    QTableWidget *tableGrid() const { return m_grid; }
    QTableWidget *totalsGrid() const { return m_totals; }
    QMenu *tableMenu() const { return m_menu; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeBoxes();
    QWidget *makeTable();
    // "Calcular", "&Guardar" and the exports need an amount, a rate and a
    // duration.
    void PropertiesChange();
    // The insurance box shows a percentage or an amount of the account's
    // currency.
    void rdgSeguroPropertiesChange();
    // The columns' widths for the window's width.
    void FormResize();
    // The narrowest a column may be: its heading and its widest texts.
    int fittingWidth(int column) const;
    void showTable();
    QString moneySuffix() const;

    const WindowContext &m_context;
    std::shared_ptr<FileDialogs> m_files;
    LoanTable m_table;

    DateEdit *m_firstDue = nullptr;
    AmountEdit *m_amount = nullptr;
    AmountEdit *m_rate = nullptr;
    QRadioButton *m_proportional = nullptr;
    QRadioButton *m_equivalent = nullptr;
    QSpinBox *m_years = nullptr;
    AmountEdit *m_insurance = nullptr;
    QRadioButton *m_value = nullptr;
    QRadioButton *m_percentage = nullptr;
    QComboBox *m_period = nullptr;
    QPushButton *m_calculate = nullptr;
    QPushButton *m_loadButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_help = nullptr;
    QAction *m_load = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
    QAction *m_exportCsv = nullptr;
    QAction *m_exportHtml = nullptr;
    QTableWidget *m_grid = nullptr;
    QTableWidget *m_totals = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace balanzo

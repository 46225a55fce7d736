// "Calculadora financiera": the thirteen calculations of calc/FinancialCalc
// as links on a first page; the chosen one's boxes, its result and its
// commands on a second page.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace balanzo {

struct WindowContext;

class TFormPret final : public QDialog
{
public:
    // runCalculator: the main window's "Calculadora" command, which
    // "Calcula&dora" runs. Opening the dialog plays its sound.
    TFormPret(const WindowContext &context,
              std::function<void()> runCalculator,
              QWidget *parent = nullptr);

    // Opens the second page on calculation `number` (1 to 13), as its link
    // does.
    void chooseCalculation(int number);
    // 0 before a link is chosen.
    int calculation() const { return m_number; }
    bool onCalculationPage() const;

    // What the tests look at and click.
    QLabel *link(int number) const { return m_links[size_t(number - 1)]; }
    QLabel *titleLabel() const { return m_title; }
    QLineEdit *box(int index) const { return m_boxes[size_t(index)]; }
    QLabel *boxLabel(int index) const { return m_labels[size_t(index)]; }
    QLineEdit *resultBox() const { return m_result; }
    QLabel *resultLabel() const { return m_resultLabel; }
    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *calculatorButton() const { return m_calculator; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *closeButton() const { return m_close; }

protected:
    // Esc: back to the links from a calculation, closed from the links.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeLinksPage();
    QWidget *makeCalculationPage();
    void calculate();
    void copyCalculation();
    void printCalculation();
    void showLinks();

    const WindowContext &m_context;
    std::function<void()> m_runCalculator;
    int m_number = 0;
    QStackedWidget *m_pages = nullptr;
    std::array<QLabel *, 13> m_links{};
    QLabel *m_title = nullptr;
    std::array<QLabel *, 5> m_labels{};
    std::array<QLineEdit *, 5> m_boxes{};
    QLabel *m_resultLabel = nullptr;
    QLineEdit *m_result = nullptr;
    QPushButton *m_calculate = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_calculator = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace balanzo

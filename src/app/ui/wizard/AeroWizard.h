// The program's wizard window: a title with a back arrow, a white panel with
// the heading of the current page above the pages, and the buttons
// "< &Atrás", "&Siguiente" (which reads "&Finalizar" on the last page) and
// "Cancelar". A wizard derives from it, adds its pages and decides when a
// page may be left and what finishing does.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace balanzo {

// The back arrow: drawn normal, hot while the pointer is over it, or
// disabled.
class WizardBackArrow final : public QAbstractButton
{
    Q_OBJECT

public:
    enum State { Normal = 0, Hot = 1, Disabled = 2 };

    explicit WizardBackArrow(QWidget *parent = nullptr);

    State state() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::array<QPixmap, 3> m_pictures;
    bool m_hot = false;
};

class TfrmAeroWizard : public QDialog
{
    Q_OBJECT

public:
    // Aero: the title and the back arrow above the panel, no "< &Atrás"
    // button. Classic: the title in the window caption, the "< &Atrás"
    // button, a raised panel and " >" after the next button's caption.
    enum class Look { Aero, Classic };

    explicit TfrmAeroWizard(QWidget *parent = nullptr, Look look = Look::Aero);

    void setTitle(const QString &title);
    // A new, empty page at the end; its caption is the heading shown above
    // it.
    QWidget *addPage(const QString &caption);
    int currentPage() const;
    int pageCount() const;

    // What the next and back controls do.
    void next();
    void back();

    // Labels shown in this colour become bold 10-point headings.
    static QColor headingColour();

    QLabel *titleLabel() const { return m_title; }
    WizardBackArrow *backArrow() const { return m_backArrow; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *headingLabel() const { return m_heading; }
    QStackedWidget *pageControl() const { return m_pages; }

protected:
    // Asked before the current page is left, in either direction.
    virtual bool CanLeavePage(int page);
    // The window closes without OK.
    virtual void CancelWizard();
    // The next button on the last page; true closes the window with OK.
    virtual bool FinishWizard();

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void pageShown(int index);
    void focusFirstControl(QWidget *page);
    void applyLabelLooks();

    Look m_look;
    QLabel *m_title;
    WizardBackArrow *m_backArrow;
    QFrame *m_panel;
    QLabel *m_heading;
    QStackedWidget *m_pages;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_cancel;
    // The next button's caption before it read "&Finalizar".
    QString m_firstNextCaption;
};

} // namespace balanzo

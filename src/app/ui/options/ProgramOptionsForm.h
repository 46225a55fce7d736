// "Opciones generales del  programa" (TProgramOptions): the program's
// options on six pages, edited on the main window's copies. The look, the
// control look and the ribbon colour take effect the moment they change and
// stay so when the window is cancelled; everything else goes back only with
// "&Aceptar", the program password and the start-up sound stored at once.
// The controls carry the names the program's design gives them
// ("CheckAffSolde", "EditPass2", "strGridN43"...).
#pragma once

#include "config/ProgramOptions.h"
#include "model/AnsiText.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace balanzo {

class ColourPanel;
class EventSounds;
class TLXHelp;
class UserMessages;
enum class FolderBox;

// What the options window works with, all of it the main window's.
struct ProgramOptionsContext
{
    ProgramOptions &options;
    // Where "Password" and "WavFile" are stored on "&Aceptar".
    TConfig &config;
    // The program password as typed at start (empty: none); takes the new
    // one on "&Aceptar".
    AnsiString &programPassword;
    // The folder boxes are checked against it.
    QString workFolder;
    UserMessages &messages;
    EventSounds &sounds;
    TLXHelp *help = nullptr;
    // The options' look, control look or ribbon colour changed: the main
    // window shows it at once.
    std::function<void()> lookChanged;
};

class TProgramOptions final : public QDialog
{
    Q_OBJECT

public:
    explicit TProgramOptions(ProgramOptionsContext &context, QWidget *parent = nullptr);

    // What the controls hold, over the options the window was opened with.
    ProgramOptions values() const;

    // "&Aceptar": closes only when the password boxes pass their check.
    void accept() override;
    // "Parámetros por defecto" of the page shown.
    void restoreDefaults();

    QTabWidget *pages() const { return m_pages; }
    QPushButton *defaultsButton() const { return m_defaults; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QWidget *buildGeneralPage();
    QWidget *buildFoldersPage();
    QWidget *buildMiscPage();
    QWidget *buildAppearancePage();
    QWidget *buildPasswordPage();
    QWidget *buildConceptsPage();
    // Puts the options' values into the controls.
    void fill(const ProgramOptions &options);
    void fillConcepts(const QStringList &lines);
    QList<N43Concept> conceptRows() const;
    // A new empty row under the last one once that one is typed in.
    void keepAnEmptyLastRow();
    void folderChanged(FolderBox box);
    void chooseFolder(QLineEdit *box, FolderBox which);
    void chooseStartSound();
    void lookEdited();
    void pageShown(int page);

    ProgramOptionsContext &m_context;
    QTabWidget *m_pages = nullptr;
    QPushButton *m_defaults = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    // Filling the controls is not the user changing the look.
    bool m_filling = false;

    // "General"
    QCheckBox *m_showBalances = nullptr;
    QCheckBox *m_warnReconciled = nullptr;
    QCheckBox *m_completeLists = nullptr;
    QSpinBox *m_noteDays = nullptr;
    QCheckBox *m_confirmExit = nullptr;
    QSpinBox *m_chequeDigits = nullptr;
    QCheckBox *m_hideEmpty = nullptr;
    QCheckBox *m_groupChart = nullptr;
    QSpinBox *m_groupPercent = nullptr;
    QCheckBox *m_welcome = nullptr;
    // " Carpetas"
    QCheckBox *m_copyOnClose = nullptr;
    QLineEdit *m_copyFolder = nullptr;
    QPushButton *m_copyFolderButton = nullptr;
    QLineEdit *m_simulationFolder = nullptr;
    QLineEdit *m_statementFolder = nullptr;
    // The folders as last checked, so that a box left unchanged does not
    // warn again.
    QString m_checkedFolders[3];
    // "Varios"
    QLineEdit *m_startSound = nullptr;
    QPushButton *m_testSound = nullptr;
    QCheckBox *m_eventSounds = nullptr;
    // "Apariencia"
    ColourPanel *m_gradientStart = nullptr;
    ColourPanel *m_gradientEnd = nullptr;
    QCheckBox *m_gradient = nullptr;
    QCheckBox *m_gridLines = nullptr;
    QCheckBox *m_nativeLook = nullptr;
    QButtonGroup *m_looks = nullptr;
    QComboBox *m_ribbonColour = nullptr;
    // "Contraseña"
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirmation = nullptr;
    // "Norma 43"
    QTableWidget *m_concepts = nullptr;
};

// "Opciones del programa": the window, modal. True when it was accepted;
// the options then hold its values, and the caller applies them.
bool ShowProgramOptions(ProgramOptionsContext &context, QWidget *parent);

} // namespace balanzo

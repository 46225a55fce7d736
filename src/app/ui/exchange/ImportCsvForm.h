// "Importar un archivo delimitado (CSV o Texto)" (TFormImportCSV): a bank's
// delimited file read into a grid, its columns mapped to the entry's fields,
// its lines compared with the account, and the new ones chosen for the
// import. Three pages walked with "&Anterior" and "&Siguiente". The dialog
// never touches the account: RunImportCSV imports what it kept.
#pragma once

#include "exchange/DelimitedFile.h"
#include "exchange/DelimitedImport.h"
#include "exchange/ImportComparison.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace balanzo {

class EventSounds;
class FileDialogs;
class TConfig;
class UserMessages;
struct WindowContext;

// What the import needs besides the main window's context (its document,
// messages, the settings that keep the comparison options, the statements
// folder where the open dialog starts (empty: downloads), the work folder
// where the ".imp" dialogs start, sounds and help).
struct ImportCsvContext
{
    const WindowContext &window;
    FileDialogs &files;
    // The main window's save-a-copy command; false when cancelled or failed.
    std::function<bool()> saveCopy;
    // "Cambiar de línea en la cuenta": the main window's entry grid moved one
    // row up (-1) or down (+1), so the account can be looked at while
    // choosing.
    std::function<void(int step)> moveAccountLine;
};

class TFormImportCSV final : public QDialog
{
    Q_OBJECT

public:
    enum Page { FilePage, ComparisonPage, FinalPage };

    TFormImportCSV(const ImportCsvContext &context, QWidget *parent = nullptr);

    Page page() const;

    // The file read into the grid with the delimiter chosen, the mapping and
    // the first line emptied; false (the user told) when it cannot be read.
    bool loadFile(const QString &path);
    // The link label: the open dialog, then loadFile.
    void lblOpenClick();
    // "Cargar parámetros de importación" and "Guardar los parámetros de
    // importación".
    void ButtonLoadParamClick();
    void ButtonSaveParamClick();
    // The options and the mapping as the page shows them, and back.
    ImportSettings settings() const;
    void setSettings(const ImportSettings &settings);

    void next();
    void previous();
    // "Comparar": the comparison list marked again by the options ticked.
    void compare();
    // "Marcar como nueva" (true) and "Marcar como presente" (false) on the
    // selected comparison rows.
    void markSelected(bool isNew);
    // On the list of the page shown.
    void selectAll();
    void selectNone();
    void invertSelection();

    const std::vector<ImportRow> &comparisonRows() const { return m_rows; }
    // Once accepted: the final list's rows to import, in order, and the mark.
    std::vector<ImportRow> rowsToImport() const;
    ImportMark importMark() const;

    // "&Importar a la cuenta": closes only when there is something to import.
    void accept() override;
    void done(int result) override;

    QLabel *openLabel() const { return m_openLabel; }
    QTableWidget *fileGrid() const { return m_fileGrid; }
    QTableWidget *mappingTable() const { return m_mapping; }
    QComboBox *mappingCombo(ImportField field) const { return m_columnCombos[size_t(field)]; }
    QComboBox *delimiterCombo() const { return m_delimiter; }
    QComboBox *dateFormatCombo() const { return m_dateFormat; }
    QSpinBox *firstLineSpin() const { return m_firstLine; }
    QTreeWidget *comparisonList() const { return m_comparison; }
    QTreeWidget *finalList() const { return m_final; }
    QCheckBox *compareCheck(int index) const { return m_compareChecks[size_t(index)]; }
    QPushButton *compareButton() const { return m_compare; }
    QMenu *listMenu() const { return m_menu; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *cancelButton() const { return m_cancel; }
    QToolButton *priorLineButton() const { return m_priorLine; }
    QToolButton *nextLineButton() const { return m_nextLine; }
    QButtonGroup *importChoice() const { return m_importChoice; }
    QButtonGroup *markChoice() const { return m_markChoice; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFilePage();
    QWidget *buildComparisonPage();
    QWidget *buildFinalPage();
    void resetGrids();
    void fillFileGrid();
    void delimiterChanged();
    void showPage(Page page);
    void fillComparisonList();
    void fillFinalList();
    CompareOptions compareOptions() const;
    void setCompareOptions(const CompareOptions &options);
    void compareOptionsChanged();
    QTreeWidget *currentList() const;
    void updateMenu();

    TDataObject &m_document;
    TConfig &m_config;
    UserMessages &m_messages;
    FileDialogs &m_files;
    QString m_statementFolder;
    QString m_workFolder;
    EventSounds &m_sounds;

    QString m_path;
    DelimitedFile m_file;
    std::vector<ImportRow> m_rows;
    std::vector<ImportRow> m_finalRows;

    QStackedWidget *m_pages;
    QLabel *m_openLabel = nullptr;
    QTableWidget *m_fileGrid = nullptr;
    QTableWidget *m_mapping = nullptr;
    std::array<QComboBox *, kImportFieldCount> m_columnCombos{};
    QComboBox *m_delimiter = nullptr;
    QComboBox *m_dateFormat = nullptr;
    QSpinBox *m_firstLine = nullptr;
    QTreeWidget *m_comparison = nullptr;
    std::array<QCheckBox *, 7> m_compareChecks{};
    QPushButton *m_compare = nullptr;
    QTreeWidget *m_final = nullptr;
    QButtonGroup *m_importChoice = nullptr;
    QButtonGroup *m_markChoice = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_markNew = nullptr;
    QAction *m_markPresent = nullptr;
    QAction *m_compareAction = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_selectNone = nullptr;
    QAction *m_invert = nullptr;
    QToolButton *m_priorLine = nullptr;
    QToolButton *m_nextLine = nullptr;
    QLabel *m_count;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_import;
    QPushButton *m_cancel;
};

// The command "Importar formato CSV o Texto delimitado": the dialog, the copy
// question, then the rows written into the account. What was imported; none
// when cancelled, when the copy was cancelled or failed.
ImportOutcome RunImportCSV(const ImportCsvContext &context, QWidget *parent);

} // namespace balanzo

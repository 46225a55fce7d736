/*
 * Builds the tabbed dialog that edits the program's options, its start password and the list of
 * bank concepts. The constructor makes the pages first and then loads them from the context,
 * because loading writes to controls that the pages create. values() makes the reverse trip, from
 * the controls to a ProgramOptions, and accept() checks the entries, stores the password and the
 * start sound, and only then replaces the context's options. The look settings take a shorter
 * path: lookEdited() writes them to the context as soon as they are edited, while m_filling keeps
 * loading from counting as an edit.
 */
#include "app/ui/options/ProgramOptionsForm.h"

#include "app/ui/common/DialogButtons.h"
#include "app/ui/common/DialogFont.h"
#include "app/ui/common/EventSounds.h"
#include "app/ui/common/HelpButton.h"
#include "app/ui/common/UiText.h"
#include "app/ui/options/ColourPanel.h"
#include "config/Folders.h"
#include "engine/PasswordRules.h"
#include "ports/HelpTopics.h"
#include "ports/UserMessages.h"
#include "session/ProgramPassword.h"
#include "storage/PasswordHash.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace balanzo {

namespace {

using ui::text;

const char *const kHeading = "Las opciones no pueden validarse";
const char *const kMissingConfirmation = "La contraseña de confirmación no ha sido introducida";

// The pages, in the order of their tabs.
enum Page { General, Folders, Misc, Appearance, Password, Concepts };

// The "LookType" values, in the order of their buttons.
constexpr int kLookButtons[] = {1, 0, 2, 3};

QCheckBox *checkBox(const char *name, const char *caption, QWidget *parent)
{
    auto *box = new QCheckBox(text(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QSpinBox *spinBox(const char *name, int minimum, int maximum, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The range also limits what fill() loads: a stored 120 in a box of 0 to 90 shows as 90, and
    // values() then returns 90.
    spin->setRange(minimum, maximum);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

// "caption [spin] after" on one line.
QHBoxLayout *spinLine(const char *caption, QSpinBox *spin, const char *after, QWidget *parent)
{
    auto *line = new QHBoxLayout;
    auto *label = new QLabel(text(caption), parent);
    label->setBuddy(spin);
    line->addWidget(label);
    line->addWidget(spin);
    if (after)
        line->addWidget(new QLabel(text(after), parent));
    line->addStretch();
    return line;
}

QColor toColour(StoredColour colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

// Only red, green and blue cross over; an alpha is not carried, and an invalid QColor gives black.
StoredColour fromColour(const QColor &colour)
{
    return StoredColour::fromRgb(colour.red(), colour.green(), colour.blue());
}

// The code column takes no "=": it ends the code in the stored line.
class ConceptDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Keeps the base class's editor and, in column 0 only, adds a validator that refuses "=" and
    // control characters: typing "0=2" leaves "02". The validator belongs to the line edit and
    // goes with it. It acts on typing alone, since fillConcepts() sets its items directly, so
    // accept() still checks each row.
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.column() == 0)
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[^=\\x00-\\x1f]*")), line));
        return editor;
    }
};

} // namespace

TProgramOptions::TProgramOptions(ProgramOptionsContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TProgramOptions"));
    setWindowTitle(text("Opciones generales del  programa"));
    // Applied before the pages are built, because buildConceptsPage() measures the font for its
    // row height.
    ApplyDialogFont(this, false);

    // These calls must keep the order of the Page enum: restoreDefaults() and pageShown() compare
    // the tab's index with General (0) and Appearance (3).
    m_pages->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_pages->addTab(buildFoldersPage(), QStringLiteral(" Carpetas"));
    m_pages->addTab(buildMiscPage(), QStringLiteral("Varios"));
    m_pages->addTab(buildAppearancePage(), QStringLiteral("Apariencia"));
    m_pages->addTab(buildPasswordPage(), text("Contraseña"));
    m_pages->addTab(buildConceptsPage(), QStringLiteral("Norma 43"));

    const DialogButtons buttons = MakeDialogButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_defaults = new QPushButton(text("Parámetros por defecto"), this);
    m_defaults->setObjectName(QStringLiteral("btnDefault"));
    // A push button in a QDialog is auto-default unless told otherwise, and could then take the
    // Return key and reset the page.
    m_defaults->setAutoDefault(false);
    buttons.row->insertWidget(0, m_defaults);
    buttons.row->addWidget(MakeHelpButton(this, context.help, HelpTopic::ProgramOptions));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons.row);
    // Room for a good part of the concepts' grid; small enough for a
    // 1024 x 640 screen.
    setMinimumHeight(480);

    connect(m_defaults, &QPushButton::clicked, this, &TProgramOptions::restoreDefaults);
    connect(m_pages, &QTabWidget::currentChanged, this, &TProgramOptions::pageShown);

    fill(context.options);
    // Loaded once here and not in fill(), so restoring the defaults of a page leaves the concepts'
    // table as the user has edited it.
    fillConcepts(context.options.n43Concepts);
    // The copy on closing needs its folder: without it the switch is off.
    if (!QFileInfo(context.options.copyOnCloseFolder).isDir()) {
        // Must follow fill(), which would put the stored folder back. An empty path is no folder
        // either, so it ends here too. Clearing from code emits no editingFinished, so no warning
        // appears.
        m_copyFolder->clear();
        m_copyOnClose->setChecked(false);
    }
    // Both boxes get the current password, so an untouched page has a matching confirmation and
    // accept() stores the same password again.
    m_password->setText(ansiToQString(context.programPassword));
    m_confirmation->setText(ansiToQString(context.programPassword));
    // The starting texts count as already checked, so folderChanged() looks only at later edits.
    // They are taken after the clearing above; otherwise leaving the emptied box would pass for a
    // change.
    m_checkedFolders[0] = m_copyFolder->text();
    m_checkedFolders[1] = m_simulationFolder->text();
    m_checkedFolders[2] = m_statementFolder->text();
    // The first addTab() already selected its page, before currentChanged was connected, so the
    // defaults button gets its first state from this call.
    pageShown(m_pages->currentIndex());
}

QWidget *TProgramOptions::buildGeneralPage()
{
    auto *page = new QWidget(this);
    // Qt's tab order follows the order of creation, which here matches the layout below; a control
    // created out of turn would be reached out of turn from the keyboard.
    m_showBalances
        = checkBox("CheckAffSolde",
                   "Ver el saldo a continuación del nombre de la cuenta en la pantalla inicial",
                   page);
    m_warnReconciled = checkBox(
        "CheckAlert_R", "Advertir antes de modificar una operación marcada como conciliada", page);
    m_completeLists = checkBox(
        "CheckListComplet", "Completar automáticamente los listados de entrada de datos", page);
    m_noteDays = spinBox("SpinNote", 0, 90, page);
    m_confirmExit
        = checkBox("CheckExit", "Solicitar confirmación antes de salir del programa", page);
    m_chequeDigits = spinBox("SpinPrecChq", 0, 16, page);
    m_hideEmpty = checkBox(
        "CheckAffCat", "Ocultar los datos nulos en los gráficos, estados y presupuestos", page);
    m_groupChart = checkBox("chkChartGroupData",
                            "Agrupar los datos de los gráficos por sectores, en los casos que",
                            page);
    m_groupPercent = spinBox("ChartGroupPer", 0, 100, page);
    m_welcome = checkBox("chkWelcome", "Mostrar la pantalla de bienvenida", page);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_showBalances);
    layout->addWidget(m_warnReconciled);
    layout->addWidget(m_completeLists);
    layout->addLayout(
        spinLine("Verificar las notas hasta los", m_noteDays, "días siguientes", page));
    layout->addWidget(m_confirmExit);
    layout->addLayout(
        spinLine("Número mínimo de cifras en los nº de cheques:", m_chequeDigits, nullptr, page));
    layout->addWidget(m_hideEmpty);
    layout->addWidget(m_groupChart);
    // This line finishes the sentence begun by the check box above it, and the spacing of 24 sets
    // it in under that caption.
    QHBoxLayout *percent = spinLine("no sobrepase el", m_groupPercent, "% del total", page);
    percent->insertSpacing(0, 24);
    layout->addLayout(percent);
    layout->addWidget(m_welcome);
    layout->addStretch();
    return page;
}

QWidget *TProgramOptions::buildFoldersPage()
{
    auto *page = new QWidget(this);
    // Makes one folder row, stores its edit box in the member passed as "made", and returns the
    // line with its browse button. The line has no parent until the page's layout takes it below.
    const auto folderLine = [this, page](const char *name, FolderBox which, QLineEdit *&made) {
        auto *box = new QLineEdit(page);
        made = box;
        box->setObjectName(QString::fromLatin1(name));
        auto *browse = new QPushButton(text("Examinar..."), page);
        browse->setAutoDefault(false);
        browse->setToolTip(QStringLiteral("Elegir la carpeta"));
        connect(
            browse, &QPushButton::clicked, this, [this, which, box] { chooseFolder(box, which); });
        // Emitted on Return or when the focus leaves, so a half-typed path is not checked at every
        // key.
        connect(box, &QLineEdit::editingFinished, this, [this, which] { folderChanged(which); });
        auto *line = new QHBoxLayout;
        line->setContentsMargins(24, 0, 0, 0);
        line->addWidget(box, 1);
        line->addWidget(browse);
        return std::pair{line, browse};
    };

    m_copyOnClose = checkBox(
        "chkBackupPath", "Al cerrar una cuenta, hacer una copia en la siguiente carpeta", page);
    auto [copyLine, copyBrowse] = folderLine("cmbBackupPath", FolderBox::Backup, m_copyFolder);
    m_copyFolderButton = copyBrowse;
    auto [loanLine, loanBrowse]
        = folderLine("cmbLoanPath", FolderBox::Simulations, m_simulationFolder);
    auto [bankLine, bankBrowse]
        = folderLine("cmbBankPath", FolderBox::Statements, m_statementFolder);
    auto *loanLabel = new QLabel(text("Carpeta por defecto de las simulaciones de préstamo"), page);
    loanLabel->setBuddy(m_simulationFolder);
    auto *bankLabel = new QLabel(text("Carpeta por defecto de los extractos bancarios"), page);
    bankLabel->setBuddy(m_statementFolder);

    const auto enableCopyFolder = [this](bool on) {
        m_copyFolder->setEnabled(on);
        m_copyFolderButton->setEnabled(on);
    };
    connect(m_copyOnClose, &QCheckBox::toggled, this, enableCopyFolder);
    // The check box starts unchecked, and loading "off" into it emits no toggled; without this
    // call the folder would stay enabled beside a cleared switch.
    enableCopyFolder(false);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_copyOnClose);
    layout->addLayout(copyLine);
    layout->addSpacing(10);
    layout->addWidget(loanLabel);
    layout->addLayout(loanLine);
    layout->addSpacing(10);
    layout->addWidget(bankLabel);
    layout->addLayout(bankLine);
    layout->addStretch();
    return page;
}

QWidget *TProgramOptions::buildMiscPage()
{
    auto *page = new QWidget(this);
    auto *sound = new QGroupBox(QStringLiteral("Sonido"), page);
    m_startSound = new QLineEdit(sound);
    m_startSound->setObjectName(QStringLiteral("edtStartWav"));
    auto *label = new QLabel(
        text("Reproducir un sonido al iniciar el programa (ruta de archivo WAV)"), sound);
    label->setBuddy(m_startSound);
    auto *browse = new QPushButton(text("Examinar..."), sound);
    browse->setAutoDefault(false);
    browse->setToolTip(QStringLiteral("Seleccionar un archivo WAV"));
    m_testSound = new QPushButton(QStringLiteral("Probar"), sound);
    m_testSound->setObjectName(QStringLiteral("btnTestWav"));
    m_testSound->setAutoDefault(false);
    m_testSound->setToolTip(QStringLiteral("Escuchar el sonido elegido"));
    m_eventSounds = checkBox("CheckSon", "Activar los sonidos del programa", sound);

    connect(browse, &QPushButton::clicked, this, &TProgramOptions::chooseStartSound);
    // textChanged also follows setText(), so the test button is right after fill() and
    // chooseStartSound() as well as after typing.
    connect(m_startSound, &QLineEdit::textChanged, this, [this](const QString &path) {
        m_testSound->setEnabled(!path.isEmpty());
    });
    connect(m_testSound, &QPushButton::clicked, this, [this] {
        // The event sounds' rules, with the switch as it is shown here.
        if (m_eventSounds->isChecked())
            m_context.sounds.playStartSound(m_startSound->text());
    });
    // Loading an empty path into the empty box emits nothing, so the button has to start disabled.
    m_testSound->setEnabled(false);

    auto *file = new QHBoxLayout;
    file->addWidget(m_startSound, 1);
    file->addWidget(browse);
    file->addWidget(m_testSound);
    auto *layout = new QVBoxLayout(sound);
    layout->addWidget(label);
    layout->addLayout(file);
    layout->addSpacing(6);
    layout->addWidget(m_eventSounds);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(sound);
    pageLayout->addStretch();
    return page;
}

QWidget *TProgramOptions::buildAppearancePage()
{
    auto *page = new QWidget(this);
    auto *chart = new QGroupBox(text("Gráfico"), page);
    m_gradientStart = new ColourPanel(QStringLiteral("Color de inicio"), chart);
    m_gradientStart->setObjectName(QStringLiteral("PanelIconDeb"));
    m_gradientEnd = new ColourPanel(QStringLiteral("Color final"), chart);
    m_gradientEnd->setObjectName(QStringLiteral("PanelIconFin"));
    m_gradient = checkBox("CheckGradiant", "Ver degradado de fondo", chart);
    m_gridLines = checkBox(
        "CheckLine", "Visualizar las líneas de separación en las parrillas de datos", chart);
    auto *colours = new QGridLayout;
    colours->addWidget(new QLabel(QStringLiteral("Color de inicio"), chart), 0, 0);
    colours->addWidget(m_gradientStart, 0, 1);
    colours->addWidget(new QLabel(QStringLiteral("Color final"), chart), 1, 0);
    colours->addWidget(m_gradientEnd, 1, 1);
    colours->setColumnStretch(2, 1);
    auto *chartLayout = new QVBoxLayout(chart);
    chartLayout->addLayout(colours);
    chartLayout->addWidget(m_gradient);
    chartLayout->addWidget(m_gridLines);

    auto *look = new QGroupBox(QStringLiteral("Aspecto general"), page);
    m_nativeLook = checkBox("chkNativo", "Estilo &nativo del Sistema operativo", look);
    m_looks = new QButtonGroup(this);
    const struct
    {
        const char *name;
        const char *caption;
    } looks[] = {{"StandardRadio", "&Estándar"},
                 {"FlatRadio", "&Plano"},
                 {"UltraflatRadio", "&Ultraplano"},
                 {"Office11Radio", "&Coloreado"}};
    auto *lookButtons = new QHBoxLayout;
    // The ids are the stored look values, not positions: StandardRadio, the first button, gets id
    // 1 and FlatRadio, the second, id 0. fill() can thus find a button by lookType, and values()
    // can return checkedId() as it is.
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(text(looks[i].caption), look);
        radio->setObjectName(QString::fromLatin1(looks[i].name));
        m_looks->addButton(radio, kLookButtons[i]);
        lookButtons->addWidget(radio);
    }
    lookButtons->addStretch();
    m_ribbonColour = new QComboBox(look);
    m_ribbonColour->setObjectName(QStringLiteral("RibbonColor"));
    // The items must stay in the order of ColourSchemeNames(): fill() and values() match the two
    // lists by index, and these captions are not what is stored.
    m_ribbonColour->addItems(
        {QStringLiteral("Azul"), QStringLiteral("Negro"), QStringLiteral("Plateado")});
    auto *ribbonLabel = new QLabel(QStringLiteral("Color del ribbon"), look);
    ribbonLabel->setBuddy(m_ribbonColour);
    auto *ribbonLine = new QHBoxLayout;
    ribbonLine->addWidget(ribbonLabel);
    ribbonLine->addWidget(m_ribbonColour);
    ribbonLine->addStretch();
    auto *lookLayout = new QVBoxLayout(look);
    lookLayout->addWidget(m_nativeLook);
    lookLayout->addLayout(lookButtons);
    lookLayout->addLayout(ribbonLine);

    // The native style greys the four look buttons but keeps their choice, so it is still there
    // when the style is switched off. The ribbon's colour stays editable.
    connect(m_nativeLook, &QCheckBox::toggled, this, [this](bool native) {
        for (QAbstractButton *button : m_looks->buttons())
            button->setEnabled(!native);
        lookEdited();
    });
    // A new choice emits idToggled twice, for the button released and for the one checked;
    // reacting to the second alone applies the look once.
    connect(m_looks, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            lookEdited();
    });
    // Connected after addItems(), which moves an empty box's index from -1 to 0. Heard here, that
    // change would run lookEdited() and so values(), which reads the concepts' table before its
    // page has been built.
    connect(m_ribbonColour, &QComboBox::currentIndexChanged, this, &TProgramOptions::lookEdited);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chart);
    layout->addWidget(look);
    layout->addStretch();
    return page;
}

QWidget *TProgramOptions::buildPasswordPage()
{
    auto *page = new QWidget(this);
    auto *group = new QGroupBox(text("Proteger el acceso al programa con una contraseña"), page);
    const auto passwordBox = [group](const char *name) {
        auto *box = new QLineEdit(group);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        // What the check at start compares: a longer text is never cut.
        box->setMaxLength(kMaxPasswordLength);
        // Takes away the right-click menu only; the keyboard shortcuts of the box still work.
        box->setContextMenuPolicy(Qt::NoContextMenu);
        return box;
    };
    m_password = passwordBox("EditPass1");
    m_confirmation = passwordBox("EditPass2");
    auto *fields = new QGridLayout(group);
    auto *passwordLabel = new QLabel(text("Contraseña"), group);
    passwordLabel->setBuddy(m_password);
    auto *confirmationLabel = new QLabel(text("Confirmar la contraseña"), group);
    confirmationLabel->setBuddy(m_confirmation);
    fields->addWidget(passwordLabel, 0, 0);
    fields->addWidget(m_password, 0, 1);
    fields->addWidget(confirmationLabel, 1, 0);
    fields->addWidget(m_confirmation, 1, 1);
    fields->setColumnStretch(2, 1);
    m_password->setMinimumWidth(160);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget *TProgramOptions::buildConceptsPage()
{
    auto *page = new QWidget(this);
    auto *title = new QLabel(QStringLiteral("Tipos de operaciones de archivos AEB 43"), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_concepts = new QTableWidget(0, 2, page);
    m_concepts->setObjectName(QStringLiteral("strGridN43"));
    m_concepts->setHorizontalHeaderLabels({text("Código"), QStringLiteral("Concepto")});
    m_concepts->verticalHeader()->hide();
    m_concepts->verticalHeader()->setDefaultSectionSize(m_concepts->fontMetrics().height() + 8);
    m_concepts->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_concepts->horizontalHeader()->setStretchLastSection(true);
    m_concepts->setColumnWidth(0, 80);
    // setItemDelegate() does not take ownership, so the table is made the delegate's parent and
    // frees it.
    m_concepts->setItemDelegate(new ConceptDelegate(m_concepts));
    m_concepts->setEditTriggers(QAbstractItemView::AllEditTriggers);
    title->setBuddy(m_concepts);
    auto *explanation = new QLabel(
        text("Los códigos de la primera columna se reciben en el archivo del banco y se "
             "corresponden con las operaciones de la segunda columna. Unicamente debería "
             "modificar los textos, salvo que su banco le indique unos códigos distintos."),
        page);
    explanation->setWordWrap(true);
    // Each committed edit comes through here, which is how the grid grows while the user types
    // into its last row.
    connect(m_concepts, &QTableWidget::itemChanged, this, &TProgramOptions::keepAnEmptyLastRow);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(m_concepts, 1);
    layout->addWidget(explanation);
    return page;
}

void TProgramOptions::fill(const ProgramOptions &options)
{
    // Setting the controls below fires the same signals as a user's edit. Without this flag the
    // first look control to change would make lookEdited() read a half-loaded form and write it to
    // the context: a new nativeLook, for example, beside the previous lookType.
    m_filling = true;
    m_showBalances->setChecked(options.showBalancesOnWelcome);
    m_warnReconciled->setChecked(options.warnBeforeModifyingReconciled);
    m_completeLists->setChecked(options.completeLists);
    m_noteDays->setValue(options.noteReminderDays);
    m_confirmExit->setChecked(options.confirmExit);
    m_chequeDigits->setValue(options.chequeDigits);
    m_hideEmpty->setChecked(options.hideEmptyData);
    m_groupChart->setChecked(options.groupChartData);
    m_groupPercent->setValue(options.groupChartPercent);
    m_welcome->setChecked(options.welcomeScreen);
    m_copyOnClose->setChecked(options.copyOnClose);
    m_copyFolder->setText(options.copyOnCloseFolder);
    m_simulationFolder->setText(options.simulationFolder);
    m_statementFolder->setText(options.statementFolder);
    m_startSound->setText(options.startSound);
    m_eventSounds->setChecked(options.eventSounds);
    m_gradientStart->setColour(toColour(options.chartGradientStart));
    m_gradientEnd->setColour(toColour(options.chartGradientEnd));
    m_gradient->setChecked(options.chartGradient);
    m_gridLines->setChecked(options.gridLines);
    m_nativeLook->setChecked(options.nativeLook);
    // A lookType without a button selects nothing. If no button was checked before, values() then
    // keeps the context's number.
    if (QAbstractButton *look = m_looks->button(options.lookType))
        look->setChecked(true);
    // An unknown scheme gives -1 from indexOf(), raised to 0, so the first colour is shown.
    m_ribbonColour->setCurrentIndex(
        std::max<int>(0, int(ColourSchemeNames().indexOf(options.colourScheme))));
    m_filling = false;
}

void TProgramOptions::fillConcepts(const QStringList &lines)
{
    // Keeps itemChanged from reaching keepAnEmptyLastRow() while the rows are only partly filled.
    const QSignalBlocker quiet(m_concepts);
    m_concepts->setRowCount(0);
    // One row more than the lines, for a new concept: three lines give four rows. The extra row
    // gets no items, so its cells are null until edited.
    m_concepts->setRowCount(int(lines.size()) + 1);
    for (int row = 0; row < lines.size(); ++row) {
        const N43Concept line = SplitN43Concept(lines[row]);
        m_concepts->setItem(row, 0, new QTableWidgetItem(line.code));
        m_concepts->setItem(row, 1, new QTableWidgetItem(line.name));
    }
}

// Returns every row of the grid, the blank last one included, so both the check in accept() and
// the conversion in values() receive empty pairs.
QList<N43Concept> TProgramOptions::conceptRows() const
{
    QList<N43Concept> rows;
    for (int row = 0; row < m_concepts->rowCount(); ++row) {
        const auto cell = [&](int column) {
            // A cell that was never filled has no item at all, and is read as empty text.
            const QTableWidgetItem *item = m_concepts->item(row, column);
            return item ? item->text() : QString();
        };
        rows.append({cell(0), cell(1)});
    }
    return rows;
}

void TProgramOptions::keepAnEmptyLastRow()
{
    // With four rows "last" is 3; text in either cell of row 3 sets the count to 5, which adds one
    // blank row. An empty grid has "last" at -1 and gets one row. New rows hold no items, so
    // growing emits no itemChanged and this does not call itself again. Rows emptied by the user
    // are not removed.
    const int last = m_concepts->rowCount() - 1;
    const auto typed = [&](int column) {
        const QTableWidgetItem *item = m_concepts->item(last, column);
        return item && !item->text().isEmpty();
    };
    if (last < 0 || typed(0) || typed(1))
        m_concepts->setRowCount(last + 2);
}

ProgramOptions TProgramOptions::values() const
{
    // Starting from the context's options keeps the present value of a field that has no control
    // in this form.
    ProgramOptions options = m_context.options;
    options.showBalancesOnWelcome = m_showBalances->isChecked();
    options.warnBeforeModifyingReconciled = m_warnReconciled->isChecked();
    options.completeLists = m_completeLists->isChecked();
    options.noteReminderDays = m_noteDays->value();
    options.confirmExit = m_confirmExit->isChecked();
    options.chequeDigits = m_chequeDigits->value();
    options.hideEmptyData = m_hideEmpty->isChecked();
    options.groupChartData = m_groupChart->isChecked();
    options.groupChartPercent = m_groupPercent->value();
    options.welcomeScreen = m_welcome->isChecked();
    options.copyOnClose = m_copyOnClose->isChecked();
    options.copyOnCloseFolder = m_copyFolder->text();
    options.simulationFolder = m_simulationFolder->text();
    options.statementFolder = m_statementFolder->text();
    options.startSound = m_startSound->text();
    options.eventSounds = m_eventSounds->isChecked();
    options.chartGradientStart = fromColour(m_gradientStart->colour());
    options.chartGradientEnd = fromColour(m_gradientEnd->colour());
    options.chartGradient = m_gradient->isChecked();
    options.gridLines = m_gridLines->isChecked();
    options.nativeLook = m_nativeLook->isChecked();
    // checkedId() is -1 when no button is checked; the number already in the options then stays.
    options.lookType = m_looks->checkedId() >= 0 ? m_looks->checkedId() : options.lookType;
    options.colourScheme
        = ColourSchemeNames().value(m_ribbonColour->currentIndex(), options.colourScheme);
    options.n43Concepts = N43ConceptLines(conceptRows());
    return options;
}

void TProgramOptions::accept()
{
    TAppErrors errors;
    // Problems with the password and with the concepts are gathered in one list, so the user sees
    // them together. With one or more of them the form stays open and nothing is stored.
    ValidatePasswordBoxes({m_password->text(), m_confirmation->text(), m_password, m_confirmation},
                          text(kMissingConfirmation),
                          errors);
    for (const N43Concept &row : conceptRows()) {
        const QString problem = N43ConceptError(row);
        if (!problem.isEmpty())
            errors.AddError(problem, m_concepts);
    }
    if (!errors.empty()) {
        m_context.messages.ShowErrors(text(kHeading), errors);
        return;
    }
    const ProgramOptions accepted = values();
    // Stored now rather than when the program ends: the password must hold
    // from the next start even if this run ends badly.
    const AnsiString password = qstringToAnsi(m_password->text());
    // Both writes come before the context is touched: if one throws, the message is shown, the
    // form stays open and the context keeps its password and options.
    try {
        StoreProgramPassword(m_context.config, password);
        // Of the options, only the start sound is written here; the others leave through
        // m_context.options below.
        m_context.config.WriteMachineValue(QStringLiteral("WavFile"),
                                           ConfigValue::string(accepted.startSound));
    } catch (const std::exception &failure) {
        m_context.messages.ShowError(text("Las opciones no se han podido guardar"),
                                     QString::fromUtf8(failure.what()));
        return;
    }
    // Set before QDialog::accept() ends exec(), so the caller finds the new values as soon as
    // ShowProgramOptions() returns true.
    m_context.programPassword = password;
    m_context.options = accepted;
    QDialog::accept();
}

void TProgramOptions::restoreDefaults()
{
    // Taken from the controls and not from the context, because fill() rewrites nearly the whole
    // form and would otherwise lose edits made on other pages.
    ProgramOptions options = values();
    if (m_pages->currentIndex() == General)
        RestoreGeneralDefaults(options);
    else if (m_pages->currentIndex() == Appearance)
        RestoreAppearanceDefaults(options);
    else
        return;
    fill(options);
}

void TProgramOptions::pageShown(int page)
{
    // These two pages must match the branches of restoreDefaults(), which does nothing on the
    // others.
    m_defaults->setVisible(page == General || page == Appearance);
}

void TProgramOptions::lookEdited()
{
    if (m_filling)
        return;
    // Reads the whole form but copies the three look fields alone; the other edits wait for
    // accept().
    const ProgramOptions shown = values();
    m_context.options.nativeLook = shown.nativeLook;
    m_context.options.lookType = shown.lookType;
    m_context.options.colourScheme = shown.colourScheme;
    // The callback is optional, and runs after the fields are written so that it can read them
    // from the context.
    if (m_context.lookChanged)
        m_context.lookChanged();
}

void TProgramOptions::folderChanged(FolderBox box)
{
    // The order must follow the values of FolderBox, since its number indexes both this array and
    // m_checkedFolders.
    QLineEdit *const boxes[] = {m_copyFolder, m_simulationFolder, m_statementFolder};
    const int index = int(box);
    // editingFinished can come again for the same text, as on Return and then on leaving the box;
    // a folder already checked is not reported twice.
    if (boxes[index]->text() == m_checkedFolders[index])
        return;
    // Noted before the warning is shown: a message window takes the focus from the box, which can
    // emit editingFinished again, and that second call must find the text already checked.
    m_checkedFolders[index] = boxes[index]->text();
    const QStringList details = FolderWarnings(box,
                                               {m_context.workFolder,
                                                m_copyFolder->text(),
                                                m_simulationFolder->text(),
                                                m_statementFolder->text()});
    // Only a warning: the text stays in the box, and accept() does not check the folders again.
    if (!details.isEmpty())
        m_context.messages.Warn(text(kInvalidFolderText), details.join(QStringLiteral("\r\n")));
}

void TProgramOptions::chooseFolder(QLineEdit *box, FolderBox which)
{
    // Browsing starts at the folder in the box, or at the work folder when the box is empty.
    const QString start = box->text().isEmpty() ? m_context.workFolder : box->text();
    const QString chosen
        = QFileDialog::getExistingDirectory(this, text("Elegir una carpeta"), start);
    // An empty result means the dialog was cancelled, and the box keeps its text.
    if (chosen.isEmpty())
        return;
    box->setText(chosen);
    // setText() does not emit editingFinished, so the check is called here by hand.
    folderChanged(which);
}

void TProgramOptions::chooseStartSound()
{
    // Opens in the folder of the current file: for "/a/start.wav" that is "/a".
    const QString chosen
        = QFileDialog::getOpenFileName(this,
                                       QStringLiteral("Seleccionar un archivo WAV"),
                                       QFileInfo(m_startSound->text()).path(),
                                       QStringLiteral("Archivo WAV(*.wav)"));
    if (!chosen.isEmpty())
        m_startSound->setText(chosen);
}

bool ShowProgramOptions(ProgramOptionsContext &context, QWidget *parent)
{
    TProgramOptions form(context, parent);
    // Played before exec(), which does not return until the form is closed.
    context.sounds.PlayEventSound(QStringLiteral("004.wav"));
    return form.exec() == QDialog::Accepted;
}

} // namespace balanzo

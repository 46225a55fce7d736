// The two account-export dialogs and their commands, driven as a user would:
// the period group's rules, the output kind and separator, the checks of
// "&Aceptar" told together, the save dialogs and the overwrite question, the
// switches the other exports use, and files really written.
#include "app/ui/exchange/ExportCommands.h"
#include "app/ui/exchange/ExportCsvForm.h"
#include "app/ui/exchange/ExportHtmlForm.h"
#include "app/ui/exchange/ExportPeriodBox.h"
#include "app/ui/widgets/DateEdit.h"
#include "config/ProgramOptions.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "ports/AccountView.h"
#include "ports/SessionPorts.h"
#include "storage/SafeFile.h"
#include "support/EntryBuilder.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestWindowContext.h"
#include "support/Utf8Texts.h"
#include "support/WindowPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Stands in for the system's file dialogs: it records what the form asked for and hands back a
// scripted name at once, so nothing waits for a user.
class FakeFileDialogs final : public FileDialogs
{
public:
    // The fields keep the order of chooseSaveFile's parameters, because the record is filled by
    // position; as they are all strings, a swapped pair would still compile and put a title where
    // a filter belongs.
    struct Asked
    {
        QString title;
        QString filter;
        QString suffix;
        QString folder;
        QString fileName;
    };
    // Not used up by a call: the same answer serves every request until a test changes it, and
    // while unset the form gets no name back.
    std::optional<QString> answer;
    std::vector<Asked> asked;

    std::optional<QString>
    chooseOpenFile(const QString &, const QString &, const QString &, const QString &) override
    {
        // ADD_FAILURE marks the test as failed without stopping it, so the form still gets a
        // normal "no file" reply and the test runs on to its end.
        ADD_FAILURE() << "an export never opens a file";
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString &title,
                                          const QString &filter,
                                          const QString &suffix,
                                          const QString &folder,
                                          const QString &fileName) override
    {
        asked.push_back({title, filter, suffix, folder, fileName});
        return answer;
    }
};

class CountingBusy final : public BusyIndicator
{
public:
    int shown = 0;

protected:
    // Just the switches to busy are counted: on, off, on, off gives 2. A count of 1 therefore
    // tells that one wait began, not that it ended.
    void showBusy(bool busy) override { shown += busy ? 1 : 0; }
};

// The lines of the one collection shown, or a failure when there was none.
QStringList collectedErrors(const ScriptedMessages &messages)
{
    // Looks for the first message of the kind ShowErrors and stops there; messages of other kinds
    // shown before it are passed over.
    for (const RecordedMessage &message : messages.shown) {
        if (message.kind == QStringLiteral("ShowErrors")) {
            EXPECT_EQ(message.text, q("La exportación no puede comenzar"));
            // The dialog joins its errors with CR LF and puts "- " before each, so "- A\r\n- B"
            // becomes the list A, B once the two leading characters are cut from every line.
            QStringList lines = message.detail.split(QStringLiteral("\r\n"));
            for (QString &line : lines)
                line.remove(0, 2); // "- "
            return lines;
        }
    }
    // Reached when a refusal was expected and none came; the empty list returned then also differs
    // from the caller's expected lines.
    ADD_FAILURE() << "no errors were shown";
    return {};
}

// Reads the bytes without newline translation, so a test can see the CR LF really written. Latin-1
// maps each byte to one character, whatever the file holds. A file that cannot be opened gives a
// null string, which fails a comparison with any real text.
QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

// ASSERT_TRUE leaves just this helper when it fails; the test that called it goes on. The bytes
// are flushed when the QFile is destroyed on return, so the file is complete for the next line of
// the caller.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ExportFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // folder to write in.
        ASSERT_TRUE(work.isValid());
        // Today is pinned because a month chosen without a year takes the current one: the tests
        // expect 2026 and would otherwise depend on the clock.
        setFixedToday(encodeDate(2026, 3, 15));
        // An entry with no date belongs to an export of everything but to no period, which makes
        // it the probe for whether a period was applied.
        Entry(NoDate).credit("50,00").payee("Sin fecha").addTo(document);
        Entry(encodeDate(2024, 1, 31)).debit("10,00").payee("Enero").addTo(document);
        // The three dated entries lie on 31 January, 29 February and 1 March 2024, right at the
        // edges of a leap February, so a range wrong by one day can show. The mark "R" set here
        // comes out as "C" in the text export, while "P" stays "P".
        Entry(encodeDate(2024, 2, 29)).debit("20,00").payee("Bisiesto").mark("R").addTo(document);
        Entry(encodeDate(2024, 3, 1)).credit("5,00").payee("Marzo").mark("P").addTo(document);
        // The account's file holds a plain word and not the entries, which live in the document. A
        // test can then tell that an export left it untouched by reading "cuenta" back.
        writeFile(accountPath(), "cuenta");
    }
    // The pinned date is held outside the fixture, so it must be released or it would reach the
    // tests that run later.
    void TearDown() override { setFixedToday(NoDate); }

    // Joins the path without creating anything, so it also serves for names that must not exist
    // and for folders that are missing.
    QString inWork(const char *name) const { return QDir(work.path()).filePath(q(name)); }
    QString accountPath() const { return inWork("Casa.lgr"); }

    // Gathers the fixture's own document, messages, dialogs and busy counter, so that a test can
    // afterwards read in those members what the HTML form did.
    HtmlExportContext htmlContext()
    {
        return {document, messages, files, busy, accountPath(), work.path(), nullptr};
    }
    // The commands get the document and the messages through the window context, which is built
    // over the same fixture members that htmlContext uses.
    ExportCommandContext commandContext() { return {mainWindow.context(), files, accountPath()}; }

    // Removes the folder and its files when destroyed. Being the first member it is destroyed
    // last, after the window context that was given its path.
    QTemporaryDir work;
    QObject answers; // what the modal dialogs' answers go with
    TDataObject document;
    ScriptedMessages messages;
    FakeFileDialogs files;
    CountingBusy busy;
    TCategoryTree categories;
    ProgramOptions options;
    // Must stay below the members it is built from: C++ initialises members in the order they are
    // declared, and placed higher this would be handed objects not yet constructed.
    TestWindowContext mainWindow{
        document, categories, messages, busy, options, work.path(), nullptr};
};

// "Otro periodo" with its two dates typed as they stand (not yet left).
void typeOtherPeriod(ExportPeriodBox &box, const char *start, const char *end)
{
    // Ticked first, as a user has to, since the two dates are disabled until then. The texts go in
    // by setText, which does not emit editingFinished, so the form has to cope with dates that
    // were typed but not yet committed.
    box.otherPeriodCheck()->setChecked(true);
    box.startEdit()->lineEdit()->setText(QString::fromUtf8(start));
    box.endEdit()->lineEdit()->setText(QString::fromUtf8(end));
}

// ---- the period group, the same in both dialogs ----------------------------

TEST_F(ExportFormsTest, PeriodGroupStartsOnEverythingAndTiesItsControls)
{
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    // Shown before any value is set, here and in the other tests, because showing the dialog puts
    // the period group back to its start and would wipe choices made earlier.
    form.show();
    ExportPeriodBox &box = *form.periodBox();
    // The month list holds more than months: index 2 is February, 14 the second quarter and 15 the
    // third. The result cases further down rely on these positions.
    EXPECT_EQ(box.monthBox()->count(), 19);
    EXPECT_EQ(box.monthBox()->itemText(14), q("2º Trimestre"));
    EXPECT_EQ(box.yearBox()->count(), 62);
    EXPECT_EQ(box.yearBox()->itemText(0), q("-Todos-"));
    EXPECT_EQ(box.yearBox()->itemText(1), q("1990"));
    EXPECT_EQ(box.yearBox()->itemText(61), q("2050"));
    EXPECT_FALSE(box.startEdit()->isEnabled());
    EXPECT_FALSE(box.endEdit()->isEnabled());

    // A month while the year shows "-Todos-" takes the current year.
    box.monthBox()->setCurrentIndex(3);
    EXPECT_EQ(box.yearBox()->currentText(), q("2026"));
    // Another year chosen stays.
    box.yearBox()->setCurrentText(q("2024"));
    box.monthBox()->setCurrentIndex(2);
    EXPECT_EQ(box.yearBox()->currentText(), q("2024"));

    // Dates are typed so that unticking the box has something to clear; with empty edits the
    // checks below would pass without proving anything.
    typeOtherPeriod(box, "01/01/2024", "31/01/2024");
    EXPECT_TRUE(box.startEdit()->isEnabled());
    EXPECT_TRUE(box.endEdit()->isEnabled());
    box.otherPeriodCheck()->setChecked(false);
    EXPECT_FALSE(box.startEdit()->isEnabled());
    EXPECT_TRUE(box.startEdit()->lineEdit()->text().isEmpty());
    EXPECT_TRUE(box.endEdit()->lineEdit()->text().isEmpty());

    // Shown again, the dialog starts over.
    box.otherPeriodCheck()->setChecked(true);
    // At this point the month, the year and the tick all differ from their start values, so the
    // three checks after showing again each see a real reset.
    form.hide();
    form.show();
    EXPECT_EQ(box.monthBox()->currentIndex(), 0);
    EXPECT_EQ(box.yearBox()->currentIndex(), 0);
    EXPECT_FALSE(box.otherPeriodCheck()->isChecked());
}

// ---- the delimited-text dialog ---------------------------------------------

TEST_F(ExportFormsTest, SeparatorListIsEnabledOnlyForTheTextOutput)
{
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    form.show();
    EXPECT_EQ(form.outputList()->currentRow(), 0);
    EXPECT_FALSE(form.separatorList()->isEnabled());
    EXPECT_TRUE(form.headingCheck()->isChecked());
    // In this dialog the user can name the file just through the browse button. Read-only stops
    // typing but not setText, which is why the tests can still fill the box from code.
    EXPECT_TRUE(form.fileNameEdit()->isReadOnly());
    form.outputList()->setCurrentRow(1);
    EXPECT_TRUE(form.separatorList()->isEnabled());
    // Going back to row 0, the CSV output, must disable the list again, not just enable it once;
    // CSV has a fixed separator and the list has no say there.
    form.outputList()->setCurrentRow(0);
    EXPECT_FALSE(form.separatorList()->isEnabled());
}

struct CsvRefusal
{
    const char *name;
    const char *start; // nullptr: no "Otro periodo"
    const char *end;
    const char *file; // in the work folder; "" none; "@" the account's own
    int output;
    // Row in the separator list, which the result cases show to be 0 for tab, 1 for semicolon and
    // 3 for point; row 2 is the comma refused below.
    int separatorRow;
    // All the lines expected, in the order they are told: dates first, then the file name, then
    // the separator.
    std::vector<const char *> expected;
};

// Joins the fixture with GoogleTest's parameter interface, so each case gets a fresh folder,
// document and message list of its own.
class CsvRefusals : public ExportFormsTest, public ::testing::WithParamInterface<CsvRefusal>
{
};

TEST_P(CsvRefusals, AreToldTogetherAndTheDialogStaysOpen)
{
    const CsvRefusal &refusal = GetParam();
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    form.show();
    // A null start leaves the period group alone, whereas an empty string ticks "Otro periodo" and
    // leaves its dates blank, which is an error in itself.
    if (refusal.start)
        typeOtherPeriod(*form.periodBox(), refusal.start, refusal.end);
    const QString file = QString::fromUtf8(refusal.file);
    // The account's path holds a temporary folder made at run time, so the table of cases cannot
    // contain it and uses "@" in its place. An empty name leaves the box empty, which is the
    // missing-name case.
    if (file == QStringLiteral("@"))
        form.fileNameEdit()->setText(accountPath());
    else if (!file.isEmpty())
        form.fileNameEdit()->setText(inWork(refusal.file));
    form.outputList()->setCurrentRow(refusal.output);
    form.separatorList()->setCurrentRow(refusal.separatorRow);

    // The form is shown and not executed as a modal loop, so click returns here once the checks
    // have run and the dialog can be examined.
    form.acceptButton()->click();

    EXPECT_TRUE(form.isVisible());
    QStringList expected;
    for (const char *line : refusal.expected)
        expected << q(line);
    // The whole list is compared, so an error that is missing, extra or out of order fails the
    // case.
    EXPECT_EQ(collectedErrors(messages), expected);
}

// Dates that cannot be read, such as 31/02/2024 and "mañana", give two errors and no third about
// their order: start and end are compared only when both are valid. The comma is refused with
// output 1, where the list counts; there an amount like 10,00 would fall into the fields 10 and
// 00. The case names become part of the test names, so they must be unique and made of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ExportFormsTest,
    CsvRefusals,
    ::testing::Values(
        CsvRefusal{"EmptyDatesAndNoName",
                   "",
                   "",
                   "",
                   0,
                   0,
                   {"La fecha de inicio no ha sido indicada",
                    "La fecha de fin no ha sido indicada",
                    "No ha indicado el nombre del archivo"}},
        CsvRefusal{"DatesThatAreNotDates",
                   "31/02/2024",
                   "mañana",
                   "a.csv",
                   0,
                   0,
                   {"La fecha de inicio no es válida", "La fecha de fin no es válida"}},
        CsvRefusal{"EndBeforeStart",
                   "10/05/2024",
                   "01/05/2024",
                   "a.csv",
                   0,
                   0,
                   {"La fecha de fin no es superior o igual a la de inicio"}},
        CsvRefusal{"CommaIsTheDecimalSeparator",
                   nullptr,
                   nullptr,
                   "",
                   1,
                   2,
                   {"No ha indicado el nombre del archivo",
                    "El separador de campos no puede ser el separador decimal (,): cada "
                    "importe quedaría partido en dos"}},
        CsvRefusal{"TheOpenAccountsOwnFile",
                   nullptr,
                   nullptr,
                   "@",
                   0,
                   0,
                   {"¡Imposible guardar con el nombre de la cuenta abierta!"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct CsvResult
{
    const char *name;
    // Index in the month list, not a month number: 0 is no month and 15 the third quarter.
    int month;
    const char *year; // "" for "-Todos-"
    int output;
    int separatorRow;
    bool heading;
    // Whether a period is expected at all; when false, from and to are not compared and can stay
    // NoDate.
    bool wanted;
    TDateTime from;
    TDateTime to;
    char separator;
};

class CsvResults : public ExportFormsTest, public ::testing::WithParamInterface<CsvResult>
{
};

TEST_P(CsvResults, AreReadAfterOk)
{
    const CsvResult &expected = GetParam();
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    form.show();
    form.periodBox()->monthBox()->setCurrentIndex(expected.month);
    // The year is set after the month, so the 2026 that the month brings in is then replaced by
    // the case's own year. With an empty year nothing is set, which is how the quarter of the
    // current year is tested.
    if (*expected.year)
        form.periodBox()->yearBox()->setCurrentText(q(expected.year));
    form.outputList()->setCurrentRow(expected.output);
    form.separatorList()->setCurrentRow(expected.separatorRow);
    form.headingCheck()->setChecked(expected.heading);
    form.fileNameEdit()->setText(inWork("salida.txt"));

    form.acceptButton()->click();

    // Fatal, because the getters read below are meant for an accepted dialog; after a refusal
    // their values would just add misleading failures.
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(form.period().wanted, expected.wanted);
    if (expected.wanted) {
        EXPECT_EQ(form.period().range, (DateRange{expected.from, expected.to}));
    }
    EXPECT_EQ(form.separator(), expected.separator);
    EXPECT_EQ(form.heading(), expected.heading);
    EXPECT_EQ(form.fileName(), inWork("salida.txt"));
}

// Month index 2 with 2024 gives 1 to 29 February, so the last day comes from the calendar and is
// not a fixed 28. A year with no month gives 1 January to 31 December. Index 15 with no year gives
// 1 July to 30 September 2026, from the pinned date.
INSTANTIATE_TEST_SUITE_P(
    ExportFormsTest,
    CsvResults,
    ::testing::Values(
        // The CSV output is ";" whatever the separator list shows.
        CsvResult{"CsvIgnoresTheList", 0, "", 0, 3, true, false, NoDate, NoDate, ';'},
        CsvResult{"TabWithoutHeading", 0, "", 1, 0, false, false, NoDate, NoDate, '\t'},
        CsvResult{"PointInALeapFebruary",
                  2,
                  "2024",
                  1,
                  3,
                  true,
                  true,
                  encodeDate(2024, 2, 1),
                  encodeDate(2024, 2, 29),
                  '.'},
        CsvResult{"AWholeYear",
                  0,
                  "2020",
                  1,
                  1,
                  true,
                  true,
                  encodeDate(2020, 1, 1),
                  encodeDate(2020, 12, 31),
                  ';'},
        // A quarter without a year is this year's.
        CsvResult{"ThirdQuarterOfNow",
                  15,
                  "",
                  0,
                  0,
                  true,
                  true,
                  encodeDate(2026, 7, 1),
                  encodeDate(2026, 9, 30),
                  ';'}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExportFormsTest, DisablePeriodSwitchesTheWholeGroupOffAndExportsEverything)
{
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    // Called before showing, which also proves that the reset done on showing does not switch the
    // group on again.
    form.DisablePeriod();
    form.show();
    ExportPeriodBox &box = *form.periodBox();
    for (QWidget *control : box.findChildren<QWidget *>()) {
        // findChildren goes down through all levels, including the inner parts Qt creates inside
        // combo boxes; only the group's direct children are its own controls.
        if (control->parentWidget() == &box) {
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        }
    }
    EXPECT_TRUE(form.headingCheck()->isEnabled());
    // A month left over from code is no period when the group is off.
    box.monthBox()->setCurrentIndex(2);
    form.fileNameEdit()->setText(inWork("presupuesto.csv"));
    form.acceptButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // Without the switch, the month index 2 set above would have meant February 2026; a group that
    // is off must ignore what its lists show.
    EXPECT_FALSE(form.period().wanted);
}

TEST_F(ExportFormsTest, DisableHeadingLeavesThePeriodAlone)
{
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    form.DisableHeading();
    form.show();
    EXPECT_FALSE(form.headingCheck()->isEnabled());
    // The two switches are independent: the heading goes off and the period controls remain
    // usable, the reverse of the test before.
    EXPECT_TRUE(form.periodBox()->monthBox()->isEnabled());
    EXPECT_TRUE(form.periodBox()->otherPeriodCheck()->isEnabled());
}

struct SaveDialog
{
    int output;
    const char *title;
    const char *filter;
    const char *suffix;
};

class CsvSaveDialogs : public ExportFormsTest, public ::testing::WithParamInterface<SaveDialog>
{
};

TEST_P(CsvSaveDialogs, FollowTheOutputAndAskBeforeReplacing)
{
    const SaveDialog &expected = GetParam();
    TFormExportCSV form(accountPath(), work.path(), messages, files);
    form.show();
    // The output is chosen before browsing because the title, the filter and the suffix of the
    // save dialog are taken from it.
    form.outputList()->setCurrentRow(expected.output);
    const QString existing = inWork("existe.txt");
    writeFile(existing, "antes");
    files.answer = existing;

    // Answers no to the replace question, so the name picked must be dropped and the box stay
    // empty.
    messages.answers = {false};
    form.browseButton()->click();
    // Fatal, since the lines below index the record; reading asked[0] of an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, q(expected.title));
    EXPECT_EQ(files.asked[0].filter, q(expected.filter));
    EXPECT_EQ(files.asked[0].suffix, q(expected.suffix));
    EXPECT_EQ(files.asked[0].folder, work.path());
    EXPECT_TRUE(files.asked[0].fileName.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, q("Reemplazar archivo"));
    EXPECT_TRUE(form.fileNameEdit()->text().isEmpty());

    // The same file is picked again and this time accepted: a refusal is not remembered, and the
    // question is put anew.
    messages.answers = {true};
    form.browseButton()->click();
    EXPECT_EQ(form.fileNameEdit()->text(), existing);

    // A new file is taken without a question.
    files.answer = inWork("nuevo.txt");
    // Cleared so that the emptiness checked next speaks of this last browse and not of the two
    // questions already told.
    messages.shown.clear();
    form.browseButton()->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(form.fileNameEdit()->text(), inWork("nuevo.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    ExportFormsTest,
    CsvSaveDialogs,
    ::testing::Values(SaveDialog{0, "Guardar en formato CSV", "Archivos CSV (*.csv)", "csv"},
                      SaveDialog{1, "Guardar en formato Texto", "Archivos Texto (*.txt)", "txt"}));

// ---- the HTML dialog --------------------------------------------------------

TEST_F(ExportFormsTest, HtmlAceptarFollowsTheFileNameBox)
{
    TExportHTML form(htmlContext());
    form.show();
    EXPECT_FALSE(form.acceptButton()->isEnabled());
    form.fileNameEdit()->setText(QStringLiteral("x"));
    EXPECT_TRUE(form.acceptButton()->isEnabled());
    form.fileNameEdit()->clear();
    EXPECT_FALSE(form.acceptButton()->isEnabled());
    // The name can be typed here, unlike in the delimited-text dialog. That is why Aceptar follows
    // the box, and why the extension and the overwrite question have to be dealt with when
    // accepting too.
    EXPECT_FALSE(form.fileNameEdit()->isReadOnly());
    EXPECT_EQ(form.browseButton()->toolTip(), q("Examinar"));
}

TEST_F(ExportFormsTest, HtmlTypedNameGetsItsExtensionAndThePageIsWrittenBeforeClosing)
{
    TExportHTML form(htmlContext());
    form.show();
    form.fileNameEdit()->setText(inWork("informe"));
    form.acceptButton()->click();

    ASSERT_EQ(form.result(), QDialog::Accepted);
    // "informe" has no extension and becomes "informe.htm"; the form reports the completed name,
    // the one the page was written under.
    EXPECT_EQ(form.fileName(), inWork("informe.htm"));
    const QString page = fileText(inWork("informe.htm"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\r\n")));
    // The page's title is the account's file name without folder or extension: Casa.lgr gives
    // Casa.
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Casa</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Sin fecha")));
    EXPECT_EQ(busy.shown, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportFormsTest, HtmlPeriodLimitsThePage)
{
    TExportHTML form(htmlContext());
    form.show();
    form.periodBox()->monthBox()->setCurrentIndex(2);
    form.periodBox()->yearBox()->setCurrentText(q("2024"));
    form.fileNameEdit()->setText(inWork("febrero.htm"));
    form.acceptButton()->click();

    ASSERT_EQ(form.result(), QDialog::Accepted);
    const QString page = fileText(inWork("febrero.htm"));
    // February 2024 runs to the 29th, so "Bisiesto" is in, while "Enero" on 31 January falls one
    // day short. The undated entry drops out as soon as a period is set.
    EXPECT_TRUE(page.contains(QStringLiteral("Bisiesto")));
    EXPECT_FALSE(page.contains(QStringLiteral("Enero")));
    EXPECT_FALSE(page.contains(QStringLiteral("Sin fecha")));
}

TEST_F(ExportFormsTest, HtmlTypedNameOverAnExistingFileIsAskedFirst)
{
    const QString existing = inWork("viejo.htm");
    writeFile(existing, "antes");
    TExportHTML form(htmlContext());
    form.show();
    form.fileNameEdit()->setText(existing);

    messages.answers = {false};
    form.acceptButton()->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("El archivo viejo.htm ya existe"));
    // After a no, the old bytes must still be there: the question has to come before the file is
    // opened for writing, which would empty it.
    EXPECT_EQ(fileText(existing), QStringLiteral("antes"));

    messages.answers = {true};
    // The dialog stayed open after the no, so the same click can be repeated; the name was not
    // confirmed before, and the question comes again.
    form.acceptButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(fileText(existing).startsWith(QStringLiteral("<html>")));
}

TEST_F(ExportFormsTest, HtmlNameChosenByBrowsingIsAskedOnlyOnce)
{
    const QString existing = inWork("viejo.htm");
    writeFile(existing, "antes");
    files.answer = existing;
    TExportHTML form(htmlContext());
    form.show();
    messages.answers = {true};
    form.browseButton()->click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, q("Guardar como archivo HTML"));
    EXPECT_EQ(files.asked[0].filter, q("Archivo html (*.htm)"));
    EXPECT_EQ(files.asked[0].suffix, q("htm"));
    EXPECT_EQ(files.asked[0].folder, work.path());
    EXPECT_EQ(form.fileNameEdit()->text(), existing);

    form.acceptButton()->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // The one message is the question put while browsing. Accepting must recognise a name already
    // confirmed there and not ask a second time.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(fileText(existing).startsWith(QStringLiteral("<html>")));
}

TEST_F(ExportFormsTest, HtmlRefusalsAreToldTogetherAndNothingIsWritten)
{
    TExportHTML form(htmlContext());
    form.show();
    typeOtherPeriod(*form.periodBox(), "10/05/2024", "01/05/2024");
    // The account's own file, typed in other capitals.
    form.fileNameEdit()->setText(inWork("Casa.LGR"));
    form.acceptButton()->click();

    EXPECT_TRUE(form.isVisible());
    // "Casa.LGR" is refused for Casa.lgr because the names are compared without regard to
    // capitals. Both errors come in one message, dates before name as in the other dialog.
    EXPECT_EQ(collectedErrors(messages),
              texts({"La fecha de fin no es superior o igual a la de inicio",
                     "¡Imposible guardar con el nombre de la cuenta abierta!"}));
    EXPECT_EQ(fileText(accountPath()), QStringLiteral("cuenta"));
}

TEST_F(ExportFormsTest, HtmlWriteThatFailsSaysSoAndKeepsTheDialogOpen)
{
    TExportHTML form(htmlContext());
    form.show();
    // The folder "no-existe" is not created by any step, so the write itself fails although the
    // name passes the checks made before it.
    form.fileNameEdit()->setText(inWork("no-existe/pagina.htm"));
    form.acceptButton()->click();

    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("Imposible guardar el archivo"));
}

// ---- the commands -----------------------------------------------------------

TEST_F(ExportFormsTest, TextCommandWritesTheChosenFile)
{
    const QString path = inWork("cuenta.txt");
    bool seen = false;
    // The answer is registered before the command runs, because the command stays inside its modal
    // dialog until something closes it; set afterwards, it would come too late.
    onNextDialog<TFormExportCSV>(answers, seen, [&](TFormExportCSV &form) {
        form.periodBox()->yearBox()->setCurrentText(q("2024"));
        form.outputList()->setCurrentRow(1);
        form.separatorList()->setCurrentRow(1);
        form.fileNameEdit()->setText(path);
        form.acceptButton()->click();
    });
    EXPECT_TRUE(ExportAccountAsText(commandContext(), nullptr));
    EXPECT_TRUE(seen);

    // Read as raw bytes and not as text, so that the line ends and the one-byte accents can be
    // checked exactly.
    const QByteArray bytes = QByteArray::fromStdString(readWholeFile(path));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 5); // heading, three entries of 2024, the last CR LF
    // The literal is broken after \xed because a hex escape takes all the hex digits that follow,
    // and the next letter, "a", is one of them. Splitting at the line feed leaves the carriage
    // return at the end of each line.
    EXPECT_EQ(lines[0],
              QByteArray("Fecha;Tipo;Tercero;Categor\xed"
                         "a;Subcategor\xed"
                         "a;Notas;Gasto;Ingreso;"
                         "P/C;Saldo\r"));
    // The payee is followed by empty category, subcategory and notes, then the expense 10,00, then
    // empty income and mark. The balance comes after and is not checked here.
    EXPECT_TRUE(lines[1].startsWith("31/01/2024;;Enero;;;;10,00;;;"));
    EXPECT_TRUE(lines[2].contains(";Bisiesto;") && lines[2].contains(";C;"));
    EXPECT_TRUE(lines[3].contains(";Marzo;") && lines[3].contains(";P;"));
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(busy.shown, 1);
}

TEST_F(ExportFormsTest, TextCommandCancelledOrFailingWritesNothing)
{
    onNextDialog<TFormExportCSV>(answers, [](TFormExportCSV &form) { form.reject(); });
    EXPECT_FALSE(ExportAccountAsText(commandContext(), nullptr));
    // Cancelling must end the command before any writing, so the busy sign is not shown even once.
    EXPECT_EQ(busy.shown, 0);

    onNextDialog<TFormExportCSV>(answers, [&](TFormExportCSV &form) {
        form.fileNameEdit()->setText(inWork("no-existe/cuenta.csv"));
        form.acceptButton()->click();
    });
    // The dialog itself accepts this name; the failure comes when the command writes, and is
    // reported both by the message and by the false result.
    EXPECT_FALSE(ExportAccountAsText(commandContext(), nullptr));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, q("Imposible guardar el archivo"));
}

TEST_F(ExportFormsTest, HtmlCommandWritesThroughItsDialog)
{
    onNextDialog<TExportHTML>(answers, [&](TExportHTML &form) {
        form.fileNameEdit()->setText(inWork("pagina"));
        form.acceptButton()->click();
    });
    EXPECT_TRUE(ExportAccountAsHtml(commandContext(), nullptr));
    EXPECT_TRUE(fileText(inWork("pagina.htm")).contains(QStringLiteral("Marzo")));
}

TEST_F(ExportFormsTest, MenuCommandsNeedAnAccountAndCloseThePanelsFirst)
{
    QWidget window;
    QStringList happened;
    // Neither callback may run while the commands are built, listed or enabled: the order checked
    // at the end would then hold extra entries.
    AccountExportCommands commands(
        &window,
        [&] {
            happened << QStringLiteral("context");
            return commandContext();
        },
        [&] { happened << QStringLiteral("panels"); });

    const ProgramCommands menu = commands.menuCommands();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].action->text(), q("Exportar la cuenta a formato texto o CSV"));
    EXPECT_EQ(menu[1].action->text(), q("Exportar la cuenta a formato HTML"));
    for (const ProgramCommand &command : menu) {
        EXPECT_EQ(command.place, MenuPlace::Exchange);
        EXPECT_FALSE(command.action->isEnabled());
    }
    // QAction::trigger does nothing on a disabled action, so the account has to be marked open
    // before the HTML command is triggered below.
    commands.setAccountOpen(true);
    EXPECT_TRUE(commands.textAction()->isEnabled());
    EXPECT_TRUE(commands.htmlAction()->isEnabled());

    bool seen = false;
    onNextDialog<TExportHTML>(
        window, seen, [&](TExportHTML &) { happened << QStringLiteral("dialog"); });
    commands.htmlAction()->trigger();
    EXPECT_TRUE(seen);
    // The panels close before the context is gathered, and the dialog opens last, so the context
    // is taken after whatever closing the panels changes.
    EXPECT_EQ(happened, texts({"panels", "context", "dialog"}));
}

// ---- pictures for a person to look at ---------------------------------------

TEST_F(ExportFormsTest, Pictures)
{
    TFormExportCSV csv(accountPath(), work.path(), messages, files);
    csv.show();
    csv.outputList()->setCurrentRow(1);
    grabFor(csv, "export-csv");
    // A second form with both switches off, as an export without period or heading shows it,
    // pictured beside the full dialog.
    TFormExportCSV table(accountPath(), work.path(), messages, files);
    table.DisablePeriod();
    table.DisableHeading();
    table.show();
    grabFor(table, "export-csv-sin-periodo");
    TExportHTML html(htmlContext());
    html.show();
    html.periodBox()->otherPeriodCheck()->setChecked(true);
    grabFor(html, "export-html");
}

} // namespace

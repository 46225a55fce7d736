/*
 * Checks how the shared lists of payees, categories, types and notes are written to an XML file
 * and read back. Some tests fill the lists and save them, others write raw bytes and load those;
 * both then compare lists, file contents and the messages shown. LoadSharedFile lets a parse error
 * out after putting defaults in place, while SharedFileKeeper holds it back and remembers it for
 * the next save. The keeper tests therefore load and save through the same keeper.
 */
#include "storage/SharedFile.h"
#include "model/ReferenceDefaults.h"
#include "storage/SafeFile.h"
#include "storage/XmlScanner.h"
#include "support/SampleAccount.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// The lists whose bytes are tests/fixtures/golden-shared.xmf.
void fillSampleShared(TDataObject &document, TCategoryTree &categories)
{
    TTercero &p = document.Terceros.add();
    p.NAMETIERS = "Mercadona";
    p.TELTIERS = "912 345 678";
    p.COMMENTTIERS = ansi("Súper");
    p.CATTIERS = ansi("Alimentación");
    p.SCATTIERS = "Ultramarinos";
    p.MONTTIERS = "45,00";
    p.NOTETIERS = "Compra semanal";
    p.AUTOCOMPLETETIERS = true;
    p.DIRTIERS = "C/ Mayor, 1";
    p.POBTIERS = ansi("Málaga");
    // The index returned here is what ties both subcategories to this category; "Regalo" gets
    // none, so the sample also covers a category without children.
    const int car = categories.addCategory(ansi("Automóvil"));
    categories.addSubcategory(car, "Seguro");
    categories.addSubcategory(car, "Autopista");
    categories.addCategory("Regalo");
    TTipo &t = document.Tipos.add();
    t.NAME = "Tarjeta";
    t.COMMENT = ansi("Tarjeta de crédito");
    t.MODEVALUE = "El";
    t.JOURVALUE = "5";
    t.ARRETEVALUE = "25";
    TNota &n = document.Notas.add();
    n.NAME = "Seguro del coche";
    n.DATE = encodeDate(2013, 3, 1);
    // The line break, the angle brackets and the ampersand must survive escaping and parsing,
    // which ReadsBackWhatItWrote checks on this very text.
    n.MEMO = "Renovar en marzo\r\nLlamar a <Pedro> & Ana";
    n.TERCERO = "Mapfre";
}

// Gives one inner list per category in tree order, so a category without subcategories still takes
// a place as an empty list.
std::vector<std::vector<AnsiString>> subcategoriesOf(const TCategoryTree &tree)
{
    std::vector<std::vector<AnsiString>> all;
    for (const auto &category : tree.categories())
        all.push_back(category.subcategories);
    return all;
}

// GoogleTest builds a new fixture for each test, so folder, message script and lists start fresh
// and no file is carried from one test to the next.
class SharedFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ScriptedMessages messages;
    TDataObject document;
    TCategoryTree categories;

    QString path() const { return folder.filePath(QStringLiteral("Balanzo.xmf")); }
    void write(const std::string &bytes) { writeFileSafely(path(), bytes); }
    // Wraps a body in the declaration and root element, so a test spells out only the sections it
    // is about; sections left out are absent from the file, which differs from present but empty.
    std::string sharedXml(const std::string &body)
    {
        return R"(<?xml version="1.0" encoding="ISO-8859-1"?><PARTAGE_ZAV_LX_V4>)" + body
               + "</PARTAGE_ZAV_LX_V4>\r\n";
    }
};

} // namespace

TEST_F(SharedFileTest, WritesTheExactLayout)
{
    fillSampleShared(document, categories);
    // The comparison is byte for byte, so a change in element order, encoding or line ends fails
    // here even if the file would still load.
    EXPECT_EQ(SharedFileBytes(document, categories),
              readWholeFile(fixturePath("golden-shared.xmf")));
}

TEST_F(SharedFileTest, ReadsBackWhatItWrote)
{
    fillSampleShared(document, categories);
    ASSERT_TRUE(SaveSharedFile(path(), document, categories, messages, {}));

    TDataObject reread;
    TCategoryTree tree;
    LoadSharedFile(path(), reread, tree);
    // Writing both sets of lists again and comparing the bytes covers all the written fields at
    // once; the checks below look at the loaded values themselves.
    EXPECT_EQ(SharedFileBytes(reread, tree), SharedFileBytes(document, categories));
    ASSERT_EQ(reread.Notas.count(), 1);
    EXPECT_EQ(reread.Notas.at(0).MEMO, "Renovar en marzo\r\nLlamar a <Pedro> & Ana");
    EXPECT_TRUE(reread.Terceros.at(0).AUTOCOMPLETETIERS);
    EXPECT_EQ(subcategoriesOf(tree),
              (std::vector<std::vector<AnsiString>>{{"Seguro", "Autopista"}, {}}));
}

TEST_F(SharedFileTest, SubcategoryTexts)
{
    struct Case
    {
        const char *scat;
        std::vector<AnsiString> expected;
    };
    // A semicolon ends an item rather than separating two: "Seguro;Autopista;" gives two items and
    // ";" gives one empty item, while an empty text gives none. An empty item in the middle is
    // kept.
    const Case cases[] = {
        {"", {}},
        {"Seguro", {"Seguro"}},
        {"Seguro;Autopista", {"Seguro", "Autopista"}},
        {"Seguro;;Autopista", {"Seguro", "", "Autopista"}},
        {"Seguro;Autopista;", {"Seguro", "Autopista"}},
        {";", {""}},
    };
    for (const Case &c : cases) {
        write(sharedXml(std::string("<CATEGORIESDATA><RECORDCAT><CAT>C</CAT><SCAT>") + c.scat
                        + "</SCAT></RECORDCAT></CATEGORIESDATA>"));
        // The same lists serve all the cases, so the count of 1 below also shows that a load
        // replaces the earlier categories instead of adding to them.
        LoadSharedFile(path(), document, categories);
        ASSERT_EQ(categories.count(), 1);
        EXPECT_EQ(categories.at(0).subcategories, c.expected) << c.scat;
    }
}

TEST_F(SharedFileTest, NotesTurnSemicolonsIntoLineBreaksAndReadEitherDateForm)
{
    // The records stand in the order b, a, c and are expected as a, b, c, so index 1 below is the
    // first record of the file.
    write(sharedXml("<NOTEDATA><RECORDNOTE><NAME>b</NAME><DATE>05/01/2013</DATE>"
                    "<MEMO>uno;dos</MEMO></RECORDNOTE><RECORDNOTE><NAME>a</NAME>"
                    "<DATE>0000-00-00</DATE></RECORDNOTE><RECORDNOTE><NAME>c</NAME>"
                    "<DATE>ayer</DATE></RECORDNOTE></NOTEDATA>"));
    LoadSharedFile(path(), document, categories);
    ASSERT_EQ(document.Notas.count(), 3);
    EXPECT_EQ(document.Notas.at(0).NAME, "a") << "sorted by name";
    EXPECT_EQ(document.Notas.at(0).DATE, NoDate);
    // The day comes first: 05/01/2013 is 5 January, not 1 May.
    EXPECT_EQ(document.Notas.at(1).DATE, encodeDate(2013, 1, 5));
    EXPECT_EQ(document.Notas.at(1).MEMO, "uno\r\ndos");
    // A text that is no date at all, "ayer", gives NoDate like the zero date does, and does not
    // make the load fail.
    EXPECT_EQ(document.Notas.at(2).DATE, NoDate);
}

TEST_F(SharedFileTest, EmptyListsStayEmptyAndOddValuesReadAsZero)
{
    write(sharedXml(
        "<TIERSDATA><RECORDTIERS><NAMETIERS>x</NAMETIERS><AUTOCOMPLETETIERS>quizá"
        "</AUTOCOMPLETETIERS></RECORDTIERS></TIERSDATA><CATEGORIESDATA></CATEGORIESDATA>"
        "<TYPEDATA><RECORDTYPE><NAME>t</NAME><OPERATIONTYPE>x</OPERATIONTYPE></RECORDTYPE>"
        "<RECORDTYPE><NAME>u</NAME><OPERATIONTYPE>1</OPERATIONTYPE></RECORDTYPE>"
        "</TYPEDATA>"));
    // The defaults go in first so that the count of 0 proves the load emptied the tree; starting
    // from an empty tree would prove nothing.
    InstallDefaultCategories(categories);
    LoadSharedFile(path(), document, categories);
    EXPECT_EQ(categories.count(), 0) << "no defaults for a present but empty list";
    ASSERT_EQ(document.Terceros.count(), 1);
    EXPECT_FALSE(document.Terceros.at(0).AUTOCOMPLETETIERS);
    ASSERT_EQ(document.Tipos.count(), 2);
    EXPECT_EQ(document.Tipos.at(0).OPERATIONTYPE, 0);
    EXPECT_EQ(document.Tipos.at(1).OPERATIONTYPE, 1);

    // The document still holds the two types of the first load, so an empty section has to clear
    // them and must not bring in the defaults.
    write(sharedXml("<TYPEDATA></TYPEDATA>"));
    LoadSharedFile(path(), document, categories);
    EXPECT_EQ(document.Tipos.count(), 0);
}

TEST_F(SharedFileTest, DamagedFileInstallsTheDefaultsAndKeepsPayeesAndNotesEmpty)
{
    fillSampleShared(document, categories);
    // The file breaks off after a complete name, and the lists are already filled. The zero counts
    // below thus rule out both leftovers of the sample and a half-read payee "x".
    write("<PARTAGE_ZAV_LX_V4><TIERSDATA><RECORDTIERS><NAMETIERS>x</NAMETIERS>");
    EXPECT_THROW(LoadSharedFile(path(), document, categories), XmlError);
    EXPECT_EQ(document.Terceros.count(), 0);
    EXPECT_EQ(document.Notas.count(), 0);
    // The sample has a type called "Tarjeta" too, so it is the count of 7 that tells the defaults
    // from the old list.
    EXPECT_EQ(document.Tipos.count(), 7);
    EXPECT_EQ(document.Tipos.at(0).NAME, "Tarjeta");
    EXPECT_EQ(categories.count(), 13);
}

TEST_F(SharedFileTest, ReadOnlyFileGetsTheMessageAndKeepsItsContent)
{
    write("anterior");
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    EXPECT_FALSE(SaveSharedFile(path(), document, categories, messages, {}));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the start of the text is compared; whatever follows "está" is left open.
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QString::fromUtf8("Imposible guardar el archivo común:\r\rEl archivo <Balanzo.xmf> está")));
    EXPECT_EQ(readWholeFile(path()), "anterior");
}

TEST_F(SharedFileTest, CopyOnCloseGoesToTheBackupFolderWhenItExists)
{
    const QString backup = folder.filePath(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(backup));
    fillSampleShared(document, categories);
    ASSERT_TRUE(SaveSharedFile(path(), document, categories, messages, {true, backup}));
    EXPECT_EQ(readWholeFile(backup + QStringLiteral("/Balanzo.xmf")), readWholeFile(path()));

    // Switched off, or its folder gone: no copy, no message.
    QDir(backup).removeRecursively();
    // A missing target folder does not fail the save, and the folder is not created again.
    ASSERT_TRUE(SaveSharedFile(path(), document, categories, messages, {true, backup}));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(messages.shown.empty());

    // A copy that cannot be made is reported; the file itself is written.
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/Balanzo.xmf")));
    // A directory now bears the copy's file name, so the copy cannot be written although its
    // target folder exists. The save still returns true, because that result speaks for the main
    // file.
    ASSERT_TRUE(SaveSharedFile(path(), document, categories, messages, {true, backup}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No se ha podido copiar la cuenta"));
    EXPECT_EQ(messages.shown[0].detail,
              QStringLiteral("Carpeta de destino: ")
                  + QDir::toNativeSeparators(backup + QLatin1Char('/')));
}

TEST_F(SharedFileTest, KeeperInstallsDefaultsForAFirstStart)
{
    SharedFileKeeper keeper(path());
    keeper.Load(document, categories);
    // A file that does not exist yet counts as a first start, not as a failed load, so the save
    // below writes it without any message.
    EXPECT_FALSE(keeper.loadFailed());
    EXPECT_EQ(categories.count(), 13);
    EXPECT_EQ(document.Tipos.count(), 7);
    ASSERT_TRUE(keeper.Save(document, categories, messages, {}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(path()));
}

TEST_F(SharedFileTest, KeeperSetsADamagedFileAsideInsteadOfOverwritingIt)
{
    const std::string damaged = "<PARTAGE_ZAV_LX_V4><TIERSDATA><RECORDTIERS>";
    write(damaged);
    SharedFileKeeper keeper(path());
    // Unlike LoadSharedFile, the keeper does not throw here; loadFailed() carries the result, and
    // the defaults are usable at once.
    keeper.Load(document, categories);
    EXPECT_TRUE(keeper.loadFailed());
    EXPECT_EQ(categories.count(), 13);

    // This first save after the failed load moves the damaged bytes to another name before the new
    // file takes the path, so nothing of the old content is lost.
    ASSERT_TRUE(keeper.Save(document, categories, messages, {}));
    ASSERT_EQ(messages.shown.size(), 1u) << "told once";
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("Inform"));
    const QStringList aside
        = QDir(folder.path()).entryList({QString::fromUtf8("Balanzo-dañado-*.xmf")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(messages.shown[0].detail.contains(aside[0]));
    EXPECT_EQ(readWholeFile(folder.filePath(aside[0])), damaged);
    EXPECT_NE(readWholeFile(path()), damaged);

    // A further save by the same keeper succeeds without repeating the message, so the count stays
    // at 1.
    ASSERT_TRUE(keeper.Save(document, categories, messages, {}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

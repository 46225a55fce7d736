// The notes' files: which text fields name a file, what is read back, and
// how a save names, writes and fails.
#include "storage/NoteFiles.h"

#include "support/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// Plain ASCII, so the same bytes can be compared both with the file and, through fromUtf8, with
// the text read back.
const QByteArray kHtml = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\n"
                         "<html><body><p><b>Pagar</b> el gas</p></body></html>";
// Month, day, hour, minute, second and milliseconds all need leading zeros, so a name built
// without padding would come out shorter than the expected one.
const QDateTime kMoment(QDate(2026, 3, 7), QTime(9, 5, 4, 32));

// Points at a notes folder that the fixture does not create. Tests that save without writing a
// file first thus also check that SaveNoteText makes the folder.
class NoteFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir temporary;
    // Must stay after temporary: members are initialised in the order of their declaration, and
    // this one reads the temporary path.
    QString folder = QDir(temporary.path()).filePath(QStringLiteral("Notas"));

    QString path(const QString &name) const { return QDir(folder).filePath(name); }
};

TEST(NoteFileNames, AreTheMomentToTheMillisecond)
{
    EXPECT_EQ(NoteFileName(kMoment), QStringLiteral("20260307090504032.rvf"));
}

TEST(NoteFileNames, OnlyBareNamesEndingInRvfNameAFile)
{
    struct Case
    {
        const char *text;
        bool names;
    };
    // The extension counts in either case but must come last and have a name before it. Anything
    // with a slash, a backslash or a drive colon is plain text, so a text field cannot lead to a
    // file outside the notes folder.
    const Case cases[] = {
        {"20260307090504032.rvf", true},
        {"Nota.RVF", true},
        {"Llamar al banco", false},
        {".rvf", false},
        {"nota.rvf.txt", false},
        {"../Cuentas/Ahorro.rvf", false},
        {"..\\x.rvf", false},
        {"C:nota.rvf", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isNoteFileName(c.text), c.names) << c.text;
}

TEST(NoteFileNames, OurFilesStartAsHtml)
{
    EXPECT_TRUE(isNoteDocument(kHtml));
    // A byte order mark, white space and capitals before or in the first tag do not matter; the
    // binary start in the next check does.
    EXPECT_TRUE(isNoteDocument("\xEF\xBB\xBF  \n<HTML><body>x</body></html>"));
    EXPECT_FALSE(isNoteDocument("-8\x01\x02TRichView"));
    EXPECT_FALSE(isNoteDocument(""));
}

TEST_F(NoteFilesTest, LoadsTheFileTheTextFieldNames)
{
    writeBytes(path(QStringLiteral("a.rvf")), kHtml);
    TNota note;
    note.MEMO = "a.rvf";

    const NoteText text = LoadNoteText(folder, note);

    EXPECT_TRUE(text.rich);
    EXPECT_EQ(text.text, QString::fromUtf8(kHtml));
}

TEST_F(NoteFilesTest, ShowsTheTextFieldWhenThereIsNoFileOfOurs)
{
    writeBytes(path(QStringLiteral("ajena.rvf")), "-8\x01\x02 binario");
    struct Case
    {
        const char *memo;
    };
    // In order: ordinary text, a file name with no file behind it, a file whose content is not
    // HTML, and an empty field. Each is shown as it stands, so a lost file leaves its name visible
    // instead of an empty note.
    const Case cases[] = {{"Llamar al banco"}, {"perdida.rvf"}, {"ajena.rvf"}, {""}};
    for (const Case &c : cases) {
        TNota note;
        note.MEMO = ansi(c.memo);
        const NoteText text = LoadNoteText(folder, note);
        EXPECT_FALSE(text.rich) << c.memo;
        EXPECT_EQ(text.text, QString::fromUtf8(c.memo));
    }
}

TEST_F(NoteFilesTest, APlainNoteGetsANewFileAndItsNameOnceWritten)
{
    TNota note;
    note.MEMO = ansi("Pagar el gas");

    ASSERT_TRUE(SaveNoteText(folder, note, QString::fromUtf8(kHtml), kMoment));

    // The text field now holds the file's name in place of the text, and the load below follows
    // that name back to the HTML.
    EXPECT_EQ(note.MEMO, "20260307090504032.rvf");
    EXPECT_EQ(fileBytes(path(QStringLiteral("20260307090504032.rvf"))), kHtml);
    const NoteText back = LoadNoteText(folder, note);
    EXPECT_TRUE(back.rich);
    EXPECT_EQ(back.text, QString::fromUtf8(kHtml));
}

TEST_F(NoteFilesTest, ANoteWithAFileIsWrittenInPlace)
{
    writeBytes(path(QStringLiteral("a.rvf")), "<html><body>antes</body></html>");
    TNota note;
    note.MEMO = "a.rvf";

    ASSERT_TRUE(SaveNoteText(folder, note, QStringLiteral("<html>después</html>"), kMoment));

    EXPECT_EQ(note.MEMO, "a.rvf");
    EXPECT_EQ(fileBytes(path(QStringLiteral("a.rvf"))), QByteArray("<html>después</html>"));
    // One file means that the moment passed in was not used to name a second one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(NoteFilesTest, AMissingFileIsWrittenUnderTheNameTheNoteHas)
{
    TNota note;
    // The field already has the form of a file name, so it is kept; only plain text or a foreign
    // file leads to a new name.
    note.MEMO = "perdida.rvf";
    ASSERT_TRUE(SaveNoteText(folder, note, QString::fromUtf8(kHtml), kMoment));
    EXPECT_EQ(note.MEMO, "perdida.rvf");
    EXPECT_EQ(fileBytes(path(QStringLiteral("perdida.rvf"))), kHtml);
}

TEST_F(NoteFilesTest, AFileThatIsNotOursIsNeverWrittenOver)
{
    const QByteArray foreign = "-8\x01\x02 binario";
    writeBytes(path(QStringLiteral("ajena.rvf")), foreign);
    TNota note;
    note.MEMO = "ajena.rvf";

    ASSERT_TRUE(SaveNoteText(folder, note, QString::fromUtf8(kHtml), kMoment));

    // The note moves to a new file named after the moment, and the binary file it named before
    // keeps its bytes.
    EXPECT_EQ(note.MEMO, "20260307090504032.rvf");
    EXPECT_EQ(fileBytes(path(QStringLiteral("ajena.rvf"))), foreign);
}

TEST_F(NoteFilesTest, ATakenNameMovesToTheNextMillisecond)
{
    writeBytes(path(QStringLiteral("20260307090504032.rvf")), kHtml);
    // An empty text field names no file, so a name is made from the moment. That one is taken: 032
    // becomes 033. The file in the way is valid HTML, yet it is kept, because this note does not
    // name it.
    TNota note;
    ASSERT_TRUE(SaveNoteText(folder, note, QStringLiteral("<html>otra</html>"), kMoment));
    EXPECT_EQ(note.MEMO, "20260307090504033.rvf");
    EXPECT_EQ(fileBytes(path(QStringLiteral("20260307090504032.rvf"))), kHtml);
}

TEST_F(NoteFilesTest, AFailedWriteLeavesTheNoteAsItWas)
{
    // A file where the notes folder should be: nothing can be written in it.
    writeBytes(folder, "no es una carpeta");
    TNota note;
    note.MEMO = ansi("Pagar el gas");

    // The field may take the new name only after the file is written. Set earlier, it would point
    // at nothing here and the note's only text would be lost.
    EXPECT_FALSE(SaveNoteText(folder, note, QString::fromUtf8(kHtml), kMoment));

    EXPECT_EQ(ansiToUtf8(note.MEMO), "Pagar el gas");
}

} // namespace

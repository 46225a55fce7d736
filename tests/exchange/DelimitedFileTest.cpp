/*
 * Checks the way from the bytes of a delimited file to rows of clean cells. The bytes are decoded
 * into the account's code page, the text is split at line ends and delimiters, and the cells are
 * cleaned and padded to a common width. These stages are tested separately first, then together
 * through ReadDelimitedBytes and LoadDelimitedFile. What gets lost on the way is counted in the
 * result, and DelimitedFileWarnings turns those counts into messages. Expected texts are written
 * as Windows-1252 bytes, so é appears as \xE9.
 */
#include "exchange/DelimitedFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

using Rows = std::vector<std::vector<AnsiString>>;

struct SplitCase
{
    const char *name;
    std::string text;
    char delimiter;
    Rows rows;
    // Non-blank lines after the blank line that ended the reading. For "a;b", blank, "c;d", blank,
    // "e;f" it is 2, as the second blank line does not count.
    int linesLeftOut;
};

} // namespace

TEST(DelimitedFile, SplitsLinesIntoCleanedCells)
{
    // A quote opens a quoted field only at the field's start, blanks aside, and only if it is
    // closed later; otherwise it is text and the delimiters after it still split. So "BAR
    // \"PEPE;12,50;x" gives three cells. Some literals are split after a hexadecimal escape,
    // because a following digit or letter from a to f would be read as part of it.
    const SplitCase cases[] = {
        {"plain lines, CR LF", "a;b\r\nc;d\r\n", ';', {{"a", "b"}, {"c", "d"}}, 0},
        {"LF and lone CR line ends", "a;b\nc;d\re;f", ';', {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 0},
        {"a delimiter ending a line opens an empty column",
         "a;b;\nc;d;\n",
         ';',
         {{"a", "b", ""}, {"c", "d", ""}},
         0},
        {"the widest line sets the columns, short lines padded",
         "Movimientos\n01/02/2024;RECIBO;-12,50\n",
         ';',
         {{"Movimientos", "", ""}, {"01/02/2024", "RECIBO", "-12,50"}},
         0},
        {"quoted field holds the delimiter", "\"a;b\";c\n", ';', {{"a;b", "c"}}, 0},
        {"doubled quote inside a quoted field is one quote",
         "\"say \"\"hi\"\"\";x\n",
         ';',
         {{"say \"hi\"", "x"}},
         0},
        {"a quote inside a plain field is text and swallows nothing",
         "BAR \"PEPE;12,50;x\n",
         ';',
         {{"BAR \"PEPE", "12,50", "x"}},
         0},
        {"an opening quote never closed is text", "\"PEPE;12,50\n", ';', {{"\"PEPE", "12,50"}}, 0},
        {"a quoted field may span lines, its line break becomes a space",
         "\"two\nlines\";b\nc;d\n",
         ';',
         {{"two lines", "b"}, {"c", "d"}},
         0},
        {"blanks before an opening quote", "a; \"b;c\" ;d\n", ';', {{"a", "b;c", "d"}}, 0},
        {"each cell is trimmed, leading empty fields stay",
         ";  MERCADONA   ;\xA0"
         "12,50\xA0\n",
         ';',
         {{"", "MERCADONA", "12,50"}},
         0},
        {"a tab file keeps a leading empty field",
         "\tb\tc\nx\ty\tz\n",
         '\t',
         {{"", "b", "c"}, {"x", "y", "z"}},
         0},
        {"control characters inside a cell become spaces, a tab stays",
         "a\x01"
         "b;c\td\n",
         ';',
         {{"a b", "c\td"}},
         0},
        {"reading stops at the first blank line, the rest counted",
         "a;b\n   \nc;d\n\ne;f\n",
         ';',
         {{"a", "b"}},
         2},
        {"blank lines before the data are skipped", "\r\n\r\na;b\r\n", ';', {{"a", "b"}}, 0},
        {"blank lines at the end leave nothing out", "a;b\n\n\n", ';', {{"a", "b"}}, 0},
        {"a line of delimiters is not blank",
         "a;b\n;\nc;d\n",
         ';',
         {{"a", "b"}, {"", ""}, {"c", "d"}},
         0},
        {"comma delimiter", "1,\"2,5\",3\n", ',', {{"1", "2,5", "3"}}, 0},
        {"empty text", "", ';', {}, 0},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const DelimitedFile file = SplitDelimitedText(c.text, c.delimiter);
        EXPECT_EQ(file.rows, c.rows);
        // Rows are padded to the widest line, so the first one gives the column count. front()
        // must not be called on the empty list of the last case.
        EXPECT_EQ(file.columnCount, c.rows.empty() ? 0 : int(c.rows.front().size()));
        EXPECT_EQ(file.linesLeftOut, c.linesLeftOut);
    }
}

TEST(DelimitedFile, CleanCellText)
{
    // The no-break space \xA0 counts as a blank: it becomes a plain one inside the cell and is
    // trimmed at the ends.
    EXPECT_EQ(CleanCellText("  a\xA0"
                            "b \r\n"),
              "a b");
    EXPECT_EQ(CleanCellText("\t x\ty \t"), "x\ty");
    EXPECT_EQ(CleanCellText("a\nb"), "a b");
    EXPECT_EQ(CleanCellText(" \xA0 "), "");
    // The length is given because a view made from the bare literal would end at the zero byte.
    EXPECT_EQ(CleanCellText(std::string_view("a\0b", 3)), "a b");
}

TEST(DelimitedFile, DelimiterOfIndex)
{
    EXPECT_EQ(DelimiterOfIndex(0), '\t');
    EXPECT_EQ(DelimiterOfIndex(1), ';');
    EXPECT_EQ(DelimiterOfIndex(2), ',');
    EXPECT_EQ(DelimiterOfIndex(3), '.');
    // An index outside 0 to 3 gives 0, which means no delimiter, so a caller can test for it.
    EXPECT_EQ(DelimiterOfIndex(4), 0);
    EXPECT_EQ(DelimiterOfIndex(-1), 0);
}

TEST(DelimitedFile, DecodesTheFileIntoTheCodePage)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        AnsiString text;
        int replaced;
    };
    // A byte order mark decides the encoding. Without one, bytes that form valid UTF-8 are
    // decoded, and others, such as a lone \xF1, are kept as they are. Replacements count
    // characters, not bytes: the four bytes of the last UTF-8 character give one "?". The UTF-16
    // arrays state their length because they contain zero bytes.
    const Case cases[] = {
        {"UTF-8 BOM dropped",
         QByteArray("\xEF\xBB\xBF"
                    "a;b"),
         "a;b",
         0},
        {"UTF-8 BOM with accents",
         QByteArray("\xEF\xBB\xBF"
                    "Caf\xC3\xA9 \xE2\x82\xAC"),
         "Caf\xE9 \x80",
         0},
        {"valid UTF-8 without BOM",
         QByteArray("Espa\xC3\xB1"
                    "a"),
         "Espa\xF1"
         "a",
         0},
        {"UTF-8 outside the code page",
         QByteArray("a\xE2\x86\x92"
                    "b\xF0\x9F\x98\x80"),
         "a?b?",
         2},
        {"Windows-1252 bytes stay",
         QByteArray("Espa\xF1"
                    "a \x80"),
         "Espa\xF1"
         "a \x80",
         0},
        {"ASCII stays", QByteArray("a;b\r\n"), "a;b\r\n", 0},
        {"UTF-16 LE BOM",
         QByteArray("\xFF\xFE"
                    "a\0\xF1\0\x92\x21",
                    8),
         "a\xF1?",
         1},
        {"UTF-16 BE BOM", QByteArray("\xFE\xFF\0a\0\xF1", 6), "a\xF1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = DecodeDelimitedBytes(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.replacedCharacters, c.replaced);
    }
}

TEST(DelimitedFile, LoadsAFileAndTellsWhatWasLost)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("extracto.csv"));
    QFile output(path);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    output.write("\xEF\xBB\xBF"
                 "Fecha;Concepto\r\n01/02/2024;Caf\xC3\xA9 \xE2\x86\x92\r\n\r\n"
                 "02/02/2024;x\r\nTotal;y\r\n");
    // Closing flushes the buffered bytes, so the load below sees the complete file.
    output.close();

    DelimitedFile file;
    QString error;
    ASSERT_TRUE(LoadDelimitedFile(path, ';', file, error));
    EXPECT_EQ(file.rows, (Rows{{"Fecha", "Concepto"}, {"01/02/2024", "Caf\xE9 ?"}}));
    // Both é and the arrow are outside ASCII, but é exists in the code page and only the arrow is
    // replaced.
    EXPECT_EQ(file.replacedCharacters, 1);
    EXPECT_EQ(file.linesLeftOut, 2);
    EXPECT_EQ(
        DelimitedFileWarnings(file),
        (QStringList{QString::fromUtf8("1 carácter(es) del archivo no existen en el juego de "
                                       "caracteres de la cuenta y se han sustituido por \"?\""),
                     QString::fromUtf8("La lectura se ha detenido en la primera línea en blanco: "
                                       "2 línea(s) posterior(es) no se han leído")}));
}

TEST(DelimitedFile, ACleanFileHasNoWarnings)
{
    EXPECT_TRUE(DelimitedFileWarnings(ReadDelimitedBytes("a;b\r\n", ';')).isEmpty());
}

TEST(DelimitedFile, AMissingFileIsAnError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DelimitedFile file;
    QString error;
    // The folder is new and empty, so this file cannot exist.
    const QString path = folder.filePath(QStringLiteral("no.csv"));
    EXPECT_FALSE(LoadDelimitedFile(path, ';', file, error));
    EXPECT_EQ(error, QString::fromUtf8("No se puede leer el archivo \"%1\"").arg(path));
}

// Excel's "Unicode text": UTF-16 LE with a BOM, tab-delimited, CR LF.
TEST(DelimitedFile, UnicodeTextFromASpreadsheet)
{
    const QString text = QString::fromUtf8("Fecha\tConcepto\tImporte\r\n"
                                           "01/02/2024\tCafé \"El Sol\"\t-3,20\r\n");
    QByteArray bytes("\xFF\xFE");
    // Writes each UTF-16 unit low byte first, as the mark FF FE announces: é, 0x00E9, becomes E9
    // 00. The quotes around "El Sol" are not at the start of their cell and must survive as text.
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    const DelimitedFile file = ReadDelimitedBytes(bytes, '\t');
    EXPECT_EQ(
        file.rows,
        (Rows{{"Fecha", "Concepto", "Importe"}, {"01/02/2024", "Caf\xE9 \"El Sol\"", "-3,20"}}));
    EXPECT_EQ(file.replacedCharacters, 0);
}

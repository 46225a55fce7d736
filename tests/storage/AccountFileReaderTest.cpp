/*
 * Checks how account files are read, mostly by feeding small XML texts to AccountFileReader and
 * looking at the resulting document. The round-trip tests write a document, read it back and
 * compare. The tolerance tables hold one odd file per case with a function that checks what the
 * document got, and the rest deals with versions, passwords, progress and exchange rates.
 * ReadInfos comes first wherever the reader is driven by hand, since it yields the version, the
 * scrambling flag and the password text. The strict part is that header block; elsewhere a missing
 * or unreadable value falls back to a default.
 */
#include "storage/AccountFileReader.h"
#include "storage/AccountFileWriter.h"
#include "storage/AccountReading.h"
#include "storage/PasswordHash.h"
#include "storage/Scramble.h"
#include "storage/XmlScanner.h"
#include "support/SampleAccount.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>

using namespace balanzo;
using namespace balanzo::test;

namespace {

// A fixed day handed to the writer, so the bytes do not depend on when the test runs.
const TDateTime kToday = encodeDate(2026, 12, 16);

// Writes, reads back and writes again: the two files must be identical.
void expectStableRoundTrip(TDataObject &document)
{
    // Comparing whole files catches a value that is lost or altered without listing the fields. It
    // cannot notice a field that the writer leaves out, which is why the test below also checks
    // values one by one.
    const std::string first = AccountFileBytes(document, kToday);
    TDataObject reread;
    readAll(first, reread);
    reread.Cuenta.StoredBalance = document.Cuenta.StoredBalance; // computed, not read
    EXPECT_EQ(AccountFileBytes(reread, kToday), first);
}

} // namespace

// Runs the same account with and without scrambling, because the two take different paths for
// their texts.
TEST(AccountFileRoundTrip, EveryFieldSurvivesPlainAndScrambled)
{
    for (const bool crypt : {false, true}) {
        SCOPED_TRACE(crypt ? "scrambled" : "plain");
        TDataObject document;
        fillSampleAccount(document);
        document.Cuenta.CRYPT = crypt;
        document.Cuenta.RAPP = encodeDate(2013, 1, 2);
        // These values differ from what the reader assumes when an element is missing (61 days
        // here, 1 for CONTREOPP, 0 for OPERATIONECH), so a field that was not written or read
        // cannot pass by accident.
        document.Cuenta.ECHEANCEDAYMIN = 365;
        document.Cuenta.CONTREOPP = 0;
        // Needs fifteen significant digits, so a writer that rounds to fewer would show up in the
        // comparison below.
        document.Cuenta.CONTRETAUX = 0.000123456789012345;
        document.Vencimientos.at(0).DATEFIN = encodeDate(2014, 1, 1);
        document.Vencimientos.at(0).PREVECH = true;
        document.Vencimientos.at(0).OPERATIONECH = 1;
        document.Presupuestos.at(0).TYPEOP = 1;
        expectStableRoundTrip(document);

        TDataObject reread;
        readAll(AccountFileBytes(document, kToday), reread);
        const TCuenta &c = reread.Cuenta;
        EXPECT_EQ(c.NAME.str(), ansi("Pérez & Hijos"));
        // One byte of the code page, which must not come back as a longer UTF-8 sequence.
        EXPECT_EQ(c.CURRENCYSTRING.str(), "\x80");
        EXPECT_EQ(c.RAPP, encodeDate(2013, 1, 2));
        EXPECT_EQ(c.DATECREATION, encodeDate(2012, 11, 12));
        EXPECT_DOUBLE_EQ(c.CONTRETAUX, 0.000123456789012345);
        EXPECT_EQ(c.CRYPT, crypt);
        ASSERT_EQ(reread.Apuntes.count(), 3);
        const TApunte &split = reread.Apuntes.at(1);
        // Numbers start at 0 and follow the order in the file, so the second entry has 1.
        EXPECT_EQ(split.SequenceNumber, 1);
        // An XML parser turns a bare CR LF into LF, so the pair survives only if the writer and
        // reader take care of the CR. The "<" needs escaping as well.
        EXPECT_EQ(split.NOTES, ansi("línea 1\r\nlínea <2>"));
        ASSERT_EQ(split.Splits.size(), 2u);
        EXPECT_EQ(split.Splits[1].Category.str(), "Hogar");
        // An empty subcategory in the middle must stay empty and not let the amount slide into its
        // place.
        EXPECT_EQ(split.Splits[1].Subcategory.str(), "");
        EXPECT_EQ(split.Splits[1].Amount.str(), "20,00");
        EXPECT_EQ(split.DATEP, encodeDate(2012, 12, 31));
    }
}

// Scrambled values are bytes and come back exactly; plain texts come back
// exactly but for the control characters XML 1.0 cannot hold, which are
// spaces.
TEST(AccountFileRoundTrip, AllByteValuesSurviveInPlainAndScrambledTexts)
{
    // Holds the bytes 0 to 255 in order, including NUL, so it is built by appending and never from
    // a C string.
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += char(b);
    std::string asText = every;
    for (char &c : asText) {
        // The cast matters where char is signed: byte 0x80 would otherwise be negative, count as
        // below 0x20 and wrongly become a space. Tab, LF and CR are the control characters XML 1.0
        // does allow.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            c = ' ';
    }
    for (const bool crypt : {false, true}) {
        // NAME holds at most 40 characters, so the 256 bytes go through it in seven slices: six of
        // 40, starting at 0, 40 and so on, and a last one of 16 that starts at 240.
        for (size_t from = 0; from < every.size(); from += 40) {
            SCOPED_TRACE(testing::Message() << (crypt ? "scrambled" : "plain") << " from " << from);
            TDataObject document;
            document.Cuenta.CRYPT = crypt;
            document.Cuenta.NAME = every.substr(from, 40);
            auto entry = std::make_unique<TApunte>();
            entry->DATE = encodeDate(2020, 1, 1);
            // NOTES is given all 256 bytes at once in each round, as it has no such short limit.
            entry->NOTES = every;
            document.AppendEntry(std::move(entry));

            const std::string written = AccountFileBytes(document, kToday);
            TDataObject reread;
            readAll(written, reread);
            // Scrambled, the slice returns with its control characters; plain, it returns with
            // spaces in their place.
            EXPECT_EQ(reread.Cuenta.NAME.str(), (crypt ? every : asText).substr(from, 40));
            ASSERT_EQ(reread.Apuntes.count(), 1);
            // Expected as plain text in both rounds: the notes lose their control characters even
            // when the account is scrambled.
            EXPECT_EQ(reread.Apuntes.at(0).NOTES, asText);
            // A second parser has to accept the file too, so the writer and reader cannot simply
            // agree on something that is not XML.
            pugi::xml_document independent;
            EXPECT_TRUE(independent.load_buffer(written.data(), written.size()));
        }
    }
}

// An account written back without being opened (a transfer into it) keeps
// its INFOSDATA byte for byte, even an earlier password form whose
// scrambled letters are control characters.
TEST(AccountFileRoundTrip, WrittenBackInfosKeepTheirBytes)
{
    // The bytes 0xC8 and 0x8B stand in the file as they are, while 0x14 is written as a character
    // reference because XML 1.0 does not allow it raw.
    const std::string file
        = R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><INFOSDATA><Version>2</Version>)"
          "<CRYPT>True</CRYPT><IDC>\xC8&#x14;\x8B</IDC><GROUP>Bancos</GROUP><OKSOLDE>True"
          "</OKSOLDE><SOLDE>&#x8B;&#x88;&#x86;&#x8A;&#x8A;</SOLDE></INFOSDATA><COMPTEDATA>"
          "</COMPTEDATA></ZAV_LX_V5>\r\n";
    AccountFileReader reader = AccountFileReader::fromBytes(file);
    TDataObject document;
    ScriptedMessages messages;
    const AccountInfos infos = reader.ReadInfos(document, messages, true);
    // This overload takes the infos that were read instead of a date, and so writes them back
    // rather than making new ones.
    const std::string written = AccountFileBytes(document, infos);
    AccountFileReader again = AccountFileReader::fromBytes(written);
    TDataObject reread;
    const AccountInfos kept = again.ReadInfos(reread, messages, true);
    EXPECT_EQ(kept.idc, infos.idc);
    // Compared with the literal bytes too, since two equal but wrongly decoded values would pass
    // the check above.
    EXPECT_EQ(kept.idc, "\xC8\x14\x8B");
    EXPECT_EQ(kept.solde, infos.solde);
}

// Each case reads a file with one oddity and checks what the document got.
struct ToleranceCase
{
    const char *name;
    std::string xml;
    // Receives the document after the read; the expectations are in here, so one test body serves
    // all the cases.
    std::function<void(const TDataObject &)> check;
};

class AccountFileTolerance : public ::testing::TestWithParam<ToleranceCase>
{
};

// A case fails on its own under its name, which the lambda at the end of each table supplies.
// GoogleTest accepts only letters, digits and underscores there, and the names must be unique
// within a table.
TEST_P(AccountFileTolerance, Reads)
{
    TDataObject document;
    readAll(GetParam().xml, document);
    GetParam().check(document);
}

// Wraps header fields in the element the writer puts them in; cases that are about misplaced
// values spell out their own XML.
static std::string priv(const std::string &inner)
{
    return "<PRIVATEDATA>" + inner + "</PRIVATEDATA>";
}

INSTANTIATE_TEST_SUITE_P(
    Header,
    AccountFileTolerance,
    ::testing::Values(
        ToleranceCase{"MissingElementsTakeTheirDefaults",
                      accountXml(""),
                      [](const TDataObject &d) {
                          // The defaults a file gets for elements it lacks. They are part of the
                          // format: changing one changes the meaning of files that never wrote the
                          // element.
                          const TCuenta &c = d.Cuenta;
                          EXPECT_EQ(c.NAME.str(), "");
                          EXPECT_EQ(c.CURRENCYSTRING.str(), "");
                          EXPECT_FALSE(c.ECHEANCED);
                          EXPECT_FALSE(c.ECHEANCEINSERT);
                          // The numbers 61, 1 and 166.386 come back in the case for numbers that
                          // do not convert, so a missing and an unreadable number read alike.
                          EXPECT_EQ(c.ECHEANCEDAYMIN, 61);
                          EXPECT_FALSE(c.SOLDEAUTORISE);
                          EXPECT_EQ(c.CONTREOPP, 1);
                          EXPECT_DOUBLE_EQ(c.CONTRETAUX, 166.386);
                          // The one flag here that is true when missing, which makes it useful for
                          // telling "default" from "false" further down.
                          EXPECT_TRUE(c.ALERTEBUDGETDETAIL);
                          EXPECT_FALSE(c.ALERTEBUDGET);
                          // Amounts are texts in the user's notation, so their default is "0,00"
                          // and not an empty text.
                          EXPECT_EQ(c.SOLDEINITIAL, "0,00");
                          EXPECT_EQ(c.DECOUVERTAUTORISE, "0,00");
                          EXPECT_EQ(c.MONTANTMAX, "0,00");
                          EXPECT_EQ(c.PRECEDENT, NoDate);
                          EXPECT_EQ(c.DATECREATION, NoDate);
                      }},
        ToleranceCase{
            "AValueFoundTwiceReadsEmpty",
            accountXml(priv("<NAME>Uno</NAME><CITY>Vigo</CITY>") + "<X><NAME>Dos</NAME></X>"),
            [](const TDataObject &d) {
                // The second NAME stands in an unrelated element, yet it is enough to void the
                // first: neither "Uno" nor "Dos" is taken. CITY occurs once and is not affected.
                EXPECT_EQ(d.Cuenta.NAME.str(), "");
                EXPECT_EQ(d.Cuenta.CITY.str(), "Vigo");
            }},
        ToleranceCase{"ValuesAreFoundWhereverTheyStand",
                      R"(<?xml version="1.0" encoding="ISO-8859-1"?><OTRA><A><CITY>Lugo</CITY></A>)"
                      "<B><OKSOLDE>False</OKSOLDE><CRYPT>False</CRYPT><Version>2</Version></B>"
                      "<COMPTEDATA><RECORDCOMPTE><X><DATE>2020-01-02</DATE></X></RECORDCOMPTE>"
                      "</COMPTEDATA></OTRA>",
                      [](const TDataObject &d) {
                          // Neither the root's name nor the parent element matters for a header
                          // value; the tag name alone finds it.
                          EXPECT_EQ(d.Cuenta.CITY.str(), "Lugo");
                          // The same holds inside a record: the DATE is one level deeper than the
                          // writer puts it and still counts.
                          ASSERT_EQ(d.Apuntes.count(), 1);
                          EXPECT_EQ(d.Apuntes.at(0).DATE, encodeDate(2020, 1, 2));
                      }},
        ToleranceCase{
            "BooleansAcceptWordsInAnyCaseAndNumbers",
            accountXml(
                priv("<ECHEANCED>true</ECHEANCED><ECHEANCEINSERT>1</ECHEANCEINSERT>"
                     "<SOLDEAUTORISE>TRUE</SOLDEAUTORISE><CONTREVALEUR>-3</CONTREVALEUR>"
                     "<ALERTEBUDGET>yes</ALERTEBUDGET><ALERTEBUDGETDETAIL>yes</ALERTEBUDGETDETAIL>"
                     "<ALERTEMONTANTMAX>0</ALERTEMONTANTMAX><AUTOEXCHANGE>fAlSe</AUTOEXCHANGE>")),
            [](const TDataObject &d) {
                EXPECT_TRUE(d.Cuenta.ECHEANCED);
                EXPECT_TRUE(d.Cuenta.ECHEANCEINSERT);
                EXPECT_TRUE(d.Cuenta.SOLDEAUTORISE);
                // A number is true unless it is zero, negative ones included, so -3 is true and
                // the 0 below is false.
                EXPECT_TRUE(d.Cuenta.CONTREVALEUR);
                // The same word gives false here and true in the next line because each field
                // falls back to its own default. An unknown word is therefore not the same as
                // "False".
                EXPECT_FALSE(d.Cuenta.ALERTEBUDGET) << "\"yes\" reads as the default";
                EXPECT_TRUE(d.Cuenta.ALERTEBUDGETDETAIL) << "\"yes\" reads as the default";
                EXPECT_FALSE(d.Cuenta.ALERTEMONTANTMAX);
                EXPECT_FALSE(d.Cuenta.AUTOEXCHANGE);
            }},
        ToleranceCase{
            "NumbersThatDoNotConvertTakeTheirDefaults",
            accountXml(priv("<ECHEANCEDAYMIN>abc</ECHEANCEDAYMIN><CONTREOPP>1,5</CONTREOPP>"
                            "<CONTRETAUX>1.5</CONTRETAUX>")),
            [](const TDataObject &d) {
                // "abc" is no number, "1,5" is no whole number, and "1.5" fails because the
                // decimal separator is a comma. None is read in part: CONTREOPP would also be 1 if
                // "1,5" were cut, but the rate would not be 166.386 if "1.5" were.
                EXPECT_EQ(d.Cuenta.ECHEANCEDAYMIN, 61);
                EXPECT_EQ(d.Cuenta.CONTREOPP, 1);
                EXPECT_DOUBLE_EQ(d.Cuenta.CONTRETAUX, 166.386);
            }},
        ToleranceCase{
            "RealUsesTheUsersDecimalSeparator",
            accountXml(priv("<CONTRETAUX>0,5</CONTRETAUX><ECHEANCEDAYMIN> 90 </ECHEANCEDAYMIN>")),
            [](const TDataObject &d) {
                EXPECT_DOUBLE_EQ(d.Cuenta.CONTRETAUX, 0.5);
                // Blanks around a number are ignored.
                EXPECT_EQ(d.Cuenta.ECHEANCEDAYMIN, 90);
            }},
        ToleranceCase{"DatesThatDoNotParseAreEmpty",
                      accountXml(priv("<PRECEDENT>2013-13-01</PRECEDENT><RAPP>0000-00-00</RAPP>"
                                      "<DATECREATION>12/11/2012</DATECREATION>")),
                      [](const TDataObject &d) {
                          // Month 13 does not exist, so the whole date is dropped rather than
                          // carried over into the next year.
                          EXPECT_EQ(d.Cuenta.PRECEDENT, NoDate);
                          // The zero date is how the writer puts an empty date in the file.
                          EXPECT_EQ(d.Cuenta.RAPP, NoDate);
                          // Day, month and year with slashes is the form of version 1 files; in a
                          // version 2 file it does not parse.
                          EXPECT_EQ(d.Cuenta.DATECREATION, NoDate);
                      }},
        ToleranceCase{"LongTextsAreCutToTheFieldWidth",
                      accountXml(priv("<NAME>" + std::string(45, 'x')
                                      + "</NAME><CODEP>1234567890123</CODEP>"
                                        "<CURRENCYSTRING>Euros</CURRENCYSTRING>")),
                      [](const TDataObject &d) {
                          // Cut from the end at 40, 10 and 4 bytes: 45 letters become 40, the
                          // thirteen digits lose "123", and "Euros" becomes "Euro".
                          EXPECT_EQ(d.Cuenta.NAME.str(), std::string(40, 'x'));
                          EXPECT_EQ(d.Cuenta.CODEP.str(), "1234567890");
                          EXPECT_EQ(d.Cuenta.CURRENCYSTRING.str(), "Euro");
                      }},
        ToleranceCase{
            "MarkupTheWriterNeverUsesStillReads",
            R"(<?xml version='1.0' encoding='iso-8859-1' standalone='yes'?>)"
            "<!DOCTYPE ZAV_LX_V5><!-- copia --><ZAV_LX_V5 origen=\"x\">"
            "<INFOSDATA><Version>2</Version><CRYPT>False</CRYPT><OKSOLDE>True</OKSOLDE></INFOSDATA>"
            "<PRIVATEDATA><NAME><![CDATA[a<b>&c]]></NAME><CITY>A<?pi x?>B<!--c-->C</CITY>"
            "<BANK>&#65;&#x42;&quot;&apos;</BANK><ADRESS1/></PRIVATEDATA>"
            "</ZAV_LX_V5>\n<!-- fin -->\n",
            [](const TDataObject &d) {
                // Inside CDATA the "<", ">" and "&" are plain characters and must not be taken for
                // markup.
                EXPECT_EQ(d.Cuenta.NAME.str(), "a<b>&c");
                // The processing instruction and the comment vanish, and the pieces of text around
                // them are joined without a gap.
                EXPECT_EQ(d.Cuenta.CITY.str(), "ABC");
                // Decimal 65 is "A" and hexadecimal 42 is "B"; the two named entities give the
                // double and the single quote.
                EXPECT_EQ(d.Cuenta.BANK.str(), "AB\"'");
            }},
        ToleranceCase{
            "Utf8FilesReadAsTheSameText",
            "\xEF\xBB\xBF<ZAV_LX_V5><INFOSDATA><Version>2</Version><CRYPT>False</CRYPT>"
            "<OKSOLDE>True</OKSOLDE></INFOSDATA><PRIVATEDATA><NAME>Peña \xE2\x82\xAC</NAME>"
            "<CITY>\xE4\xB8\xAD</CITY></PRIVATEDATA></ZAV_LX_V5>",
            [](const TDataObject &d) {
                // The file has a byte order mark and no XML declaration. Its text is converted to
                // the code page, so the result equals what ansi() makes of the same words.
                EXPECT_EQ(d.Cuenta.NAME.str(), ansi("Peña €"));
                EXPECT_EQ(d.Cuenta.CITY.str(), "?") << "not in the code page";
            }}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Records,
    AccountFileTolerance,
    ::testing::Values(
        ToleranceCase{"RecordWithoutDateIsDroppedButKeepsItsNumber",
                      entriesXml(entryRecord("<DATE>2020-01-01</DATE>")
                                 + entryRecord("<TIERS>x</TIERS>") + entryRecord("<DATE></DATE>")
                                 + entryRecord("<DATE>2020-01-03</DATE>")),
                      [](const TDataObject &d) {
                          // Of the four records, the second has no DATE and the third an empty
                          // one; both are dropped. The numbers are given before that decision, so
                          // the survivors keep 0 and 3 instead of 0 and 1.
                          ASSERT_EQ(d.Apuntes.count(), 2);
                          EXPECT_EQ(d.Apuntes.at(0).SequenceNumber, 0);
                          EXPECT_EQ(d.Apuntes.at(1).SequenceNumber, 3);
                      }},
        ToleranceCase{"MissingValueDateIsTheDateAndMissingPointDateIsEmpty",
                      entriesXml(entryRecord("<DATE>2020-01-05</DATE><DATEP>0000-00-00</DATEP>")),
                      [](const TDataObject &d) {
                          ASSERT_EQ(d.Apuntes.count(), 1);
                          // The value date falls back to the entry's own date, but the point date
                          // has no such fallback and stays empty.
                          EXPECT_EQ(d.Apuntes.at(0).DATEVALUE, encodeDate(2020, 1, 5));
                          EXPECT_EQ(d.Apuntes.at(0).DATEP, NoDate);
                      }},
        ToleranceCase{
            "AValueTwiceInARecordReadsEmpty",
            entriesXml(entryRecord("<DATE>2020-01-05</DATE><TIERS>a</TIERS><TIERS>b</TIERS>"
                                   "<CAT>c</CAT>")
                       + entryRecord("<DATE>2020-01-06</DATE><TIERS>d</TIERS>")),
            [](const TDataObject &d) {
                ASSERT_EQ(d.Apuntes.count(), 2);
                // Within records a value is counted per record: two TIERS in one record void each
                // other, while the single one in the next record is not affected. Header values
                // are counted over the whole file instead.
                EXPECT_EQ(d.Apuntes.at(0).TIERS, "");
                EXPECT_EQ(d.Apuntes.at(0).CAT, "c");
                EXPECT_EQ(d.Apuntes.at(1).TIERS, "d") << "the next record starts afresh";
            }},
        ToleranceCase{"AnUnparsableDateStillMakesTheEntry",
                      entriesXml(entryRecord("<DATE>ayer</DATE><DEBIT>1,00</DEBIT>")),
                      [](const TDataObject &d) {
                          // A DATE with some text keeps the record even if the text is no date.
                          // Only a missing or empty DATE drops it, so the amount is not lost here.
                          ASSERT_EQ(d.Apuntes.count(), 1);
                          EXPECT_EQ(d.Apuntes.at(0).DATE, NoDate);
                      }},
        ToleranceCase{
            "SplitLines",
            entriesXml(
                entryRecord("<DATE>2020-01-01</DATE><VENTILECAT>sin barra;x;1</VENTILECAT>")
                + entryRecord("<DATE>2020-01-01</DATE><VENTILECAT>Cat;5,00|</VENTILECAT>")
                + entryRecord(
                    "<DATE>2020-01-01</DATE><VENTILECAT>A;B;1,00|C;D;2,00|resto</VENTILECAT>")
                + entryRecord("<DATE>2020-01-01</DATE><VENTILECAT>" + std::string(31, 'c') + ";"
                              + std::string(31, 's') + ";1234567890123456|solo|</VENTILECAT>")),
            [](const TDataObject &d) {
                ASSERT_EQ(d.Apuntes.count(), 4);
                EXPECT_TRUE(d.Apuntes.at(0).Splits.empty()) << "no \"|\", no line";
                const auto &one = d.Apuntes.at(1).Splits;
                // A line needs its closing "|". With two parts instead of three, the second is the
                // amount and the subcategory stays empty.
                ASSERT_EQ(one.size(), 1u);
                EXPECT_EQ(one[0].Category.str(), "Cat");
                EXPECT_EQ(one[0].Subcategory.str(), "");
                EXPECT_EQ(one[0].Amount.str(), "5,00");
                const auto &two = d.Apuntes.at(2).Splits;
                // "resto" has no closing "|", so it is ignored and does not become a third line.
                ASSERT_EQ(two.size(), 2u);
                EXPECT_EQ(two[1].Category.str(), "C");
                EXPECT_EQ(two[1].Subcategory.str(), "D");
                EXPECT_EQ(two[1].Amount.str(), "2,00");
                const auto &cut = d.Apuntes.at(3).Splits;
                ASSERT_EQ(cut.size(), 2u);
                // The widths are 30, 30 and 15: the 31 letters lose one each, and the sixteen
                // digits lose the final 6.
                EXPECT_EQ(cut[0].Category.str(), std::string(30, 'c'));
                EXPECT_EQ(cut[0].Subcategory.str(), std::string(30, 's'));
                EXPECT_EQ(cut[0].Amount.str(), "123456789012345");
                // A line with one part is a category without an amount; it is kept, not skipped.
                EXPECT_EQ(cut[1].Category.str(), "solo");
                EXPECT_EQ(cut[1].Amount.str(), "");
            }},
        ToleranceCase{
            "CreationEntrySetsTheOpeningBalanceAndDate",
            entriesXml(
                entryRecord("<DATE>2019-05-01</DATE><TIERS>Creaci\xF3n de la cuenta</TIERS>"
                            "<CREDIT>100,00</CREDIT>")
                + entryRecord("<DATE>2019-06-01</DATE><TIERS>Creaci\xF3n de la cuenta</TIERS>"
                              "<DEBIT>25,50</DEBIT>")),
            [](const TDataObject &d) {
                // A debit makes the opening balance negative: 25,50 becomes "-25,50". It replaces
                // the 100,00 of the earlier entry and is not added to it.
                EXPECT_EQ(d.Cuenta.SOLDEINITIAL, "-25,50") << "the last one counts";
                EXPECT_EQ(d.Cuenta.DATECREATION, encodeDate(2019, 6, 1));
                EXPECT_EQ(d.Apuntes.count(), 2) << "the entries stay";
            }},
        ToleranceCase{
            "ScheduleAndBudgetValues",
            accountXml("<ECHEANCESDATA><RECORDECHEANCES><DATEDEB>2020-02-01</DATEDEB>"
                       "<OPERATIONECH>x</OPERATIONECH><PREVECH>True</PREVECH></RECORDECHEANCES>"
                       "<RECORDECHEANCES><OPERATIONECH>1</OPERATIONECH><PREVECH>si</PREVECH>"
                       "</RECORDECHEANCES></ECHEANCESDATA><BUDGETDATA><RECORDBUDGET>"
                       "<TYPEOP>1</TYPEOP><DATEFBUD>2020-12-31</DATEFBUD><MONTBUD>9,00</MONTBUD>"
                       "</RECORDBUDGET></BUDGETDATA>"),
            [](const TDataObject &d) {
                ASSERT_EQ(d.Vencimientos.count(), 2);
                EXPECT_EQ(d.Vencimientos.at(0).DATEDEB, encodeDate(2020, 2, 1));
                // A missing end date stays empty, which is the open-ended form.
                EXPECT_EQ(d.Vencimientos.at(0).DATEFIN, NoDate);
                // An operation that is not a number reads as 0, and "si" below is not a known
                // word, so PREVECH takes its default, false.
                EXPECT_EQ(d.Vencimientos.at(0).OPERATIONECH, 0);
                EXPECT_TRUE(d.Vencimientos.at(0).PREVECH);
                EXPECT_EQ(d.Vencimientos.at(1).OPERATIONECH, 1);
                EXPECT_FALSE(d.Vencimientos.at(1).PREVECH);
                ASSERT_EQ(d.Presupuestos.count(), 1);
                EXPECT_EQ(d.Presupuestos.at(0).TYPEOP, 1);
                EXPECT_EQ(d.Presupuestos.at(0).DATEFBUD, encodeDate(2020, 12, 31));
                EXPECT_EQ(d.Presupuestos.at(0).MONTBUD, "9,00");
            }},
        ToleranceCase{"VersionAfterTheEntriesStillDecidesTheirDates",
                      R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><COMPTEDATA>)"
                      "<RECORDCOMPTE><DATE>2020-03-04</DATE></RECORDCOMPTE></COMPTEDATA>"
                      "<INFOSDATA><Version>2</Version><CRYPT>False</CRYPT><OKSOLDE>False</OKSOLDE>"
                      "</INFOSDATA></ZAV_LX_V5>",
                      [](const TDataObject &d) {
                          // Dates are read by the form that belongs to the file's version, so the
                          // version has to be known before the entries are interpreted, wherever
                          // it stands in the file.
                          ASSERT_EQ(d.Apuntes.count(), 1);
                          EXPECT_EQ(d.Apuntes.at(0).DATE, encodeDate(2020, 3, 4));
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// Writing works from the document and not from the original text, so records without a date and
// unknown elements do not come back when the file is saved.
TEST(AccountFileReader, WrittenFileDropsWhatTheReaderSkipped)
{
    TDataObject document;
    readAll(entriesXml(entryRecord("<TIERS>sin fecha</TIERS>")
                       + entryRecord("<DATE>2020-01-01</DATE>") + "<OTRO>x</OTRO>"),
            document);
    const std::string written = AccountFileBytes(document, kToday);
    EXPECT_EQ(written.find("sin fecha"), std::string::npos);
    EXPECT_EQ(written.find("OTRO"), std::string::npos);
    // The record had only a DATE; the value date filled in while reading is now written out as a
    // date of its own.
    EXPECT_NE(written.find("<DATEVALUE>2020-01-01</DATEVALUE><TYPE>"), std::string::npos);
    EXPECT_NE(written.find("<DATEP>0000-00-00</DATEP>"), std::string::npos);
}

// One file version with the reader's answer to it. The fields say whether questions are
// suppressed, what the user would reply, and what must come of it.
struct VersionCase
{
    const char *version;
    bool silent;
    std::deque<bool> answers;
    bool accepted;
    bool asked;
};

class AccountFileVersions : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(AccountFileVersions, AreAcceptedAskedOrRefused)
{
    const VersionCase &c = GetParam();
    TDataObject document;
    ScriptedMessages messages;
    messages.answers = c.answers;
    AccountFileReader reader = AccountFileReader::fromBytes(accountXml("", c.version));
    const AccountInfos infos = reader.ReadInfos(document, messages, c.silent);
    EXPECT_EQ(infos.versionAccepted, c.accepted);
    // Asserted, not just expected, because the lines below take the first message and would read
    // past the end of an empty list.
    ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Actualizar cuenta"));
        EXPECT_EQ(
            messages.shown[0].text,
            QString::fromUtf8("La cuenta que desea abrir es de una versión anterior del programa"));
        EXPECT_TRUE(
            messages.shown[0].detail.endsWith(QString::fromUtf8("¿Desea realizar la conversión?")));
    }
}

// Version 2 is taken as it is. Versions 0 and 1 are older: the user is asked and decides, or they
// are accepted at once when silent. The versions 3, 17 and -1 are refused without a question, even
// for 3, where a yes stands ready.
INSTANTIATE_TEST_SUITE_P(All,
                         AccountFileVersions,
                         ::testing::Values(VersionCase{"2", false, {}, true, false},
                                           VersionCase{"1", false, {true}, true, true},
                                           VersionCase{"1", false, {false}, false, true},
                                           VersionCase{"0", false, {true}, true, true},
                                           VersionCase{"0", true, {}, true, false},
                                           VersionCase{"1", true, {}, true, false},
                                           VersionCase{"3", false, {true}, false, false},
                                           VersionCase{"17", true, {}, false, false},
                                           VersionCase{"-1", true, {}, false, false}));

// Unlike the other header values, Version, CRYPT and OKSOLDE have no defaults. The cases break one
// of them each: Version missing, not a number or given twice, CRYPT an unknown word, OKSOLDE
// missing.
TEST(AccountFileReader, MissingOrInvalidInfosAreErrors)
{
    const std::string okInfos = "<Version>2</Version><CRYPT>False</CRYPT><OKSOLDE>True</OKSOLDE>";
    for (const std::string &infos :
         {std::string("<CRYPT>False</CRYPT><OKSOLDE>True</OKSOLDE>"),
          std::string("<Version>dos</Version><CRYPT>False</CRYPT><OKSOLDE>True</OKSOLDE>"),
          std::string("<Version>2</Version><Version>2</Version><CRYPT>False</CRYPT><OKSOLDE>True</"
                      "OKSOLDE>"),
          std::string("<Version>2</Version><CRYPT>quizá</CRYPT><OKSOLDE>True</OKSOLDE>"),
          std::string("<Version>2</Version><CRYPT>False</CRYPT>")}) {
        SCOPED_TRACE(infos);
        TDataObject document;
        ScriptedMessages messages;
        AccountFileReader reader = AccountFileReader::fromBytes("<ZAV_LX_V5><INFOSDATA>" + infos
                                                                + "</INFOSDATA></ZAV_LX_V5>");
        // Thrown although the read is silent: silence answers the conversion question but does not
        // excuse an unreadable header.
        EXPECT_THROW(reader.ReadInfos(document, messages, true), AccountFileError);
    }
}

// In version 1 the day comes first, so 05/01/2013 is 5 January and 12/11/2012 is 12 November; the
// expected values would differ if day and month were swapped.
TEST(AccountFileReader, OlderVersionReadsShortDatesAndIsWrittenBackAsVersionTwo)
{
    const std::string file = accountXml(
        priv("<PRECEDENT>05/01/2013</PRECEDENT><RAPP>0000-00-00</RAPP>") + "<COMPTEDATA>"
            + entryRecord("<DATE>12/11/2012</DATE>") + "</COMPTEDATA>",
        "1");
    TDataObject document;
    ScriptedMessages messages;
    // The yes for the conversion question that an older file raises.
    messages.answers = {true};
    readAll(file, document, messages, false);
    // The document remembers the version it was read from, while the writer below puts out version
    // 2 with year-first dates. Reading alone does not convert the file.
    EXPECT_EQ(document.FileVersion, 1);
    EXPECT_EQ(document.Cuenta.PRECEDENT, encodeDate(2013, 1, 5));
    ASSERT_EQ(document.Apuntes.count(), 1);
    EXPECT_EQ(document.Apuntes.at(0).DATE, encodeDate(2012, 11, 12));

    const std::string written = AccountFileBytes(document, kToday);
    EXPECT_NE(written.find("<Version>2</Version>"), std::string::npos);
    EXPECT_NE(written.find("<DATE>2012-11-12</DATE>"), std::string::npos);
    EXPECT_NE(written.find("<PRECEDENT>2013-01-05</PRECEDENT>"), std::string::npos);
}

TEST(AccountFileReader, VersionZeroScrambledValuesComeFromTheSerialisedText)
{
    // Version 0 files held scrambled texts as written in the file, so an
    // escaped character is unscrambled as its escape sequence.
    const std::string name = ScrambleText("Ana");
    const std::string file
        = accountXml(priv("<NAME>" + name + "</NAME><CITY>&amp;</CITY>"), "0", "True");
    TDataObject document;
    readAll(file, document);
    EXPECT_EQ(document.Cuenta.NAME.str(), "Ana");
    // The five characters of the escape sequence are unscrambled one by one; resolving the
    // sequence to "&" first would give a different text.
    EXPECT_EQ(document.Cuenta.CITY.str(), UnscrambleText("&amp;"));
}

// The password text stands in the file as it is when CRYPT is False and scrambled when it is True,
// and PasswordMatches is told which by the flag. Both forms respect upper and lower case.
TEST(AccountFileReader, EarlierPasswordFormsAreAccepted)
{
    struct Case
    {
        std::string crypt;
        std::string idc;
    };
    for (const Case &c : {Case{"False", "abc"}, Case{"True", ScrambleText("abc")}}) {
        SCOPED_TRACE(c.crypt);
        TDataObject document;
        ScriptedMessages messages;
        const AccountInfos infos = AccountFileReader::fromBytes(accountXml("", "2", c.crypt, c.idc))
                                       .ReadInfos(document, messages, true);
        EXPECT_TRUE(PasswordMatches("abc", infos.idc, infos.crypt));
        EXPECT_FALSE(PasswordMatches("ABC", infos.idc, infos.crypt));
    }
}

TEST(AccountFileReader, ProgressBarsFollowTheRecords)
{
    // Keeps the last maximum and position per bar, so the checks see the final state and not the
    // steps on the way.
    struct Recorder final : Progress
    {
        std::map<int, int> maximum, position;
        int events = 0;
        void setMaximum(int bar, int max) override { maximum[bar] = max; }
        void setPosition(int bar, int pos) override { position[bar] = pos; }
        void processEvents() override { ++events; }
    } progress;
    TDataObject document;
    ScriptedMessages messages;
    NoRates rates;
    // Two entry records and no schedule or budget records, so one run shows both a counted bar and
    // an empty one.
    AccountFileReader reader = AccountFileReader::fromBytes(entriesXml(
        entryRecord("<DATE>2020-01-01</DATE>") + entryRecord("<DATE>2020-01-02</DATE>")));
    // Infos are read first, then the header, the schedule, the budget and the entries. The reads
    // are asserted, because progress after a failed one would mean nothing.
    reader.ReadInfos(document, messages, true);
    ASSERT_TRUE(reader.ReadPrivate(document, rates));
    ASSERT_TRUE(reader.ReadSchedule(document, progress));
    ASSERT_TRUE(reader.ReadBudget(document, progress));
    ASSERT_TRUE(reader.ReadEntries(document, progress));
    // With no records the maximum is 1 rather than 0, and the position is set to it, so the bar
    // ends full.
    EXPECT_EQ(progress.maximum[ScheduleBar], 1);
    EXPECT_EQ(progress.position[ScheduleBar], 1) << "filled when there were no records";
    EXPECT_EQ(progress.maximum[EntriesBar], 2);
    EXPECT_EQ(progress.position[EntriesBar], 2);
    // Two over all the reads together, as many as there are records in the file.
    EXPECT_EQ(progress.events, 2);
}

// The new rate is the first currency's rate divided by the second's. It is stored only if both
// codes are usable and both rates are known; otherwise the old one stays.
TEST(AccountFileReader, ExchangeRateIsRefreshedOnlyWithBothCodesAndRates)
{
    struct Rates final : RateProvider
    {
        std::map<std::string, Currency> rates;
        int asked = 0;
        Currency rateOf(std::string_view code) override
        {
            ++asked;
            // A code that is not in the map yields a zero rate, which stands for an unknown one.
            // The call is counted before that, so failed lookups count too.
            return rates[std::string(code)];
        }
        QStringList currencyCodes() override { return {}; }
    };
    struct Case
    {
        const char *from;
        const char *to;
        Currency fromRate;
        Currency toRate;
        double expected;
        int asked;
    };
    // 10000 / 5000 gives 2.0. A zero second rate keeps 6.5 after both were asked, which also
    // avoids a division by zero. A zero first rate ends the matter after one question, and the
    // two-letter code "US" prevents any.
    for (const Case &c : {Case{"EUR", "USD", 10000, 5000, 2.0, 2},
                          Case{"EUR", "USD", 10000, 0, 6.5, 2},
                          Case{"EUR", "USD", 0, 5000, 6.5, 1},
                          Case{"EUR", "US", 10000, 5000, 6.5, 0}}) {
        TCuenta header;
        // A value that the rates in these cases cannot produce, so finding it afterwards proves
        // that nothing was stored.
        header.CONTRETAUX = 6.5;
        header.EXCHANGEFROM = c.from;
        header.EXCHANGETO = c.to;
        Rates rates;
        rates.rates = {{c.from, c.fromRate}, {c.to, c.toRate}};
        UpdateExchangeRate(header, rates);
        EXPECT_DOUBLE_EQ(header.CONTRETAUX, c.expected);
        EXPECT_EQ(rates.asked, c.asked);
    }
}

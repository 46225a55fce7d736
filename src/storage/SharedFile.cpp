/*
 * Turns the shared XML file into payees, types, notes and the category tree, and back again.
 * Reading stages the records in local lists and hands them over only after the last byte has been
 * parsed; writing goes through writeShared, whether the bytes end in memory or on disk.
 * SharedFileKeeper sits on top and remembers in m_loadError whether the last Load failed. Load has
 * to come before Save, because that text decides whether the file on disk is first renamed out of
 * the way.
 */
#include "storage/SharedFile.h"

#include "model/ReferenceDefaults.h"
#include "ports/UserMessages.h"
#include "storage/FileValues.h"
#include "storage/SafeFile.h"
#include "storage/XmlRecords.h"
#include "storage/XmlWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace balanzo {
namespace {

// Positions in the value vector the RECORDTIERS handler receives. They follow the order of the
// names given to addRecord in LoadSharedFile, so a field inserted here needs its name at the same
// place there, or the later texts land in the wrong members.
enum PayeeField {
    P_NAMETIERS,
    P_TELTIERS,
    P_COMMENTTIERS,
    P_CATTIERS,
    P_SCATTIERS,
    P_MONTTIERS,
    P_NOTETIERS,
    P_AUTOCOMPLETETIERS,
    P_DIRTIERS,
    P_POBTIERS,
    P_BANCOTIERS,
    P_CODBANCOTIERS,
    P_OFICINATIERS,
    P_DCTIERS,
    P_CUENTATIERS
};
// Same rule as PayeeField, for the name lists of RECORDTYPE and, below, RECORDNOTE.
enum TypeField { T_NAME, T_COMMENT, T_OPERATIONTYPE, T_MODEVALUE, T_JOURVALUE, T_ARRETEVALUE };
enum NoteField { N_NAME, N_DATE, N_MEMO, N_TERCERO };

// Copies the text between matches and puts the replacement at each one: "a;b" with ";" to "\r\n"
// gives "a\r\nb". The search text must not be empty, as find would then match at the same place
// for ever.
AnsiString replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    AnsiString result;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(from, start);
        // With no further match the length is huge, and substr cuts it to what is left of the
        // text.
        result += text.substr(start, at - start);
        if (at == std::string_view::npos)
            return result;
        result += to;
        start = at + from.size();
    }
}

// True only when the text parses and means true; an empty or unreadable one counts as false.
bool readBoolean(std::string_view text)
{
    bool value = false;
    return ParseFileBoolean(text, value) && value;
}

TDateTime readNoteDate(std::string_view text)
{
    TDateTime date = NoDate;
    // The all-zero date stands for no date and is settled before the parsers see it.
    if (text == "0000-00-00")
        return NoDate;
    if (tryParseIsoDate(text, date) || tryParseShortDate(text, formatSettings(), date))
        return date;
    // The constant is returned rather than the variable, whatever a failed parse may have left in
    // it.
    return NoDate;
}

// SCAT: subcategories separated by ";", the one after a final ";" left out.
void addSubcategories(TCategoryTree &tree, int category, std::string_view text)
{
    if (text.empty())
        return;
    // "a;b;" adds a and b, while "a;;b" adds an empty name between them, since only the end of the
    // text is treated specially.
    size_t start = 0;
    while (true) {
        const size_t at = text.find(';', start);
        if (at == std::string_view::npos) {
            if (start < text.size())
                tree.addSubcategory(category, text.substr(start));
            return;
        }
        tree.addSubcategory(category, text.substr(start, at - start));
        start = at + 1;
        if (start == text.size())
            return;
    }
}

// The one place that fixes the layout, used for both the bytes in memory and the saved file. The
// record and field names must stay equal to those registered in LoadSharedFile: the reader skips a
// name it does not know, and that value would be lost at the next load.
void writeShared(XmlWriter &w, const TDataObject &document, const TCategoryTree &categories)
{
    w.declaration();
    w.start("PARTAGE_ZAV_LX_V4");
    w.start("TIERSDATA");
    for (const TTercero &p : document.Terceros) {
        w.start("RECORDTIERS");
        w.element("NAMETIERS", p.NAMETIERS);
        w.element("TELTIERS", p.TELTIERS);
        w.element("COMMENTTIERS", p.COMMENTTIERS);
        w.element("CATTIERS", p.CATTIERS);
        w.element("SCATTIERS", p.SCATTIERS);
        w.element("MONTTIERS", p.MONTTIERS);
        w.element("NOTETIERS", p.NOTETIERS);
        w.element("AUTOCOMPLETETIERS", BooleanText(p.AUTOCOMPLETETIERS));
        w.element("DIRTIERS", p.DIRTIERS);
        w.element("POBTIERS", p.POBTIERS);
        w.element("BANCOTIERS", p.BANCOTIERS);
        w.element("CODBANCOTIERS", p.CODBANCOTIERS);
        w.element("OFICINATIERS", p.OFICINATIERS);
        w.element("DCTIERS", p.DCTIERS);
        w.element("CUENTATIERS", p.CUENTATIERS);
        w.end("RECORDTIERS");
    }
    w.end("TIERSDATA");
    w.start("CATEGORIESDATA");
    for (const TCategoryTree::Category &category : categories.categories()) {
        // The separator goes between names and not after the last: a and b become "a;b", which
        // addSubcategories splits again. A category without subcategories gets an empty SCAT.
        AnsiString subcategories;
        for (size_t i = 0; i < category.subcategories.size(); ++i) {
            if (i > 0)
                subcategories += ';';
            subcategories += category.subcategories[i];
        }
        w.start("RECORDCAT");
        w.element("CAT", category.name);
        w.element("SCAT", subcategories);
        w.end("RECORDCAT");
    }
    w.end("CATEGORIESDATA");
    w.start("TYPEDATA");
    for (const TTipo &t : document.Tipos) {
        w.start("RECORDTYPE");
        w.element("NAME", t.NAME);
        w.element("COMMENT", t.COMMENT);
        w.element("OPERATIONTYPE", std::to_string(t.OPERATIONTYPE));
        w.element("MODEVALUE", t.MODEVALUE);
        w.element("JOURVALUE", t.JOURVALUE);
        w.element("ARRETEVALUE", t.ARRETEVALUE);
        w.end("RECORDTYPE");
    }
    w.end("TYPEDATA");
    w.start("NOTEDATA");
    for (const TNota &n : document.Notas) {
        w.start("RECORDNOTE");
        w.element("NAME", n.NAME);
        w.element("DATE", isoDateText(n.DATE));
        // A line break is stored as ";", and LoadSharedFile turns it back.
        w.element("MEMO", replaceAll(n.MEMO, "\r\n", ";"));
        w.element("TERCERO", n.TERCERO);
        w.end("RECORDNOTE");
    }
    w.end("NOTEDATA");
    w.end("PARTAGE_ZAV_LX_V4");
    w.finish();
}

} // namespace

void LoadSharedFile(const QString &path, TDataObject &document, TCategoryTree &categories)
{
    // The former lists go first because the catch below refills only categories and types;
    // otherwise a failed read would leave the previous payees and notes in place.
    document.ClearPayees();
    document.ClearTypes();
    document.ClearNotes();

    // Everything is staged first, so a damaged file leaves nothing half read.
    TTercerosList payees;
    TTiposList types;
    TNotasList notes;
    // SCAT is kept unsplit here, so the real tree is not touched while the file is still being
    // read.
    struct RawCategory
    {
        AnsiString name;
        AnsiString subcategories;
    };
    std::vector<RawCategory> tree;

    // Only records are registered, not the root or the sections around them, so a record is
    // recognised by its own name wherever it stands. NAME belongs to both types and notes; the
    // record open at that moment decides which one receives it.
    XmlRecordReader xml;
    xml.addRecord("RECORDTIERS",
                  {"NAMETIERS",
                   "TELTIERS",
                   "COMMENTTIERS",
                   "CATTIERS",
                   "SCATTIERS",
                   "MONTTIERS",
                   "NOTETIERS",
                   "AUTOCOMPLETETIERS",
                   "DIRTIERS",
                   "POBTIERS",
                   "BANCOTIERS",
                   "CODBANCOTIERS",
                   "OFICINATIERS",
                   "DCTIERS",
                   "CUENTATIERS"},
                  [&](std::vector<XmlValue> &v) {
                      // Runs at the end tag of the record. The reader resets the values once the
                      // handler returns, so the texts can be moved out. A field that is absent or
                      // found twice arrives empty.
                      TTercero &p = payees.add();
                      p.NAMETIERS = std::move(v[P_NAMETIERS].text);
                      p.TELTIERS = std::move(v[P_TELTIERS].text);
                      p.COMMENTTIERS = std::move(v[P_COMMENTTIERS].text);
                      p.CATTIERS = std::move(v[P_CATTIERS].text);
                      p.SCATTIERS = std::move(v[P_SCATTIERS].text);
                      p.MONTTIERS = std::move(v[P_MONTTIERS].text);
                      p.NOTETIERS = std::move(v[P_NOTETIERS].text);
                      p.AUTOCOMPLETETIERS = readBoolean(v[P_AUTOCOMPLETETIERS].text);
                      p.DIRTIERS = std::move(v[P_DIRTIERS].text);
                      p.POBTIERS = std::move(v[P_POBTIERS].text);
                      p.BANCOTIERS = std::move(v[P_BANCOTIERS].text);
                      p.CODBANCOTIERS = std::move(v[P_CODBANCOTIERS].text);
                      p.OFICINATIERS = std::move(v[P_OFICINATIERS].text);
                      p.DCTIERS = std::move(v[P_DCTIERS].text);
                      p.CUENTATIERS = std::move(v[P_CUENTATIERS].text);
                  });
    xml.addRecord("RECORDCAT", {"CAT", "SCAT"}, [&](std::vector<XmlValue> &v) {
        tree.push_back({std::move(v[0].text), std::move(v[1].text)});
    });
    xml.addRecord("RECORDTYPE",
                  {"NAME", "COMMENT", "OPERATIONTYPE", "MODEVALUE", "JOURVALUE", "ARRETEVALUE"},
                  [&](std::vector<XmlValue> &v) {
                      TTipo &t = types.add();
                      t.NAME = std::move(v[T_NAME].text);
                      t.COMMENT = std::move(v[T_COMMENT].text);
                      t.OPERATIONTYPE = FileByteValue(v[T_OPERATIONTYPE].text);
                      t.MODEVALUE = std::move(v[T_MODEVALUE].text);
                      t.JOURVALUE = std::move(v[T_JOURVALUE].text);
                      t.ARRETEVALUE = std::move(v[T_ARRETEVALUE].text);
                  });
    xml.addRecord("RECORDNOTE", {"NAME", "DATE", "MEMO", "TERCERO"}, [&](std::vector<XmlValue> &v) {
        TNota &n = notes.add();
        n.NAME = std::move(v[N_NAME].text);
        n.DATE = readNoteDate(v[N_DATE].text);
        n.MEMO = replaceAll(v[N_MEMO].text, ";", "\r\n");
        n.TERCERO = std::move(v[N_TERCERO].text);
    });
    try {
        xml.readFile(path);
    } catch (...) {
        // Any failure leaves usable defaults before it is passed on; SharedFileKeeper::Load relies
        // on this and only records the error.
        InstallDefaultCategories(categories);
        InstallDefaultTypes(document.Tipos);
        throw;
    }

    // Reached only after a complete read, so the staged lists replace the document's as a whole.
    document.Terceros = std::move(payees);
    document.Tipos = std::move(types);
    document.Notas = std::move(notes);
    document.SortNotes();
    categories.BeginUpdate();
    categories.clear();
    // The value addCategory returns tells addSubcategories where to put the names split from SCAT.
    for (const RawCategory &category : tree)
        addSubcategories(categories, categories.addCategory(category.name), category.subcategories);
    categories.EndUpdate();
}

// Without a device the writer gathers the output itself, and takeBytes hands it over.
std::string SharedFileBytes(const TDataObject &document, const TCategoryTree &categories)
{
    XmlWriter writer;
    writeShared(writer, document, categories);
    return writer.takeBytes();
}

bool SaveSharedFile(const QString &path,
                    const TDataObject &document,
                    const TCategoryTree &categories,
                    UserMessages &messages,
                    const CopyOnCloseSettings &copy)
{
    // Checked before anything is written; this refusal is the only case that returns false, as a
    // failed write throws.
    if (RefuseReadOnlyFile(
            path, QString::fromUtf8("Imposible guardar el archivo común:"), messages))
        return false;
    writeFileSafely(path, [&](QIODevice &device) {
        XmlWriter writer(&device);
        writeShared(writer, document, categories);
    });
    // Comes after the new file has been committed. When writeFileSafely throws, this line is not
    // reached and no copy is made from a failed save.
    CopyOnClose(path, copy, messages);
    return true;
}

// completeBaseName keeps all up to the last dot, so "a.b.xmf" becomes "a.b-dañado-", the date and
// time, then ".xmf".
QString DamagedSharedFilePath(const QString &path, const QDateTime &when)
{
    const QFileInfo file(path);
    return file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
           + QString::fromUtf8("-dañado-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"))
           + QLatin1Char('.') + file.suffix();
}

void SharedFileKeeper::Load(TDataObject &document, TCategoryTree &categories)
{
    // An earlier failure must not outlive a new load, or Save would set a good file aside.
    m_loadError.clear();
    // A missing file is a normal first run: the error stays empty, and Save later writes without
    // renaming anything.
    if (!QFileInfo::exists(m_path)) {
        document.ClearPayees();
        document.ClearTypes();
        document.ClearNotes();
        InstallDefaultCategories(categories);
        InstallDefaultTypes(document.Tipos);
        return;
    }
    try {
        LoadSharedFile(m_path, document, categories);
    } catch (const std::exception &error) {
        // The text doubles as the failure flag, since loadFailed only tests whether it is empty.
        m_loadError = QString::fromUtf8(error.what());
    }
}

bool SharedFileKeeper::Save(const TDataObject &document,
                            const TCategoryTree &categories,
                            UserMessages &messages,
                            const CopyOnCloseSettings &copy)
{
    // If the damaged file has disappeared since Load there is nothing to preserve, and the save
    // goes straight on.
    if (loadFailed() && QFileInfo::exists(m_path)) {
        const QString aside = DamagedSharedFilePath(m_path, QDateTime::currentDateTime());
        // QFile::rename does not replace an existing file, so an earlier file set aside under the
        // same second makes this fail rather than be lost.
        if (!QFile::rename(m_path, aside)) {
            // Keeping the damaged file matters more than saving the lists.
            messages.ShowError(
                QString::fromUtf8("No se ha podido guardar el archivo común"),
                QString::fromUtf8("El archivo %1 no se pudo leer al iniciar el programa y no se "
                                  "ha podido apartar para no sobrescribirlo.")
                    .arg(QDir::toNativeSeparators(m_path)));
            // The error is kept, so the next Save tries to set the file aside again.
            return false;
        }
        // Both arguments go in one arg call, so a "%2" inside the error text, which may hold a
        // path, is not taken for a placeholder.
        messages.Inform(QString::fromUtf8("Archivo común"),
                        QString::fromUtf8("El archivo común no se pudo leer al iniciar el "
                                          "programa y se ha conservado aparte"),
                        QString::fromUtf8("Motivo: %1\r\nSe ha guardado como: %2")
                            .arg(m_loadError, QDir::toNativeSeparators(aside)));
        // Cleared only after the message has used it. From here the path is free for a good file,
        // which a second Save must overwrite normally instead of setting it aside as damaged.
        m_loadError.clear();
    }
    return SaveSharedFile(m_path, document, categories, messages, copy);
}

} // namespace balanzo

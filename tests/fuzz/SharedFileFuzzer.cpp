// "Balanzo.xmf", which every account shares: read at the start of each run
// and written at its end, so whatever it held must survive the round.
#include "FuzzSupport.h"
#include "model/CategoryTree.h"
#include "model/DataObject.h"
#include "storage/SharedFile.h"
#include "storage/XmlScanner.h"

#include <cstddef>
#include <cstdint>

using namespace balanzo;

namespace {

// Keeps only the first mismatch: once m_first is filled, later calls change nothing, so a caller
// can compare everything in a row and still report the earliest place. The two number overloads
// turn their values into text and end in the string one. A plain int would fit both of them
// equally well, which is why callers cast counts to size_t.
class Differences
{
public:
    void same(const std::string &where, const std::string &a, const std::string &b)
    {
        if (m_first.empty() && a != b)
            m_first = where + ": \"" + fuzz::printable(a) + "\" != \"" + fuzz::printable(b) + '"';
    }
    void same(const std::string &where, double a, double b)
    {
        // std::to_string writes six decimals, so this is the precision of the comparison: 0.1 +
        // 0.2 and 0.3 both give "0.300000" and count as the same.
        same(where, std::to_string(a), std::to_string(b));
    }
    void same(const std::string &where, size_t a, size_t b)
    {
        same(where, std::to_string(a), std::to_string(b));
    }
    const std::string &first() const { return m_first; }

private:
    std::string m_first;
};

// SCAT keeps the subcategories joined by ";" and reads the one after a final
// ";" as none, so trailing empty names cannot be written: they are not what
// this check is after.
std::vector<AnsiString> writableSubcategories(std::vector<AnsiString> names)
{
    // Only the tail is cut, since an empty name between others keeps its place: {"a", "", "b", "",
    // ""} becomes {"a", "", "b"}.
    while (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

// The a side is what was written and the b side what was read back; the order matters because only
// treeA has its trailing empty names dropped. Each list records its count first and is then walked
// to the shorter length, so unequal lists are never indexed past their end and the count is what
// gets reported.
std::string sharedDifference(const TDataObject &a,
                             const TCategoryTree &treeA,
                             const TDataObject &b,
                             const TCategoryTree &treeB)
{
    Differences d;
    d.same("Terceros.count", size_t(a.Terceros.count()), size_t(b.Terceros.count()));
    for (int i = 0; i < std::min(a.Terceros.count(), b.Terceros.count()); ++i) {
        const TTercero &x = a.Terceros[i];
        const TTercero &y = b.Terceros[i];
        const std::string at = "Terceros[" + std::to_string(i) + "].";
// The field's name becomes part of the reported place, as in "Terceros[0].NAMETIERS". The macro
// relies on the local names d, at, x and y, and is undefined after the block so that the next list
// can define it again.
#define SAME(field) d.same(at + #field, x.field, y.field)
        SAME(NAMETIERS);
        SAME(TELTIERS);
        SAME(COMMENTTIERS);
        SAME(CATTIERS);
        SAME(SCATTIERS);
        SAME(NOTETIERS);
        SAME(MONTTIERS);
        SAME(DIRTIERS);
        SAME(POBTIERS);
        SAME(BANCOTIERS);
        SAME(CODBANCOTIERS);
        SAME(OFICINATIERS);
        SAME(DCTIERS);
        SAME(CUENTATIERS);
#undef SAME
        d.same(at + "AUTOCOMPLETETIERS", size_t(x.AUTOCOMPLETETIERS), size_t(y.AUTOCOMPLETETIERS));
    }
    d.same("Tipos.count", size_t(a.Tipos.count()), size_t(b.Tipos.count()));
    for (int i = 0; i < std::min(a.Tipos.count(), b.Tipos.count()); ++i) {
        const TTipo &x = a.Tipos[i];
        const TTipo &y = b.Tipos[i];
        const std::string at = "Tipos[" + std::to_string(i) + "].";
#define SAME(field) d.same(at + #field, x.field, y.field)
        SAME(NAME);
        SAME(COMMENT);
        SAME(MODEVALUE);
        SAME(JOURVALUE);
        SAME(ARRETEVALUE);
#undef SAME
        d.same(at + "OPERATIONTYPE", size_t(x.OPERATIONTYPE), size_t(y.OPERATIONTYPE));
    }
    d.same("Notas.count", size_t(a.Notas.count()), size_t(b.Notas.count()));
    for (int i = 0; i < std::min(a.Notas.count(), b.Notas.count()); ++i) {
        const TNota &x = a.Notas[i];
        const TNota &y = b.Notas[i];
        const std::string at = "Notas[" + std::to_string(i) + "].";
        d.same(at + "NAME", x.NAME, y.NAME);
        d.same(at + "DATE", x.DATE, y.DATE);
        d.same(at + "MEMO", x.MEMO, y.MEMO);
        d.same(at + "TERCERO", x.TERCERO, y.TERCERO);
    }
    d.same("categories.count", size_t(treeA.count()), size_t(treeB.count()));
    for (int i = 0; i < std::min(treeA.count(), treeB.count()); ++i) {
        const std::string at = "categories[" + std::to_string(i) + "]";
        d.same(at + ".name", treeA.at(i).name, treeB.at(i).name);
        // Only the written side is trimmed. {"x", ""} is compared as {"x"}, while an empty last
        // name that turns up on reading still shows as a different size.
        const auto subA = writableSubcategories(treeA.at(i).subcategories);
        const auto subB = treeB.at(i).subcategories;
        d.same(at + ".subcategories.size", subA.size(), subB.size());
        for (size_t k = 0; k < std::min(subA.size(), subB.size()); ++k)
            d.same(at + ".subcategories[" + std::to_string(k) + "]", subA[k], subB[k]);
    }
    return d.first();
}

} // namespace

// One run loads the input, writes the result, loads that again and compares the two loaded states.
// The input's own bytes are not compared with the written ones, so the writer may lay the file out
// differently as long as it holds the same. Only XmlError is caught: any other exception leaves
// the function and ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    TDataObject document;
    TCategoryTree categories;
    // Lists of the run before, which a file that cannot be read must not
    // leave half replaced.
    document.Terceros.add().NAMETIERS = "Anterior";
    document.Notas.add().NAME = "Anterior";
    try {
        LoadSharedFile(
            fuzz::scratchFile(QStringLiteral("Balanzo.xmf"), input), document, categories);
    } catch (const XmlError &) {
        // A refused file must have replaced the "Anterior" entries with the defaults: no Terceros
        // and no Notas, but some categories and some Tipos.
        if (!document.Terceros.empty() || !document.Notas.empty() || categories.count() == 0
            || document.Tipos.empty())
            fuzz::fail("a damaged shared file left other lists than the defaults");
        return 0;
    }

    const std::string written = SharedFileBytes(document, categories);
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\ninput:   " + fuzz::printable(input)
                   + "\nwritten: " + fuzz::printable(written));
    };
    // Checked before reading back, so that bad XML is reported as such and not as a failed load.
    if (const std::string problem = fuzz::xmlProblem(written, "PARTAGE_ZAV_LX_V4");
        !problem.empty())
        failWith(problem);
    // Fresh objects, so that nothing kept from the first load can hide something the written file
    // lacks.
    TDataObject reread;
    TCategoryTree rereadCategories;
    try {
        LoadSharedFile(
            fuzz::scratchFile(QStringLiteral("Escrito.xmf"), written), reread, rereadCategories);
    } catch (const XmlError &error) {
        // Unlike the first load, a refusal here is a failure, because these bytes come from our
        // own writer.
        failWith(std::string("the written file does not read back: ") + error.what());
    }
    if (const std::string difference
        = sharedDifference(document, categories, reread, rereadCategories);
        !difference.empty())
        failWith("read back differently, " + difference);
    return 0;
}

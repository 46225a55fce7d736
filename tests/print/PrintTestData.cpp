/*
 * Builds the fixed sample data the print tests lay out and offers readings of the pages that come
 * out. The two fill functions add to the document or tree they are given and clear nothing, so
 * tests normally hand them an empty one. The readings walk the items of a page, each of which is a
 * variant of text, rule or frame, and pick out the alternatives they need. Texts are held in the
 * ANSI code page inside the model and the job, so they pass through ansi() on the way in and
 * ansiToUtf8() on the way out.
 */
#include "PrintTestData.h"

#include "support/EntryBuilder.h"

#include <algorithm>

namespace balanzo::test {

// Values differ on purpose from entry to entry: some lack a payee, a category, notes or a mark, so
// a layout meets empty cells as well as full ones. A changed amount, date or text here changes
// what is printed from it.
void fillPrintAccount(TDataObject &document)
{
    Entry(encodeDate(2026, 1, 5))
        .type("Transferencia")
        .payee("Saldo inicial")
        .credit("1000,00")
        .addTo(document);
    Entry(encodeDate(2026, 2, 3))
        .type("Tarjeta")
        .payee("Mercadona")
        .category("Alimentación")
        .subcategory("Supermercado")
        .notes("Compra semanal")
        .debit("82,35")
        .mark("P")
        .addTo(document);
    Entry(encodeDate(2026, 2, 10))
        .type("Transferencia")
        .payee("Empresa S.A.")
        .category("Salario")
        .credit("1850,00")
        .mark("R")
        .addTo(document);
    // Has a subcategory but no category, and a type text that carries a number.
    Entry(encodeDate(2026, 2, 14))
        .type("Cheque 0000123")
        .payee("Fontanero García")
        .subcategory("Reparaciones")
        .notes("Grifo de la cocina")
        .debit("120,00")
        .addTo(document);
    Entry(encodeDate(2026, 2, 20)).type("Efectivo").debit("40,00").addTo(document);
    Entry(encodeDate(2026, 3, 2)).type("Tarjeta").payee("Mercadona").debit("15,10").addTo(document);

    // Each of these helpers builds one record, converts its UTF-8 literals with ansi() and moves
    // the record into the document's list, which then owns it.
    const auto payee
        = [&](const char *name, const char *phone, const char *bank, const char *comment) {
              auto p = std::make_unique<TTercero>();
              p->NAMETIERS = ansi(name);
              p->TELTIERS = ansi(phone);
              p->BANCOTIERS = ansi(bank);
              p->COMMENTTIERS = ansi(comment);
              document.Terceros.add(std::move(p));
          };
    payee("Mercadona", "963 88 33 33", "", "Supermercado del barrio");
    payee("Empresa S.A.", "", "Banco Sabadell", "Nómina");
    payee("Fontanero García", "600 123 456", "", "");

    const auto type = [&](const char *name, const char *comment, std::uint8_t kind) {
        auto t = std::make_unique<TTipo>();
        t->NAME = ansi(name);
        t->COMMENT = ansi(comment);
        t->OPERATIONTYPE = kind;
        document.Tipos.add(std::move(t));
    };
    type("Tarjeta", "Pago con tarjeta", 0);
    type("Transferencia", "Transferencia recibida", 1);
    // Kind 2 differs from the 0 and 1 of the two types above, so a listing also meets a third
    // value.
    type("Raro", "Tipo de otra versión", 2);

    const auto scheduled =
        [&](TDateTime from, TDateTime to, const char *type, const char *payee, const char *amount) {
            auto v = std::make_unique<TVencimiento>();
            v->DATEDEB = from;
            v->DATEFIN = to;
            v->TYPEECH = ansi(type);
            v->TIERSECH = ansi(payee);
            v->MONTECH = ansi(amount);
            v->PERIODE = "Mensual";
            document.Vencimientos.add(std::move(v));
        };
    scheduled(
        encodeDate(2026, 1, 1), encodeDate(2026, 12, 1), "Domiciliación", "Iberdrola", "65,40");
    // NoDate leaves the end open, unlike the entry above, which ends on 1 December 2026.
    scheduled(encodeDate(2026, 2, 28), NoDate, "Transferencia", "Empresa S.A.", "1850,00");

    const auto budget = [&](std::uint8_t kind, const char *category, const char *amount) {
        auto b = std::make_unique<TPresupuesto>();
        b->TYPEOP = kind;
        b->PERIODEBUD = "Mensual";
        b->DATEDBUD = encodeDate(2026, 1, 1);
        b->DATEFBUD = encodeDate(2026, 12, 31);
        b->CATBUD = ansi(category);
        b->MONTBUD = ansi(amount);
        document.Presupuestos.add(std::move(b));
    };
    budget(1, "Salario", "1800,00");
    budget(0, "Alimentación", "300,00");
}

void fillPrintCategories(TCategoryTree &tree)
{
    // addCategory returns the handle its subcategories are attached with, so a category has to be
    // added before them. Salario gets none.
    const int food = tree.addCategory(ansi("Alimentación"));
    tree.addSubcategory(food, "Supermercado");
    tree.addSubcategory(food, "Restaurantes");
    const int home = tree.addCategory("Hogar");
    tree.addSubcategory(home, "Reparaciones");
    tree.addCategory("Salario");
}

std::vector<std::string> pageTexts(const PrintPage &page)
{
    std::vector<std::string> texts;
    for (const PrintItem &item : page.items)
        if (const auto *text = std::get_if<PrintText>(&item))
            texts.push_back(ansiToUtf8(text->text));
    return texts;
}

// Counts text items, not occurrences: an item that holds the part twice counts once. The match is
// case-sensitive, and an empty part matches each text on the page.
int countTexts(const PrintPage &page, const std::string &part)
{
    const std::vector<std::string> texts = pageTexts(page);
    return int(std::count_if(texts.begin(), texts.end(), [&](const std::string &text) {
        return text.find(part) != std::string::npos;
    }));
}

// Takes the maximum over all pages, not page by page, with y growing downwards. A job without
// items gives 0. A frame reaches its lower edge y2 plus one pen width.
double lowestPoint(const PrintJob &job)
{
    double lowest = 0;
    for (const PrintPage &page : job.pages)
        for (const PrintItem &item : page.items) {
            if (const auto *text = std::get_if<PrintText>(&item))
                lowest = std::max(lowest, text->y + TextDepthMm(text->font.pointSize));
            else if (const auto *rule = std::get_if<PrintRule>(&item))
                lowest = std::max(lowest, rule->y + rule->penWidth);
            else if (const auto *frame = std::get_if<PrintFrame>(&item))
                lowest = std::max(lowest, frame->y2 + kRulePenWidthMm);
        }
    return lowest;
}

} // namespace balanzo::test

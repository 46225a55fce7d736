/*
 * Fills a category tree and an operation type list from two fixed tables, in table order. The tree
 * is emptied first, so installing again gives the same set, while each call adds the types once
 * more.
 */
#include "model/ReferenceDefaults.h"

namespace balanzo {

void InstallDefaultCategories(TCategoryTree &tree)
{
    struct Default
    {
        const char *category;
        // The arrays behind these lists live as long as the static table; a list assigned to a row
        // later would be left pointing at a dead array.
        std::initializer_list<const char *> subcategories;
    };
    static const Default defaults[] = {
        {"Alimentación", {"Ultramarinos", "Restaurante"}},
        {"Automóvil", {"Seguro", "Autopista", "Gasolina", "Garaje", "Piezas"}},
        {"Regalo", {}},
        {"Ingreso", {"Vivienda", "Automóvil"}},
        {"Distribuidor", {}},
        {"Ahorro", {}},
        {"Familia", {"Comedor", "Colegio", "Muebles", "Transporte"}},
        {"Vivienda",
         {"Seguro",
          "Bricolaje",
          "Agua",
          "Electricidad",
          "Equipamiento",
          "Gas",
          "Canon",
          "Contribución territorial",
          "Impuesto vivienda",
          "Teléfono"}},
        {"Impuestos", {}},
        {"Informática", {"Internet", "Sotware", "Material"}},
        {"Ocio", {"Cine", "Espectáculo", "Viaje"}},
        {"Salario", {}},
        {"Sanidad", {"Doctor", "Laboratorio"}},
    };
    // Clearing and filling form one update, so keep both inside the Begin and End pair.
    tree.BeginUpdate();
    tree.clear();
    for (const Default &d : defaults) {
        // Subcategories are attached by this index, not by name: "Seguro" stands under both
        // "Automóvil" and "Vivienda".
        const int index = tree.addCategory(ansi(d.category));
        for (const char *subcategory : d.subcategories)
            tree.addSubcategory(index, ansi(subcategory));
    }
    tree.EndUpdate();
}

void InstallDefaultTypes(TTiposList &types)
{
    struct Default
    {
        const char *name;
        const char *comment;
        // 0 expense, 1 income, as in TTipo.
        std::uint8_t kind;
        const char *mode;
        const char *day;
        const char *closing;
    };
    static const Default defaults[] = {
        {"Tarjeta", "Tarjeta de crédito", 0, "El", "5", "25"},
        {"Cheque", "Pago por cheque", 0, "Ninguno", "", ""},
        {"Gasto", "Domiciliación", 0, "Ninguno", "", ""},
        {"Cajero", "Retiro de dinero en cajero automático", 0, "Ninguno", "", ""},
        {"Remesa de cheque", "Depósito de cheques en la cuenta", 1, "Ninguno", "", ""},
        {"Ingreso de efectivo", "Depósito de efectivo en la cuenta", 1, "Ninguno", "", ""},
        {"Ingreso", "Transferencia bancaria", 1, "Ninguno", "", ""},
    };
    for (const Default &d : defaults) {
        TTipo &type = types.add();
        type.NAME = ansi(d.name);
        type.COMMENT = ansi(d.comment);
        type.OPERATIONTYPE = d.kind;
        // These three skip ansi() because the table holds only ASCII here; a mode such as "Después
        // del" would need it.
        type.MODEVALUE = d.mode;
        type.JOURVALUE = d.day;
        type.ARRETEVALUE = d.closing;
    }
}

} // namespace balanzo

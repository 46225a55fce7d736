/*
 * Builds one known account for tests and finds their fixture files. The account has a header, a
 * scheduled payment, a budget and three entries, with amounts as decimal-comma texts. The entries
 * are made apart, filled in and then handed over to the document.
 */
#include "support/SampleAccount.h"

namespace balanzo::test {

// BALANZO_FIXTURES has to be a string literal, since it is joined with the slash at compile time.
QString fixturePath(const char *name)
{
    return QStringLiteral(BALANZO_FIXTURES "/") + QString::fromUtf8(name);
}

void fillSampleAccount(TDataObject &document)
{
    TCuenta &c = document.Cuenta;
    // The reset comes before the assignments, so that it cannot undo them.
    c.ResetHeader();
    c.CRYPT = false;
    c.GROUP = "Bancos";
    c.NAME = ansi("Pérez & Hijos");
    c.SURNAME = "Ana";
    c.IDRIB = "2100";
    c.IDGUICHET = "0418";
    c.IDCLERIB = "45";
    c.IDCOMPTE = "0200051332";
    c.SOLDEINITIAL = "1000,00";
    c.DATECREATION = encodeDate(2012, 11, 12);
    c.DECOUVERTAUTORISE = "500,00";
    c.MONTANTMAX = "0,00";
    c.PRECEDENT = encodeDate(2013, 1, 5);
    c.CONTREVALEUR = true;
    c.CONTREOPP = 1;
    c.CONTRETAUX = 166.386;
    c.CONTREMONEY = "Pts";
    c.AUTOEXCHANGE = false;
    c.EXCHANGEFROM = "EUR";
    c.EXCHANGETO = "USD";
    c.ALERTEDECAUTORISE = true;
    c.ALERTEMONTANTMAX = false;
    c.ALERTEECHEANCES = false;
    c.ALERTEBUDGET = false;
    c.ALERTEBUDGETDETAIL = true;
    // Agrees with the entries below: 1000,00 - 50,00 + 250,00 = 1200,00, here in ten-thousandths.
    // Changing an entry's amount means changing this too.
    c.StoredBalance = 12000000;

    TVencimiento &s = document.Vencimientos.add();
    s.DATEDEB = encodeDate(2013, 2, 1);
    s.TYPEECH = ansi("Domiciliación");
    s.TIERSECH = "Iberdrola";
    s.MONTECH = "45,20";
    s.CATECH = "Vivienda";
    s.SCATECH = "Luz";
    s.PERIODE = "Mensual";
    s.OPERATIONECH = 0;

    TPresupuesto &b = document.Presupuestos.add();
    b.TYPEOP = 0;
    b.PERIODEBUD = "Mensual";
    b.DATEDBUD = encodeDate(2013, 1, 1);
    b.DATEFBUD = encodeDate(2013, 12, 31);
    b.CATBUD = ansi("Alimentación");
    b.MONTBUD = "300,00";

    auto creation = std::make_unique<TApunte>();
    creation->DATE = creation->DATEVALUE = encodeDate(2012, 11, 12);
    creation->TIERS = ansi("Creación de la cuenta");
    creation->CREDIT = "1000,00";
    // The move leaves the pointer empty, so every field has to be set before this call.
    document.AppendEntry(std::move(creation));

    auto split = std::make_unique<TApunte>();
    split->DATE = encodeDate(2012, 12, 1);
    split->DATEVALUE = encodeDate(2012, 12, 3);
    split->TYPE = "Cheque 0012345";
    split->TIERS = "Mercadona";
    split->CAT = ansi("[Operación desglosada]");
    // The parts add up to the entry's debit, 30,00 + 20,00 = 50,00, and the second has no
    // subcategory.
    split->Splits = {{ansi("Alimentación"), "Supermercado", "30,00"}, {"Hogar", "", "20,00"}};
    split->NOTES = ansi("línea 1\r\nlínea <2>");
    split->DEBIT = "50,00";
    split->P = "R";
    split->DATEP = encodeDate(2012, 12, 31);
    document.AppendEntry(std::move(split));

    auto transfer = std::make_unique<TApunte>();
    transfer->DATE = transfer->DATEVALUE = encodeDate(2012, 12, 15);
    transfer->TYPE = "Transferencia";
    transfer->TIERS = "Ahorro";
    transfer->CREDIT = "250,00";
    transfer->P = "P";
    transfer->DATEP = encodeDate(2012, 12, 20);
    transfer->LIAISON = "Ahorro";
    transfer->ID_LIEN = "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}";
    transfer->ATTACHMENT = "factura.pdf";
    document.AppendEntry(std::move(transfer));
}

} // namespace balanzo::test

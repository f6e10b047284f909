// The demo's trip of load list 3 prints its two freight letters (one with a CIOT) with the
// trip's tractor and driver, and its two open fuelling orders.
#include <gtest/gtest.h>

#include "edoc/U_eDocAbastecimento.h"
#include "edoc/U_eDocCartaFreteRelatorio.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"

namespace {

// Adds nothing to DemoSessionTest, which supplies session_ and the demo data; it just gives these
// tests their own suite name.
class CartaFreteDemo : public DemoSessionTest {};

TEST_F(CartaFreteDemo, TheTripsLettersAndFuellingOrders) {
  // Keys 5 and 6 are emptied first, so that no id left by an earlier selection adds pages or
  // orders to the counts below.
  LimpaClausulaIn(5);
  LimpaClausulaIn(6);
  for (int cte : {5, 6}) InsereClausulaIn(6, TVariant::Float(cte));
  cartafrete::RelatorioCartaFrete cartas(*session_, {{5, 5, "", ""}, {6, 6, "", ""}}, false);
  const report::Documento& d = cartas.Relatorio.Prepara();
  // ASSERT stops here on a wrong count, since the checks below index pages 0 and 1.
  ASSERT_EQ(d.QtePaginas(), 2);
  EXPECT_TRUE(d.PaginaContem(0, "REGISTRO NO CIOT: 000123456789"));
  EXPECT_TRUE(d.PaginaContem(0, "CONTRATO DE TRANSPORTES"));
  EXPECT_TRUE(d.PaginaContem(1, "CARTA FRETE"));
  EXPECT_FALSE(d.PaginaContem(1, "REGISTRO NO CIOT"));
  // Both letters belong to one trip, so driver, plate and make must stand on each page.
  for (int p : {0, 1})
    for (const char* t : {"ANTONIO SILVA", "QAZ2E45", "VOLVO"}) EXPECT_TRUE(d.PaginaContem(p, t)) << p << t;

  // The second report gets its own selection: key 6 is emptied again and key 5 filled before it is
  // built.
  LimpaClausulaIn(6);
  InsereClausulaIn(5, TVariant::Float(5));
  abastecimento::RelatorioAbastecimento ordens(*session_);
  EXPECT_EQ(ordens.QteOrdens(), 2u);
  const report::Documento& o = ordens.Relatorio.Prepara();
  ASSERT_EQ(o.QtePaginas(), 1);
  for (const char* t : {"AUTO POSTO RODOVIA LTDA", "300 LITROS", "COMPLETAR O TANQUE", "OLEO DIESEL S10",
                        "Motorista: ANTONIO SILVA", "MARCOS GERENTE DE FROTA"})
    EXPECT_TRUE(o.PaginaContem(0, t)) << t;
}

}  // namespace

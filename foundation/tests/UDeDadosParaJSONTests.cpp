#include <gtest/gtest.h>

#include "foundation/UDeDadosParaJSON.h"

TEST(TMapaCamposJSON, FindsAColumnWithoutRegardToCaseAndKeepsOrder) {
  TMapaCamposJSON mapa;
  mapa.Add("LOCAL_PAGAMENTO", tpString, "TituloLocalPagamento");
  mapa.Add("", tpBoolean, "TituloAceite");  // default-only entry
  mapa.Add("VALOR", tpMoney, "TituloValor");
  ASSERT_NE(mapa.Find("valor"), nullptr);
  EXPECT_EQ(mapa.Find("valor")->NomeColunaAPI(), "TituloValor");
  EXPECT_EQ(mapa.Find("Valor")->TipoDoCampoJSON(), tpMoney);
  EXPECT_EQ(mapa.Find("NADA"), nullptr);
  EXPECT_EQ(mapa[1].NomeColunaAPI(), "TituloAceite");
  EXPECT_EQ(mapa.Count(), 3u);
}

// The printed list of accounting inconsistencies goes to the printer with
// its header labels, a line per row and the full error text.
#include <gtest/gtest.h>

#include "foundation/RelatorioInconsistencias.h"
#include "foundation/tests/print/PrintTestSupport.h"

namespace printtest {
namespace {

TEST_F(ScreenTest, InconsistencyListPrintsHeaderLabelsRowsAndTheWholeErrorText) {
  db::MemTable q;
  q.AddFieldDef("CODIGO_EMPRESA", db::FieldType::Float);
  q.AddFieldDef("DATA", db::FieldType::DateTime);
  q.AddFieldDef("CHAVE", db::FieldType::String, 60);
  q.AddFieldDef("ESPECIE", db::FieldType::String, 10);
  q.AddFieldDef("DOCUMENTO", db::FieldType::String, 20);
  q.AddFieldDef("DESCRICAO_ERRO", db::FieldType::Memo);
  q.Open();
  std::string longo = "Conta contábil não encontrada para o histórico 0042.";
  for (int i = 0; i < 8; ++i) longo += " Verifique o plano de contas da empresa e o parâmetro de integração.";
  longo += " FIM DO TEXTO";
  for (int i = 1; i <= 2; ++i) {
    q.Append();
    q.FieldByName("CODIGO_EMPRESA").SetAsFloat(1);
    q.FieldByName("DATA").SetAsDateTime(db::EncodeDate(2026, 3, 10 + i));
    q.FieldByName("CHAVE").SetAsString("NS-" + std::to_string(1000 + i));
    q.FieldByName("ESPECIE").SetAsString("NFS");
    q.FieldByName("DOCUMENTO").SetAsString(std::to_string(5000 + i));
    q.FieldByName("DESCRICAO_ERRO").SetAsString(i == 1 ? longo : "Centro de custo inativo.");
    q.Post();
  }

  std::vector<report::Documento> impressos;
  auto anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  ImprimeInconsistenciasContabeis(q, "FRIGORÍFICO EXEMPLO LTDA", "20/03/2026 a 20/03/2026");
  report::DefineImpressao(anterior);

  ASSERT_EQ(impressos.size(), 1u);
  const report::Documento& d = impressos[0];
  ASSERT_EQ(d.QtePaginas(), 1);
  for (const char* t : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGORÍFICO EXEMPLO LTDA",
                        "Período:", "20/03/2026 a 20/03/2026", "NS-1001", "11/03/2026", "5002",
                        "Centro de custo inativo.", "FIM DO TEXTO", "Emissão:", "Pag.: 1"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;
}

}  // namespace
}  // namespace printtest

// The mapping of supplier 13320's documents on the demo company with what its earlier imports
// learned (DemoImportacaoXmlMapeamento): the NF-e 4.00 6320 in category 13340 and the CT-e 3.00
// 6322 in category 13343, after the screen's load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Mapeamento-7d2";
constexpr const char* kSenhaPapel = "ROLE7MAPEAMENTO";
const fs::path kFixtures = fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml";

// Returns the bytes unchanged; a file that cannot be opened gives an empty text, not an error.
std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class MapeamentoDemo : public compras_teste::DemoCompras {
protected:
  MapeamentoDemo() : DemoCompras("talvo-mapeamento-demo", kSenha, kSenhaPapel) {}
  // The document loaded as the screen loads it (the supplier's advances declined), the category given.
  std::unique_ptr<compras::ImportacaoXml> Carrega(const fs::path& arquivo, const char* especie, int categoria) {
    // Company, state and kind are set before the document is loaded, bound and carried into the
    // screen's fields.
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, modulo_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = especie;
    m->CarregaXML(Le(arquivo));
    m->ExecutaWS(especie);
    // Has to be registered before CarregaDadosNotaFiscal, which raises the question. Each call of
    // Carrega registers its own, so both the NF-e and the CT-e loads expect it once.
    messages->ExpectDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos "
                        "para adicionar na Nota Entrada?",
                        ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
    m->CarregaDadosNotaFiscal();
    m->edt_Data = "05/01/2027";
    m->edt_CategoriaEntrada = categoria;
    // The text comes first because it defines the parameter c, which is then filled before Open.
    // The mapping thus starts with the category's row already fetched.
    m->q_CategoriaEntrada.SQL().SetText(
        "SELECT DESCRICAO \"Descrição\", DEVOLUCAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c");
    m->q_CategoriaEntrada.ParamByName("c").SetAsFloat(categoria);
    m->q_CategoriaEntrada.Open();
    return m;
  }

};

// Shows null as "-", so that a missing value differs from an empty text in the comparisons.
std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }

TEST_F(MapeamentoDemo, OsDocumentosDoFornecedorSaoMapeadosPeloQueFoiAprendido) {
  auto nfe = Carrega(kFixtures / "nfe" / "50261213320456000180550010000063201133200010.xml", "NFE", 13340);
  nfe->buscaDeParaCategoria();
  db::MemTable& t = nfe->RxMemoryData;
  // Stops the test on another row count, since the loop below steps through the rows in step with
  // the two expected items.
  ASSERT_EQ(t.RecordCount(), 2);
  const struct {
    const char *de, *para, *cfop;
  } itens[] = {{"CX-30", "13341", "1101"}, {"FT-48", "13342", "1102"}};
  t.First();
  for (const auto& i : itens) {
    EXPECT_EQ(T(t.FieldByName("ProdutoDe")), i.de);
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), i.para);
    EXPECT_EQ(T(t.FieldByName("CfopPara")), i.cfop);
    // Joins the supplier's code and the mapped one, so a failure shows the whole pair. An ICMS
    // code may map to itself, while IPI goes from 53 to 03 and COFINS from 01 to 50.
    EXPECT_EQ(T(t.FieldByName("IcmsDe")) + ">" + T(t.FieldByName("IcmsPara")), "000>000");
    EXPECT_EQ(T(t.FieldByName("IpiDe")) + ">" + T(t.FieldByName("IpiPara")), "53>03");
    EXPECT_EQ(T(t.FieldByName("CofinsDe")) + ">" + T(t.FieldByName("CofinsPara")), "01>50");
    t.Next();
  }
  // A single value for the whole screen, not one per row: after the mapping it holds the
  // classification of the last item, FT-48.
  EXPECT_EQ(nfe->IdClassificacaoFiscal, 13342);
  // The material change fills the tape's units: 40 rolls of 100 metres.
  t.Last();
  EXPECT_EQ(T(t.FieldByName("DescricaoProdutoPara")), "Fita adesiva 48 mm");  // the material's name
  // The factor is metres per roll, so the converted quantity is 40 × 100 = 4000.
  EXPECT_EQ(t.FieldByName("FatorConversao").AsFloat(), 100);
  EXPECT_EQ(t.FieldByName("QuantidadeConvertida").AsFloat(), 4000);

  // A second importer on the same database, with its own table, so the NF-e's rows do not mix with
  // the freight row.
  auto cte = Carrega(kFixtures / "cte" / "50261213320456000180570010000063221133200039.xml", "CTE", 13343);
  cte->buscaDeParaCategoria();
  db::MemTable& f = cte->RxMemoryData;
  // The whole CT-e becomes one row on this screen, with the freight material 13343 and the
  // document's 180 as its value.
  ASSERT_EQ(f.RecordCount(), 1);
  f.First();
  EXPECT_EQ(T(f.FieldByName("ProdutoPara")), "13343");
  EXPECT_EQ(T(f.FieldByName("DescricaoProdutoPara")), "FRETE");
  EXPECT_EQ(T(f.FieldByName("CfopPara")), "1353");
  EXPECT_EQ(T(f.FieldByName("IpiPara")), "03");
  EXPECT_EQ(T(f.FieldByName("CofinsPara")), "50");
  EXPECT_EQ(f.FieldByName("ProdutoValor").AsFloat(), 180);
}

}  // namespace

// Supplier 13320's documents of the older layouts on the demo company, on the legacy import screen's
// model: the NF-e 2.00 6380 loads with its emission date and two instalments, maps in category 13340
// through what the supplier's earlier imports learned, and its order 6351 lists the boxes; the
// carrier's CT-e 1.04 6381 maps its "Frete" by the parameter of category 13343, takes the carrier's
// instalments and carries the NF-e 6380 as related document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Xml-Antiga-3e8";
constexpr const char* kSenhaPapel = "ROLE3XMLANTIGA";
const fs::path kFixtures = fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml";
const std::string kNFe200 = "50261213320456000180550010000063801133200809";
const std::string kCTe104 = "50261213320456000180570010000063811133200811";

std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }

class ImportacaoXmlAntigaDemo : public compras_teste::DemoCompras {
protected:
  ImportacaoXmlAntigaDemo() : DemoCompras("talvo-xml-antiga-demo", kSenha, kSenhaPapel) {}
  // The document as the intake hands it to the legacy screen, loaded as the screen's show loads it.
  std::unique_ptr<compras::ImportacaoXml> Carrega(const fs::path& arquivo, const char* especie) {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V1, modulo_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = especie;
    m->CarregaXML(Le(arquivo));
    m->ExecutaWS(especie);
    m->CarregaDadosNotaFiscalV1();
    return m;
  }
  static void Categoria(compras::ImportacaoXml& m, int categoria) {
    m.edt_Data = "31/12/2026";
    m.edt_CategoriaEntrada = categoria;
    m.edt_CategoriaEntradaExit();
  }
  // Each title as "value|due date|approved".
  static std::vector<std::string> Titulos(db::MemTable& t) {
    std::vector<std::string> r;
    for (t.First(); !t.Eof(); t.Next())
      r.push_back(T(t.FieldByName("Valor")) + "|" + t.FieldByName("DataVencimento").AsString() + "|" +
                  T(t.FieldByName("Aprovado")));
    return r;
  }
};

TEST_F(ImportacaoXmlAntigaDemo, ANFe200CarregaMapeiaPeloAprendidoEListaOPedido) {
  auto nfe = Carrega(kFixtures / "nfe" / (kNFe200 + ".xml"), "NFE");
  EXPECT_EQ(nfe->CNPJDestinatario, "11222333000181");  // the demo company
  EXPECT_EQ(nfe->codigo_fornecedor, 13320);
  EXPECT_EQ(nfe->NumeroNota, "6380");
  // Layout 2.00 carries dEmi only: the date is the document's, and the field is not left to type.
  EXPECT_EQ(nfe->DataEmissao, "30/12/2026");
  EXPECT_FALSE(nfe->edt_DataEmi_Enabled);
  EXPECT_EQ(nfe->ValorTotal, "890.00");
  EXPECT_EQ(Titulos(nfe->RxMTitulos), (std::vector<std::string>{"445|29/01/2027|0", "445|28/02/2027|0"}));

  Categoria(*nfe, 13340);
  db::MemTable& t = nfe->RxMemoryData;
  ASSERT_EQ(t.RecordCount(), 2);
  const struct {
    const char *de, *para, *cfop, *unidade;
    double fator, convertida;
  } itens[] = {{"CX-30", "13341", "1101", "UN", 1, 200}, {"FT-48", "13342", "1102", "MT", 100, 2000}};
  t.First();
  for (const auto& i : itens) {
    SCOPED_TRACE(i.de);
    EXPECT_EQ(T(t.FieldByName("ProdutoDe")), i.de);
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), i.para);
    EXPECT_EQ(T(t.FieldByName("CfopPara")), i.cfop);
    EXPECT_EQ(T(t.FieldByName("IcmsDe")) + ">" + T(t.FieldByName("IcmsPara")), "000>000");
    EXPECT_EQ(T(t.FieldByName("IpiPara")), "03");
    EXPECT_EQ(T(t.FieldByName("CofinsDe")) + ">" + T(t.FieldByName("CofinsPara")), "01>50");
    EXPECT_EQ(T(t.FieldByName("UnidadeMaterial")), i.unidade);
    EXPECT_EQ(t.FieldByName("FatorConversao").AsFloat(), i.fator);
    EXPECT_EQ(t.FieldByName("QuantidadeConvertida").AsFloat(), i.convertida);
    EXPECT_EQ(t.FieldByName("CodigoAlmoxarifado").AsFloat(), 13340);
    t.Next();
  }
  // Nothing the save would refuse for a PARA code.
  for (t.First(); !t.Eof(); t.Next())
    for (const char* campo : {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
      EXPECT_NE(T(t.FieldByName(campo)), "-") << campo;

  // The order 6351 of this year (DemoImportacaoXmlOrdens) lists its 200 boxes.
  const std::string ordem =
      session_->QueryValue("SELECT NUMERO_ORDEM FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 13351").AsString();
  nfe->Memo_OrdemCompra = {ordem};
  nfe->carregaItensOrdemCompra();
  db::Query& q = nfe->qryItensCompra;
  ASSERT_TRUE(q.Active());
  std::vector<std::string> listados;
  for (q.First(); !q.Eof(); q.Next())
    listados.push_back(q.FieldByName("ORDEM_COMPRA").AsString() + "|" + q.FieldByName("CODIGO_MATERIAL").AsString() +
                       "|" + q.FieldByName("QUANTIDADE").AsString());
  EXPECT_EQ(listados, (std::vector<std::string>{ordem + "|13341|200"}));
}

TEST_F(ImportacaoXmlAntigaDemo, OCTe104MapeiaOFretePeloParametroComAsParcelasDaTransportadora) {
  auto cte = Carrega(kFixtures / "cte" / (kCTe104 + ".xml"), "CTE");
  EXPECT_EQ(cte->CNPJDestinatario, "11222333000181");
  EXPECT_EQ(cte->codigo_fornecedor, 13320);
  EXPECT_EQ(cte->ChaveAcessoNFe, kCTe104);
  EXPECT_EQ(cte->DataEmissao, "30/12/2026");
  // The NF-e 6380 it carries.
  db::MemTable& d = cte->RxMemoryDocRelacionados;
  ASSERT_EQ(d.RecordCount(), 1);
  d.First();
  EXPECT_EQ(T(d.FieldByName("chaveacesso")), kNFe200);

  Categoria(*cte, 13343);
  db::MemTable& t = cte->RxMemoryData;
  ASSERT_EQ(t.RecordCount(), 1);
  t.First();
  EXPECT_EQ(T(t.FieldByName("ProdutoDescricao")), "Frete");
  EXPECT_EQ(T(t.FieldByName("ProdutoPara")), "13343");
  EXPECT_EQ(T(t.FieldByName("CfopPara")), "1353");
  EXPECT_EQ(T(t.FieldByName("IcmsPara")), "000");
  EXPECT_EQ(T(t.FieldByName("IpiPara")), "03");
  EXPECT_EQ(T(t.FieldByName("CofinsPara")), "50");
  EXPECT_EQ(t.FieldByName("ProdutoValor").AsFloat(), 250);
  // Carrier 13355's rule: 30 %, 30 % and the rest at 30, 60 and 90 days, the first approved.
  EXPECT_EQ(Titulos(cte->RxMTitulos),
            (std::vector<std::string>{"75|29/01/2027|1", "75|28/02/2027|0", "100|30/03/2027|0"}));
}

}  // namespace

// The purchase orders of the legacy import screen: orders chosen through the lookup into the memo,
// their items listed on "Itens Compra" through the scratch list's key 0, the memo cleared; and the
// screen's commands: the divergence report, the DANFE refusal and a CT-e component learned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;

class ImportacaoXmlV1Ordens : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1, 'Embalagens')");
    Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (1, 1, 'Caixas', 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (501, 'CAIXA', 'CAIXA 40X30', 'M', 'UN', 1, 1),"
        " (502, 'FITA', 'FITA ADESIVA', 'M', 'RL', 1, 1)");
    // Index 2 is worth 2 on the entry day; index 3 has a rate of 0 that day (the factor counts as 1).
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar'), (3, 'Euro')");
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 2), (3, :d, 0)",
        {db::Param{"d", db::Value(hoje), true}});
    // 1375 and 1376 are open orders of supplier 370; 1377 is closed, 1378 fully received.
    Ordem(1375, 2, 300, nullptr);
    Ordem(1376, 3, 150, nullptr);
    Ordem(1377, 3, 90, "baixada");
    Ordem(1378, 3, 80, nullptr);
    Item(1, 1375, 502, 10, 0, 10, "RL", 100);
    Item(2, 1375, 501, 20, 5, 10, "UN", 200);
    Item(3, 1376, 501, 15, 0, 10, "UN", 150);
    Item(4, 1377, 501, 9, 0, 10, "UN", 90);
    Item(5, 1378, 501, 8, 8, 10, "UN", 80);
  }

  void Ordem(int numero, int indice, double total, const char* baixada) {
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
        " ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, DATA_BAIXA, DATA_PREVISAO_ENTREGA,"
        " CODIGO_INDICE, VALOR_TOTAL, DIRETA) VALUES (:n, 1, 370, :e, 2024, :n, :doc, 1, 'S', :b, :p, :i, :t, 0)",
        {{"n", numero}, db::Param{"e", db::Value(hoje - 10), true}, {"doc", "2024/" + std::to_string(numero)},
         db::Param{"b", baixada ? db::Value(hoje) : db::Value(), true}, db::Param{"p", db::Value(hoje - 3), true},
         {"i", indice}, {"t", total}});
  }
  void Item(int id, int ordem, int material, double quantidade, double recebida, double preco, const char* unidade,
            double total) {
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, VALOR_TOTAL)"
        " VALUES (:id, :o, 2024, :m, 1, :q, :r, :p, :u, :t)",
        {{"id", id}, {"o", ordem}, {"m", material}, {"q", quantidade}, {"r", recebida}, {"p", preco},
         {"u", std::string(unidade)}, {"t", total}});
  }

  std::unique_ptr<ImportacaoXml> Legado() {
    auto m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V1, module_.Database1);
    m->CodigoEmpresa = 1;
    m->CNPJEmitente = "37370370000137";
    m->TipoDocumentoXML = "NFe";
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }

  // The lookup answers with the row of that "Documento" (empty: cancel); the "Ordem Compra" of every
  // row offered is kept with its "Valor" and "Valor Índice".
  void Escolhe(const std::string& documento) {
    dialogs->On("TF_PesquisaGlobal", [this, documento](ui::Form& f) {
      auto& p = static_cast<TF_PesquisaGlobal&>(f);
      EXPECT_EQ(p.ResultField, 2);
      EXPECT_FALSE(p.WordSearch);
      oferecidas.clear();
      for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
        oferecidas += p.Query.FieldByName("Ordem Compra").AsString() + " " +
                      Apara(p.Query.FieldByName("Valor").AsString()) + " " +
                      Apara(p.Query.FieldByName("Valor Índice").AsString()) + ";";
      if (documento.empty()) return ui::mrCancel;
      EXPECT_TRUE(p.Query.Locate("Documento", db::Value(documento))) << documento;
      return ui::mrOk;
    });
  }
  static std::string Apara(const std::string& s) { return nota_entrada_teste::SemEspacos(s); }
  std::string Dinheiro(double v) {
    return Apara(Valor("SELECT TO_CHAR(:v, '999G999G999G999D99') FROM DUAL", {{"v", db::Value(v)}}).AsString());
  }
  std::string Chave(int chave) {
    return nota_entrada_teste::ClausulaIn(*session, chave);
  }
  // "order material description quantity unit;" of the "Itens Compra" list.
  static std::string Itens(ImportacaoXml& m) {
    std::string s;
    db::Query& q = m.qryItensCompra;
    for (q.First(); !q.Eof(); q.Next())
      s += q.FieldByName("ORDEM_COMPRA").AsString() + " " + q.FieldByName("CODIGO_MATERIAL").AsString() + " " +
           q.FieldByName("DESCRICAO_MATERIAL").AsString() + " " + q.FieldByName("QUANTIDADE").DisplayText() + " " +
           q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() + " " + q.FieldByName("VALOR_TOTAL").DisplayText() + ";";
    return s;
  }
  static std::string Memo(ImportacaoXml& m) {
    std::string s;
    for (const std::string& l : m.Memo_OrdemCompra) s += l + ",";
    return s;
  }

  std::string oferecidas;
};

// Two orders chosen one after the other: the memo holds both, "Itens Compra" lists the items of both
// by order and material through key 0 (other keys untouched); clearing empties memo, list and key.
TEST_F(ImportacaoXmlV1Ordens, TwoOrdersAreListedWithTheirItemsAndCleared) {
  InsereClausulaIn(1, TVariant::Str("outra lista"));
  auto m = Legado();
  Escolhe("2024/1375");
  m->AdicionaOrdemCompra();
  // Only the supplier's open orders are offered, valued by the index factor (0 counts as 1).
  EXPECT_EQ(oferecidas, "2024/1375 " + Dinheiro(600) + " " + Dinheiro(300) + ";2024/1376 " + Dinheiro(150) + " " +
                            Dinheiro(150) + ";");
  Escolhe("2024/1376");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(Memo(*m), "2024/1375,2024/1376,");
  EXPECT_EQ(Chave(0), "2024/1375,2024/1376,");
  EXPECT_EQ(Itens(*m),
            "2024/1375 501 CAIXA 40X30 20,00 UN 200,00;2024/1375 502 FITA ADESIVA 10,00 RL 100,00;"
            "2024/1376 501 CAIXA 40X30 15,00 UN 150,00;");
  const struct {
    const char* campo;
    const char* titulo;
    const char* formato;
  } colunas[] = {{"ORDEM_COMPRA", "Ordem Compra", ""},           {"CODIGO_MATERIAL", "Código Material", ""},
                 {"DESCRICAO_MATERIAL", "Descrição", ""},         {"QUANTIDADE", "Qtde Compra", ",0.00"},
                 {"CODIGO_UNIDADE_MEDIDA", "Unidade", ""},        {"VALOR_UNITARIO", "Valor Unitário", "###,###,##0.00"},
                 {"VALOR_TOTAL", "Valor Total", "###,###,##0.00"}};
  for (const auto& c : colunas) {
    SCOPED_TRACE(c.campo);
    db::Field& f = m->qryItensCompra.FieldByName(c.campo);
    EXPECT_EQ(f.DisplayLabel(), c.titulo);
    EXPECT_EQ(f.DisplayFormat, c.formato);
  }

  // A cancelled lookup changes nothing.
  Escolhe("");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(Memo(*m), "2024/1375,2024/1376,");
  EXPECT_EQ(m->qryItensCompra.RecordCount(), 3);

  m->LimpaOrdemCompra();
  EXPECT_EQ(Memo(*m), "");
  EXPECT_EQ(Chave(0), "");
  EXPECT_TRUE(m->qryItensCompra.Active());
  EXPECT_TRUE(m->qryItensCompra.IsEmpty());
  EXPECT_EQ(Chave(1), "outra lista,");
}

// Choosing an order refreshes only the grid's current row from its material: a row without one is
// left as it is; a row of a material the order buys for a direct-application request takes the
// request's warehouse. Clearing the orders leaves the rows as they are.
TEST_F(ImportacaoXmlV1Ordens, AChosenOrderRefreshesTheCurrentItemOnly) {
  Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO) VALUES (1, 2, 2, 501, 40)");
  auto m = Legado();
  db::MemTable& t = m->RxMemoryData;
  // Rows as the mapping leaves them, without the material column's own refresh.
  db::Field& produto = t.FieldByName("ProdutoPara");
  const auto aoMudar = produto.OnChange;
  produto.OnChange = nullptr;
  for (const char* material : {"501", ""}) {
    t.Append();
    produto.SetAsString(material);
    t.FieldByName("UnidadeMedida").SetAsString("UN");
    t.Post();
  }
  produto.OnChange = aoMudar;
  const auto linhas = [&] {
    std::string s;
    for (t.First(); !t.Eof(); t.Next())
      s += t.FieldByName("ProdutoPara").AsString() + " " + t.FieldByName("DescricaoProdutoPara").AsString() + " " +
           Texto(t.FieldByName("CodigoAlmoxarifado")) + " " + Texto(t.FieldByName("AplicacaoDireta")) + ";";
    return s;
  };
  t.Last();
  Escolhe("2024/1375");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(linhas(), "501  - -;  - -;");
  EXPECT_EQ(m->qryItensCompra.RecordCount(), 2);

  t.First();
  Escolhe("2024/1376");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(linhas(), "501 CAIXA 40X30 40 1;  - -;");
  EXPECT_EQ(m->qryItensCompra.RecordCount(), 3);

  m->LimpaOrdemCompra();
  EXPECT_EQ(linhas(), "501 CAIXA 40X30 40 1;  - -;");
  EXPECT_TRUE(m->qryItensCompra.IsEmpty());
}

// The memo's lines go to key 0 trimmed, blank ones left out; the list of an earlier choice is replaced.
TEST_F(ImportacaoXmlV1Ordens, TheListTakesTheMemosLinesTrimmed) {
  auto m = Legado();
  m->Memo_OrdemCompra = {"2024/1377"};
  m->carregaItensOrdemCompra();
  EXPECT_EQ(Chave(0), "2024/1377,");
  m->Memo_OrdemCompra = {"  2024/1376 ", "", "   "};
  m->carregaItensOrdemCompra();
  EXPECT_EQ(Chave(0), "2024/1376,");
  EXPECT_EQ(Itens(*m), "2024/1376 501 CAIXA 40X30 15,00 UN 150,00;");
}

// The day's divergence report of a company without any: one page with its header and footer and no
// detail line, read as the page's text.
TEST_F(ImportacaoXmlV1Ordens, ADayWithoutDivergencesGivesOnePageWithTheHeaderOnly) {
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, 'NF-e não consta')");
  Sql("INSERT INTO TALVO_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA,"
      " CODIGO_RETORNO_SEFAZ) VALUES (:o, 'CLERK', 'ONTEM', 1, 217)",
      {{"o", hoje - 0.5}});
  auto m = Legado();
  int previews = 0;
  dialogs->On("TF_Preview", [&](ui::Form&) {
    ++previews;
    return ui::mrCancel;
  });
  m->ImprimeDivergencias();
  EXPECT_EQ(previews, 1);
  const report::Documento& doc = m->ppRDivergencia.Paginas();
  ASSERT_EQ(doc.QtePaginas(), 1);
  const std::string pagina = testing::PrintToString(doc.Textos(0));
  for (const char* t : {"RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA", "Empresa:",
                        "Data Importação", "Usuário", "Cód. Divergencia", "Descrição Divergencia", "Chave NFe",
                        "Talvo", "Emissão:", "Página 1 de 1"})
    EXPECT_TRUE(doc.PaginaContem(0, t)) << t << "\n" << pagina;
  EXPECT_TRUE(doc.PaginaContem(0, "Usuário: " + UsuarioAtual())) << pagina;
  for (const char* t : {"ONTEM", "217", "NF-e não consta"}) EXPECT_FALSE(doc.PaginaContem(0, t)) << t;
}

// "&DANFE" without an access key asks no service.
TEST_F(ImportacaoXmlV1Ordens, TheDanfeOfAnEmptyKeyIsRefused) {
  auto m = Legado();
  m->nChaveAcesso = " ";
  messages->ExpectDlg("Chave de acesso não informada! Não é possível obter o DANFE.", ui::mtWarning, ui::mbOK);
  EXPECT_EQ(m->BaixaDanfe(), "");
  messages->VerifyDone();
}

// A CT-e component's mapping is learned at the save when its own description has no row yet, even
// though the mapping's search was left standing on another component's row.
TEST_F(ImportacaoXmlV1Ordens, ACteComponentIsLearnedWhateverTheSearchWasLeftOn) {
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL) VALUES (90, 13, 'FRETE PESO', 501)");
  auto m = Legado();
  m->TipoDocumentoXML = "CTe";
  m->FSeqCategoriaEntrada = db::Value(13);
  m->Q_BuscaParametroImport.SQL().SetText(
      "SELECT * FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE WHERE MATERIAL_DESCRICAO_DE = 'FRETE PESO'");
  m->Q_BuscaParametroImport.Open();
  ASSERT_FALSE(m->Q_BuscaParametroImport.IsEmpty());
  const auto componente = [&](const char* descricao) {
    m->RxMemoryData.Append();
    ImportacaoXml::PoeTexto(m->RxMemoryData.FieldByName("ProdutoDescricao"), descricao);
    m->RxMemoryData.Post();
  };
  db::Query insere;
  insere.SQL().SetText(
      "SELECT :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_SITUACAO_TRIBUTARIA, :ALIQUOTA_ICMS_NFE,"
      " :SITUACAO_TRIBUTARIA_IPI, :ALIQUOTA_IPI_NFE, :SITUACAO_TRIBUTARIA_PIS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS FROM DUAL");
  insere.ParamByName("CODIGO_MATERIAL").SetAsFloat(502);
  insere.ParamByName("CODIGO_UNIDADE_MEDIDA").SetAsString("SV");
  for (const char* p : {"CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS"})
    insere.ParamByName(p).SetAsString("090");
  for (const char* p : {"ALIQUOTA_ICMS_NFE", "ALIQUOTA_IPI_NFE", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
    insere.ParamByName(p).SetAsFloat(0);
  // The component of the row the search stands on is not learned twice...
  componente("Frete peso");
  m->gravaParametrosCte(insere);
  EXPECT_FALSE(m->ParametroCteGravado);
  // ...another one is.
  componente("Pedagio");
  m->gravaParametrosCte(insere);
  EXPECT_TRUE(m->ParametroCteGravado);
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE"
                  " WHERE MATERIAL_DESCRICAO_DE = 'PEDAGIO' AND SEQUENCIAL_CATEGORIA_ENTRADA = 13")
                .AsInteger(),
            502);
}

}  // namespace
}  // namespace nota_entrada_teste

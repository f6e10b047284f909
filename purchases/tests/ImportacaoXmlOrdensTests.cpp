// The purchase orders of an imported invoice: the order lookup (the supplier group's open orders of
// the company, valued by the index factor of the entry date), appending and removing orders on the
// NF-e 4.00 screen, the memo of the NF-e 3.10 screen, the merge, the order number of a text, the
// direct flag and the category's order obligation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXmlTela.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

class ImportacaoXmlOrdens : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    // Supplier 372 is a branch of 370 (same group); 373 is of another group.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, CGC_MATRIZ, RAZAO_SOCIAL, UF, SITUACAO) VALUES"
        " (372, '37370370000218', '37370370000137', 'Embalagens Pantanal Filial', 'MS', 'A'),"
        " (373, '99888777000166', NULL, 'Outro Grupo Ltda', 'MS', 'A')");
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1, 'Embalagens')");
    Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (1, 1, 'Caixas', 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (501, 'CAIXA', 'M', 'UN', 1, 1), (502, 'SEM GRUPO', 'M', 'UN', NULL, NULL)");
    // Index 2 is worth 2 on the entry day; index 3 has a rate of 0 that day.
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar'), (3, 'Euro')");
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 2), (3, :d, 0)",
        {db::Param{"d", db::Value(hoje), true}});
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO,"
        " OBRIGATORIO_ORDEM_COMPRA) VALUES (71, 'Compra com ordem', 1), (72, 'Compra livre', 0), (73, 'Sem regra', NULL)");
  }

  struct Ordem {
    int numero, fornecedor, indice;
    double total;
    int empresa = 1, enviada = 1;
    const char* aprovado = "S";
    bool baixada = false;
    int direta = 0;
  };
  // Order 2024/numero ("2024/numero" its NUMERO_ORDEM), issued 10 days ago, due 3 days ago.
  void CriaOrdem(const Ordem& o) {
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
        " ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, DATA_BAIXA, DATA_PREVISAO_ENTREGA,"
        " CODIGO_INDICE, VALOR_TOTAL, DIRETA, CODIGO_EMPENHO, ANO_PROCESSO, NUMERO_PROCESSO)"
        " VALUES (:n, :e, :f, :emissao, 2024, :n, :doc, :env, :apr, :baixa, :prev, :i, :t, :dir, :emp, :ap, :np)",
        {{"n", o.numero}, {"e", o.empresa}, {"f", o.fornecedor}, db::Param{"emissao", db::Value(hoje - 10), true},
         {"doc", "2024/" + std::to_string(o.numero)}, {"env", o.enviada}, {"apr", std::string(o.aprovado)},
         db::Param{"baixa", o.baixada ? db::Value(hoje) : db::Value(), true},
         db::Param{"prev", db::Value(hoje - 3), true}, {"i", o.indice}, {"t", o.total}, {"dir", o.direta},
         {"emp", o.numero * 10}, {"ap", o.numero == 1375 ? db::Value(2024) : db::Value()},
         {"np", o.numero == 1375 ? db::Value(12) : db::Value()}});
  }
  void Item(int id, int ordem, int material, double quantidade, double recebida, double preco, int aprovado = 1) {
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) VALUES (:id, :o, 2024, :m, :a, :q, :r, :p)",
        {{"id", id}, {"o", ordem}, {"m", material}, {"a", aprovado}, {"q", quantidade}, {"r", recebida},
         {"p", preco}});
  }

  std::unique_ptr<ImportacaoXml> Modelo(G g) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->CNPJEmitente = "37370370000137";
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }

  // The lookup answers with the row of that "Documento" (an empty one cancels); every row offered
  // is kept by its "Ordem Compra" with its columns as text (by name: the server spells them in capitals).
  void Escolhe(const std::string& documento) {
    dialogs->On("TF_PesquisaGlobal", [this, documento](ui::Form& f) {
      auto& p = static_cast<TF_PesquisaGlobal&>(f);
      EXPECT_EQ(p.ResultField, 2);
      EXPECT_FALSE(p.WordSearch);
      EXPECT_EQ(p.ClientWidth(), 750);
      oferecidas.clear();
      for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) {
        std::map<std::string, std::string>& linha = oferecidas[p.Query.FieldByName("Ordem Compra").AsString()];
        for (const char* coluna : {"Documento", "Processo Compra", "Atraso", "Valor", "Vr.Pendente", "Índice",
                                   "Valor Índice"})
          linha[coluna] = Apara(p.Query.FieldByName(coluna).AsString());
      }
      if (documento.empty()) return ui::mrCancel;
      EXPECT_TRUE(p.Query.Locate("Documento", db::Value(documento))) << documento;
      return ui::mrOk;
    });
  }
  static std::string Apara(const std::string& s) { return nota_entrada_teste::SemEspacos(s); }
  static std::string Linhas(const std::vector<std::string>& l) {
    std::string s;
    for (const std::string& x : l) s += x + ",";
    return s;
  }
  std::string Chave(int chave) {
    return nota_entrada_teste::ClausulaIn(*session, chave);
  }
  // "Valor" and "Vr.Pendente" as the database writes 200.00 with its own separators.
  std::string Dinheiro(double v) {
    return Apara(Valor("SELECT TO_CHAR(:v, '999G999G999G999D99') FROM DUAL", {{"v", db::Value(v)}}).AsString());
  }

  std::map<std::string, std::map<std::string, std::string>> oferecidas;
};

// The lookup offers the open orders of the company from the issuer's supplier group, valued by the
// index factor of the entry date: a factor of 0 or none counts as 1, a factor of 2 doubles "Valor"
// and "Vr.Pendente" but not "Valor Índice".
TEST_F(ImportacaoXmlOrdens, TheLookupOffersTheGroupsOpenOrdersValuedByTheIndexFactor) {
  CriaOrdem({1375, 370, 1, 100});  // index without a rate: factor none
  CriaOrdem({1376, 372, 2, 100});  // the branch's, factor 2
  CriaOrdem({1377, 370, 3, 100});  // factor 0
  CriaOrdem({1380, 373, 1, 100});                             // another group
  CriaOrdem({1381, 370, 1, 100, 2});                          // another company
  CriaOrdem({1382, 370, 1, 100, 1, 0});                       // not sent
  CriaOrdem({1383, 370, 1, 100, 1, 1, "N"});                  // not approved
  CriaOrdem({1384, 370, 1, 100, 1, 1, "S", true});            // closed by hand
  CriaOrdem({1385, 370, 1, 100});                             // its item received
  CriaOrdem({1386, 370, 1, 100});                             // its item not approved
  CriaOrdem({1387, 370, 1, 100});                             // its material has no group
  Item(1, 1375, 501, 10, 4, 5);  // 6 x 5 to receive
  Item(2, 1375, 501, 3, 3, 7);   // received: not counted
  Item(3, 1376, 501, 2, 0, 10);
  Item(4, 1377, 501, 1, 0, 8);
  Item(5, 1380, 501, 1, 0, 1);
  Item(6, 1381, 501, 1, 0, 1);
  Item(7, 1382, 501, 1, 0, 1);
  Item(8, 1383, 501, 1, 0, 1);
  Item(9, 1384, 501, 1, 0, 1);
  Item(10, 1385, 501, 1, 1, 1);
  Item(11, 1386, 501, 1, 0, 1, 0);
  Item(12, 1387, 502, 1, 0, 1);
  auto m = Modelo(G::V3);
  Escolhe("");
  EXPECT_EQ(m->PesquisaOrdemCompra(), "");
  ASSERT_EQ(oferecidas.size(), 3u);
  const struct {
    const char* ordem;
    double valor, pendente;
    const char* indice;
    const char* processo;
  } casos[] = {{"2024/1375", 100, 30, "Real", "2024/12"},
               {"2024/1376", 200, 40, "Dólar", ""},
               {"2024/1377", 100, 8, "Euro", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ordem);
    ASSERT_EQ(oferecidas.count(c.ordem), 1u);
    auto& l = oferecidas[c.ordem];
    EXPECT_EQ(l["Documento"], c.ordem);
    EXPECT_EQ(l["Valor"], Dinheiro(c.valor));
    EXPECT_EQ(l["Vr.Pendente"], Dinheiro(c.pendente));
    EXPECT_EQ(l["Valor Índice"], Dinheiro(100));
    EXPECT_EQ(l["Índice"], c.indice);
    EXPECT_EQ(l["Processo Compra"], c.processo);
    EXPECT_EQ(l["Atraso"], "3");
  }
  // Without an entry date every factor counts as 1.
  m->edt_Data.clear();
  m->PesquisaOrdemCompra();
  EXPECT_EQ(oferecidas["2024/1376"]["Valor"], Dinheiro(100));
}

// On the 4.00 screen a chosen order is appended with its account and payment terms and rebuilds the
// memo; chosen twice it is there twice, and the merge makes one line of it while an unresolved row's
// line survives through key 98. Removing asks first: No keeps the row, Yes deletes it.
TEST_F(ImportacaoXmlOrdens, OrdersAreAppendedMergedAndRemovedAfterTheConfirmation) {
  CriaOrdem({1375, 370, 1, 100});
  Item(1, 1375, 501, 10, 0, 5);
  Sql("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, '30 dias', 30)");
  Sql("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
      " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (1, 1375, 2024, 1, 100)");
  auto m = Modelo(G::V3);
  db::MemTable& o = m->RxMemoryOrdemCompra;
  Escolhe("2024/1375");
  m->AdicionaOrdemCompra();
  m->AdicionaOrdemCompra();
  ASSERT_EQ(o.RecordCount(), 2);
  EXPECT_EQ(o.FieldByName("ANO_ORDEM_COMPRA").AsInteger(), 2024);
  EXPECT_EQ(o.FieldByName("NUMERO_ORDEM_COMPRA").AsString(), "1375");
  EXPECT_EQ(o.FieldByName("CODIGO_EMPENHO").AsInteger(), 13750);
  EXPECT_EQ(o.FieldByName("PRAZO_PAGAMENTO").AsString(), "30 DIAS");
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "2024/1375,2024/1375,");
  // The terms of the supplier's offer in the quotation of the order's process come first.
  Sql("INSERT INTO TALVO_MAT.CONDICAO_PAGAMENTO_COMPRA (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO) VALUES"
      " (1, '28 DDL'), (2, 'A VISTA')");
  Sql("INSERT INTO TALVO_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO) VALUES (1, 2024, 12)");
  Sql("INSERT INTO TALVO_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA_FORNECEDOR, ID_COTACAO_COMPRA,"
      " CODIGO_FORNECEDOR, ID_CONDICAO_PAGAMENTO_COMPRA) VALUES (1, 1, 370, 1), (2, 1, 373, 2)");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(o.FieldByName("PRAZO_PAGAMENTO").AsString(), "28 DDL");
  o.Delete();
  // Cancelling the lookup changes nothing.
  Escolhe("");
  m->AdicionaOrdemCompra();
  EXPECT_EQ(o.RecordCount(), 2);

  // A row whose order is not in the database (as an item's xPed brings).
  o.Append();
  o.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("6320");
  o.Post();
  m->consolidaOrdensCompra();
  EXPECT_EQ(Chave(99), "2024/1375,2024/1375,");
  EXPECT_EQ(Chave(98), "/6320,2024/1375,2024/1375,");
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "/6320,2024/1375,");

  o.First();
  Espera("Confirma exclusão do registro selecionado?", ui::mrNo);
  m->ExcluiOrdemCompra();
  EXPECT_EQ(o.RecordCount(), 3);
  Espera("Confirma exclusão do registro selecionado?", ui::mrYes);
  m->ExcluiOrdemCompra();
  EXPECT_EQ(o.RecordCount(), 2);
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "2024/1375,/6320,");
  messages->VerifyDone();
}

// On the 3.10 screen the chosen text is appended to the memo as it is (twice when chosen twice) and
// "Limpar" empties it.
TEST_F(ImportacaoXmlOrdens, TheNfe310ScreenAppendsTheChosenOrderToTheMemoAndEmptiesIt) {
  CriaOrdem({1375, 370, 1, 100});
  Item(1, 1375, 501, 10, 0, 5);
  auto m = Modelo(G::V2);
  Escolhe("2024/1375");
  m->AdicionaOrdemCompra();
  m->AdicionaOrdemCompra();
  EXPECT_EQ(Linhas(m->Memo_OrdemCompra), "2024/1375,2024/1375,");
  EXPECT_TRUE(m->RxMemoryOrdemCompra.IsEmpty());
  m->LimpaOrdemCompra();
  EXPECT_TRUE(m->Memo_OrdemCompra.empty());
}

// The order number of a text: the year is its first four characters, the number what follows the
// fifth; a short text looks for number 0.
TEST_F(ImportacaoXmlOrdens, TheOrderNumberOfATextReadsYearAndNumberByPosition) {
  CriaOrdem({1375, 370, 1, 100});
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA,"
      " NUMERO_ORDEM) VALUES (9, 1, 2024, 0, 'OC-ZERO')");
  auto m = Modelo(G::V3);
  const struct {
    const char* texto;
    const char* numero;
  } casos[] = {{"2024/1375", "2024/1375"}, {"2024-1375", "2024/1375"}, {"2024/", "OC-ZERO"},
               {"2024", "OC-ZERO"},        {"2025/1375", ""},          {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(m->buscaNumeroOrdem(c.texto), c.numero) << c.texto;
}

// The direct flag follows the first order read of the memo; no order read gives 0.
TEST_F(ImportacaoXmlOrdens, TheDirectFlagFollowsTheListedOrder) {
  CriaOrdem({1375, 370, 1, 100, 1, 1, "S", false, 1});
  CriaOrdem({1376, 370, 1, 100});
  auto m = Modelo(G::V3);
  const struct {
    std::vector<std::string> memo;
    int direta;
  } casos[] = {{{"2024/1375"}, 1}, {{"2024/1376"}, 0}, {{"2024/9999"}, 0}, {{}, 0}};
  for (const auto& c : casos) {
    m->ordemCompraDireta = 7;
    m->Memo_OrdemCompra = c.memo;
    m->verificaOrdemCompraDireta();
    EXPECT_EQ(m->ordemCompraDireta, c.direta) << Linhas(c.memo);
  }
}

// The obligation: on the 4.00 screen a shown order group, a category demanding an order and no
// order refuse with the message; an order, a category without the demand, a hidden group or the
// 3.10 screen let the save go on.
TEST_F(ImportacaoXmlOrdens, TheOrderObligationRefusesOnlyOnTheNfe400Screen) {
  auto v3 = Modelo(G::V3);
  EXPECT_TRUE(v3->categoriaExigeOrdemCompra(71));
  EXPECT_FALSE(v3->categoriaExigeOrdemCompra(72));
  EXPECT_FALSE(v3->categoriaExigeOrdemCompra(73));
  EXPECT_FALSE(v3->categoriaExigeOrdemCompra(99));

  v3->gbOrdemCompra_Visible = true;
  v3->FSeqCategoriaEntrada = db::Value(71);
  EsperaCaixa("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório.",
              ".:: Informação ::.");
  EXPECT_THROW(v3->VerificaOrdemCompraObrigatoria(), ui::EAbort);
  messages->VerifyDone();

  v3->FSeqCategoriaEntrada = db::Value(72);
  EXPECT_NO_THROW(v3->VerificaOrdemCompraObrigatoria());
  v3->FSeqCategoriaEntrada = db::Value(71);
  v3->gbOrdemCompra_Visible = false;
  EXPECT_NO_THROW(v3->VerificaOrdemCompraObrigatoria());
  v3->gbOrdemCompra_Visible = true;
  v3->RxMemoryOrdemCompra.Append();
  v3->RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("1");
  v3->RxMemoryOrdemCompra.Post();
  EXPECT_NO_THROW(v3->VerificaOrdemCompraObrigatoria());

  auto v2 = Modelo(G::V2);
  v2->gbOrdemCompra_Visible = true;
  v2->FSeqCategoriaEntrada = db::Value(71);
  EXPECT_NO_THROW(v2->VerificaOrdemCompraObrigatoria());
}

// The screens' buttons: on 4.00 "+" and "-" of the order group append and remove (the grid follows);
// on 3.10 the memo is read-only, "Ordem Compra" appends to it what the lookup returns and "Limpar"
// empties it.
class ImportacaoXmlOrdensTela : public ImportacaoXmlOrdens {
public:
  void TearDown() override {
    if (tela) ui::Free(tela);
    ImportacaoXmlOrdens::TearDown();
  }
  compras::TelaImportacaoXml& Tela(G g) {
    if (g == G::V3)
      tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
    else
      tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(app.get());
    tela->modelo.CodigoEmpresa = 1;
    tela->modelo.CNPJEmitente = "37370370000137";
    tela->edt_Data->SetText(db::FormatDateTime("dd/mm/yyyy", hoje));
    return *tela;
  }
  compras::TelaImportacaoXml* tela = nullptr;
};

TEST_F(ImportacaoXmlOrdensTela, TheOrderButtonsOfEachScreenFillTheirList) {
  CriaOrdem({1375, 370, 1, 100});
  Item(1, 1375, 501, 10, 0, 5);
  Escolhe("2024/1375");
  {
    compras::TelaImportacaoXml& t = Tela(G::V3);
    ASSERT_NE(t.b_add_ordem, nullptr);
    EXPECT_EQ(t.b_add_ordem->Hint(), "Adiciona registro ");
    EXPECT_EQ(t.b_exclui_ordem->Hint(), "Exclui registro ");
    t.b_add_ordem->Click();
    EXPECT_EQ(t.cxGridOrdemCompra->ViewRecordCount(), 1);
    EXPECT_EQ(Linhas(t.modelo.Memo_OrdemCompra), "2024/1375,");
    Espera("Confirma exclusão do registro selecionado?", ui::mrYes);
    t.b_exclui_ordem->Click();
    EXPECT_EQ(t.cxGridOrdemCompra->ViewRecordCount(), 0);
    EXPECT_TRUE(t.modelo.Memo_OrdemCompra.empty());
    ui::Free(tela);
    tela = nullptr;
  }
  compras::TelaImportacaoXml& t = Tela(G::V2);
  EXPECT_EQ(t.b_add_ordem, nullptr);
  EXPECT_FALSE(t.Memo_OrdemCompra->Enabled());
  EXPECT_EQ(t.B_LimpaOC->Hint(), "Limpar");
  t.B_OrdemCompra->Click();
  t.B_OrdemCompra->Click();
  EXPECT_EQ(t.Memo_OrdemCompra->Lines(), (std::vector<std::string>{"2024/1375", "2024/1375"}));
  t.B_LimpaOC->Click();
  EXPECT_TRUE(t.Memo_OrdemCompra->Lines().empty());
  EXPECT_TRUE(t.modelo.Memo_OrdemCompra.empty());
  messages->VerifyDone();
}

}  // namespace
}  // namespace nota_entrada_teste

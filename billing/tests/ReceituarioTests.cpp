// Agronomic prescriptions from the issued-invoice list: issuing them for the
// selected printed invoices (one agronomist asked per run), the products left
// without a crop, the prescription list and its dot-matrix pages.
#include <gtest/gtest.h>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Receituarios.h"
#include "billing/tests/FaturamentoTeste.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace fat {
namespace {

// Runs the prescription button of the invoice list from end to end against a seeded database.
// SetUp stores one company, one load, one order and three printed invoices, and each test then
// scripts the dialogs before it clicks, because the click opens them and returns only after they
// are answered. Agronomos plays the user in the agronomist lookup, and Lista_Receituarios records
// the rows of the prescription list and can act on that form while it is open. Tests that need
// other data change it before Lista shows the load.
class Receituario : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // The lookup form is reached through a global pointer, so the previous value is kept and
    // TearDown puts it back. The base SetUp has to run first because app is used here.
    pesquisaAnterior_ = F_PesquisaGlobal;
    F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CIDADE) "
        "VALUES (200, 'Fazenda Boa Safra', 'Boa Safra', 'GO', 'Rio Verde')");
    Sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO, CIDADE) "
        "VALUES (1, 1, 'Sítio Aurora', 'Rodovia GO-174 km 12', 'Rio Verde')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO) "
        "VALUES (1, 'Venda', '1', 'NF', 'V')");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
        "SELECT 950, 'Faturista', TRIM(USER), 1, 1 FROM DUAL");
    // The herbicide is sold in boxes of 20 litres; the prescription is the one-litre base product's.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
        "CODIGO_MATERIAL, QUANTIDADE_EMBALAGEM, METODO_CONVERSAO_UNIDADE) VALUES "
        "(20, '2001', 'Herbicida Campo Limpo 1 L', 'L', 20, 1, 'M'), "
        "(21, '2002', 'Herbicida Campo Limpo cx 20 L', 'CX', 20, 20, 'M'), "
        "(30, '3001', 'Adubo foliar 5 L', 'L', 30, 1, 'M')");
    // Crop 1 is what Nota puts on its order items, and the prescription below is stored for the
    // same crop.
    Sql("INSERT INTO TALVO_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (1, 'Soja')");
    Sql("INSERT INTO TALVO_AGR.PRAGA (ID_PRAGA, NOME_CIENTIFICO, NOME_VULGAR) VALUES (1, 'Conyza spp.', 'Buva')");
    Sql("INSERT INTO TALVO_AGR.FORMA_APLICACAO (ID_FORMA_APLICACAO, DESCRICAO) VALUES (1, 'Terrestre')");
    Sql("INSERT INTO TALVO_AGR.UNIDADE_AREA (UNIDADE_MEDIDA_AREA, DESCRICAO) VALUES ('ha', 'Hectare')");
    Sql("INSERT INTO TALVO_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, CREA, VISTO, ENDERECO, BAIRRO, CIDADE, UF) VALUES "
        "(1, 'Ana Ribeiro', '123.456.789-09', 'GO-12345', 'V-77', 'Rua das Palmeiras 10', 'Centro', 'Rio Verde', "
        "'GO'), (2, 'Bruno Costa', '987.654.321-00', 'GO-999', NULL, 'Rua B', 'Centro', 'Jataí', 'GO')");
    // Only Ana's record is open (ENCERRADO 0). Bruno's is closed, so the lookup must not offer
    // him.
    Sql("INSERT INTO TALVO_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO, ENCERRADO) VALUES "
        "(1, 1, 555, 0), (2, 2, 556, 1)");
    std::string manejo, recomendacao;
    for (int i = 1; i <= 12; ++i) manejo += "Manejo linha " + std::to_string(i) + "\n";
    // "Manejo linha 1" is exactly 14 characters, so the replacement stops before the newline and
    // the added \r makes that line end in \r\n. The other 11 lines end in a bare \n, while all 14
    // recommendation lines use \r\n, so the stored texts hold both kinds of line break and one
    // overlong line.
    manejo.replace(0, 14, std::string(130, 'M') + "\r");  // the first line is 130 characters long
    for (int i = 1; i <= 14; ++i) recomendacao += "Recomendação " + std::to_string(i) + "\r\n";
    // Stored for product 20, the one-litre base, while the invoices sell product 21. The two share
    // CODIGO_MATERIAL 20.
    Sql("INSERT INTO TALVO_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, DOSE, "
        "UNIDADE_DOSE, UNIDADE_MEDIDA_AREA, NUMERO_APLICACAO, FORMULACAO, ID_FORMA_APLICACAO, CONCENTRACAO, "
        "EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) VALUES (1, 20, 1, 1, 2.5, 'L', 'ha', 2, "
        "'Concentrado solúvel', 1, '480 g/L', 'Pós-emergência', '30 dias', :m, :r)",
        {{"m", manejo}, {"r", recomendacao}});
    Romaneio r;
    r.seq = 10;
    r.empresa = 2;
    Cria(r);
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1001, 2, 1001, 200, 'F', 10, 1, 1)");
    // Comes last because the rows written by Nota name load 10, order 1001 and the products and
    // crop inserted above.
    for (int i = 1; i <= 3; ++i) Nota(i);
  }
  void TearDown() override {
    // Restored before the base teardown, so the global no longer points at the form created for
    // this test.
    F_PesquisaGlobal = pesquisaAnterior_;
    FaturamentoTeste::TearDown();
  }
  // Printed invoice 100 + i with 2 boxes of the herbicide for soy.
  void Nota(int i) {
    // One key serves the invoice, its order item and its invoice item: i = 1 gives key 1001 and
    // printed number 101. That key has the same value as the order's own number, so the meaning of
    // 1001 in an insert depends on the column.
    const int chave = 1000 + i;
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, ORIGEM, VALOR_TOTAL, "
        "ID_PROPRIEDADE_RURAL) VALUES (:c, 2, :n, '1', 'NF', :d, 200, 10, 1001, 'I', 'A', 1000, 1)",
        {{"c", chave}, {"n", 100 + i}, {"d", 46000.0}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "ID_CULTURA) VALUES (:c, 1001, 21, 2, 1)",
        {{"c", chave}});
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) VALUES (:c, :c, 21, :c, 2)",
        {{"c", chave}});
  }
  TF_Nota_Faturada* Lista() {
    // Abre runs only while f is null, but the load is shown again on every call, so call this
    // after changing the data.
    if (!f) Abre();
    F_Nota_Faturada->MostraRomaneio(10);
    return F_Nota_Faturada;
  }
  // The agronomist lookup: answers with the agronomist of the list, none cancels.
  void Agronomos(std::vector<const char*> escolhas, std::vector<std::vector<std::string>>* oferecidos = nullptr) {
    // The queue outlives this call and is shared by all copies of the handler, so each lookup
    // consumes one answer. It holds plain pointers, which is why callers pass string literals.
    auto fila = std::make_shared<std::vector<const char*>>(std::move(escolhas));
    dialogs->On("TF_PesquisaGlobal", [this, fila, oferecidos](ui::Form& form) {
      ++perguntas;
      auto& g = dynamic_cast<TF_PesquisaGlobal&>(form);
      g.Word_Search->SetText("%");
      g.B_Pesquisa->Click();
      std::vector<std::string> nomes;
      // The names are collected before an answer is picked, because picking moves the same query.
      for (g.Query.First(); !g.Query.Eof(); g.Query.Next()) nomes.push_back(g.Query.Fields(0).AsString());
      if (oferecidos) oferecidos->push_back(nomes);
      // An exhausted queue gives nullptr too, so an unexpected extra lookup is cancelled but still
      // counted in perguntas.
      const char* escolha = fila->empty() ? nullptr : fila->front();
      if (!fila->empty()) fila->erase(fila->begin());
      if (!escolha) return ui::mrCancel;
      for (g.Query.First(); !g.Query.Eof(); g.Query.Next())
        if (g.Query.Fields(0).AsString() == escolha) return ui::mrOk;
      return ui::mrCancel;
    });
  }
  // What TF_Receituarios showed: "invoice/prescription" per row.
  void Lista_Receituarios(std::vector<std::string>* linhas, const std::function<void(TF_Receituarios&)>& faz = {}) {
    // Rows are appended, so a test that runs twice clears its vector in between. The handler keeps
    // the pointer and a copy of faz; the vector and whatever faz captures by reference must live
    // until the dialog has run.
    dialogs->On("TF_Receituarios", [linhas, faz](ui::Form& form) {
      auto& r = dynamic_cast<TF_Receituarios&>(form);
      for (r.Q_ReceituarioB.First(); !r.Q_ReceituarioB.Eof(); r.Q_ReceituarioB.Next())
        linhas->push_back(r.Q_ReceituarioB.FieldByName("NOTA_SAIDA").AsString() + "/" +
                          r.Q_ReceituarioB.FieldByName("NUMERO_RECEITA").AsString());
      if (faz) faz(r);
      return ui::mrOk;
    });
  }
  // Counts the whole table, so the result covers every issue made since the test began.
  int Emissoes() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_AGR.EMISSAO_RECEITUARIO").AsInteger()); }

  // Counts over the whole test and is not reset by Agronomos. Each test starts at zero because
  // GoogleTest builds a new fixture object for it.
  int perguntas = 0;
  TF_PesquisaGlobal* pesquisaAnterior_ = nullptr;
};

TEST_F(Receituario, TheAgronomistIsAskedOnceForThreeInvoices) {
  TF_Nota_Faturada* l = Lista();
  // The handler is called directly further down, so the button's visibility needs its own check.
  ASSERT_TRUE(l->b_receituario->Visible());
  l->b_Selecionar->Click();
  std::vector<std::vector<std::string>> oferecidos;
  // One answer is enough for three invoices only if the run keeps the agronomist. A second lookup
  // would be cancelled and raise the count to 2.
  Agronomos({"Ana Ribeiro"}, &oferecidos);
  std::vector<std::string> linhas;
  Lista_Receituarios(&linhas);
  l->b_receituarioClick(l);
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(oferecidos, (std::vector<std::vector<std::string>>{{"Ana Ribeiro"}})) << "only open records";
  EXPECT_EQ(linhas, (std::vector<std::string>{"Nota Fiscal Nr. 101/1", "Nota Fiscal Nr. 102/2",
                                              "Nota Fiscal Nr. 103/3"}));
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat(), 101) << "back on the row it started from";

  // A second run finds them issued: nobody is asked, nothing is issued twice.
  linhas.clear();
  // The answer queue is empty by now, so a lookup here would show up as perguntas 2. The list must
  // still show the three prescriptions already issued.
  l->b_receituarioClick(l);
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(Emissoes(), 3);
  EXPECT_EQ(linhas.size(), 3u);
}

TEST_F(Receituario, ACancelledLookupSkipsOnlyItsInvoice) {
  TF_Nota_Faturada* l = Lista();
  l->b_Selecionar->Click();
  // Invoice 101 is cancelled, 102 gets Ana, and 103 reuses her, hence two questions. The skipped
  // invoice uses up no prescription number: 102 receives number 1.
  Agronomos({nullptr, "Ana Ribeiro"});
  std::vector<std::string> linhas;
  Lista_Receituarios(&linhas);
  l->b_receituarioClick(l);
  EXPECT_EQ(perguntas, 2);
  EXPECT_EQ(linhas, (std::vector<std::string>{"Nota Fiscal Nr. 102/1", "Nota Fiscal Nr. 103/2"}));
}

TEST_F(Receituario, ProductsWithoutCropAreNamedAndCancelledInvoicesSkipped) {
  // The order item has no ID_CULTURA, which is what leaves product 3001 without a crop. Here 1001
  // is the order; in the next insert it is the key of invoice 101.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
      "VALUES (2001, 1001, 30, 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) VALUES (2001, 1001, 30, 2001, 1)");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
  TF_Nota_Faturada* l = Lista();
  l->b_Selecionar->Click();
  messages->ExpectDlg("As receitas para os produtos 3001 não foram geradas porque não possuem culturas no cadastro de "
                      "pedidos !",
                      ui::mtInformation, ui::mbOK);
  Agronomos({"Ana Ribeiro"});
  std::vector<std::string> linhas;
  Lista_Receituarios(&linhas);
  l->b_receituarioClick(l);
  // Invoice 101 keeps the prescription for its herbicide although its other product was refused.
  // Cancelled invoice 102 takes no number, so 103 gets 2.
  EXPECT_EQ(linhas, (std::vector<std::string>{"Nota Fiscal Nr. 101/1", "Nota Fiscal Nr. 103/2"}));

  // Without a selection nothing runs.
  l->DBGrid1->ClearSelection();
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(l->b_receituarioClick(l), ui::EAbort);
}

TEST_F(Receituario, ThePrescriptionsPrintOnePageEachAtTheFormsPositions) {
  TF_Nota_Faturada* l = Lista();
  l->b_Selecionar->Click();
  Agronomos({"Ana Ribeiro"});
  std::vector<std::string> linhas;
  print::Captura captura;
  Lista_Receituarios(&linhas, [&](TF_Receituarios& r) {
    // The sold item is box 2002, but the row names the base product 2001, its code right-aligned
    // to nine characters.
    EXPECT_EQ(r.Q_ReceituarioB.FieldByName("PRODUTO").AsString(), "     2001 - Herbicida Campo Limpo 1 L");
    EXPECT_EQ(r.Q_ReceituarioB.FieldByName("NOME_PROPRIEDADE").AsString(),
              "Sítio Aurora / Rodovia GO-174 km 12 - Rio Verde");
    // 2 boxes of 20 litres make 40 litres, and 40 / 2.5 litres per hectare covers 16 hectares. The
    // two applications do not divide the area.
    EXPECT_DOUBLE_EQ(r.Q_ReceituarioB.FieldByName("TOTAL_ADQUIRIR").AsFloat(), 40);
    EXPECT_DOUBLE_EQ(r.Q_ReceituarioB.FieldByName("AREA").AsFloat(), 16);
    // Nothing selected: refused.
    r.DBGrid1->ClearSelection();
    messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", ui::mtInformation, ui::mbOK);
    // The abort is caught here, inside the open dialog, so the rest of the callback still runs.
    EXPECT_THROW(r.b_imprimirClick(&r), ui::EAbort);
    r.btSelecionaTodos->Click();
    // Replaces the full selection with the first two rows, 101 and 102. Invoice 103 stays out,
    // which is why two pages are expected and not three.
    r.Q_ReceituarioB.First();
    r.DBGrid1->ClearSelection();
    r.DBGrid1->SetCurrentRowSelected(true);
    r.Q_ReceituarioB.Next();
    r.DBGrid1->SetCurrentRowSelected(true);
    r.DBGrid1->Flush();
    Foto(&r, "TF_Receituarios");
    r.b_imprimirClick(&r);
  });
  l->b_receituarioClick(l);
  // Fatal on purpose, since at(0) would throw if nothing had been printed. Both prescriptions
  // belong to a single print job.
  ASSERT_EQ(captura.Trabalhos().size(), 1u);
  const print::Trabalho& t = captura.Trabalhos().at(0);
  EXPECT_EQ(t.paginas.size(), 2u);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "billing/tests/fixtures/receituario_101_102.txt"));
}

}  // namespace
}  // namespace fat

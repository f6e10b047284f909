// The invoice's items on the header form: three items typed through the item screen and what each
// save sets off (rows, header totals, generated tax lines rebuilt and typed ones kept), the marked
// items deleted with their dependent rows and the DIFAL titles of an invoice left without items,
// the checks before an item is posted as one table (also in the batch import of CT-e), and the
// recalculation after the header's discount: shares, cost lines, rounding remainder, unit costs,
// all or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

class NotaEntradaItens : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1, CREDITA_ICMS = 0, CREDITA_IPI = 0"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma'),"
        " ('SC', 'Saco 50 kg'), ('DS', 'Dose'), ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE) VALUES (7, 'Farelo de soja', 'Farelo de soja', 'M', 'KG', 'N'),"
        " (8, 'Vacina contra aftosa', 'Vacina contra aftosa', 'M', 'DS', 'N'),"
        " (9, 'Sal mineral', 'Sal mineral', 'M', 'UN', 'N')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 7, 'SC', 50)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1), (502, 'Depósito de Rações', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 7, 1), (502, 7, 0),"
        " (501, 8, 1), (501, 9, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES"
        " ('000', 'Tributada integralmente', 1, 0, 0, 0), ('020', 'Com redução de base', 1, 0, 1, 0),"
        " ('010', 'Tributada com ST', 1, 1, 0, 0), ('040', 'Isenta', 2, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES ('01', 'Aquisição')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES ('101', 'Básica')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1101', '01')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1101', '101')");
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }
  void TearDown() override {
    NotaEntradaFixture::TearDown();
  }

  // Invoice 1 of the given products total, without items.
  void Nota(double totalProdutos) {
    Insere({.seq = 1, .situacao = "A", .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = :t, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0",
        {{"t", totalProdutos}});
  }
  // A stored item of the invoice: a material in warehouse 501 at a value, ICMS 18 % of situation 000.
  void Item(int seq, int material, double valor, double quantidade = 10) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA,"
        " VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI,"
        " SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO, DESCONTO_NOTA, DESPESAS_ACESSORIAS,"
        " CREDITA_ICMS, CREDITA_IPI) VALUES (:s, 1, :m, 501, :q, :q, :u, :v, :v, '000', 18, :v, :i, '03', '70',"
        " '1101', 'C', 0, 0, 0, 0)",
        {{"s", seq}, {"m", material}, {"q", quantidade}, {"u", valor / quantidade}, {"v", valor},
         {"i", valor * 0.18}});
  }
  void AbreCabecalho() {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    D().AbreItens();
  }
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  double Coluna(const char* coluna, int item) {
    return Valor(std::string("SELECT ") + coluna + " FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :i",
                 {{"i", item}})
        .AsFloat();
  }
};

// One item typed on the screen: material, warehouse, quantity in the unit, unit price, situation.
struct ItemTela {
  int material;
  const char* unidade;
  double quantidade, preco;
  const char* situacao;
  double frete = 0, baseSt = 0, aliquotaSt = 0, valorSt = 0;
};

TEST_F(NotaEntradaItens, ThreeItemsTypedOnTheScreenAreWrittenAndTheInvoiceFollows) {
  Nota(1500);
  // The company pays its DIFAL by titles; a typed DIFAL line of the invoice with its title, and a
  // generated line from before.
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
      " CODIGO_TIPO_TRIBUTACAO, ORIGEM, DIFERENCIAL_ALIQUOTA) VALUES"
      " (901, 1, 1, '1101', 1000, 6, 60, 4, 'M', 6), (902, 1, 1, '1101', 999, 18, 179.82, 1, 'A', NULL)");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
      " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA, VALOR) VALUES (70, 1, 'DIFAL-1', 1, 901, 60),"
      " (71, 1, 'NF-1', 1, NULL, 1500)");
  AbreCabecalho();
  const ItemTela itens[] = {{7, "SC", 2, 500, "000", 15},
                            {8, "DS", 10, 20, "000"},
                            {9, "UN", 100, 3, "010", 0, 400, 18, 18}};
  int n = 0;
  for (const ItemTela& it : itens) {
    SCOPED_TRACE(n);
    bool aberta = false;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      aberta = true;
      db::DataSet& i = *t.MainTable;
      // A new item starts from the last item's CFOP and ICMS situation; the first from none.
      EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull(), n == 0);
      EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").IsNull(), n == 0);
      EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), "70");
      Poe(t, "CODIGO_MATERIAL", db::Value(it.material));
      Poe(t, "CODIGO_ALMOXARIFADO", db::Value(501));
      t.DBEdit11Exit(t.DBEdit11);
      Poe(t, "CODIGO_UNIDADE_MEDIDA", db::Value(it.unidade));
      Poe(t, "UNIDADE_ENTRADA", db::Value(it.material == 7 ? "KG" : it.unidade));
      Poe(t, "QUANTIDADE_CONVERSAO", db::Value(it.quantidade));
      Poe(t, "QUANTIDADE_UND", db::Value(it.material == 7 ? it.quantidade * 50 : it.quantidade));
      Poe(t, "VALOR_UNITARIO_ITEM", db::Value(it.preco));
      Poe(t, "VALOR_MERCADORIA", db::Value(it.quantidade * it.preco));
      Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("1101"));
      Poe(t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value(it.situacao));
      t.DBEdit20Exit(t.DBEdit20);  // the situation left: its kind of taxation
      Poe(t, "ICMS", db::Value(18));
      Poe(t, "BASE_CALCULO_ICMS", db::Value(it.quantidade * it.preco));
      Poe(t, "VALOR_ICMS_NFE", db::Value(it.quantidade * it.preco * 0.18));
      Poe(t, "SITUACAO_TRIBUTARIA_IPI", db::Value("03"));
      Poe(t, "VALOR_FRETE", db::Value(it.frete));
      Poe(t, "BASE_CALCULO_ICMS_ST", db::Value(it.baseSt));
      Poe(t, "ALIQUOTA_ICMS_ST", db::Value(it.aliquotaSt));
      Poe(t, "VALOR_ICMS_ST", db::Value(it.valorSt));
      t.B_GravaClickItem(t.B_Grava);
      return ui::mrOk;
    });
    D().b_add_itemClick(D().b_add_item);
    EXPECT_TRUE(aberta);
    ++n;
  }
  // The rows as typed, the stock quantity converted from the sacks.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 7 AND QUANTIDADE = 100"
                  " AND VALOR_MERCADORIA = 1000 AND VALOR_FRETE = 15"),
            1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 9 AND VALOR_ICMS_ST = 18"
                  " AND VALOR_TOTAL = 318"),
            1);
  // The header: ST and freight from the items, the total from them.
  EXPECT_DOUBLE_EQ(C("SUBSTITUICAO_ICMS").AsFloat(), 18);
  EXPECT_DOUBLE_EQ(C("FRETE").AsFloat(), 15);
  EXPECT_DOUBLE_EQ(C("VALOR_TOTAL").AsFloat(), 1500 + 18 + 15);
  EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(),
                   1533);
  // The generated tax line was rebuilt from the items (the typed one is kept).
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 902"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'M'"), 1);
  // One generated line per tax of the items: their ICMS (1500 at 18 %) and their ST.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A'"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1"
                  " AND CODIGO_NATUREZA_OPERACAO = '1101' AND BASE_CALCULO = 1500 AND ALIQUOTA = 18"
                  " AND IMPOSTO_CREDITADO = 270"),
            1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 5"
                  " AND BASE_CALCULO = 400 AND IMPOSTO_CREDITADO = 18"),
            1);
  ASSERT_EQ(D().Q_Item_Entrada.RecordCount(), 3);

  // Two items deleted: the DIFAL title stays while an item is left.
  D().Q_Item_Entrada.First();
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
  D().Q_Item_Entrada.Post();
  D().Q_Item_Entrada.Next();
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
  D().Q_Item_Entrada.Post();
  EXPECT_EQ(D().QuantidadeItensSelecionados(), 2);
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  D().b_exclui_itemClick(D().b_exclui_item);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), 2);
  // The last one: the DIFAL title goes with it, the supplier's title stays.
  D().AbreItens();
  D().MarcaDesmarcaItens(1);
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  D().b_exclui_itemClick(D().b_exclui_item);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 71"), 1);
  Q().Cancel();
}

TEST_F(NotaEntradaItens, DeletingAsksTwiceBeforeAnythingGoesAndTakesTheDependentRowsWithTheItem) {
  Nota(300);
  Item(1, 7, 100);
  Item(2, 8, 200);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 1");
  Sql("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, ETIQUETA_IMPRESSA)"
      " VALUES (1, 1, 10, 1)");
  Sql("INSERT INTO TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " QUANTIDADE) VALUES (1, 1, 7, 2)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO)"
      " VALUES (1, 1, 1)");
  AbreCabecalho();
  Espera("Não há ítens selecionados!");
  D().MarcaDesmarcaItens(0);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 0");
  C("IMPORTADA").SetAsFloat(0);
  D().b_exclui_itemClick(D().b_exclui_item);
  // An imported invoice loses all its items or none.
  C("IMPORTADA").SetAsFloat(1);
  D().Q_Item_Entrada.First();
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
  D().Q_Item_Entrada.Post();
  Espera("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir itens "
         "individuais quando a Nota Fiscal for importada por XML");
  D().b_exclui_itemClick(D().b_exclui_item);
  C("IMPORTADA").SetAsFloat(0);
  // The printed labels asked and kept: nothing goes.
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  Espera("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão "
         "ser substituídas!Deseja continuar?",
         ui::mrNo);
  D().b_exclui_itemClick(D().b_exclui_item);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 2);
  // Labels yes, the reception adjustment no: still nothing goes.
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  Espera("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão "
         "ser substituídas!Deseja continuar?",
         ui::mrYes);
  Espera("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. "
         "Deseja Continuar?",
         ui::mrNo);
  D().b_exclui_itemClick(D().b_exclui_item);
  for (const char* t : {"TALVO_MAT.ITEM_ENTRADA", "TALVO_MAT.LOTE_VALIDADE", "TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
                        "TALVO_MAT.ITEM_ENTRADA_ADICAO"})
    EXPECT_GE(Conta(std::string("SELECT COUNT(*) FROM ") + t), 1) << t;
  // A deletion that fails half-way keeps the item's rows too: the item's own row cannot go.
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  Espera("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão "
         "ser substituídas!Deseja continuar?",
         ui::mrYes);
  Espera("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. "
         "Deseja Continuar?",
         ui::mrYes);
  D().Upd_Item_Entrada.DeleteSQL.SetText("DELETE FROM TALVO_MAT.ITEM_ENTRADA_INEXISTENTE WHERE 1 = :OLD_SEQUENCIAL_ITEM_ENTRADA");
  EXPECT_ANY_THROW(D().b_exclui_itemClick(D().b_exclui_item));
  for (const char* t : {"TALVO_MAT.ITEM_ENTRADA", "TALVO_MAT.LOTE_VALIDADE", "TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
                        "TALVO_MAT.ITEM_ENTRADA_ADICAO"})
    EXPECT_GE(Conta(std::string("SELECT COUNT(*) FROM ") + t), 1) << t << " after the failure";
  // Both answered yes: the item goes with its batches, additions and adjustment; the other stays.
  D().Upd_Item_Entrada.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
  D().AbreItens();
  D().Q_Item_Entrada.First();
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
  D().Q_Item_Entrada.Post();
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  Espera("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as etiquetas deverão "
         "ser substituídas!Deseja continuar?",
         ui::mrYes);
  Espera("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será excluído também. "
         "Deseja Continuar?",
         ui::mrYes);
  D().b_exclui_itemClick(D().b_exclui_item);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 2"), 1);
  for (const char* t : {"TALVO_MAT.LOTE_VALIDADE", "TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE",
                        "TALVO_MAT.ITEM_ENTRADA_ADICAO"})
    EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
  Q().Cancel();
}

// Each change of the items leaves the stored header and the generated tax lines as the items make
// them, in the change's own transaction: an invoice of 1 300 typed (products), with item 101
// (1 000) and item 102 (300), both ICMS 18 %. The header's total is products + freight + ST (no discount,
// expenses or IPI typed on it).
TEST_F(NotaEntradaItens, AfterEveryAddChangeAndDeleteTheStoredHeaderAndTaxLinesFollowTheItems) {
  struct Passo {
    const char* nome;
    std::function<void(NotaEntradaItens&, db::DataSet&)> faz;
    double st, frete, total;
    // The generated tax lines: kind of tax, base, value ("1:1300:234|" …), by kind.
    const char* linhas;
  };
  const auto edita = [](int item, std::function<void(db::DataSet&)> muda) {
    return [item, muda](NotaEntradaItens&, db::DataSet& i) {
      ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(item)));
      i.Edit();
      muda(i);
      i.Post();
    };
  };
  const Passo passos[] = {
      {"freight on item 1", edita(101, [](db::DataSet& i) { i.FieldByName("VALOR_FRETE").SetAsFloat(20); }), 0, 20,
       1320, "1:1300:234|"},
      {"ST and freight on item 2",
       edita(102,
             [](db::DataSet& i) {
               i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("010");
               i.FieldByName("BASE_CALCULO_ICMS_ST").SetAsFloat(100);
               i.FieldByName("ALIQUOTA_ICMS_ST").SetAsFloat(18);
               i.FieldByName("VALOR_ICMS_ST").SetAsFloat(18);
               i.FieldByName("VALOR_FRETE").SetAsFloat(10);
             }),
       18, 30, 1348, "1:1300:234|5:100:18|"},
      {"item 2 deleted",
       [](NotaEntradaItens& t, db::DataSet& i) {
         ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(102)));
         i.Edit();
         i.FieldByName("SELECIONADO").SetAsFloat(1);
         i.Post();
         t.Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
         t.D().b_exclui_itemClick(t.D().b_exclui_item);
       },
       0, 20, 1320, "1:1000:180|"},
      {"item 3 added with IPI and freight",
       [](NotaEntradaItens&, db::DataSet& i) {
         i.Insert();
         const std::pair<const char*, db::Value> campos[] = {
             {"CODIGO_MATERIAL", db::Value(9)},         {"CODIGO_ALMOXARIFADO", db::Value(501)},
             {"QUANTIDADE_CONVERSAO", db::Value(30)},   {"QUANTIDADE_UND", db::Value(30)},
             {"VALOR_UNITARIO_ITEM", db::Value(10)},    {"VALOR_MERCADORIA", db::Value(300)},
             {"VALOR_TOTAL", db::Value(315)},           {"CODIGO_SITUACAO_TRIBUTARIA", db::Value("000")},
             {"ICMS", db::Value(18)},                   {"BASE_CALCULO_ICMS", db::Value(300)},
             {"VALOR_ICMS_NFE", db::Value(54)},         {"SITUACAO_TRIBUTARIA_IPI", db::Value("03")},
             {"BASE_CALCULO_IPI", db::Value(300)},      {"VALOR_IPI", db::Value(15)},
             {"CODIGO_NATUREZA_OPERACAO", db::Value("1101")}, {"VALOR_FRETE", db::Value(5)}};
         for (const auto& [campo, valor] : campos) i.FieldByName(campo).SetValue(valor);
         i.Post();
       },
       0, 25, 1325, "1:1300:234|2:300:15|"},
      {"a discount on the header, then item 1's freight",
       [](NotaEntradaItens& t, db::DataSet& i) {
         t.C("DESCONTOS").SetAsFloat(50);
         ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(101)));
         i.Edit();
         i.FieldByName("VALOR_FRETE").SetAsFloat(25);
         i.Post();
       },
       0, 30, 1280, "1:1300:234|2:300:15|"},
  };
  Nota(1300);
  Item(101, 7, 1000, 100);
  Item(102, 8, 300);
  AbreCabecalho();
  D().Valor_Total();
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz(*this, D().Q_Item_Entrada);
    auto cabecalho = session->Prepare(
        "SELECT SUBSTITUICAO_ICMS, FRETE, VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    ASSERT_TRUE(cabecalho.Step());
    EXPECT_DOUBLE_EQ(cabecalho.Column(0).AsFloat(), p.st);
    EXPECT_DOUBLE_EQ(cabecalho.Column(1).AsFloat(), p.frete);
    EXPECT_DOUBLE_EQ(cabecalho.Column(2).AsFloat(), p.total);
    // The form shows what is stored.
    EXPECT_DOUBLE_EQ(C("VALOR_TOTAL").AsFloat(), p.total);
    std::string linhas;
    auto t = session->Prepare(
        "SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, IMPOSTO_CREDITADO FROM TALVO_MAT.TRIBUTACAO_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND ORIGEM = 'A' ORDER BY CODIGO_TIPO_IMPOSTO");
    while (t.Step())
      linhas += db::FormatFloat("0.##", t.Column(0).AsFloat()) + ":" + db::FormatFloat("0.##", t.Column(1).AsFloat()) +
                ":" + db::FormatFloat("0.##", t.Column(2).AsFloat()) + "|";
    EXPECT_EQ(linhas, p.linhas);
  }
  Q().Cancel();
}

// A deletion or a save whose header cannot be stored takes nothing: the item, its tax lines and the
// header stay as they were, and the form's header shows the stored totals, not the rolled-back ones
// (a later save, like the one adding a title, would store them).
TEST_F(NotaEntradaItens, ADeletionWhoseHeaderCannotBeStoredLeavesEverything) {
  Nota(1300);
  Item(1, 7, 1000, 100);
  Item(2, 8, 300);
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_FRETE = 10 WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
  AbreCabecalho();
  D().Q_Item_Entrada.First();
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.Post();  // the header takes the items' freight and its tax lines are built
  ASSERT_DOUBLE_EQ(Valor("SELECT FRETE FROM TALVO_MAT.NOTA_ENTRADA").AsFloat(), 10);
  const int64_t linhas = Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA");
  ASSERT_GT(linhas, 0);
  ASSERT_TRUE(D().Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(2)));
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("SELECIONADO").SetAsFloat(1);
  D().Q_Item_Entrada.Post();
  lista->Upd_Nota_Entrada.ModifySQL.SetText(
      "UPDATE TALVO_MAT.NOTA_ENTRADA_INEXISTENTE SET FRETE = :FRETE WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  const double total = Valor("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA").AsFloat();
  EXPECT_ANY_THROW(D().b_exclui_itemClick(D().b_exclui_item));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 2"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA"), linhas);
  EXPECT_DOUBLE_EQ(Valor("SELECT FRETE FROM TALVO_MAT.NOTA_ENTRADA").AsFloat(), 10);
  EXPECT_DOUBLE_EQ(C("FRETE").AsFloat(), 10);
  EXPECT_DOUBLE_EQ(C("VALOR_TOTAL").AsFloat(), total);
  // The same for a refused save of the item: its freight gone would leave a header of 1 300.
  ASSERT_TRUE(D().Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(2)));
  D().Q_Item_Entrada.Edit();
  D().Q_Item_Entrada.FieldByName("VALOR_FRETE").SetAsFloat(0);
  EXPECT_ANY_THROW(D().Q_Item_Entrada.Post());
  EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_FRETE FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 2").AsFloat(), 10);
  EXPECT_DOUBLE_EQ(C("FRETE").AsFloat(), 10);
  EXPECT_DOUBLE_EQ(C("VALOR_TOTAL").AsFloat(), total);
  if (D().Q_Item_Entrada.State() != db::DataSetState::Browse) D().Q_Item_Entrada.Cancel();
  D().Q_Item_Entrada.CancelUpdates();
  if (Q().State() != db::DataSetState::Browse) Q().Cancel();
}

TEST_F(NotaEntradaItens, TheChecksBeforePostRefuseEachWithItsMessageOrTheBatchImportsException) {
  struct Caso {
    const char* nome;
    std::function<void(NotaEntradaItens&, db::DataSet&)> prepara;
    const char* mensagem;  // nullptr: the post goes through
    bool multi = true;     // in the batch import of CT-e: the exception instead of the message
    bool caixa = false;    // a message box titled "Atenção"
  } casos[] = {
      {"no stock quantity in a category that moves stock",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("QUANTIDADE_UND").SetAsFloat(0); },
       "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
       "conversão(Cadastro do Material) da unidade de medida informada!"},
      {"no stock quantity in a complement category passes",
       [](NotaEntradaItens& t, db::DataSet& i) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1");
         i.FieldByName("QUANTIDADE_UND").SetAsFloat(0);
       },
       nullptr},
      {"deferral of 100 % passes", [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("ICMS_DIFERIDO").SetAsFloat(100); },
       nullptr},
      {"deferral of 100.01 %", [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("ICMS_DIFERIDO").SetAsFloat(100.01); },
       "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!", true, true},
      {"deferral of -0.01 %", [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("ICMS_DIFERIDO").SetAsFloat(-0.01); },
       "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!", true, true},
      {"cleared abroad", [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("UF_DESEMBARACO").SetAsString("EX"); },
       "UF do desembaraço deve ser diferente de EX!"},
      {"the books' observation without the supplier's ICMS",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("IMPRIME_OBS_LIVROS").SetAsFloat(1); },
       "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao ICMS da nota "
       "do fornecedor!",
       false},
      {"no boxes in a category that counts them",
       [](NotaEntradaItens& t, db::DataSet&) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1");
       },
       "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!", false},
      {"a warehouse inactive for the material",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("CODIGO_ALMOXARIFADO").SetAsFloat(502); },
       "Operação não permitida! Almoxarifado 502 desativado para o Material 7! Verifique o cadastro de Materiais!",
       false},
      {"no remittance in a category that returns them",
       [](NotaEntradaItens& t, db::DataSet&) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1");
       },
       "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por "
       "Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
       false},
      {"an ST situation without its base",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("010"); },
       "Informe Base Calculo ICMS ST ", false},
      {"a withheld ST value without its format",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("VALOR_ICMS_ST").SetAsFloat(5); },
       "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o "
       "Formato!",
       false},
      {"a reduced situation without its reduction",
       [](NotaEntradaItens&, db::DataSet& i) { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("020"); },
       "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de "
       "Redução."},
      {"an unknown ICMS situation abroad (the Brazilian checks do not run)",
       [](NotaEntradaItens& t, db::DataSet& i) {
         t.C("CODIGO_PAIS").SetAsFloat(598);
         i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("999");
       },
       "Código Situação Tributária ICMS inválido!"},
      {"a double-base DIFAL without the internal rate",
       [](NotaEntradaItens& t, db::DataSet& i) {
         t.C("FORMA_CALCULO_DIFAL").SetAsString("D");
         i.FieldByName("DIFERENCIAL_ALIQUOTA").SetAsFloat(6);
       },
       "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao Diferencial de "
       "Alíquota."},
      {"maintenance orders on the cost line that are not the item's units",
       [](NotaEntradaItens& t, db::DataSet&) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
         t.C("EXIGE_OS_MNT_APLICACAO_DIRETA").SetAsFloat(1);
         t.Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
               " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR, QUANTIDADE_OS_MANUTENCAO) VALUES (1, 1, 7, 501, 1000, 3)");
       },
       "A quantidade ( 3 ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( 100 ) ! Por "
       "Favor verifique!",
       false},
      {"only the mark changed: no check runs, even on a row that would not pass",
       [](NotaEntradaItens& t, db::DataSet& i) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_QUANTIDADE_CAIXA = 1");
         i.FieldByName("SELECIONADO").SetAsFloat(1);
       },
       nullptr},
  };
  Nota(1000);
  Item(1, 7, 1000, 100);
  AbreCabecalho();
  for (const bool multi : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (multi ? " (batch import)" : ""));
      Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 0, UTILIZA_QUANTIDADE_CAIXA = 0,"
          " REALIZAR_APONTAMENTO_RET_REM = 0");
      // The stored item as it was (a case that passes writes it).
      Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
      Sql("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
      Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0");
      C("EXIGE_OS_MNT_APLICACAO_DIRETA").SetAsFloat(0);
      Item(1, 7, 1000, 100);
      C("CODIGO_PAIS").SetAsFloat(55);
      C("FORMA_CALCULO_DIFAL").SetAsString("U");
      D().AbreItens();
      db::DataSet& i = D().Q_Item_Entrada;
      i.Edit();
      c.prepara(*this, i);
      std::optional<compras::ContextoImportacaoAutomatica> automatica;
      if (multi) automatica.emplace();
      if (!c.mensagem) {
        EXPECT_NO_THROW(i.Post());
      } else if (multi && c.multi) {
        try {
          i.Post();
          ADD_FAILURE() << "posted";
        } catch (const std::runtime_error& e) {
          EXPECT_EQ(std::string(e.what()), "Multi CTe importado com inconsistências.");
        }
      } else {
        if (c.caixa)
          EsperaCaixa(c.mensagem, "Atenção");
        else
          Espera(c.mensagem);
        EXPECT_THROW(i.Post(), ui::EAbort);
      }
      automatica.reset();
      if (i.State() != db::DataSetState::Browse) i.Cancel();
      i.CancelUpdates();
    }
  }
  // Nothing a refused check saw reached the item.
  EXPECT_EQ(Coluna("QUANTIDADE_UND", 1), 100);
  Q().Cancel();
}

// Invoice of 300 in three items of 100 (materials 7, 8, 9, ten units each) with their cost lines:
// items 1 and 2 one line each, item 3 two lines of 60 and 40.
class NotaEntradaRecalculo : public NotaEntradaItens {
public:
  void SetUp() override {
    NotaEntradaItens::SetUp();
    Nota(300);
    Item(1, 7, 100);
    Item(2, 8, 100);
    Item(3, 9, 100);
    Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (11, 1, 7, 501, 100), (21, 1, 8, 501, 100),"
        " (31, 1, 9, 501, 60), (32, 1, 9, 501, 40)");
    // A generated and a typed tax line.
    Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_TIPO_TRIBUTACAO, ORIGEM) VALUES"
        " (901, 1, 1, 300, 18, 54, 1, 'A'), (902, 1, 2, 50, 10, 5, 1, 'M')");
    AbreCabecalho();
  }
  // The clerk types the discount into the header and leaves the field.
  void Desconto(double valor) {
    C("DESCONTOS").SetAsFloat(valor);
    D().DBEdit8Exit(D().DBEdit8);
  }
  double Linha(int id) {
    return Valor("SELECT VALOR FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :i",
                 {{"i", id}})
        .AsFloat();
  }
};

TEST_F(NotaEntradaRecalculo, AHeaderDiscountSpreadsOverTheItemsTheirCostLinesAndUnitCosts) {
  Desconto(100);
  // A third each; the cent left goes to the largest item, on a tie the first.
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 1), 33.34);
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 2), 33.33);
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 3), 33.33);
  EXPECT_DOUBLE_EQ(Valor("SELECT SUM(DESCONTO_NOTA) FROM TALVO_MAT.ITEM_ENTRADA").AsFloat(), 100);
  // Each cost line follows its item: in cents, the remainder on the item's last line.
  EXPECT_DOUBLE_EQ(Linha(11), 66.66);
  EXPECT_DOUBLE_EQ(Linha(21), 66.67);
  EXPECT_DOUBLE_EQ(Linha(31), 40.00);
  EXPECT_DOUBLE_EQ(Linha(32), 26.67);
  // The ICMS base without the share, the unit cost after it.
  EXPECT_DOUBLE_EQ(Coluna("BASE_CALCULO_ICMS", 2), 66.67);
  EXPECT_DOUBLE_EQ(Coluna("VALOR_ICMS_NFE", 2), 12.00);
  EXPECT_NEAR(Coluna("VALOR_UNITARIO", 1), 6.666, 1e-9);
  EXPECT_NEAR(Coluna("VALOR_UNITARIO", 2), 6.667, 1e-9);
  // The generated tax line was rebuilt from the items' new ICMS bases, the typed one kept.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 901"), 0);
  EXPECT_DOUBLE_EQ(Valor("SELECT SUM(BASE_CALCULO) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A'"
                         " AND CODIGO_TIPO_IMPOSTO = 1").AsFloat(),
                   Valor("SELECT SUM(BASE_CALCULO_ICMS) FROM TALVO_MAT.ITEM_ENTRADA").AsFloat());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'M'"), 1);
  // Leaving the field again without a change does nothing.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 3");
  Desconto(100);
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 3), 1);
  Q().Cancel();
}

TEST_F(NotaEntradaRecalculo, AFailureHalfWayLeavesTheItemsTheirLinesAndTaxLinesAsTheyWere) {
  // Item 2's share stored stale and its line at the column's limit: its line cannot take the change.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 50 WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
  Sql("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 9999999999999.99 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 21");
  D().AbreItens();
  EXPECT_ANY_THROW(Desconto(100));
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 1), 0) << "the first item was recalculated before the failure";
  EXPECT_DOUBLE_EQ(Coluna("DESCONTO_NOTA", 2), 50);
  EXPECT_DOUBLE_EQ(Coluna("BASE_CALCULO_ICMS", 1), 100);
  EXPECT_DOUBLE_EQ(Linha(11), 100);
  EXPECT_DOUBLE_EQ(Linha(21), 9999999999999.99);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA"), 2);
  // Leaving the field again tries again (the previous figures were kept).
  Sql("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 100 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 21");
  D().DBEdit8Exit(D().DBEdit8);
  EXPECT_DOUBLE_EQ(Valor("SELECT SUM(DESCONTO_NOTA) FROM TALVO_MAT.ITEM_ENTRADA").AsFloat(), 100);
  Q().Cancel();
}

TEST_F(NotaEntradaRecalculo, ManualTaxesAskFirstAndNoPutsTheHeaderBack) {
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1, VALOR_ICMS_NFE = 17"
      " WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
  const char* pergunta =
      "Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações serão reprocessadas "
      "e as alterações manuais serão perdidas, deseja continuar?";
  Espera(pergunta, ui::mrNo);
  Desconto(100);
  EXPECT_DOUBLE_EQ(C("DESCONTOS").AsFloat(), 0);
  EXPECT_DOUBLE_EQ(C("TOTAL_PRODUTOS").AsFloat(), 300);
  EXPECT_DOUBLE_EQ(Coluna("VALOR_ICMS_NFE", 2), 17);
  EXPECT_DOUBLE_EQ(Valor("SELECT SUM(DESCONTO_NOTA) FROM TALVO_MAT.ITEM_ENTRADA").AsFloat(), 0);
  // Yes: the manual change is lost, the discount spread.
  Espera(pergunta, ui::mrYes);
  Desconto(100);
  EXPECT_DOUBLE_EQ(Coluna("TRIBUTACAO_ALTERADA_MANUAL", 2), 0);
  EXPECT_DOUBLE_EQ(Coluna("VALOR_ICMS_NFE", 2), 12.00);
  // Expenses without a products total are refused.
  C("TOTAL_PRODUTOS").SetAsFloat(0);
  D().new_total_produtos = 0;
  C("DESPESAS_ACESSORIAS").SetAsFloat(10);
  Espera("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!");
  EXPECT_THROW(D().DBEdit9Exit(D().DBEdit9), ui::EAbort);
  Q().Cancel();
}

TEST_F(NotaEntradaItens, SearchMarksAndTheSmallQuestionsOfTheItems) {
  Nota(300);
  Item(1, 7, 100);
  Item(2, 9, 200);
  AbreCabecalho();
  // Search by description (any case, a part) and by code; a code that is no number empties the box.
  D().cbCampoPesq->SetItemIndex(1);
  D().edtPesq->SetText("sal");
  D().edtPesqChange(D().edtPesq);
  EXPECT_EQ(D().Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").AsInteger(), 9);
  D().cbCampoPesq->SetItemIndex(0);
  D().edtPesq->SetText("7");
  D().edtPesqChange(D().edtPesq);
  EXPECT_EQ(D().Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").AsInteger(), 7);
  D().edtPesq->SetText("sete");
  D().edtPesqChange(D().edtPesq);
  EXPECT_EQ(D().edtPesq->Text(), "");
  // Marks: every row, nothing checked, nothing written, the row kept.
  D().Q_Item_Entrada.Last();
  D().MarcaDesmarcaItens(1);
  EXPECT_EQ(D().QuantidadeItensSelecionados(), 2);
  EXPECT_EQ(D().Q_Item_Entrada.RecNo(), 2);
  EXPECT_FALSE(D().vSelecao);
  // The review picture: the items tab with its marks, search and buttons.
  D().resize(1100, 720);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-itens").empty());
  D().MarcaDesmarcaItens(0);
  EXPECT_EQ(D().QuantidadeItensSelecionados(), 0);
  // The order-history button only for a material a linked order buys.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA)"
      " VALUES (1, 1, 55, 2026)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 1, 1)");
  Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL)"
      " VALUES (1, 55, 2026, 9)");
  D().Q_Item_Entrada.First();
  EXPECT_FALSE(D().b_Historico_OC->Visible());
  D().Q_Item_Entrada.Next();
  EXPECT_TRUE(D().b_Historico_OC->Visible());
  // The configured observation: the company's or one for every company, of the tax and kind.
  Sql("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO, CODIGO_EMPRESA) VALUES"
      " (1, '1101', 1, 1, 'ICMS de todas', NULL), (2, '1101', 1, 2, 'Isenta da 2', 2)");
  EXPECT_EQ(D().Observacao_Imposto(1101, 1, 1, 1), "ICMS de todas");
  EXPECT_EQ(D().Observacao_Imposto(1101, 1, 2, 1), "");
  EXPECT_EQ(D().Observacao_Imposto(1101, 1, 2, 2), "Isenta da 2");
  // Composite items: a product made of others, or flagged as a composition.
  EXPECT_FALSE(D().existemItensCompostos());
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL,"
      " ROMANEIO_COMPOSICAO) VALUES (90, '90', 'Sal 25 kg', 9, 0)");
  EXPECT_FALSE(D().existemItensCompostos());
  Sql("UPDATE TALVO_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1");
  EXPECT_TRUE(D().existemItensCompostos());
  Q().Cancel();
}

}  // namespace
}  // namespace nota_entrada_teste

// The item screen "Detalhes Item Entrada" opened from the header's items tab: what it lets the
// clerk type by the invoice (closed, imported, a company abroad, a category without stock,
// automatic entry taxes), the warehouse and remittance checks, the reception warehouse, the close
// checks (batch total, a discarded change with an unbalanced distribution) and a new item typed,
// refused for a CFOP of the wrong nature and stored once corrected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

class NotaEntradaItemTela : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // Brazil as the invoices' country; a purchase category that moves stock.
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma'),"
        " ('SC', 'Saco 50 kg'), ('DS', 'Dose')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE) VALUES (7, 'Farelo de soja', 'Farelo de soja', 'M', 'KG', 'N'),"
        " (8, 'Vacina contra aftosa', 'Vacina contra aftosa', 'M', 'DS', 'S')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 7, 'SC', 50), (2, 7, 'KG', 1)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1), (502, 'Depósito de Rações', 'P', 1, 1),"
        " (503, 'Almacén Montevideo', 'P', 1, 2)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 7, 1), (502, 7, 0),"
        " (503, 7, 1), (501, 8, 1), (502, 8, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES"
        " ('000', 'Tributada integralmente', 1, 0, 0, 0), ('020', 'Com redução de base', 1, 0, 1, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2), ('00', 'Entrada com crédito', 'E', 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0),"
        " ('50', 'Com direito a crédito', 'E', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'E', 'E'), ('5101', 'Venda de produção', 'S', 'S')");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (10, 'Abate')");
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }

  // Invoice 1 with item 1: 2 sacks of soy meal at 500 in the central warehouse, ICMS 18 %.
  void Nota(const char* situacao = "A") {
    Insere({.seq = 1, .situacao = situacao, .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
        " VALUES (1, 1, 7, 501, 2, 'SC', 100, 500, 1000, 1000, '000', 1, 18, 1000, 180, '03', '70', '1101', 'C')");
  }
  // CFOP 1101 a purchase within the state with its PIS/COFINS credit base and type (a new item takes the last item's CFOP).
  void CreditosCfop() {
    Sql("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET TIPO_NATUREZA = 'DE' WHERE CODIGO_NATUREZA_OPERACAO = '1101'");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES ('01', 'Aquisição')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES ('101', 'Alíquota básica')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1101', '01')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1101', '101')");
  }
  void AbreCabecalho() {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // Opens item 1 as the header's "Modifica" does, the handler acting on the open screen.
  void Modifica(const std::function<void(Tela&)>& acao) {
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      acao(static_cast<Tela&>(f));
      return ui::mrCancel;
    });
    ASSERT_FALSE(D().Q_Item_Entrada.IsEmpty());
    Tela& t = *F_Nota_Entrada_Detalhe_Item_Novo;
    t.b_almoxarifado->SetEnabled(true);
    t.DBEdit11->SetEnabled(true);
    t.AlteraRegistro(D().Q_Item_Entrada);
  }
  // An occurrence report on invoice 1 whose order item of product 1 was shipped in the given mode.
  void Boletim(const char* modo) {
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, OPERACAO) VALUES (1, 1, 1, 1, 'P')");
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 1, 1, 4)");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE)"
        " VALUES (1, 1, 1, :m)", {{"m", modo}});
  }
  // Typed in: enabled and writable (a locked edit is read-only).
  static bool Digita(ui::DBEdit* e) { return e->Enabled() && !e->ReadOnly(); }
  static void Descarta(Tela& t) {
    t.MainTable->CancelUpdates();
    if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
  }
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  static double F(Tela& t, const char* campo) { return t.MainTable->FieldByName(campo).AsFloat(); }
};

TEST_F(NotaEntradaItemTela, WhatTheClerkMayTypeFollowsTheInvoice) {
  struct Caso {
    const char* nome;
    std::function<void(NotaEntradaItemTela&)> prepara;
    bool grava, valores, ipi, ivaNoLugar, tributosLivres, regras, quantidadesZeradas;
    const char* situacao = nullptr;  // the invoice's situation as the list holds it when the item opens
    bool estoqueDigitado = false;
    const char* patrimonio = nullptr;  // the asset tab shown, with the category's operation
  } casos[] = {
      {"an open invoice", nullptr, true, true, true, false, true, false, false},
      {"a closed invoice ('F')", nullptr, false, false, false, false, true, false, false, "F"},
      {"an invoice under analysis ('O')", nullptr, false, false, false, false, true, false, false, "O"},
      {"an imported invoice: its document's values, the IPI value excepted",
       [](NotaEntradaItemTela& t) { t.Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET IMPORTADA = 1"); }, true, false, true,
       false, true, false, false},
      {"a company abroad (5860): IVA instead of the Brazilian taxes",
       [](NotaEntradaItemTela& t) { t.Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860"); }, true, true,
       true, true, true, false, false},
      {"a category that moves no stock: no quantities",
       [](NotaEntradaItemTela& t) { t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0"); }, true, false,
       true, false, true, false, true},
      {"automatic entry taxes started before the entry: the rules' inputs locked",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", db::Value(t.hoje - 10), true}});
       },
       true, true, true, false, false, true, false},
      {"automatic entry taxes starting after the entry: typed as before",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", db::Value(t.hoje + 10), true}});
       },
       true, true, true, false, true, false, false},
      {"a category whose stock quantity is typed",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1");
       },
       true, true, true, false, true, false, false, nullptr, true},
      {"a typed stock quantity, but the occurrence report's order item was shipped loose",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1");
         t.Boletim("L");
       },
       true, true, true, false, true, false, false},
      {"a typed stock quantity, the occurrence report's order item shipped otherwise",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1");
         t.Boletim("P");
       },
       true, true, true, false, true, false, false, nullptr, true},
      {"a category that moves no stock, but a purchase order delivered on the invoice brings quantities",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0");
         t.Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (1, 1)");
         t.Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
               " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 1)");
       },
       true, true, true, false, true, false, false},
      {"a category kept by the asset control, its assets transferred",
       [](NotaEntradaItemTela& t) {
         t.Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1,"
               " OPERACAO_CONTROLE_PATRIMONIAL = 'T'");
         // Both units placed on a cost object, so closing asks nothing.
         t.Sql("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA,"
               " CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (1, 1, 10, 2)");
       },
       true, true, true, false, true, false, false, nullptr, false, "T"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55, INICIO_IMPOSTO_ENTRADA_AUTO = NULL,"
        " CALCULO_FATURAMENTO = 'METODO_A'");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1, INFORMAR_QTDE_AUX_MOV_ESTOQUE = 0,"
        " CONTROLE_PATRIMONIAL = 0, OPERACAO_CONTROLE_PATRIMONIAL = NULL");
    for (const char* t : {"TALVO_VEN.BOLETIM_OCORRENCIA_DEV", "TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM",
                          "TALVO_VEN.ITEM_PEDIDO", "TALVO_MAT.ORDEM_COMPRA_ENTREGUE", "TALVO_MAT.ORDEM_COMPRA",
                          "TALVO_FIS.LOCALIZACAO_BEM"})
      Sql(std::string("DELETE FROM ") + t);
    Nota();
    if (c.prepara) c.prepara(*this);
    AbreCabecalho();
    if (c.situacao) C("SITUACAO").SetAsString(c.situacao);
    bool aberta = false;
    Modifica([&](Tela& t) {
      aberta = true;
      EXPECT_EQ(t.Caption(), "Detalhes Item Entrada");
      EXPECT_EQ(t.B_Grava->Enabled(), c.grava);
      EXPECT_EQ(t.B_Novo->Enabled(), c.grava);
      EXPECT_EQ(Digita(t.DBEdit3), c.valores);
      EXPECT_EQ(Digita(t.DBEdit13), c.valores);
      EXPECT_EQ(Digita(t.DBEdit15), c.ipi);
      // The material of a stored item is never typed again; its warehouse is chosen on a new item.
      EXPECT_FALSE(Digita(t.DBEdit1));
      EXPECT_FALSE(Digita(t.DBEdit11));
      EXPECT_EQ(t.TabIVA->TabVisible(), c.ivaNoLugar);
      EXPECT_EQ(t.TabSheet10->TabVisible(), !c.ivaNoLugar);
      EXPECT_EQ(t.TabSheet12->TabVisible(), !c.ivaNoLugar);
      EXPECT_EQ(t.cbIcms->Visible(), !c.ivaNoLugar);
      EXPECT_TRUE(t.GroupBox1->Visible());
      EXPECT_EQ(t.btnVisualizaRegrasImpostos->Visible(), c.regras);
      if (!c.ivaNoLugar && (c.grava || c.regras)) {
        EXPECT_EQ(Digita(t.DBEdit18), c.tributosLivres);
      }
      EXPECT_EQ(F(t, "QUANTIDADE_CONVERSAO"), c.quantidadesZeradas ? 0 : 2);
      EXPECT_EQ(Digita(t.DBTxtQdtEstoque), c.estoqueDigitado);
      EXPECT_EQ(t.vCalculaQtdeEstoque, !c.estoqueDigitado);
      EXPECT_EQ(t.TabSheet1->TabVisible(), c.patrimonio != nullptr);
      EXPECT_EQ(t.vOperacaoControlePatrimonial, c.patrimonio ? c.patrimonio : "");
      EXPECT_EQ(t.MainTable->FieldByName("NOME_ALMOXARIFADO").AsString(), "Almoxarifado Central");
      EXPECT_EQ(t.MainTable->FieldByName("DESCRICAO_NATUREZA_OPERACAO").AsString(), "Compra para industrialização");
      // Leaving a closed invoice's item drops what was typed, without a question.
      if (!c.grava) {
        Poe(t, "DETALHES", db::Value("anotado"));
        t.B_SairClickItem(t.B_Sair);
        EXPECT_FALSE(t.MainTable->UpdatesPending());
      } else {
        Descarta(t);
      }
    });
    EXPECT_TRUE(aberta);
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
  EXPECT_EQ(Valor("SELECT DETALHES FROM TALVO_MAT.ITEM_ENTRADA").IsNull(), true);
}

TEST_F(NotaEntradaItemTela, WarehouseAndRemittanceAreCheckedWhenLeft) {
  Nota();
  CreditosCfop();
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1");
  // Storage remittances to the supplier's entity (client 20): 4501 carries soy meal twice (two
  // products of it), 4502 is cancelled, 4503 of an order category that is no storage.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES"
      " (30, 'Remessa para armazenagem', 1), (31, 'Venda', 0)");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
      " (71, '71', 'Farelo de soja granel', 7), (72, '72', 'Farelo de soja ensacado', 7)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, DATA_SAIDA, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (900, 1, 4501, :d, 20, 30, 'I'), (901, 1, 4502, :d, 20, 30, 'C'),"
      " (902, 1, 4503, :d, 20, 31, 'I')",
      {db::Param{"d", db::Value(hoje - 30), true}});
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES"
      " (1, 900, 71), (2, 900, 72), (3, 901, 71), (4, 902, 71)");
  AbreCabecalho();
  ASSERT_EQ(D().vRealizaApontamentoRetornoNotaRemessa, 1);
  dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& form) {
    auto& t = static_cast<Tela&>(form);
    EXPECT_TRUE(t.pnlNotaSaida->Visible());
    EXPECT_TRUE(t.DBEdit11->Enabled());
    Poe(t, "CODIGO_MATERIAL", db::Value(7));
    // No warehouse passes with an empty name; another company's or an inactive one is refused.
    Poe(t, "CODIGO_ALMOXARIFADO", db::Value(0));
    t.DBEdit11Exit(t.DBEdit11);
    EXPECT_EQ(t.MainTable->FieldByName("NOME_ALMOXARIFADO").AsString(), "");
    Poe(t, "CODIGO_ALMOXARIFADO", db::Value(503));
    Espera("ATENÇÃO: O almoxarifado 503 não pertence a empresa 1, ou não pertence ao material 7! Por favor, verifique! ");
    EXPECT_THROW(t.DBEdit11Exit(t.DBEdit11), ui::EAbort);
    Poe(t, "CODIGO_ALMOXARIFADO", db::Value(502));
    Espera("Operação não permitida! Almoxarifado 502 desativado para o Material 7! Verifique o cadastro de Materiais!");
    EXPECT_THROW(t.DBEdit11Exit(t.DBEdit11), ui::EAbort);
    // The lookup offers the company's active stock of the material; the pick is checked and named.
    std::string oferecidos;
    const auto oferece = [&](db::Query& q, const char* coluna) {
      for (q.First(); !q.Eof(); q.Next()) oferecidos += q.FieldByName(coluna).AsString() + ",";
      q.First();
      return ui::mrOk;
    };
    dialogs->On("TF_PesquisaGlobal",
                [&](ui::Form& p) { return oferece(static_cast<TF_PesquisaGlobal&>(p).Query, "Código"); });
    // The remittances come in the lookup with criteria, searched by word.
    dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& p) {
      auto& pesquisa = static_cast<TF_PesquisaGlobal2&>(p);
      EXPECT_TRUE(pesquisa.Panel1->Visible());
      return oferece(pesquisa.Query, "Nota Saída");
    });
    t.b_almoxarifadoClick(t.b_almoxarifado);
    EXPECT_EQ(oferecidos, "501,");
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 501);
    EXPECT_EQ(t.MainTable->FieldByName("NOME_ALMOXARIFADO").AsString(), "Almoxarifado Central");

    // The remittance lookup lists each storage remittance once; its pick keeps the key.
    oferecidos.clear();
    t.btnNotaRemessaClick(t.btnNotaRemessa);
    EXPECT_EQ(oferecidos, "4501,");
    EXPECT_EQ(F(t, "SEQUENCIAL_NOTA_SAIDA"), 900);
    // A cancelled remittance or one of another kind is not found, and the key is dropped.
    for (const char* numero : {"4502", "4503"}) {
      SCOPED_TRACE(numero);
      Poe(t, "SEQUENCIAL_NOTA_SAIDA", db::Value(900));
      Poe(t, "NOTA_REMESSA", db::Value(numero));
      Espera("Atenção! Nota Remessa não localizada. Por favor verifique.");
      EXPECT_THROW(t.edtNotaRemessaExit(t.edtNotaRemessa), ui::EAbort);
      EXPECT_TRUE(t.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull());
    }
    Poe(t, "NOTA_REMESSA", db::Value("4501"));
    t.edtNotaRemessaExit(t.edtNotaRemessa);
    EXPECT_EQ(F(t, "SEQUENCIAL_NOTA_SAIDA"), 900);
    Poe(t, "NOTA_REMESSA", db::Value());
    t.edtNotaRemessaExit(t.edtNotaRemessa);
    EXPECT_TRUE(t.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull());
    Descarta(t);
    return ui::mrCancel;
  });
  D().b_add_itemClick(D().b_add_item);
  Q().Cancel();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 1);
}

TEST_F(NotaEntradaItemTela, TheWarehouseMustAgreeWithEveryReceptionOfTheMaterial) {
  Nota();
  // Item 2, the vaccine in the feed depot, whose reception comes first; item 1's soy meal was
  // received in the central warehouse.
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (2, 1, 8, 502, 1, 1, 10)");
  Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, CODIGO_ALMOXARIFADO)"
      " VALUES (1, 1, 502), (2, 1, 501)");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    struct Caso {
      int material, almoxarifado;
      bool aceito;
    } casos[] = {{7, 501, true}, {8, 502, true}, {8, 999, false}, {7, 502, false}, {0, 502, true}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::to_string(c.material) + " in " + std::to_string(c.almoxarifado));
      Poe(t, "CODIGO_MATERIAL", db::Value(c.material));
      Poe(t, "CODIGO_ALMOXARIFADO", db::Value(c.almoxarifado));
      Poe(t, "NOME_ALMOXARIFADO", db::Value("Digitado"));
      t.DBEdit11->Refresh();
      if (c.aceito) {
        EXPECT_TRUE(t.ValidaNotaAlmoxarifado());
        continue;
      }
      const bool primeira = c.material == 8;
      Espera("O Almoxarifado: " + std::to_string(c.almoxarifado) + " - Digitado está Divergente do Almoxarifado " +
             (primeira ? "502 - Depósito de Rações" : "501 - Almoxarifado Central") +
             " Informado nos Itens da Nota: 1 Série: 1 Emitida Dia: " + db::FormatDateTime("dd/mm/yyyy", hoje) +
             " Por Favor, Verifique o Almoxarifado!");
      EXPECT_THROW(t.ValidaNotaAlmoxarifado(), ui::EAbort);
    }
    Descarta(t);
  });
  Q().Cancel();
}

TEST_F(NotaEntradaItemTela, CloseChecksBatchesAndADiscardedChangeWithItsDistribution) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 8, QUANTIDADE_CONVERSAO = 10, QUANTIDADE_UND = 10,"
      " CODIGO_UNIDADE_MEDIDA = 'DS'");
  Sql("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES"
      " (1, 1, 6), (2, 1, 0)");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_TRUE(t.TabLoteValidade->TabVisible());
    // Batches of 6 for 10 doses: the screen stays, the row in editing.
    ui::CloseAction acao = ui::CloseAction::Hide;
    Espera("Quantidade da Nota divergente da Quantidade do Lote!");
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::None);
    EXPECT_EQ(t.MainTable->State(), db::DataSetState::Edit);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE"), 2);
    // Batches that add up: the empty one is dropped.
    Sql("UPDATE TALVO_MAT.LOTE_VALIDADE SET QUANTIDADE = 10 WHERE ID_LOTE_VALIDADE = 1");
    acao = ui::CloseAction::Hide;
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE"), 1);
    Descarta(t);
  });

  // The batch tab gives a new item's material one empty batch per product; batches left at 0 are
  // dropped when the screen closes.
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
      " (81, '81', 'Vacina 15 doses', 8), (82, '82', 'Vacina 50 doses', 8)");
  Sql("DELETE FROM TALVO_MAT.LOTE_VALIDADE");
  D().AbreItens();
  Modifica([&](Tela& t) {
    t.PageControl1->SetActivePage(t.TabLoteValidade);
    t.PageControl1Change(t.PageControl1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 1 AND QUANTIDADE = 0"), 2);
    // Once there are batches, the tab adds none.
    t.PageControl1Change(t.PageControl1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE"), 2);
    Sql("UPDATE TALVO_MAT.LOTE_VALIDADE SET QUANTIDADE = 10 WHERE SEQUENCIAL_PRODUTO = 82");
    ui::CloseAction acao = ui::CloseAction::Hide;
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_PRODUTO FROM TALVO_MAT.LOTE_VALIDADE").AsInteger(), 82);
    Descarta(t);
  });

  // A category that distributes each item: discarding a change of an item whose lines do not add up
  // to its value warns and drops the change (the lines may be completed later).
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
  Sql("DELETE FROM TALVO_MAT.LOTE_VALIDADE");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 7, CODIGO_UNIDADE_MEDIDA = 'SC', QUANTIDADE_UND = 100");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (1, 1, 7, 501, 900)");
  D().AbreItens();
  Modifica([&](Tela& t) {
    Poe(t, "DETALHES", db::Value("conferido"));
    ui::CloseAction acao = ui::CloseAction::Hide;
    Espera("Dados alterados. Deseja gravar o registro?", ui::mrNo);
    Espera("O total do rateio custo ( 900,00 ) não confere com o \r\nvalor da nota ( 1.000,00 ) !");
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_FALSE(t.MainTable->UpdatesPending());
  });
  Q().Cancel();
  EXPECT_TRUE(Valor("SELECT DETALHES FROM TALVO_MAT.ITEM_ENTRADA").IsNull());
}

TEST_F(NotaEntradaItemTela, ANewItemIsTypedRefusedForItsCfopAndStoredOnceCorrected) {
  Nota();
  Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  // 1101 is a purchase within the state with its PIS/COFINS credit base and type.
  Sql("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET TIPO_NATUREZA = 'DE' WHERE CODIGO_NATUREZA_OPERACAO = '1101'");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES ('01', 'Aquisição')");
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES ('101', 'Alíquota básica')");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1101', '01')");
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1101', '101')");
  AbreCabecalho();
  dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& form) {
    auto& t = static_cast<Tela&>(form);
    EXPECT_TRUE(t.DBEdit1->Enabled());
    EXPECT_TRUE(t.DBEdit11->Enabled());
    Poe(t, "CODIGO_MATERIAL", db::Value(7));
    Poe(t, "NOME_MATERIAL", db::Value("Farelo de soja"));
    Poe(t, "CODIGO_ALMOXARIFADO", db::Value(501));
    t.DBEdit11Exit(t.DBEdit11);
    // 2 sacks of 50 kg at 500: 100 kg in stock, 1000 of merchandise.
    t.CarregaUnidades();  // as the material's exit does
    EXPECT_EQ(t.DBLookupComboBox1->List().size(), 2u);
    Poe(t, "CODIGO_UNIDADE_MEDIDA", db::Value("SC"));
    Poe(t, "DESC_UNIDADE_ENTRADA", db::Value("Quilograma"));
    Poe(t, "QUANTIDADE_CONVERSAO", db::Value(2));
    t.DBEdit13Exit(t.DBEdit13);
    EXPECT_EQ(F(t, "QUANTIDADE_UND"), 100);
    // Back to kilograms: 2 kg in stock; sacks again: 100.
    for (const auto& [unidade, estoque] : {std::pair{"KG", 2.0}, std::pair{"SC", 100.0}}) {
      Poe(t, "CODIGO_UNIDADE_MEDIDA", db::Value(unidade));
      t.DBLookupComboBox1->Refresh();
      t.DBLookupComboBox1->OnExit(t.DBLookupComboBox1);
      EXPECT_EQ(F(t, "QUANTIDADE_UND"), estoque) << unidade;
    }
    Poe(t, "VALOR_UNITARIO_ITEM", db::Value(500));
    Poe(t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value("020"));
    Poe(t, "CODIGO_TIPO_TRIBUTACAO", db::Value(1));
    Poe(t, "ICMS", db::Value(18));
    Poe(t, "REDUCAO_ICMS", db::Value(33.33));
    Poe(t, "DESCRICAO_SITUACAO_TRIBUTARIA", db::Value("Com redução de base"));
    Poe(t, "SITUACAO_TRIBUTARIA_IPI", db::Value("00"));
    Poe(t, "DESCRICAO_SITUACAO_IPI", db::Value("Entrada com crédito"));
    Poe(t, "IPI", db::Value(10));
    Poe(t, "SITUACAO_TRIBUTARIA_PIS", db::Value("50"));
    Poe(t, "DESCRICAO_SITUACAO_PIS_COFINS", db::Value("Com direito a crédito"));
    Poe(t, "ALIQUOTA_PERCENTUAL_PIS", db::Value(1.65));
    Poe(t, "ALIQUOTA_PERCENTUAL_COFINS", db::Value(7.6));
    t.DBEdit3Exit(t.DBEdit3);
    EXPECT_EQ(F(t, "VALOR_MERCADORIA"), 1000);
    EXPECT_DOUBLE_EQ(F(t, "BASE_CALCULO_ICMS"), 666.70);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_NFE"), 120.01);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_IPI_NFE"), 100);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_PIS_NFE"), 16.50);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_COFINS_NFE"), 76.00);
    EXPECT_TRUE(t.DBEdit16->Enabled());  // the situation reduces its base
    // The unit cost the material enters stock at: the merchandise less the ICMS it credits.
    const double custo = (1000 - (F(t, "CREDITA_ICMS") == 1 ? 120.01 : 0)) / 100;
    EXPECT_NEAR(F(t, "VALOR_UNITARIO"), custo, 1e-6);
    t.DBLookupComboBox1->Refresh();

    // A CFOP of an outgoing nature is refused by the item's checks, and the item stays.
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("5101"));
    Espera("O CFOP informado não é de Entrada! Por favor, verifique! ");
    EXPECT_THROW(t.B_GravaClickItem(t.B_Grava), ui::EAbort);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 0);
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("1101"));
    Poe(t, "DESCRICAO_NATUREZA_OPERACAO", db::Value("Compra para industrialização"));
    t.DBEdit18->Refresh();
    t.DBEdit_DescCfop->Refresh();
    ui::Application::ProcessMessages();
    const struct {
      ui::TabSheet* aba;
      const char* nome;
    } fotos[] = {{t.TabSheet10, "TF_Nota_Entrada_Detalhe_Item_Novo-icms"},
                 {t.TabSheet12, "TF_Nota_Entrada_Detalhe_Item_Novo-ipi"},
                 {t.TabSheet13, "TF_Nota_Entrada_Detalhe_Item_Novo-piscofins"}};
    for (const auto& f : fotos) {
      t.PageControl4->SetActivePage(f.aba);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&t, f.nome).empty());
    }
    // Saved, and the next item starts empty with its warehouse to be chosen.
    t.B_NovoClickItem(t.B_Novo);
    EXPECT_EQ(t.MainTable->State(), db::DataSetState::Insert);
    EXPECT_TRUE(t.MainTable->FieldByName("CODIGO_MATERIAL").IsNull());
    EXPECT_TRUE(Digita(t.DBEdit11));
    EXPECT_TRUE(t.b_almoxarifado->Enabled());
    EXPECT_FALSE(t.Novo);
    // An outgoing CFOP is refused on the next item's save-and-new too.
    Poe(t, "CODIGO_MATERIAL", db::Value(7));
    Poe(t, "CODIGO_ALMOXARIFADO", db::Value(501));
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("5101"));
    Espera("O CFOP informado não é de Entrada! Por favor, verifique! ");
    EXPECT_THROW(t.B_NovoClickItem(t.B_Novo), ui::EAbort);
    EXPECT_FALSE(t.Novo);
    t.MainTable->Cancel();
    return ui::mrOk;
  });
  D().b_add_itemClick(D().b_add_item);
  Q().Cancel();
  auto st = session->Prepare(
      "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_UND, VALOR_MERCADORIA, BASE_CALCULO_ICMS, VALOR_ICMS_NFE,"
      " ALIQUOTA_ICMS_NFE, SITUACAO_TRIBUTARIA_ICMS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO, VALOR_IPI_NFE, VALOR_PIS_NFE,"
      " VALOR_COFINS_NFE FROM TALVO_MAT.ITEM_ENTRADA");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 7);
  EXPECT_EQ(st.Column(1).AsInteger(), 501);
  EXPECT_EQ(st.Column(2).AsFloat(), 100);
  EXPECT_EQ(st.Column(3).AsFloat(), 1000);
  EXPECT_DOUBLE_EQ(st.Column(4).AsFloat(), 666.70);
  EXPECT_DOUBLE_EQ(st.Column(5).AsFloat(), 120.01);
  EXPECT_EQ(st.Column(6).AsFloat(), 18);
  EXPECT_EQ(st.Column(7).AsString(), "020");
  EXPECT_EQ(st.Column(8).AsString(), "1101");
  EXPECT_EQ(st.Column(9).AsString(), "C");
  EXPECT_DOUBLE_EQ(st.Column(10).AsFloat(), 100);
  EXPECT_DOUBLE_EQ(st.Column(11).AsFloat(), 16.50);
  EXPECT_DOUBLE_EQ(st.Column(12).AsFloat(), 76.00);
  EXPECT_FALSE(st.Step());
  ASSERT_EQ(D().Q_Item_Entrada.RecordCount(), 1);
  EXPECT_EQ(D().Q_Item_Entrada.FieldByName("NOME_ALMOXARIFADO").AsString(), "Almoxarifado Central");
}

// A material bought for direct application gives its item "Aplicação Direta", locked, unless an
// approved item of a purchase order delivered on the invoice buys it (the order decides then).
TEST_F(NotaEntradaItemTela, DirectApplicationFollowsTheMaterialUnlessAnApprovedDeliveredOrderBuysIt) {
  Nota();
  Sql("UPDATE TALVO_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 7");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA)"
      " VALUES (1, 1, 15, 2026), (2, 1, 15, 2025)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 1, 1)");
  const struct {
    const char* caso;
    const char* itens;  // the orders' items
    bool aplicacao;     // the item gets direct application, locked
  } casos[] = {
      {"no order item", nullptr, true},
      {"an item not yet approved", "(1, 15, 2026, 7, 0)", true},
      {"another material approved", "(1, 15, 2026, 8, 1)", true},
      {"approved on the same number of another year (not delivered)", "(1, 15, 2025, 7, 1)", true},
      {"approved on the delivered order", "(1, 15, 2026, 7, 1)", false},
  };
  for (const auto& c : casos) {
    Sql("DELETE FROM TALVO_MAT.ITEM_COMPRA");
    if (c.itens)
      Sql(std::string("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                      " CODIGO_MATERIAL, APROVADO) VALUES ") + c.itens);
    AbreCabecalho();
    Modifica([&](Tela& t) {
      Poe(t, "APLICACAO_DIRETA", db::Value(0));
      t.cbTipoAplicacao->SetEnabled(true);
      t.VerificaAplicacaoDireta();
      EXPECT_EQ(F(t, "APLICACAO_DIRETA"), c.aplicacao ? 1 : 0) << c.caso;
      EXPECT_EQ(t.cbTipoAplicacao->Enabled(), !c.aplicacao) << c.caso;
      Descarta(t);
    });
    Q().Cancel();
  }
}

// The item opens with its CIAP instalments as stored, not as the header's list read them before.
TEST_F(NotaEntradaItemTela, TheCiapInstalmentsOpenAsStored) {
  Nota();
  AbreCabecalho();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET NUMERO_PARCELA_CIAP_BEM = 48 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
  Modifica([&](Tela& t) {
    EXPECT_EQ(F(t, "NUMERO_PARCELA_CIAP_BEM"), 48);
    Descarta(t);
  });
}

// The material's average cost for a company on a day: what its stock entries cost over what they
// brought, from closed invoices entered by that day in categories that move stock.
TEST_F(NotaEntradaItemTela, TheAverageCostCountsTheClosedStockEntriesUpToTheDay) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 3");
  const struct {
    int seq;
    const char* situacao;
    int empresa, categoria, dias;  // days before today
    double quantidade, custo;
  } entradas[] = {
      {1, "F", 1, 1, 10, 100, 5},   // counted from 10 days ago
      {2, "F", 1, 1, 5, 50, 8},     // and from 5 days ago
      {3, "A", 1, 1, 5, 10, 100},   // still in typing
      {4, "C", 1, 1, 5, 10, 100},   // cancelled
      {5, "F", 2, 1, 5, 10, 100},   // another company's
      {6, "F", 1, 3, 5, 10, 100},   // a category that moves no stock
      {7, "F", 1, 1, -3, 10, 100},  // entered after the day asked
  };
  for (const auto& e : entradas) {
    Insere({.seq = e.seq, .empresa = e.empresa, .situacao = e.situacao, .categoria = e.categoria,
            .entrada = hoje - e.dias});
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " QUANTIDADE_UND, VALOR_UNITARIO) VALUES (:s, :s, 7, :q, :c)",
        {{"s", e.seq}, {"q", e.quantidade}, {"c", e.custo}});
  }
  const struct {
    int material, dias, empresa;
    double custo;
  } casos[] = {
      {7, 0, 1, 6},        // (100 × 5 + 50 × 8) / 150
      {7, 7, 1, 5},        // only the first entry yet
      {7, 20, 1, 0},       // none yet
      {8, 0, 1, 0},        // another material
      {7, 0, 2, 100},      // company 2's own entry
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_MAT.CUSTO_MEDIO(:m, :d, :e) FROM DUAL",
                           {{"m", c.material}, db::Param{"d", db::Value(hoje - c.dias), true}, {"e", c.empresa}})
                         .AsFloat(),
                     c.custo)
        << c.material << " " << c.dias << " " << c.empresa;
  // Thirds are kept to six decimals.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 3, VALOR_UNITARIO = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 2");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " QUANTIDADE_UND, VALOR_UNITARIO) VALUES (8, 1, 7, 3, 1), (9, 2, 7, 3, 2), (10, 2, 7, 3, 2)");
  EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_MAT.CUSTO_MEDIO(7, SYSDATE, 1) FROM DUAL").AsFloat(), 1.666667);
}

// An item with the social-security withholding is stored only with its tax and service types, by
// "Grava" and by "Novo" alike; its release boxes open with the flag.
TEST_F(NotaEntradaItemTela, TheWithholdingNeedsItsTaxAndServiceTypes) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 1");
  AbreCabecalho();
  const char* const aviso =
      "Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de Entrada!";
  Modifica([&](Tela& t) {
    EXPECT_TRUE(t.chkPossuiContribuicao->Checked());
    EXPECT_TRUE(t.chkLiberaRetencaoPrincipal->Enabled());
    EXPECT_EQ(t.pgctrlPrevidRetencoes->ActivePage(), t.tbPrincipal);
    const struct {
      const char* imposto;
      const char* servico;
    } faltando[] = {{nullptr, nullptr}, {"1", nullptr}, {nullptr, "100000001"}, {"0", "100000001"}, {"1", "0"}};
    for (const auto& f : faltando) {
      Poe(t, "CODIGO_TIPO_IMPOSTO", f.imposto ? db::Value(f.imposto) : db::Value());
      Poe(t, "CODIGO_TIPO_SERVICO", f.servico ? db::Value(f.servico) : db::Value());
      Espera(aviso);
      EXPECT_THROW(t.B_GravaClickItem(t.B_Grava), ui::EAbort);
      Espera(aviso);
      EXPECT_THROW(t.B_NovoClickItem(t.B_Novo), ui::EAbort);
    }
    EXPECT_TRUE(Valor("SELECT CODIGO_TIPO_IMPOSTO FROM TALVO_MAT.ITEM_ENTRADA").IsNull()) << "nothing stored";
    Poe(t, "CODIGO_TIPO_IMPOSTO", db::Value(1));
    Poe(t, "CODIGO_TIPO_SERVICO", db::Value("100000001"));
    t.B_GravaClickItem(t.B_Grava);
  });
  EXPECT_EQ(Valor("SELECT CODIGO_TIPO_SERVICO FROM TALVO_MAT.ITEM_ENTRADA").AsString(), "100000001");
  // Without the withholding its release boxes are locked.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 0");
  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_FALSE(t.chkLiberaRetencaoPrincipal->Enabled());
    EXPECT_FALSE(t.chkLiberaRetencaoAdicional->Enabled());
    Descarta(t);
  });
}

// An asset item's units split over cost objects: a split that is not the purchase quantity is
// confirmed first; its assets go to the rows' cost objects in turn once the item is saved, and stay
// where they were when its changes are dropped.
TEST_F(NotaEntradaItemTela, ClosingPutsTheSavedItemsAssetsOnTheirCostObjects) {
  Nota();  // 2 units
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO) VALUES (1, 1, 99), (2, 1, 99),"
      " (3, 1, 99)");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (20, 'Desossa'), (30, 'Expedição')");
  Sql("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO,"
      " QUANTIDADE) VALUES (1, 1, 10, 1), (2, 1, 20, 2)");
  const auto objetos = [&] {
    std::string r;
    for (int b = 1; b <= 3; ++b)
      r += (b > 1 ? " " : "") +
           Valor("SELECT CODIGO_OBJETO_CUSTO FROM TALVO_FIS.BEM WHERE ID_BEM = :b", {{"b", b}}).AsString();
    return r;
  };
  const char* const soma = "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                           "igual a quantidade Compra do Item da Nota! Deseja continuar?";
  AbreCabecalho();
  // Left on "Geral" by the item shown before, the location tab opens on its cost objects.
  F_Nota_Entrada_Detalhe_Item_Novo->PageControl3->SetActivePage(F_Nota_Entrada_Detalhe_Item_Novo->TabSheet8);
  Modifica([&](Tela& t) {
    EXPECT_TRUE(t.TabSheet1->TabVisible());
    EXPECT_TRUE(t.TabSheet9->TabVisible());
    EXPECT_EQ(t.PageControl3->ActivePage(), t.TabSheet9);
    EXPECT_EQ(t.TabSheet7->TabVisible(), false) << "two units: nothing to add to";
    // 3 units split for 2 bought: "No" keeps the screen and the assets.
    Poe(t, "DETALHES", db::Value("conferido"));
    ui::CloseAction acao = ui::CloseAction::Hide;
    Espera(soma, ui::mrNo);
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::None);
    EXPECT_EQ(objetos(), "99 99 99");
    // Going on but dropping the changes: the assets stay where they were.
    acao = ui::CloseAction::Hide;
    Espera(soma, ui::mrYes);
    Espera("Dados alterados. Deseja gravar o registro?", ui::mrNo);
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_EQ(objetos(), "99 99 99");
    // The dialog closing with nothing left to save: the stored split is applied.
    Espera(soma, ui::mrYes);
  });
  EXPECT_EQ(objetos(), "10 20 20");
  Sql("UPDATE TALVO_FIS.BEM SET CODIGO_OBJETO_CUSTO = 99");
  D().AbreItens();
  Modifica([&](Tela& t) {
    // Saved on the question: the first asset to cost object 10, the next two to 20.
    Poe(t, "DETALHES", db::Value("conferido"));
    ui::CloseAction acao = ui::CloseAction::Hide;
    Espera(soma, ui::mrYes);
    Espera("Dados alterados. Deseja gravar o registro?", ui::mrYes);
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_EQ(objetos(), "10 20 20");
    Espera(soma, ui::mrYes);
  });
  EXPECT_EQ(Valor("SELECT DETALHES FROM TALVO_MAT.ITEM_ENTRADA").AsString(), "conferido");
  // A row of 0 takes every asset left; nothing changed, the split is applied as the screen closes.
  Sql("UPDATE TALVO_FIS.LOCALIZACAO_BEM SET QUANTIDADE = 0 WHERE ID_LOCALIZACAO_BEM = 1");
  Sql("UPDATE TALVO_FIS.LOCALIZACAO_BEM SET QUANTIDADE = 2, CODIGO_OBJETO_CUSTO = 30 WHERE ID_LOCALIZACAO_BEM = 2");
  D().AbreItens();
  Modifica([&](Tela& t) {
    ui::CloseAction acao = ui::CloseAction::Hide;
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    EXPECT_EQ(objetos(), "10 10 10");
  });
}

// Opening an item reads its asset locations, import additions and cost lines (with their account,
// cost object, asset, service order and trip expense) and what is left to distribute of its value.
TEST_F(NotaEntradaItemTela, TheItemsLocationsAdditionsAndCostLinesOpenWithIt) {
  Nota();  // item 1: material 7 in warehouse 501, 1000
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = 20, VALOR_FRETE = 30");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL) VALUES (2, 1, 8, 501, 0, 0)");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (20, 'Desossa')");
  Sql("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO,"
      " QUANTIDADE) VALUES (1, 1, 20, 2), (2, 1, 10, 1), (3, 2, 10, 5)");
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES"
      " (77, 900, 'Maquinas del Plata SA')");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO,"
      " CODIGO_FABRICANTE, DESCONTO) VALUES (1, 1, 1, '900', 1234.5), (2, 1, 2, '901', 0), (3, 2, 1, '900', 9)");
  Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (300, 'Manutenção industrial')");
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO) VALUES (5, 1001, 'Serra de fita')");
  Sql("INSERT INTO TALVO_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO) VALUES"
      " (41, 'Troca de rolamento da serra')");
  Sql("INSERT INTO TALVO_FRO.ORDEM_SERVICO (NUMERO_ORDEM_SERVICO, DATA_ABERTURA) VALUES (51, :d)",
      {db::Param{"d", db::Value(db::EncodeDate(2026, 3, 5)), true}});
  // Two lines in the item's warehouse, one of the same material in another (distributed, not listed),
  // one of another invoice.
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_BEM,"
      " QUANTIDADE_COMBUSTIVEL, KM_ATUAL, NUM_OS_MANUTENCAO_INDUSTRIAL, NUM_OS_FROTAS, QUANTIDADE_OS_MANUTENCAO)"
      " VALUES (1, 1, 7, 501, 300, 10, 1600.5, 5, 1250.5, 15300, 41, NULL, 2),"
      " (2, 1, 7, 501, 300, NULL, 150, NULL, NULL, NULL, NULL, 51, NULL),"
      " (3, 1, 7, 502, 300, 20, 100, NULL, NULL, NULL, NULL, NULL, NULL),"
      " (4, 2, 7, 501, 300, 20, 70, NULL, NULL, NULL, NULL, NULL, NULL)");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 2000, VALOR_MERCADORIA = 2000 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 2000");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, ID_OBJETO_CUSTO_ITEM_ENTRADA)"
      " VALUES (6, 8, 2)");
  const auto linhas = [](db::Query& q, std::initializer_list<const char*> campos) {
    std::string r;
    for (q.First(); !q.Eof(); q.Next()) {
      for (const char* c : campos) r += q.FieldByName(c).DisplayText() + "|";
      r += "\n";
    }
    return r;
  };
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_EQ(linhas(t.Q_Localizacao_Bem, {"CODIGO_OBJETO_CUSTO", "DESCRICAO", "QUANTIDADE"}),
              "20|Desossa|2|\n10|Abate|1|\n");
    EXPECT_EQ(t.QuantidadeObjetosCusto(), 3);
    EXPECT_EQ(linhas(t.Q_Adicao, {"NUMERO_ADICAO", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FABRICANTE", "DESCONTO"}),
              "1|77|Maquinas del Plata SA|1.234,50|\n2|||0,00|\n");
    EXPECT_EQ(linhas(t.Q_Objeto_Custo_Empenho,
                     {"ID_OBJETO_CUSTO_ITEM_ENTRADA", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "CODIGO_BEM",
                      "DESCRICAO_BEM", "VALOR", "QUANTIDADE_COMBUSTIVEL", "KM_ATUAL", "QUANTIDADE_OS_MANUTENCAO",
                      "NUM_OS_SERVICO", "DESC_ORDEM_SERVICO"}),
              "1|Manutenção industrial|Abate|1001|Serra de fita|1.600,50|1.250,50|15.300|2,00|41|"
              "Troca de rolamento da serra|\n"
              "2|Manutenção industrial||||150,00||||51|05/03/2026|\n");
    // The trip expense follows the current line.
    t.Q_Objeto_Custo_Empenho.First();
    EXPECT_TRUE(t.Q_Viagem_Despesa.IsEmpty());
    t.Q_Objeto_Custo_Empenho.Next();
    EXPECT_EQ(linhas(t.Q_Viagem_Despesa, {"ID_CTE_VIAGEM", "ID_CTE_VIAGEM_DESPESA"}), "8|6|\n");
    // Distributed: 1600.50 + 150 of the material in the item's warehouse (the line of warehouse 502 is
    // another item's). Left: 2000 + 20 + 30, less the item's share of the invoice discount only when
    // no item of the invoice has a discount.
    struct Caso {
      const char* nome;
      double descontoNota, produtos, servicos, descontoItem, descontoOutroItem, aDistribuir;
    } casos[] = {
        {"no invoice discount", 0, 2000, 0, 0, 0, 299.50},
        {"apportioned invoice discount", 100, 2000, 0, 0, 0, 199.50},
        {"services count in the products", 100, 1500, 500, 0, 0, 199.50},
        {"the item's own discount", 100, 2000, 0, 5, 0, 299.50},
        {"another item's discount", 100, 2000, 0, 0, 5, 299.50},
        {"no products nor services", 100, 0, 0, 0, 0, 299.50},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nome);
      Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DESCONTOS = :d, TOTAL_PRODUTOS = :p, VALOR_SERVICO = :s",
          {{"d", c.descontoNota}, {"p", c.produtos}, {"s", c.servicos}});
      Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = :v WHERE SEQUENCIAL_ITEM_ENTRADA = 2",
          {{"v", c.descontoOutroItem}});
      Poe(t, "VALOR_DESCONTO_ITEM", db::Value(c.descontoItem));
      t.AbreTotalCusto();
      EXPECT_EQ(linhas(t.Q_Total_Custo, {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}),
                "1.750,50|" + db::FormatFloat(",0.00", c.aDistribuir) + "|\n");
    }
    Descarta(t);
  });
}

// The screen is reused: a new item typed after one with cost lines starts with none and its
// material can be typed.
TEST_F(NotaEntradaItemTela, ANewItemAfterOneWithCostLinesTakesItsMaterial) {
  Nota();
  CreditosCfop();
  Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (300, 'Manutenção industrial')");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (1, 1, 7, 501, 300, 1000)");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_FALSE(t.Q_Objeto_Custo_Empenho.IsEmpty());
    Descarta(t);
  });
  bool aberta = false;
  dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& form) {
    auto& t = static_cast<Tela&>(form);
    aberta = true;
    EXPECT_TRUE(t.Q_Objeto_Custo_Empenho.IsEmpty());
    EXPECT_TRUE(t.DBEdit1->Enabled());
    Descarta(t);
    return ui::mrCancel;
  });
  D().b_add_itemClick(D().b_add_item);
  EXPECT_TRUE(aberta);
}

// The item screen's other lookups: each opens on both back-ends with the rows of its own item,
// invoice or material only.
TEST_F(NotaEntradaItemTela, TheUnitComplementAssetCiapCreditAndServiceOrderLookupsOpen) {
  Nota();  // invoice 1, item 1 of material 7
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('FD', 'FARDO'), ('PL', 'PALETE'),"
      " ('CX', 'CAIXA')");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO)"
      " VALUES (12, 7, 'PL'), (13, 7, 'FD'), (14, 8, 'CX')");
  // Invoice 1 (number 500, series 1, supplier 13001) is complemented by 2, which 3 complements;
  // 4 complements 1 for another supplier.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 500, SERIE = '1', CODIGO_EMPRESA = 1,"
      " CODIGO_FORNECEDOR = 13001, TOTAL_PRODUTOS = 1000, DESCONTOS = 10, DESPESAS_ACESSORIAS = 5, FRETE = 7");
  for (int n : {2, 3, 4})
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, CODIGO_EMPRESA,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO)"
        " SELECT :n, :numero, '1', 1, :fornecedor, SEQUENCIAL_CATEGORIA_ENTRADA, :complemento, '1'"
        "   FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1",
        {{"n", n}, {"numero", 500 + n}, {"fornecedor", n == 4 ? 13002 : 13001},
         {"complemento", n == 3 ? 502 : 500}});
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (20, 'Desossa')");
  Sql("INSERT INTO TALVO_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO) VALUES (3, 'Máquinas')");
  Sql("INSERT INTO TALVO_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (4, 40, 'Serramax')");
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, ID_CATEGORIA, ID_MARCA_BEM, CODIGO_OBJETO_CUSTO)"
      " VALUES (5, 1001, 1, 'Serra de fita', 3, 4, 20), (6, 1002, 1, 'Serra circular', NULL, NULL, NULL)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA, ID_BEM, NUMERO_SERIE,"
      " NUMERO_PLACA_REGISTRO) VALUES (12, 1, 6, 'S-2', NULL), (11, 1, 5, 'S-1', 'ABC1D23'), (13, 9, 5, 'X', NULL)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA,"
      " NUMERO_PARCELA, VALOR) VALUES (1, 1, 2, 20.5), (2, 1, 1, 20.5), (3, 1, 3, 20.25), (4, 9, 1, 99)");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES"
      " ('01', 'Aquisição de bens para revenda'), ('02', 'Aquisição de bens utilizados como insumo')");
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES"
      " ('101', 'Alíquota básica')");
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('1102', 'Compra'),"
      " ('1556', 'Uso e consumo'), ('1949', 'Outras')");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES"
      " ('1102', '02'), ('1102', '01'), ('1556', '02')");
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES"
      " ('1102', '101')");
  // Orders delivered on invoice 1 come from process 70, whose requests name service orders 41 and 42.
  Sql("INSERT INTO TALVO_MAT.PROCESSO_COMPRA (ID_PROCESSO_COMPRA) VALUES (70), (71)");
  Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_PROCESSO_COMPRA, SEQUENCIAL_ORDEM_SERVICO)"
      " VALUES (1, 70, 42), (2, 70, 41), (3, 70, NULL), (4, 71, 43)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, ID_PROCESSO_COMPRA) VALUES (80, 70), (81, 71)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 80, 1), (2, 81, 2)");
  const auto linhas = [](db::Query& q, std::initializer_list<const char*> campos) {
    std::string r;
    for (q.First(); !q.Eof(); q.Next()) {
      for (const char* c : campos) r += q.FieldByName(c).AsString() + "|";
      r += "\n";
    }
    return r;
  };
  const auto abre = [](db::Query& q, db::Params p) {
    q.Close();
    for (const db::Param& x : p) {
      if (x.date)
        q.ParamByName(x.name).SetAsDate(x.value.AsFloat());
      else
        q.ParamByName(x.name).SetValue(x.value);
    }
    q.Open();
  };
  AbreCabecalho();
  Modifica([&](Tela& t) {
    abre(t.Q_Unidade, {{"material", 7}});
    EXPECT_EQ(linhas(t.Q_Unidade, {"CODIGO_UNIDADE_MEDIDA", "DESCRICAO"}), "FD|FARDO|\nKG|Quilograma|\nPL|PALETE|\nSC|Saco 50 kg|\n");

    const db::Params chave = {{"empresa", 1}, {"devolucao", 0}, {"cli_for", 13001}};
    auto com = [&](int nota) {
      db::Params p = chave;
      p.push_back({"sequencial_nota_entrada", nota});
      return p;
    };
    abre(t.Q_NF_Complementar, com(1));
    EXPECT_EQ(linhas(t.Q_NF_Complementar, {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "COD_CLI_FOR", "DEVOLUCAO"}),
              "2|502|13001|0|\n");
    abre(t.Q_NF_Complementar, com(3));
    EXPECT_TRUE(t.Q_NF_Complementar.IsEmpty());
    abre(t.Q_NF_Origem, com(3));
    EXPECT_EQ(linhas(t.Q_NF_Origem, {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA"}), "2|502|\n");
    abre(t.Q_NF_Origem, com(2));
    EXPECT_EQ(linhas(t.Q_NF_Origem, {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA"}), "1|500|\n");
    abre(t.Q_NF_Origem, com(1));
    EXPECT_TRUE(t.Q_NF_Origem.IsEmpty());
    abre(t.Q_NF_Item, {{"sequencial_nota_entrada", 1}, {"codigo_material", 7}});
    EXPECT_EQ(linhas(t.Q_NF_Item, {"SEQUENCIAL_ITEM_ENTRADA", "CODIGO_EMPRESA", "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA",
                                   "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA"}),
              "1|1|1000|10|5|7|\n");
    abre(t.Q_NF_Item, {{"sequencial_nota_entrada", 1}, {"codigo_material", 8}});
    EXPECT_TRUE(t.Q_NF_Item.IsEmpty());

    abre(t.Q_VerificaOrdemServicoIndustrial, {{"sequencial_nota_entrada", 1}, {"sequencial_ordem_servico", 0}});
    EXPECT_EQ(linhas(t.Q_VerificaOrdemServicoIndustrial, {"SEQUENCIAL_ORDEM_SERVICO"}), "41|\n42|\n");
    abre(t.Q_VerificaOrdemServicoIndustrial, {{"sequencial_nota_entrada", 1}, {"sequencial_ordem_servico", 42}});
    EXPECT_EQ(linhas(t.Q_VerificaOrdemServicoIndustrial, {"SEQUENCIAL_ORDEM_SERVICO"}), "42|\n");
    abre(t.Q_VerificaOrdemServicoIndustrial, {{"sequencial_nota_entrada", 1}, {"sequencial_ordem_servico", 43}});
    EXPECT_TRUE(t.Q_VerificaOrdemServicoIndustrial.IsEmpty());

    abre(t.Q_Bem, {{"CODIGO_BEM", 1001}, {"CODIGO_EMPRESA", 1}});
    EXPECT_EQ(linhas(t.Q_Bem, {"ID_BEM", "DESCRICAO", "DESCRICAO_CATEGORIA", "CODIGO_MARCA_BEM", "DESCRICAO_MARCA",
                               "DESCRICAO_OBJETO_CUSTO", "DESCRICAO_MODELO"}),
              "5|Serra de fita|Máquinas|40|Serramax|Desossa||\n");
    abre(t.Q_Bem, {{"CODIGO_BEM", 1002}, {"CODIGO_EMPRESA", 1}});
    EXPECT_EQ(linhas(t.Q_Bem, {"ID_BEM", "DESCRICAO_CATEGORIA", "DESCRICAO_MARCA"}), "6|||\n");

    abre(t.Q_SeriePlaca, {{"SEQUENCIAL_ITEM_ENTRADA", 1}});
    EXPECT_EQ(linhas(t.Q_SeriePlaca, {"SEQ", "ID_ITEM_ENTRADA_BEM", "CODIGO_BEM", "NUMERO_SERIE",
                                      "NUMERO_PLACA_REGISTRO"}),
              "1|11|1001|S-1|ABC1D23|\n2|12|1002|S-2||\n");
    // A plate typed in the grid is written by the update statement.
    t.Q_SeriePlaca.Last();
    t.Q_SeriePlaca.Edit();
    t.Q_SeriePlaca.FieldByName("NUMERO_PLACA_REGISTRO").SetValue(db::Value(std::string("XYZ9A87")));
    t.Q_SeriePlaca.Post();
    t.Q_SeriePlaca.ApplyUpdates();
    t.Q_SeriePlaca.CommitUpdates();
    EXPECT_EQ(Valor("SELECT NUMERO_PLACA_REGISTRO FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = 12")
                  .AsString(),
              "XYZ9A87");

    // Instalments from the acquisition month on, across a year's end.
    abre(t.Q_CiapBem, {{"SEQUENCIAL_ITEM_ENTRADA", 1},
                       db::Param{"DATA_AQUISICAO", db::Value(db::EncodeDate(2026, 11, 20)), true}});
    EXPECT_EQ(linhas(t.Q_CiapBem, {"NUMERO_PARCELA", "ANO", "MES", "VALOR", "TOTAL_PARCELAS"}),
              "1|2026|11|20,5|61,25|\n2|2026|12|20,5|61,25|\n3|2027|01|20,25|61,25|\n");
    t.Q_CiapBem.First();
    t.Q_CiapBem.Edit();
    t.Q_CiapBem.FieldByName("VALOR").SetValue(db::Value(21.0));
    t.Q_CiapBem.Post();
    t.Q_CiapBem.ApplyUpdates();
    t.Q_CiapBem.CommitUpdates();
    EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE ID_ITEM_ENTRADA_BEM_CIAP = 2").AsString(),
              "21");

    // The smallest base and type of the CFOP; a CFOP with neither gives no row.
    struct Caso {
      const char* cfop;
      const char* esperado;
    } casos[] = {
        {"1102", "01|Aquisição de bens para revenda|101|Alíquota básica|\n"},
        {"1556", "02|Aquisição de bens utilizados como insumo|||\n"},
        {"1949", ""},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.cfop);
      abre(t.Q_BaseCreditoCFOP, {{"CODIGO_NATUREZA_OPERACAO", std::string(c.cfop)}});
      EXPECT_EQ(linhas(t.Q_BaseCreditoCFOP, {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO",
                                             "DESCRICAO_TIPO_CREDITO"}),
                c.esperado);
    }

    // The format list starts with the empty choice.
    abre(t.Q_FormatoICMSSTRetido, {});
    ASSERT_FALSE(t.Q_FormatoICMSSTRetido.IsEmpty());
    t.Q_FormatoICMSSTRetido.First();
    EXPECT_TRUE(t.Q_FormatoICMSSTRetido.FieldByName("CODIGO").IsNull());

    Descarta(t);
  });
}

// A category that distributes its items' cost opens the item on the distribution tab; that tab is
// there with nothing on it yet, the IVA and DIFAL tabs with their inputs.
TEST_F(NotaEntradaItemTela, TheDistributionTabOpensEmptyForACategoryThatDistributes) {
  Nota();
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_TRUE(t.TabSheet2->TabVisible());
    EXPECT_EQ(t.PageControl1->ActivePage(), t.TabSheet2);
    EXPECT_TRUE(t.PageControl1->Visible());
    EXPECT_TRUE(t.Q_Objeto_Custo_Empenho.IsEmpty());
    EXPECT_TRUE(t.b_add_obj_custo_empenho->Enabled());
    for (ui::TabSheet* aba : {t.TabIVA, t.tbDifal}) {
      SCOPED_TRACE(aba->Caption());
      EXPECT_FALSE(aba->Widget()->findChildren<QWidget*>().isEmpty());
    }
    Descarta(t);
  });
}

// The items grid shows quantities with four places, unit values and the average cost with seven,
// money with two and thousands, under the bands of the product and of each tax; the other
// columns take the item dataset's formats too.
TEST_F(NotaEntradaItemTela, TheItemsGridShowsTheItemColumnsInTheirFormats) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = 2.5, VALOR_UNITARIO_ITEM = 400.123456,"
      " VALOR_MERCADORIA = 1000.31, VALOR_ICMS_NFE = 180.06, VALOR_IPI = 1234.5, VALOR_UNITARIO = 7.874912,"
      " ALIQUOTA_PERCENTUAL_PIS = 1.65, VALOR_BASE_CIAP_BEM = 48, QUANTIDADE_CAIXA = 3, ALIQUOTA_ICMS_INTERNO = 18,"
      " QUANTIDADE_UND = 125");
  AbreCabecalho();
  const ui::GridRecord linha(&D().Q_Item_Entrada, 0);
  std::string texto;
  for (const auto* c : D().grd_Itens->Columns()) texto += c->CellText(linha) + "|";
  // The product band, then ICMS (base, rate, value), ST, IPI (CST, rate, value), DIFAL, PIS/PASEP
  // and COFINS (CST, base, rate, value).
  EXPECT_EQ(texto,
            "0|7|Farelo de soja|501|2,5000|SC|400,1234560|1.000,31|1101|000|1.000,00|7,8749120||"
            "1.000,00|18,00|180,06||||||1.234,50||||||1,6500||||||");
  std::vector<std::string> bandas;
  for (const auto& b : D().grd_Itens->Bands()) bandas.push_back(b.Caption);
  EXPECT_EQ(bandas, (std::vector<std::string>{"Produto", "ICMS", "ST", "IPI", "DIFAL", "PIS/PASEP", "COFINS"}));
  std::string porBanda;
  for (const auto* c : D().grd_Itens->Columns())
    if (c->Band() > 0) porBanda += std::to_string(c->Band()) + c->Caption() + " ";
  EXPECT_EQ(porBanda,
            "1Base 1Alíq. 1Valor 2Base 2Alíq. 2Valor 3CST 3Alíq. 3Valor 4Base 4Alíq. 4Valor 5CST 5Base 5Alíq. "
            "5Valor 6CST 6Base 6Alíq. 6Valor ");
  std::string outros;
  for (const char* c : {"QUANTIDADE_UND", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_BASE_CIAP_BEM", "QUANTIDADE_CAIXA",
                        "ALIQUOTA_ICMS_INTERNO"})
    outros += linha.DisplayText(c) + "|";
  EXPECT_EQ(outros, "125,0000|1,6500|48,000|3|18,00|");
}

// An asset item that generates CIAP closes only with its instalments generated, as many as given
// and adding up to the credit; a return from repair registers no CIAP and is not checked.
TEST_F(NotaEntradaItemTela, ClosingChecksTheCiapInstalments) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1, VALOR_BASE_CIAP_BEM = 48, NUMERO_PARCELA_CIAP_BEM = 48");
  Sql("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO,"
      " QUANTIDADE) VALUES (1, 1, 10, 2)");
  const auto parcelas = [&](int quantas, double valor) {
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP");
    for (int n = 1; n <= quantas; ++n)
      Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA,"
          " NUMERO_PARCELA, VALOR) VALUES (:n, 1, :n, :v)",
          {{"n", n}, {"v", valor}});
  };
  const struct {
    const char* operacao;
    int quantas;
    double valor;
    const char* aviso;  // nullptr: the screen closes
  } casos[] = {
      {"A", 0, 0, "As parcelas do CIAP não foram geradas. \rPor favor, verifique na aba CIAP dentro da aba Patrimônio!"},
      {"A", 47, 1,
       "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. \r"
       "Por favor, verifique na aba CIAP dentro da aba Patrimônio!"},
      {"T", 48, 0.99,
       "A Soma das parcelas do CIAP (R$ 47,52) não confere com o valor do Crédito (R$ 48,00). \r"
       "Por favor, verifique os valores na aba CIAP dentro da aba Patrimônio!"},
      {"A", 48, 1, nullptr},
      {"R", 0, 0, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.operacao) + " " + std::to_string(c.quantas));
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = :o",
        {{"o", c.operacao}});
    parcelas(c.quantas, c.valor);
    AbreCabecalho();
    Modifica([&](Tela& t) {
      ui::CloseAction acao = ui::CloseAction::Hide;
      if (c.aviso) Espera(c.aviso);
      t.FormCloseItem(&t, acao);
      EXPECT_EQ(acao, c.aviso ? ui::CloseAction::None : ui::CloseAction::Hide);
      parcelas(48, 1);  // the dialog's own close then passes
      Descarta(t);
    });
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
}

// The import tab's intermediary page opens by the item: the merchant-marine renewal value once a sea
// route was shown (it stays for the next items), the intermediary for an import on another's behalf
// or by order only.
TEST_F(NotaEntradaItemTela, TheImportIntermediaryFollowsTheRouteAndTheKindOfImport) {
  Nota();
  const struct {
    int via, tipo;
    bool renovacao, intermediador;
  } casos[] = {{7, 1, false, false}, {1, 2, true, true}, {7, 3, true, true}, {4, 1, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.via) + " " + std::to_string(c.tipo));
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET TPVIA_TRANSPORTE_INTERMEDIARIO = :v, IMPORT_TIPO_INTERMEDIADOR = :t",
        {{"v", c.via}, {"t", c.tipo}});
    if (!lista) AbreCabecalho();
    else D().AbreItens();
    Modifica([&](Tela& t) {
      EXPECT_EQ(t.rgViaTransporteIntermediador->ItemIndex(), c.via - 1);
      EXPECT_EQ(t.DBEditValorAdicionalRenovacao->Visible(), c.renovacao);
      EXPECT_EQ(t.lblValorAdicionalRenovacao->Visible(), c.renovacao);
      for (ui::Control* i : std::initializer_list<ui::Control*>{t.lbIntermediador, t.DBIntermediador,
                                                                t.b_Intermediador, t.DBTxtIntermediador})
        EXPECT_EQ(i->Visible(), c.intermediador) << i->Name();
      Descarta(t);
    });
  }
}

// The batch grid writes what is typed in a batch as it is posted; closing posts a batch still being
// typed before the total is checked. On an invoice of a returned sale ('R') only the validity date
// of a batch is typed and written.
TEST_F(NotaEntradaItemTela, BatchesAreTypedInTheirGridAndAReturnOnlyDatesThem) {
  Nota();
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL = 8, QUANTIDADE_CONVERSAO = 10, QUANTIDADE_UND = 10,"
      " CODIGO_UNIDADE_MEDIDA = 'DS'");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
      " (81, '81', 'Vacina 15 doses', 8)");
  Sql("INSERT INTO TALVO_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE)"
      " VALUES (1, 1, 81, 4)");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    t.PageControl1->SetActivePage(t.TabLoteValidade);
    t.PageControl1Change(t.PageControl1);
    EXPECT_TRUE(t.DBGrid2->Enabled());
    ASSERT_EQ(t.Q_LoteValidade.RecordCount(), 1);
    EXPECT_EQ(t.Q_LoteValidade.FieldByName("DESCRICAO").AsString(), "Vacina 15 doses");
    EXPECT_FALSE(t.DBGrid2->Columns()[4]->ReadOnly());
    // The quantity typed and not yet posted counts when the screen closes.
    t.Q_LoteValidade.Edit();
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(10);
    t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 90);
    t.Q_LoteValidade.FieldByName("NUMERO_LOTE_FABRICA").SetAsString("L-2231");
    ui::CloseAction acao = ui::CloseAction::Hide;
    t.FormCloseItem(&t, acao);
    EXPECT_EQ(acao, ui::CloseAction::Hide);
    Descarta(t);
  });
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM TALVO_MAT.LOTE_VALIDADE").AsFloat(), 10);
  EXPECT_EQ(Valor("SELECT NUMERO_LOTE_FABRICA FROM TALVO_MAT.LOTE_VALIDADE").AsString(), "L-2231");

  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ORIGEM = 'R'");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(t.DBGrid2->Columns()[i]->ReadOnly()) << i;
    EXPECT_FALSE(t.DBGrid2->Columns()[5]->ReadOnly());
    t.Q_LoteValidade.Edit();
    t.Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(3);
    t.Q_LoteValidade.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 180);
    t.Q_LoteValidade.Post();
    Descarta(t);
  });
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM TALVO_MAT.LOTE_VALIDADE").AsFloat(), 10) << "the return's quantity kept";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.LOTE_VALIDADE WHERE TRUNC(DATA_VALIDADE) = TRUNC(:d)",
                  {db::Param{"d", db::Value(hoje + 180), true}})
                .AsFloat(),
            1)
      << "its validity date written";
}

// The DIFAL tab is there for a purchase from another state or abroad only, as it opens and as its
// CFOP is typed.
TEST_F(NotaEntradaItemTela, TheDifalTabFollowsTheCfopsOrigin) {
  Nota();
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
      " ('2101', 'Compra de outro estado', 'FE', 'E'), ('3101', 'Compra do exterior', 'EI', 'E')");
  Sql("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET TIPO_NATUREZA = 'DE' WHERE CODIGO_NATUREZA_OPERACAO = '1101'");
  Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES ('01', 'Aquisição')");
  Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES ('101', 'Básica')");
  for (const char* cfop : {"1101", "2101", "3101"}) {
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (:c, '01')",
        {{"c", cfop}});
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (:c, '101')",
        {{"c", cfop}});
  }
  AbreCabecalho();
  Modifica([&](Tela& t) {
    EXPECT_FALSE(t.tbDifal->TabVisible()) << "1101, a purchase within the state";
    // Each CFOP from a supplier of its origin.
    for (const auto& [cfop, uf, difal] : {std::tuple{"2101", "SP", true}, std::tuple{"1101", "MS", false},
                                          std::tuple{"3101", "EX", true}}) {
      Q().FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString(uf);
      Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value(cfop));
      t.DBEdit18->Refresh();
      t.DBEdit18Exit(t.DBEdit18);
      EXPECT_EQ(t.tbDifal->TabVisible(), difal) << cfop;
      EXPECT_EQ(t.tbDifal->Enabled(), difal) << cfop;
    }
    Descarta(t);
  });
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = '2101'");
  D().AbreItens();
  Modifica([&](Tela& t) {
    EXPECT_TRUE(t.tbDifal->TabVisible());
    Descarta(t);
  });
}

}  // namespace
}  // namespace nota_entrada_teste

namespace nota_entrada_teste {
namespace {

// A stored item opened again takes the state its situations and switches give, as leaving each
// input would: the book-observation box follows the ICMS situation (a CST 090 transfer keeps it
// off), the ICMS base is free exactly when its switch was stored ticked, and the pauta boxes show
// for a category that asks for occurrence reports.
TEST_F(NotaEntradaItemTela, AReopenedItemTakesTheStateOfItsSituationsAndSwitches) {
  struct Caso {
    const char* nome;
    const char* cst;
    int transferencia, baseLiberada, boletim;
    bool observacao, baseDigitavel, pauta;
  } casos[] = {
      {"taxed, base computed", "000", 0, 0, 0, true, false, false},
      {"taxed, base released", "000", 0, 1, 0, true, true, false},
      {"CST 090 of an ICMS transfer", "090", 1, 0, 0, false, false, false},
      {"CST 090 outside a transfer", "090", 0, 0, 0, true, false, false},
      {"a category that asks for occurrence reports", "000", 0, 0, 1, true, false, true},
  };
  Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
      " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('090', 'Outras', 3, 0, 0, 0)");
  Nota();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = :t, SOLICITAR_BOLETIM_OCORRENCIA = :b",
        {{"t", c.transferencia}, {"b", c.boletim}});
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = :c, TRIBUTACAO_ALTERADA_MANUAL = :l",
        {{"c", c.cst}, {"l", c.baseLiberada}});
    AbreCabecalho();
    bool aberta = false;
    Modifica([&](Tela& t) {
      aberta = true;
      EXPECT_EQ(t.dbCheckImprimeObsLivros->Enabled(), c.observacao);
      EXPECT_EQ(t.chkLiberadaBaseICMS->Checked(), c.baseLiberada == 1);
      EXPECT_EQ(!t.DBEdit_BaseIcms->ReadOnly(), c.baseDigitavel);
      EXPECT_EQ(t.ckbBaseICMSPauta->Visible(), c.pauta);
      EXPECT_EQ(t.ckbBaseICMSSTPauta->Visible(), c.pauta);
      Descarta(t);
    });
    EXPECT_TRUE(aberta);
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
}

}  // namespace
}  // namespace nota_entrada_teste

// The purchase-order links of a purchase invoice: the open orders the lookup offers, the checks
// before a link is stored (one order per invoice, the supplier's group, the issue date), the items
// generated from the order and the orders' totals in the header (save and save-and-new, as the
// configuration says), the cattle and supply orders, and the order-history dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <set>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

namespace nota_entrada_teste {
namespace {

using Ordem = TF_Nota_Entrada_Detalhe_Ordem_Novo;

class NotaEntradaOrdemCompra : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // Supplier 13 is a branch of supplier 10 (the invoice's), 14 of another group.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, CGC_MATRIZ, RAZAO_SOCIAL, UF, SITUACAO)"
        " VALUES (13, 100, '04252011000290', '04252011000110', 'Agropecuária Boa Vista Filial', 'MS', 'A'),"
        " (14, 100, '11111111000191', NULL, 'Outra Agropecuária', 'MS', 'A')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_ALMOXARIFADO) VALUES (7, 'Farelo de soja', 'Farelo de soja', 'M', 'KG', 501),"
        " (9, 'Frete de ração', 'Frete de ração', 'S', 'UN', 501)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 7, 1), (501, 9, 1)");
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Insere({.seq = 2, .numero = 2});
    Insere({.seq = 3, .numero = 3, .situacao = "F"});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100, VALOR_TOTAL = 95, DESCONTOS = 5, DESPESAS_ACESSORIAS = 0");
    // The order cases: each differs from the first in one thing.
    const struct {
      int id, empresa, fornecedor, enviada;
      const char* aprovado;
      bool baixada;
      int quantidade, recebida, itemAprovado, nota;
    } ordens[] = {
        {101, 1, 10, 1, "S", false, 10, 0, 1, 0},  // offered
        {102, 1, 10, 0, "S", false, 10, 0, 1, 0},  // not sent
        {103, 1, 10, 1, "N", false, 10, 0, 1, 0},  // not approved
        {104, 1, 10, 1, "S", false, 10, 10, 1, 0},  // fully received
        {105, 1, 10, 1, "S", false, 10, 0, 0, 0},  // its item not approved
        {106, 2, 10, 1, "S", false, 10, 0, 1, 0},  // another company
        {107, 1, 13, 1, "S", false, 10, 0, 1, 0},  // a branch of the supplier: offered
        {108, 1, 14, 1, "S", false, 10, 0, 1, 0},  // another supplier group
        {109, 1, 10, 1, "S", false, 10, 0, 1, 2},  // linked to open invoice 2
        {110, 1, 10, 1, "S", false, 10, 0, 1, 3},  // linked to closed invoice 3: offered
        {111, 1, 10, 1, "S", true, 10, 0, 1, 0},   // closed by hand
    };
    for (const auto& o : ordens) {
      Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
          " ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, DATA_BAIXA, CODIGO_INDICE,"
          " VALOR_TOTAL, VALOR_IPI) VALUES (:id, :e, :f, :d, 2026, :id, :doc, :env, :apr, :b, 1, 480, 12)",
          {{"id", o.id}, {"e", o.empresa}, {"f", o.fornecedor}, db::Param{"d", db::Value(hoje - 3), true},
           {"doc", "OC-" + std::to_string(o.id)}, {"env", o.enviada}, {"apr", o.aprovado},
           db::Param{"b", o.baixada ? db::Value(hoje - 1) : db::Value(), true}});
      // 10 kg of soy meal at 45 (450 with 12 of IPI) and a freight service of 30.
      Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL,"
          " APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_IPI, VALOR_TOTAL) VALUES"
          " (:i1, 2026, :id, 7, :a, :q, :r, 45, 12, 450), (:i2, 2026, :id, 9, :a, 1, :r2, 30, 0, 30)",
          {{"i1", o.id * 10 + 1}, {"i2", o.id * 10 + 2}, {"id", o.id}, {"a", o.itemAprovado}, {"q", o.quantidade},
           {"r", o.recebida}, {"r2", o.recebida ? 1 : 0}});
      if (o.nota)
        Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
            " VALUES (:id, :id, :n)",
            {{"id", o.id}, {"n", o.nota}});
    }
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }

  void Abre(int gerarItens = 1) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET GERAR_ITEM_ENTRADA = :g", {{"g", gerarItens}});
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  Ordem& O() { return *F_Nota_Entrada_Detalhe_Ordem_Novo; }
  db::DataSet& L() { return D().Q_Ordem_Compra_Entregue; }
  // "+" of the group, the dialog doing `acao` on the new link.
  void Adiciona(const std::function<void(Ordem&)>& acao) {
    dialogs->On("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&](ui::Form& f) {
      acao(static_cast<Ordem&>(f));
      return ui::mrOk;
    });
    D().b_add_ordemClick(D().b_add_ordem);
  }
  void Digita(Ordem& o, const char* numero) {
    o.MainTable->FieldByName("NUMERO_ORDEM").SetAsString(numero);
    o.DBEdit1->Refresh();
    o.DBEdit1Exit(o.DBEdit1);
  }
  int64_t Itens() { return Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"); }
  int64_t Ligacoes() {
    return Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  }
};

// The lookup offers the open orders the invoice may deliver: sent, approved, with an approved item
// still to receive, of the invoice's company and supplier group, not held by another open invoice.
TEST_F(NotaEntradaOrdemCompra, TheLookupOffersTheOpenOrdersOfTheSuppliersGroup) {
  Abre();
  std::set<std::string> oferecidas;
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) oferecidas.insert(p.Query.FieldByName("Documento").AsString());
    EXPECT_TRUE(p.Query.Locate("Documento", db::Value("OC-110")));
    EXPECT_NE(p.Query.FieldByName("Valor").AsString().find("480"), std::string::npos)
        << p.Query.FieldByName("Valor").AsString();
    EXPECT_FALSE(ui::SaveReviewShot(&p, "TF_Nota_Entrada_Detalhe_Ordem_Novo-pesquisa").empty());
    return ui::mrOk;
  });
  Adiciona([&](Ordem& o) {
    o.b_pesquisaClick(o.b_pesquisa);
    EXPECT_EQ(o.MainTable->FieldByName("NUMERO_ORDEM").AsString(), "OC-110");
    EXPECT_EQ(o.MainTable->FieldByName("NUMERO_ORDEM_COMPRA").AsInteger(), 110);
    EXPECT_EQ(o.lblValor->Caption(), "480,00");
    EXPECT_EQ(o.lblData->Caption(), db::FormatDateTime("dd/mm/yyyy", hoje - 3));
    o.MainTable->Cancel();
  });
  const struct {
    const char* ordem;
    bool oferecida;
    const char* porque;
  } casos[] = {{"OC-101", true, "open"},           {"OC-102", false, "not sent"},
               {"OC-103", false, "not approved"},  {"OC-104", false, "fully received"},
               {"OC-105", false, "item not approved"}, {"OC-106", false, "another company"},
               {"OC-107", true, "a branch"},       {"OC-108", false, "another group"},
               {"OC-109", false, "on an open invoice"}, {"OC-110", true, "on a closed invoice"},
               {"OC-111", false, "closed by hand"}};
  for (const auto& k : casos) EXPECT_EQ(oferecidas.count(k.ordem) == 1, k.oferecida) << k.ordem << ": " << k.porque;
  Q().Cancel();
}

// The typed number: blanks around it do not count, another company of the group is found by it, an
// order of another group or already closed is not; a refused number is emptied.
TEST_F(NotaEntradaOrdemCompra, TheTypedOrderIsLookedUpInTheSuppliersGroup) {
  Abre();
  Adiciona([&](Ordem& o) {
    const struct {
      const char* digitado;
      int numero;  // 0: refused
    } casos[] = {{"  OC-101 ", 101}, {"OC-106", 106}, {"OC-107", 107}, {"OC-108", 0}, {"OC-111", 0}, {"OC-999", 0}};
    for (const auto& k : casos) {
      SCOPED_TRACE(k.digitado);
      o.MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Clear();
      if (!k.numero) Espera("Ordem de Compra não cadastrada ou já baixada!");
      Digita(o, k.digitado);
      EXPECT_EQ(messages->Pending(), 0u);
      if (k.numero) {
        EXPECT_EQ(o.MainTable->FieldByName("NUMERO_ORDEM_COMPRA").AsInteger(), k.numero);
        EXPECT_EQ(o.lblValor->Caption(), "480,00");
      } else {
        EXPECT_TRUE(o.MainTable->FieldByName("NUMERO_ORDEM").IsNull());
      }
    }
    Digita(o, "OC-101");
    EXPECT_FALSE(ui::SaveReviewShot(&o, "TF_Nota_Entrada_Detalhe_Ordem_Novo").empty());
    o.MainTable->Cancel();
  });
  EXPECT_EQ(Ligacoes(), 0);
  Q().Cancel();
}

// Saving the link generates the order's open items and carries its totals into the header: goods,
// services and IPI, and with services the orders' discount (none) in place of the typed one. One order per invoice:
// a second one is refused by "+" and by the check before the link is stored.
TEST_F(NotaEntradaOrdemCompra, SavingTheLinkGeneratesTheItemsAndCarriesTheTotals) {
  Abre();
  Adiciona([&](Ordem& o) {
    Digita(o, "OC-101");
    o.B_GravaClickOrdem(o.B_Grava);
  });
  EXPECT_EQ(Ligacoes(), 1);
  EXPECT_EQ(Itens(), 2);
  EXPECT_EQ(D().Q_Item_Entrada.RecordCount(), 2);
  EXPECT_EQ(Valor("SELECT SUM(VALOR_MERCADORIA) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(),
            480);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 450);
  EXPECT_EQ(C("VALOR_SERVICO").AsFloat(), 30);
  EXPECT_EQ(C("VALOR_IPI").AsFloat(), 12);
  EXPECT_EQ(C("DESCONTOS").AsFloat(), 0);
  // 450 + 12 + 30, stored by the save after the dialog.
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 492);
  EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 492);
  EXPECT_EQ(L().FieldByName("NUMERO_ORDEM").AsString(), "OC-101");

  const std::string umaOrdem =
      "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
      "para a mesma nota fiscal. Por favor verifique.";
  Espera("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", ui::mrYes);
  Espera(umaOrdem);
  EXPECT_THROW(D().b_add_ordemClick(D().b_add_ordem), ui::EAbort);
  L().Insert();
  L().FieldByName("NUMERO_ORDEM").SetAsString("OC-107");
  Espera(umaOrdem);
  EXPECT_THROW(L().Post(), ui::EAbort);
  L().Cancel();
  // With several orders allowed, the branch's order joins the first and the totals add up.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA) VALUES (1, 1)");
  Sql("UPDATE TALVO_MAT.ORDEM_COMPRA SET VALOR_DESCONTOS = 20, VALOR_ACRESCIMOS = 8 WHERE ID_ORDEM_COMPRA = 107");
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CONSIDERA_DESC_OC_NE) VALUES (1, 1)");
  Espera("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", ui::mrYes);
  Adiciona([&](Ordem& o) {
    Digita(o, "OC-107");
    o.B_GravaClickOrdem(o.B_Grava);
  });
  EXPECT_EQ(Ligacoes(), 2);
  EXPECT_EQ(Itens(), 2) << "the invoice already held both materials";
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 900);
  EXPECT_EQ(C("DESCONTOS").AsFloat(), 20);
  EXPECT_EQ(C("DESPESAS_ACESSORIAS").AsFloat(), 8);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// Orders without discount, additions or services leave the header's discount and expenses as typed.
TEST_F(NotaEntradaOrdemCompra, WithoutDiscountAdditionsOrServicesTheHeadersOwnStay) {
  Sql("DELETE FROM TALVO_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1012");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DESPESAS_ACESSORIAS = 3, VALOR_TOTAL = 98 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Abre();
  Adiciona([&](Ordem& o) {
    Digita(o, "OC-101");
    o.B_GravaClickOrdem(o.B_Grava);
  });
  EXPECT_EQ(Itens(), 1);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 450);
  EXPECT_EQ(C("DESCONTOS").AsFloat(), 5);
  EXPECT_EQ(C("DESPESAS_ACESSORIAS").AsFloat(), 3);
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 460);
  Q().Cancel();
}

// The checks before a link is stored: an order of another group, and an order issued after the
// invoice when the category asks that orders come first; nothing is generated for a refused link.
TEST_F(NotaEntradaOrdemCompra, RefusedLinksAreNotStored) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  Sql("UPDATE TALVO_MAT.ORDEM_COMPRA SET DATA_EMISSAO = :d WHERE ID_ORDEM_COMPRA = 107", {db::Param{"d", db::Value(hoje + 2), true}});
  Abre();
  Adiciona([&](Ordem& o) {
    // The edit's exit refuses what is not an open order of the group, so the check before the link
    // is stored meets such a number only from elsewhere (below).
    Digita(o, "OC-107");
    Espera("A emissão da ordem compra (" + db::FormatDateTime("dd/mm/yyyy", hoje + 2) +
           ") não pode ser maior que a emissão da nota (" + db::FormatDateTime("dd/mm/yyyy", hoje) + ") !");
    o.B_GravaClickOrdem(o.B_Grava);
    EXPECT_EQ(o.MainTable->State(), db::DataSetState::Insert);
    Espera("Ordem de Compra inválida!");
    o.MainTable->FieldByName("NUMERO_ORDEM").Clear();
    o.B_GravaClickOrdem(o.B_Grava);
    o.MainTable->Cancel();
  });
  L().Insert();
  L().FieldByName("NUMERO_ORDEM").SetAsString("OC-108");
  Espera("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !");
  EXPECT_THROW(L().Post(), ui::EAbort);
  L().Cancel();
  EXPECT_EQ(Ligacoes(), 0);
  EXPECT_EQ(Itens(), 0);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// Save and new: the link is stored and a new one started; the order's items come only when the
// configuration generates items (it generated them regardless before).
TEST_F(NotaEntradaOrdemCompra, SaveAndNewGeneratesItemsOnlyWhenConfigured) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA) VALUES (1, 1)");
  for (int gerar : {0, 1}) {
    SCOPED_TRACE(gerar);
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    Sql("DELETE FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre(gerar);
    Adiciona([&](Ordem& o) {
      Digita(o, "OC-101");
      o.B_NovoClickOrdem(o.B_Novo);
      EXPECT_EQ(o.MainTable->State(), db::DataSetState::Insert);
      EXPECT_TRUE(o.MainTable->FieldByName("NUMERO_ORDEM").IsNull());
      o.MainTable->Cancel();
    });
    EXPECT_EQ(Ligacoes(), 1);
    EXPECT_EQ(Itens(), gerar ? 2 : 0);
    // Saving the dialog with generation off only stores the link.
    if (!gerar) {
      Adiciona([&](Ordem& o) {
        Digita(o, "OC-107");
        o.B_GravaClickOrdem(o.B_Grava);
        EXPECT_TRUE(o.MainTable->FieldByName("NUMERO_ORDEM").AsString() == "OC-107");
        o.Grava();
      });
      EXPECT_EQ(Ligacoes(), 2);
      EXPECT_EQ(Itens(), 0);
    }
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
}

// The items tab shows an item's order items under it, and "Histórico OC" lists the invoices that
// received the order; the items tab of an invoice without items generates them from its orders.
TEST_F(NotaEntradaOrdemCompra, OrderItemsUnderTheInvoiceItemAndTheirHistory) {
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (1, 110, 1)");
  Abre();
  D().SetClientSize(1280, 760);
  ASSERT_EQ(D().Q_Item_Entrada.RecordCount(), 0);
  EXPECT_EQ(D().Q_Ordem_Compra_Entregue.RecordCount(), 1);
  D().PageControl1->SetActivePage(D().TabSheetItens);
  D().PageControl1Change(D().PageControl1);
  ASSERT_EQ(D().Q_Item_Entrada.RecordCount(), 2);
  EXPECT_EQ(D().Q_Ordem_Compra_Entregue.RecordCount(), 1);
  EXPECT_EQ(D().grd_OrdemCompra->ViewRowCount(), 1);
  ASSERT_TRUE(D().Q_Item_Entrada.Locate("CODIGO_MATERIAL", db::Value(7)));
  D().grd_Itens->ExpandAllMasters();
  const ui::GridRecord item(&D().Q_Item_Entrada, D().Q_Item_Entrada.RecNo() - 1);
  const auto& linhas = D().grd_Itens->DetailRowsOf(item);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0][0], "2026/110");
  EXPECT_EQ(linhas[0][4], "10,0000 UN");
  EXPECT_EQ(linhas[0][12], "450,00");
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-itens-ordem").empty());
  dialogs->On("TF_Nota_Entrada_Detalhe_OC_Novo", [&](ui::Form& f) {
    auto& h = static_cast<TF_Nota_Entrada_Detalhe_OC_Novo&>(f);
    EXPECT_EQ(h.lblMaterial->Caption(), "7 - Farelo de soja");
    // Both invoices of the order, the newest number first: this open one and closed invoice 3.
    std::string notas;
    for (h.Q_Notas.First(); !h.Q_Notas.Eof(); h.Q_Notas.Next())
      notas += h.Q_Notas.FieldByName("NOTA_ENTRADA").AsString() + " " + h.Q_Notas.FieldByName("SITUACAO").AsString() + ";";
    EXPECT_EQ(notas, "3 FECHADA;1 ABERTA;");
    h.Q_Notas.First();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::SaveReviewShot(&h, "TF_Nota_Entrada_Detalhe_OC_Novo").empty());
    return ui::mrOk;
  });
  D().b_Historico_OCClick(D().b_Historico_OC);
  Q().Cancel();
}

// Cattle orders of a value, not yet on the invoice, are linked and removed at once; supply orders of
// the supplier, neither cancelled nor on another invoice, are tied to it and freed again.
TEST_F(NotaEntradaOrdemCompra, CattleAndSupplyOrdersLinkedAndRemoved) {
  Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO) VALUES (1, 'Fazenda Santa Rita')");
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, NOME) VALUES (1, 100, 'Agropecuária Boa Vista')");
  Sql("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PECUARISTA, ID_PROPRIEDADE_RURAL, DATA_EMISSAO,"
      " VALOR_TOTAL) VALUES (31, 1, 1, :d, 152000), (32, 1, 1, :d, 0), (33, 1, 1, :d, 98000)",
      {db::Param{"d", db::Value(hoje - 1), true}});
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (41, 1, :d)",
      {db::Param{"d", db::Value(hoje - 2), true}});
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_FORNECEDOR,"
      " QUANTIDADE, DATA_CANCELAMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (51, 41, 10, 300, NULL, NULL),"
      " (52, 41, 10, 200, :d, NULL), (53, 41, 10, 100, NULL, 2), (54, 41, 14, 100, NULL, NULL)",
      {db::Param{"d", db::Value(hoje - 1), true}});
  Abre();
  std::string oferecidas;
  const auto escolhe = [&](const char* coluna, int valor) {
    dialogs->On("TF_PesquisaGlobal5", [&, coluna, valor](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidas.clear();
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->FieldByName(coluna).AsString() + ",";
      EXPECT_TRUE(ds->Locate(coluna, db::Value(valor)));
      return ui::mrOk;
    });
  };
  escolhe("Número", 33);
  D().btnAdicionaOcClick(D().btnAdicionaOc);
  EXPECT_EQ(oferecidas, "31,33,");
  ASSERT_EQ(D().qryOrdCompAnimais.RecordCount(), 1);
  EXPECT_EQ(D().qryOrdCompAnimais.FieldByName("PROPRIEDADE").AsString(), "Fazenda Santa Rita");
  EXPECT_EQ(D().qryOrdCompAnimais.FieldByName("VALOR_TOTAL").AsFloat(), 98000);
  escolhe("Número", 31);
  D().btnAdicionaOcClick(D().btnAdicionaOc);
  EXPECT_EQ(oferecidas, "31,");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 2);
  ASSERT_TRUE(D().qryOrdCompAnimais.Locate("ID_ORDEM_COMPRA_GADO", db::Value(33)));
  Espera("Deseja excluir registro?", ui::mrYes);
  D().btnExcluiOcClick(D().btnExcluiOc);
  EXPECT_EQ(Valor("SELECT ID_ORDEM_COMPRA_GADO FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = 1")
                .AsInteger(),
            31);

  escolhe("Abastecimento", 51);
  D().btnAdicionaOrdemAbastecimentoClick(D().btnAdicionaOrdemAbastecimento);
  EXPECT_EQ(oferecidas, "51,");
  ASSERT_EQ(D().Q_OrdemAbastecimento.RecordCount(), 1);
  EXPECT_EQ(D().Q_OrdemAbastecimento.FieldByName("CODIGO_ORDEM_ABASTECIMENTO").DisplayText(), "00051");
  Espera("Deseja remover a Ordem de Abastecimento selecionada?", ui::mrYes);
  D().btnExcluiOrdemAbastecimentoClick(D().btnExcluiOrdemAbastecimento);
  EXPECT_TRUE(D().Q_OrdemAbastecimento.IsEmpty());
  EXPECT_TRUE(Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE CODIGO_ORDEM_ABASTECIMENTO = 51")
                  .IsNull());
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

}  // namespace
}  // namespace nota_entrada_teste

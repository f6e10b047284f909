// The item's distribution tab: a new line proposes what is left, a line up to the item's value (its
// invoice-discount share deducted, counted per warehouse) is accepted and a cent more refused, the
// line's save checks, the apportionment table in cents; the cost-line dialog's account modes and
// locks; the trip-expense import within the balance and in one transaction.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;
using Custo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
using Despesas = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;

class NotaEntradaDistribuicao : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('LT', 'Litro')");
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (4, 'Combustíveis')");
    Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (4, 1, 'Diesel')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (7, 'Óleo diesel S10', 'Óleo diesel S10', 'M', 'LT', 4, 1)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1), (502, 'Posto Interno', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 7, 1), (502, 7, 1)");
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
        " TIPO_EMPENHO_FINANCEIRO, CODIGO_CONTA_CONTABIL) VALUES (300, 'Combustíveis e lubrificantes', 1, 1, 1, 3000),"
        " (310, 'Manutenção de veículos', 1, 1, 1, 3100)");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'Frota própria', 1),"
        " (20, 'Abate', 1)");
    // The IPI situation an item of an invoice from abroad takes (the opening checks it).
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('003', 'Outras entradas', 'E', 3)");
    // Invoice 1: 500 litres of diesel at 2.00 in the central warehouse.
    Insere({.seq = 1, .situacao = "A", .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, UTILIZACAO, APLICACAO_DIRETA)"
        " VALUES (1, 1, 7, 501, 500, 'LT', 500, 2, 1000, 1000, 'C', 0)");
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }
  void AbreCabecalho() {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // Item 1 open on the item screen, the action run on it.
  void Modifica(const std::function<void(Tela&)>& acao) {
    AbreCabecalho();
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      acao(static_cast<Tela&>(f));
      Tela& t = static_cast<Tela&>(f);
      t.MainTable->CancelUpdates();
      if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
      return ui::mrCancel;
    });
    F_Nota_Entrada_Detalhe_Item_Novo->AlteraRegistro(D().Q_Item_Entrada);
  }
  // "Adiciona" on the tab, the dialog's handler run on the new line.
  void NovaLinha(Tela& t, const std::function<void(Custo&)>& acao) {
    bool aberto = false;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& f) {
      aberto = true;
      acao(static_cast<Custo&>(f));
      return ui::mrCancel;
    });
    t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
    // The handler holds this call's locals: a dialog opened later is not answered by it.
    dialogs->Remove("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo");
    EXPECT_TRUE(aberto);
  }
  static void Poe(db::DataSet& d, const char* campo, const db::Value& v) { d.FieldByName(campo).SetValue(v); }
  // Saves the line; false when a check refused it (its message expected by the caller).
  static bool Grava(Custo& c) {
    try {
      c.Grava();
      return true;
    } catch (const ui::EAbort&) {
      return false;
    }
  }
  std::string Linhas() {
    std::string r;
    auto st = session->Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                               " WHERE SEQUENCIAL_NOTA_ENTRADA = 1 ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA");
    while (st.Step())
      r += st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + db::FormatFloat("0.00", st.Column(2).AsFloat()) + "\n";
    return r;
  }
};

// The value left (the item's value less its invoice-discount share) is proposed; the limit is the
// item's value without that share, and a line of the material in another warehouse is not the item's.
TEST_F(NotaEntradaDistribuicao, ALineUpToTheItemsValueIsAcceptedACentMoreRefused) {
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET DESCONTOS = 100");  // 10 % of the products, apportioned
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (90, 1, 7, 502, 300, 250)");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (91, 1, 7, 501, 300, 400)");
  Modifica([&](Tela& t) {
    EXPECT_EQ(t.Q_Total_Custo.FieldByName("VALOR_DISTRIBUIDO").DisplayText(), "400,00");
    EXPECT_EQ(t.Q_Total_Custo.FieldByName("A_DISTRIBUIR").DisplayText(), "500,00");
    EXPECT_FALSE(t.DBEdit1->Enabled());  // the material of an item with lines stays
    NovaLinha(t, [&](Custo& c) {
      db::DataSet& l = t.Q_Objeto_Custo_Empenho;
      EXPECT_EQ(l.FieldByName("VALOR").AsFloat(), 500);
      EXPECT_EQ(l.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(), 501);
      EXPECT_EQ(c.edtADistribuir->Text(), "500,00");
      Poe(l, "CODIGO_EMPENHO", db::Value(310));
      // The line's limit is the item's value without the invoice-discount share: 1000 - 400.
      Poe(l, "VALOR", db::Value(600.01));
      Espera("Valor maior que saldo a ser Distribuído!!!");
      EXPECT_FALSE(Grava(c));
      // Up to that limit the line goes, past the value proposed (which takes the share off).
      Poe(l, "VALOR", db::Value(600));
      EXPECT_TRUE(Grava(c));
    });
    EXPECT_EQ(Linhas(), "310||600,00\n300||250,00\n300||400,00\n");  // the new line's key comes first
    // The line brought down to what was proposed leaves nothing to distribute.
    Sql("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 500 WHERE CODIGO_EMPENHO = 310");
    t.AbreTotalCusto();
    EXPECT_EQ(t.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat(), 0);
    // Nothing left: adding is refused before the dialog opens.
    Espera("Não há mais Saldo a ser Distribuído!!!");
    EXPECT_THROW(t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho), ui::EAbort);
  });
}

// Each save check of a line refuses with its own message, the line unsaved.
TEST_F(NotaEntradaDistribuicao, TheLinesSaveChecks) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO, DATA_BAIXA) VALUES"
      " (5, 1001, 1, 'Caminhão Volvo FH', 10, NULL), (6, 1002, 1, 'Caminhão vendido', 20, :d)",
      {db::Param{"d", db::Value(hoje), true}});
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, ID_BEM) VALUES"
      " (1, 'Volvo FH 540', 'QAB1C23', 5), (2, 'Scania R450', 'QAB4D56', 6)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA,"
      " CODIGO_GRUPO_EMPENHO, POSSUI_CENTRO_CUSTO) VALUES (3000, '300', 'Combustíveis', 1, 1, 1),"
      " (3100, '310', 'Manutenção de veículos', 2, 1, 1)");
  Sql("INSERT INTO TALVO_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_FAMILIA_COMBUSTIVEL, CODIGO_GRUPO_COMBUSTIVEL)"
      " VALUES (1, 4, 1)");
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    int bem, objeto, conta;
    double litros, km;
    const char* mensagem;
  } casos[] = {
      {"asset written off", [] {}, 1002, 0, 300, 100, 15000,
       "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."},
      {"cost object of a written-off asset", [] {}, 1001, 20, 300, 100, 15000,
       "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por favor "
       "verifique."},
      {"account not of the company", [this] { Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1"); }, 1001,
       10, 310, 100, 15000,
       "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
       "configurá-la no cadastro de Plano de Contas! "},
      {"fuel without odometer", [] {}, 1001, 10, 300, 100, 0,
       "O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são obrigatórios!"},
      {"service order not of the invoice's orders",
       [this] {
         Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1, TIPO_OS_APLICACAO_DIRETA = 'M'");
         Sql("INSERT INTO TALVO_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO) VALUES"
             " (41, 'Troca de bomba injetora'), (42, 'Revisão da serra')");
         Sql("INSERT INTO TALVO_MAT.PROCESSO_COMPRA (ID_PROCESSO_COMPRA) VALUES (1)");
         Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, ID_PROCESSO_COMPRA) VALUES (1, 1)");
         Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_PROCESSO_COMPRA,"
             " SEQUENCIAL_ORDEM_SERVICO) VALUES (1, 1, 41)");
         Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
             " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 1)");
       },
       1001, 10, 300, 100, 15000,
       "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item que "
       "esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    k.prepara();
    Modifica([&](Tela& t) {
      NovaLinha(t, [&](Custo& c) {
        db::DataSet& l = t.Q_Objeto_Custo_Empenho;
        EXPECT_TRUE(c.DBEdit4->Visible());
        Poe(l, "CODIGO_BEM", db::Value(k.bem));
        Poe(l, "CODIGO_OBJETO_CUSTO", k.objeto ? db::Value(k.objeto) : db::Value());
        Poe(l, "CODIGO_EMPENHO", db::Value(k.conta));
        Poe(l, "QUANTIDADE_COMBUSTIVEL", db::Value(k.litros));
        Poe(l, "KM_ATUAL", db::Value(k.km));
        if (c.grpManutencaoIndustrial->Visible()) {
          // The new line started with the invoice's order; another one is typed.
          EXPECT_EQ(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").AsFloat(), 41);
          EXPECT_EQ(l.FieldByName("QUANTIDADE_OS_MANUTENCAO").AsFloat(), t.MainTable->FieldByName("QUANTIDADE_CONVERSAO").AsFloat());
          Poe(l, "QUANTIDADE_OS_MANUTENCAO", db::Value(500));
          Poe(l, "NUM_OS_MANUTENCAO_INDUSTRIAL", db::Value(42));
        }
        Espera(k.mensagem);
        EXPECT_FALSE(Grava(c));
        l.Cancel();
      });
    });
    EXPECT_EQ(Linhas(), "");
  }
}

// The apportionment table's shares of the item's value in cents, the residue on the last line; the
// lines it replaces give their trip expense back.
TEST_F(NotaEntradaDistribuicao, TheApportionmentTableSplitsTheItemsValueInCents) {
  Sql("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (1, 'Frota e abate'),"
      " (2, 'Três terços')");
  Sql("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
      " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 1, 300, 10, 33), (2, 1, 300, 20, 33), (3, 1, 310, 10, 34),"
      " (4, 2, 300, 10, 33.3333), (5, 2, 300, 20, 33.3333), (6, 2, 310, 10, 33.3334)");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (90, 1, 7, 501, 300, 50)");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, ID_OBJETO_CUSTO_ITEM_ENTRADA)"
      " VALUES (1, 1, 90)");
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 100, VALOR_MERCADORIA = 100");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100");
  const auto aplica = [this](int tabela) {
    Sql("BEGIN TALVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA(:t, 501, 7, 1); END;", {{"t", tabela}});
  };
  aplica(1);
  EXPECT_EQ(Linhas(), "300|10|33,00\n300|20|33,00\n310|10|34,00\n");
  EXPECT_TRUE(Valor("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM TALVO_FIS.CTE_VIAGEM_DESPESA").IsNull());
  aplica(2);
  EXPECT_EQ(Linhas(), "300|10|33,33\n300|20|33,33\n310|10|33,34\n");
  // Through the tab: the question names the table, the lines are read back.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 1000, VALOR_MERCADORIA = 1000");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000");
  Modifica([&](Tela& t) {
    t.Edit2->SetText("1");
    t.Edit2Exit(t.Edit2);
    EXPECT_EQ(t.Label29->Caption(), "Frota e abate");
    Espera("Deseja incluir a Distribuição Financeira com base na Tabela Frota e abate?", ui::mrYes);
    t.SpeedButton2Click(t.SpeedButton2);
    EXPECT_EQ(t.Q_Objeto_Custo_Empenho.RecordCount(), 3);
    EXPECT_EQ(t.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat(), 0);
  });
  EXPECT_EQ(Linhas(), "300|10|330,00\n300|20|330,00\n310|10|340,00\n");
}

// The dialog's account check by mode: the same account valid in one mode is refused in the others
// with that mode's warning.
TEST_F(NotaEntradaDistribuicao, TheAccountIsCheckedByTheDialogsMode) {
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 1, 'Clerk', :u)",
      {{"u", db::Value(UsuarioAtual())}});
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO,"
      " CODIGO_FUNCIONARIO) VALUES (1, 10, 1)");
  // 300: the material group's own account; 310: the company's ledger account, visible; the user's
  // cost object 10 reaches 300 only.
  Sql("UPDATE TALVO_MAT.GRUPO SET CODIGO_EMPENHO = 300");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA,"
      " CODIGO_GRUPO_EMPENHO, POSSUI_CENTRO_CUSTO) VALUES (3100, '310', 'Manutenção de veículos', 1, 1, 1)");
  Sql("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (300, 1, 10)");
  const char* direta =
      "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste "
      "material! Verifique o cadastro de Conta Contábil!";
  const char* unificado =
      "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
      "módulo financeiro! Verifique o cadastro de Conta Contábil!";
  const char* usuario =
      "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
      "um empenho financeiro! Verifique no cadastro de empenho!";
  struct Caso {
    const char* modo;
    bool aplicacaoDireta;
    int plano;
    int aceita, recusa;
    const char* aviso;
  } casos[] = {{"direct application", true, 0, 300, 310, direta},
               {"unified chart", false, 1, 310, 300, unificado},
               {"the user's cost objects", false, 0, 300, 310, usuario}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modo);
    Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = :p", {{"p", k.plano}});
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET APLICACAO_DIRETA = :a", {{"a", k.aplicacaoDireta ? 1 : 0}});
    Modifica([&](Tela& t) {
      t.cbTipoAplicacao->SetChecked(k.aplicacaoDireta);
      NovaLinha(t, [&](Custo& c) {
        db::DataSet& l = t.Q_Objeto_Custo_Empenho;
        Poe(l, "CODIGO_EMPENHO", db::Value(k.recusa));
        Espera(k.aviso);
        EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), ui::EAbort);
        Poe(l, "CODIGO_EMPENHO", db::Value(k.aceita));
        c.DBEdit2Exit(c.DBEdit2);
        EXPECT_FALSE(l.FieldByName("DESCRICAO_EMPENHO").AsString().empty());
        l.Cancel();
      });
    });
  }
}

// The account's profile: one allowed cost object fills and locks the input; without cost centre it
// is cleared and locked. A line taken from a trip expense opens locked.
TEST_F(NotaEntradaDistribuicao, TheAccountsProfileAndATripExpenseLockTheDialog) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA,"
      " CODIGO_GRUPO_EMPENHO, POSSUI_CENTRO_CUSTO) VALUES (3000, '300', 'Combustíveis', 1, 1, 1),"
      " (3100, '310', 'Manutenção de veículos', 1, 1, 0)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (3000, 10)");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (90, 1, 7, 501, 300, 10, 100)");
  Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, ID_OBJETO_CUSTO_ITEM_ENTRADA)"
      " VALUES (1, 8, 90)");
  Modifica([&](Tela& t) {
    NovaLinha(t, [&](Custo& c) {
      db::DataSet& l = t.Q_Objeto_Custo_Empenho;
      EXPECT_TRUE(c.DBEdit1->Enabled());
      c.verifica_conta_contabil(db::Value(300));
      EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat(), 10);
      EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Frota própria");
      EXPECT_TRUE(c.DBEdit1->ReadOnly());
      EXPECT_FALSE(c.b_objeto_custo->Enabled());
      c.verifica_conta_contabil(db::Value(310));
      EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
      EXPECT_TRUE(c.DBEdit1->ReadOnly());
      l.Cancel();
    });
    bool aberto = false;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& f) {
      auto& c = static_cast<Custo&>(f);
      aberto = true;
      for (ui::Control* e : std::initializer_list<ui::Control*>{c.DBEdit1, c.DBEdit2, c.DBEdit3, c.DBEdit4,
                                                                c.b_empenho, c.b_objeto_custo, c.b_equipamento})
        EXPECT_FALSE(e->Enabled()) << e->Name();
      if (const char* dir = std::getenv("TALVO_SCREENSHOT_DIR"); dir && *dir)
        { ui::Application::ProcessMessages(); ui::SaveReviewShot(&c, "TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"); }
      return ui::mrCancel;
    });
    t.Q_Objeto_Custo_Empenho.First();
    t.b_modify_obj_custo_empenhoClick(t.b_modify_obj_custo_empenho);
    EXPECT_TRUE(aberto);
    if (const char* dir = std::getenv("TALVO_SCREENSHOT_DIR"); dir && *dir) {
      t.PageControl1->SetActivePage(t.TabSheet2);
      ui::Application::ProcessMessages();
      ui::SaveReviewShot(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-distribuicao");
    }
  });
}

class NotaEntradaDespesas : public NotaEntradaDistribuicao {
public:
  void SetUp() override {
    NotaEntradaDistribuicao::SetUp();
    Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (5, 1001, 1, 'Volvo FH 540')");
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA) VALUES"
        " (3000, '3.1.01', 'Combustíveis', 1), (4000, '3.1.02', 'Combustíveis Uruguai', 2)");
    // Supplier 10's trip expenses: two of company 1's account, one of company 2's, one already taken;
    // one of another supplier.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_FORNECEDOR, ID_BEM,"
        " CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, QUANTIDADE, DESPESA_VALOR, ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES"
        " (1, 8, 10, 5, 3000, 10, 150, 600, NULL), (2, 8, 10, 5, 3000, 10, 100, 450, NULL),"
        " (3, 9, 10, 5, 4000, 10, 10, 40, NULL), (4, 9, 10, 5, 3000, 10, 10, 40, 77), (5, 9, 11, 5, 3000, 10, 10, 40, NULL)");
  }
  // "Despesa" on the tab with the handler run on the list.
  void Despesa(Tela& t, const std::function<void(Despesas&)>& acao) {
    bool aberto = false;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", [&](ui::Form& f) {
      aberto = true;
      acao(static_cast<Despesas&>(f));
      return ui::mrCancel;
    });
    t.btnDespesa->SetEnabled(true);
    t.btnDespesaClick(t.btnDespesa);
    EXPECT_TRUE(aberto);
  }
  static void Marca(Despesas& d, int id) {
    ASSERT_TRUE(d.Q_ViagemDespesa.Locate("ID_CTE_VIAGEM_DESPESA", db::Value(id)));
    d.Q_ViagemDespesa.Edit();
    d.Q_ViagemDespesa.FieldByName("SELECIONADO").SetValue(db::Value(1));
    d.Q_ViagemDespesa.Post();
  }
  std::string Vinculos() {
    std::string r;
    auto st = session->Prepare("SELECT ID_CTE_VIAGEM_DESPESA FROM TALVO_FIS.CTE_VIAGEM_DESPESA"
                               " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL AND ID_CTE_VIAGEM_DESPESA <> 4"
                               " ORDER BY 1");
    while (st.Step()) r += st.Column(0).AsString() + " ";
    return r;
  }
};

// Only the supplier's free expenses of the company's accounts are listed; ticked above what is left
// they are refused; within it each becomes a line linked to its expense.
TEST_F(NotaEntradaDespesas, TickedExpensesAreImportedWithinTheBalance) {
  Modifica([&](Tela& t) {
    Despesa(t, [&](Despesas& d) {
      EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 2);
      EXPECT_EQ(d.lblTotal->Caption(), "0.000.000.000,00");  // the opening's own ten-digit mask
      d.Marca(1);
      EXPECT_EQ(d.lblTotal->Caption(), "00.001.050,00");
      if (const char* dir = std::getenv("TALVO_SCREENSHOT_DIR"); dir && *dir)
        ui::Application::ProcessMessages(), ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Item_Despesa_Novo");
      Espera("Valor maior que saldo a ser Distribuído!!!");
      EXPECT_THROW(d.btnGravarClick(d.btnGravar), ui::EAbort);
    });
    EXPECT_EQ(Linhas(), "");
    Despesa(t, [&](Despesas& d) {
      d.Marca(-1);
      d.Marca(1);
      d.Marca(0);
      Marca(d, 2);
      d.Q_ViagemDespesa.Locate("ID_CTE_VIAGEM_DESPESA", db::Value(2));
      d.Q_ViagemDespesa.Edit();
      d.Q_ViagemDespesa.FieldByName("DESPESA_VALOR").SetValue(db::Value(455.5));  // the line takes the edit
      d.Q_ViagemDespesa.Post();
      d.btnGravarClick(d.btnGravar);
    });
    EXPECT_EQ(Linhas(), "300|10|455,50\n");
    EXPECT_EQ(Vinculos(), "2 ");
    EXPECT_EQ(Valor("SELECT DESPESA_VALOR FROM TALVO_FIS.CTE_VIAGEM_DESPESA WHERE ID_CTE_VIAGEM_DESPESA = 2").AsFloat(), 450);
    ASSERT_EQ(t.Q_Objeto_Custo_Empenho.RecordCount(), 1);
    EXPECT_FALSE(t.Q_Viagem_Despesa.IsEmpty());
    // Deleting the line gives the expense back.
    Espera("Deseja excluir registro?", ui::mrYes);
    t.b_exc_obj_custo_empenhoClick(t.b_exc_obj_custo_empenho);
    EXPECT_EQ(Linhas(), "");
    EXPECT_EQ(Vinculos(), "");
    EXPECT_TRUE(t.DBEdit1->Enabled());
  });
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"), 4);
}

// The search goes through the filter builder: a value column compared as a number, a text that is
// no number refused, an empty text restores the list.
TEST_F(NotaEntradaDespesas, TheListIsSearchedByAColumn) {
  Modifica([&](Tela& t) {
    Despesa(t, [&](Despesas& d) {
      ASSERT_EQ(d.ComboCampo->Text(), "Cód. Veiculo");
      d.ComboCampo->SetText("Valor Despesa");
      d.ComboBox2->SetText(">");
      d.edPesquisa->SetText("500");
      d.btnLocalizarClick(d.btnLocalizar);
      EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 1);
      EXPECT_EQ(d.Q_ViagemDespesa.FieldByName("DESPESA_VALOR").AsFloat(), 600);
      d.edPesquisa->SetText("quinhentos");
      Espera("Valor Inválido!");
      EXPECT_THROW(d.btnLocalizarClick(d.btnLocalizar), ui::EAbort);
      EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 1);
      d.edPesquisa->SetText("");
      d.btnLocalizarClick(d.btnLocalizar);
      EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 2);
    });
  });
}

// A failure on the second expense leaves neither line nor link: nothing to import twice.
TEST_F(NotaEntradaDespesas, AFailedImportLeavesNoLineAndNoLink) {
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_TOTAL = 2000, VALOR_MERCADORIA = 2000");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 2000");
  Modifica([&](Tela& t) {
    Despesa(t, [&](Despesas& d) {
      d.Marca(1);
      // The second line's key is taken already.
      const double proximo = Valor("SELECT TALVO_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA.NEXTVAL FROM DUAL").AsFloat();
      Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
          " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR) VALUES (:id, 2, 7, 501, 300, 1)",
          {{"id", proximo + 2}});
      EXPECT_ANY_THROW(d.btnGravarClick(d.btnGravar));
    });
    EXPECT_EQ(Linhas(), "");
    EXPECT_EQ(Vinculos(), "");
    EXPECT_TRUE(t.Q_Objeto_Custo_Empenho.IsEmpty());
  });
}

}  // namespace
}  // namespace nota_entrada_teste

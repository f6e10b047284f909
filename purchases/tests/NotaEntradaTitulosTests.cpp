// The payable titles of a purchase invoice on its financial tab: adding one through the payables
// list and its detail (refusals, withheld taxes, due dates, the title stored before the detail),
// a carrier's freight instalments in one transaction, removal and the buttons, on both back-ends.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaTitulos : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES"
        " (1, 'DUP', 'Duplicata'), (2, 'FRT', 'Frete')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 1, UPPER(USER) FROM DUAL");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT, COMPLEMENTO_TITULO)"
        " VALUES (1, 1, 1)");
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 0)");
    NotaEntradaDetalheAtual() = [this]() -> std::optional<TNotaEntradaTitulos> {
      if (!lista || !lista->Detalhe || !D().MainTable) return std::nullopt;
      return D().NotaTitulos();
    };
  }
  void TearDown() override {
    NotaEntradaDetalheAtual() = nullptr;
    NotaEntradaFixture::TearDown();
  }

  // The invoice open on the header form, its financial tab shown.
  void Abre(int seq) {
    // A paper invoice (model 01): its header saves without an access key.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2, ESPECIE = 'NF'");
    Lista();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    D().MainTable = &Q();
    Q().Edit();
    D().FormShowDetalhe(&D());
    D().MostraAbaFinanceiro();
  }
  // "Adiciona registro": the payable detail's handler runs on the new title; true saves it there.
  bool detalheAberto = false;
  void Adiciona(const std::function<bool(TF_Titulo_Pagar_Detalhe&, db::DataSet&)>& noDetalhe = {}) {
    detalheAberto = false;
    dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
      detalheAberto = true;
      auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
      if (noDetalhe && noDetalhe(d, *d.MainTable)) {
        d.Grava();
        return ui::mrOk;
      }
      // Left without saving (as answering "No" to the close question).
      if (d.MainTable->State() == db::DataSetState::Edit || d.MainTable->State() == db::DataSetState::Insert)
        d.MainTable->Cancel();
      return ui::mrCancel;
    });
    D().b_add_vencimentoClick(D().b_add_vencimento);
  }
  int64_t Titulos(int nota) {
    return Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
        .AsInteger();
  }
  // A withheld tax line of the invoice (a type that gives no title of its own).
  void Retido(int nota, double valor) {
    Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR)"
        " SELECT 9, 'IRRF', 1, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = 9)");
    Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO) VALUES (:s, :n, 9, :v)",
        {{"s", nota * 10}, {"n", nota}, {"v", valor}});
  }
  // Supplier 30 is a carrier with three instalment rules; invoice 'seq' is its freight bill of 100.00.
  void Transportadora(int seq, bool fechamentoFrete = true) {
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (300, 'Transportes Rio Verde', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO) VALUES"
        " (30, 300, '33444555000166', 'Transportes Rio Verde', 'MS', 'A')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ID_TRANSP_PARAMETROS)"
        " VALUES (30, 300, 'Transportes Rio Verde', 7)");
    Sql("INSERT INTO TALVO_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO,"
        " CRITERIO_APROVACAO_PARCELAS) VALUES (7, 1, 33.33, 10, 'S'), (7, 2, 33.33, 20, 'S'), (7, 3, 33.34, 30, 'S')");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " FRETE, SEQUENCIAL_ESPECIE_TITULO) VALUES (8, 'Frete sobre compras', 1, 0, 1, 2)");
    Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_FECHAMENTO_FIN_FRETE = :f", {{"f", fechamentoFrete ? 1 : 0}});
    Insere({.seq = seq, .numero = 6260, .categoria = 8, .fornecedor = 30});
  }
  struct Linha {
    double valor, dias;
    std::string numero, aprovacao;
  };
  std::vector<Linha> Parcelas(int nota) {
    std::vector<Linha> l;
    auto st = session->Prepare(
        "SELECT VALOR, DATA_VENCIMENTO - DATA_EMISSAO, NUMERO_TITULO, SITUACAO_APROVACAO FROM TALVO_FIN.TITULO_PAGAR"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY DATA_VENCIMENTO");
    st.BindAll({{"n", nota}});
    while (st.Step())
      l.push_back({st.Column(0).AsFloat(), std::round(st.Column(1).AsFloat()), st.Column(2).AsString(),
                   st.Column(3).AsString()});
    return l;
  }
};

// What stops an add before any title exists, each with its message, and what lets it through.
TEST_F(NotaEntradaTitulos, AddingRefusesAnInvoiceItCannotPay) {
  Insere({.seq = 1});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  Abre(1);
  Espera("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  EXPECT_EQ(Titulos(1), 0);
  ui::Free(lista);
  lista = nullptr;

  // An attached title of 150.00 on an invoice of 100.00.
  Insere({.seq = 2});
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR,"
      " VALOR_PAGO, ORIGEM, NUMERO_TITULO) VALUES (900, 1, 10, 150, 150, 'A', 'AD-900')");
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_FORNECEDOR) VALUES (900, 150, 2, 10)");
  Abre(2);
  Espera("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!");
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  ui::Free(lista);
  lista = nullptr;

  // No supplier: the client must be a supplier entity.
  // A customer's return: its party is the client.
  Insere({.seq = 3, .categoria = 2});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 3");
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 20 WHERE ID_ENTIDADE = 100");
  Abre(3);
  Espera("Atenção! Este cliente não é um fornecedor!");
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  Sql("INSERT INTO TALVO_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (3, 3, 'Fornecedor')");
  Sql("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
      " VALUES (1, 100, 3)");
  double credor = 0;
  Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet& t) {
    credor = t.FieldByName("CODIGO_FORNECEDOR").AsFloat();
    return false;
  });
  EXPECT_TRUE(detalheAberto);
  EXPECT_EQ(credor, 20);  // the client's code as the supplier's
  ui::Free(lista);
  lista = nullptr;

  // Neither the category's species nor the company's default granted to the user.
  Sql("DELETE FROM TALVO_FIN.ESPECIE_TITULO_USUARIO");
  Insere({.seq = 4});
  Abre(4);
  Espera("Espécie de Título não permitida para o usuário! Verifique!");
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  EXPECT_EQ(Titulos(4), 0);
}

// The new title is the open amount less the withheld taxes, in cents; withheld taxes taking the
// whole open amount leave no title to add.
TEST_F(NotaEntradaTitulos, TheTitleIsTheOpenAmountLessTheWithheldTaxes) {
  Insere({.seq = 1, .numero = 6261});
  Retido(1, 30.25);
  Abre(1);
  Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet& t) {
    EXPECT_DOUBLE_EQ(t.FieldByName("VALOR").AsFloat(), 69.75);
    EXPECT_EQ(t.FieldByName("NUMERO_TITULO").AsString(), "6261/1");
    EXPECT_EQ(t.FieldByName("ORIGEM").AsString(), "M");
    EXPECT_EQ(t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 1);
    // No suggested due date: the clerk types it.
    EXPECT_TRUE(t.FieldByName("DATA_VENCIMENTO").IsNull());
    t.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 15);
    t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 15);
    return true;
  });
  EXPECT_TRUE(detalheAberto);
  EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 69.75);
  EXPECT_EQ(D().Q_Titulo_Pagar.RecordCount(), 1);
  ui::Free(lista);
  lista = nullptr;

  Insere({.seq = 2});
  Retido(2, 100);
  Abre(2);
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  EXPECT_EQ(Titulos(2), 0);
}

// The purchase orders' payment schedule suggests the due date: a later one than entry + the
// minimum term wins, an earlier one gives way to it; both tell the detail a date was suggested.
TEST_F(NotaEntradaTitulos, TheOrdersSuggestTheDueDate) {
  Sql("UPDATE TALVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30");
  Sql("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, '40 dias', 40), (2, '10 dias', 10)");
  const struct {
    int forma;
    double dias;
  } casos[] = {{1, 40}, {2, 30}};
  int seq = 0;
  for (const auto& c : casos) {
    ++seq;
    Insere({.seq = seq});
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA) VALUES (:s, 1, 10, :s, 2026)",
        {{"s", seq}});
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
        " VALUES (:s, :s, :s)",
        {{"s", seq}});
    Sql("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
        " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (:s, :s, 2026, :f, 100)",
        {{"s", seq}, {"f", c.forma}});
    Abre(seq);
    double vencimento = 0;
    Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet& t) {
      EXPECT_EQ(D().InsereDataVencimentoTitulo, "S");
      vencimento = t.FieldByName("DATA_VENCIMENTO").IsNull() ? 0 : t.FieldByName("DATA_VENCIMENTO").AsFloat();
      return false;
    });
    EXPECT_TRUE(detalheAberto);
    EXPECT_DOUBLE_EQ(vencimento, hoje + c.dias) << c.forma;
    EXPECT_EQ(Titulos(seq), 0);  // left without saving
    ui::Free(lista);
    lista = nullptr;
  }
}

// An invoice of occurrence reports takes the due date of their orders' payment condition and, when
// the company grants it, the orders' contractual discount as a percentage until the due date.
TEST_F(NotaEntradaTitulos, OccurrenceReportsGiveTheDueDateAndTheContractualDiscount) {
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, GERA_DESC_TIT_ACORDO_COMERCIAL) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (5)");
  Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (5, 1, 45),"
      " (5, 2, 60)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (70, 1, 5)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
      " DESCONTO_CONTRATUAL) VALUES (701, 70, 1, 1.5), (702, 70, 2, 2.5)");
  Insere({.seq = 1});
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
      " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 70, 'P', 1)");
  // Only product 1 came back: its item's discount, not the order's other one.
  Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (11, 1, 1, 4)");
  Abre(1);
  double vencimento = 0, desconto = 0, ate = 0;
  std::string tipo;
  Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet& t) {
    vencimento = t.FieldByName("DATA_VENCIMENTO").AsFloat();
    desconto = t.FieldByName("DESCONTO").AsFloat();
    tipo = t.FieldByName("DESC_TIPO_DESCONTO").AsString();
    ate = t.FieldByName("DATA_DESCONTO").AsFloat();
    return false;
  });
  EXPECT_TRUE(detalheAberto);
  EXPECT_DOUBLE_EQ(vencimento, hoje + 45);
  EXPECT_DOUBLE_EQ(desconto, 1.5);
  EXPECT_EQ(tipo, "%");
  EXPECT_DOUBLE_EQ(ate, hoje + 45);
}

// With insere_titulo_automatico_nf the title is stored before its detail opens and stays when
// the clerk leaves the detail without saving.
TEST_F(NotaEntradaTitulos, TheConfigurationStoresTheTitleBeforeTheDetail) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET INSERE_TITULO_AUTOMATICO_NF = 1");
  Insere({.seq = 1});
  Abre(1);
  int64_t antes = -1;
  Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet& t) {
    antes = Titulos(1);
    EXPECT_EQ(t.State(), db::DataSetState::Edit);
    return false;
  });
  EXPECT_EQ(antes, 1);
  EXPECT_EQ(Titulos(1), 1);
  EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 100);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.CUSTO_TITULO_PAGAR").AsInteger(), 0);  // no cost system yet
  ui::Free(lista);
  lista = nullptr;

  // Under the cost system the stored title gets its first cost row: the company's cost object, the
  // delivered order's commitment and the order's share of the title.
  Sql("UPDATE TALVO.CONFIG_TALVO SET DATA_SISTEMA_CUSTO_NE = :d", {db::Param{"d", db::Value(hoje - 30), true}});
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_OBJETO_CUSTO = 10 WHERE CODIGO_EMPRESA = 1");
  Insere({.seq = 2});
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
      " ANO_ORDEM_COMPRA, CODIGO_EMPENHO, CODIGO_INDICE, VALOR_TOTAL) VALUES (2, 1, 10, 2, 2026, 300, 1, 40)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (2, 2, 2)");
  // The invoice's value is apportioned: under the cost system its titles wait for that.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR,"
      " ORIGEM) VALUES (2, 2, 300, 100, 'M')");
  // The detail's own cost rule (the invoice's cost split, none here) is left out to see the row.
  const char* rotina = "TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR";
  const db::RoutineFn original = db::FindRoutine(rotina)->fn;
  db::RegisterRoutine(rotina, db::RoutineKind::Procedure, [](db::Connection&, std::vector<db::Value>&) { return db::Value(); });
  struct Restaura {
    const char* r;
    db::RoutineFn f;
    ~Restaura() { db::RegisterRoutine(r, db::RoutineKind::Procedure, f); }
  } restaura{rotina, original};
  Abre(2);
  Adiciona([&](TF_Titulo_Pagar_Detalhe&, db::DataSet&) {
    auto st = session->Prepare(
        "SELECT C.CODIGO_OBJETO_CUSTO, C.CODIGO_EMPENHO, C.VALOR FROM TALVO_FIN.CUSTO_TITULO_PAGAR C"
        " JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = 2");
    EXPECT_TRUE(st.Step());
    EXPECT_EQ(st.Column(0).AsInteger(), 10);
    EXPECT_EQ(st.Column(1).AsInteger(), 300);
    EXPECT_DOUBLE_EQ(st.Column(2).AsFloat(), 40);  // the order's 40,00 of the invoice's 100,00, of a title of 100,00
    return false;
  });
  EXPECT_TRUE(detalheAberto);
}

// A carrier's freight bill of 100.00 is paid in 33,33 / 33,33 / 33,34, due 10, 20 and 30 days after
// the entry, the first approved under criterion "S"; the detail is never opened.
TEST_F(NotaEntradaTitulos, AFreightBillIsPaidInTheCarriersInstalments) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  Transportadora(1);
  Abre(1);
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  const auto p = Parcelas(1);
  ASSERT_EQ(p.size(), 3u);
  const Linha esperado[] = {{33.33, 10, "6260/1", "A"}, {33.33, 20, "6260/2", "N"}, {33.34, 30, "6260/3", "N"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(p[i].valor, esperado[i].valor) << i;
    EXPECT_EQ(p[i].dias, esperado[i].dias) << i;
    EXPECT_EQ(p[i].numero, esperado[i].numero) << i;
    EXPECT_EQ(p[i].aprovacao, esperado[i].aprovacao) << i;
  }
  EXPECT_EQ(D().Q_Titulo_Pagar.RecordCount(), 3);

  // Removing one of them asks first, naming all of them; "No" keeps them.
  Espera("Os títulos desta nota são parcelas de frete geradas automaticamente: todos os 3 títulos da nota serão "
         "excluídos (adiantamentos e títulos de contrato serão desvinculados). Deseja continuar?",
         ui::mrNo);
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 3);
  Espera("Os títulos desta nota são parcelas de frete geradas automaticamente: todos os 3 títulos da nota serão "
         "excluídos (adiantamentos e títulos de contrato serão desvinculados). Deseja continuar?",
         ui::mrYes);
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 0);
  EXPECT_TRUE(D().Q_Titulo_Pagar.IsEmpty());
}

// The last instalment takes what the others left of the open value, not its own percentage: of
// 100,01 the first two are 33,33 each (33,33 %) and the last 33,35 (33,34 % would be 33,34); of
// 200,05 they are 66,68 and 66,68, leaving 66,69 (33,34 % would be 66,70). So does the last share
// of a withheld tax: 10,01 off 100,01 is 3,34 (10,01 x 33,33 / 100,01 = 3,336) off each of the
// first two and the 3,33 left off the last (its own share would be 3,34), 29,99 / 29,99 / 30,02.
TEST_F(NotaEntradaTitulos, TheLastFreightInstalmentTakesTheRestOfTheOpenValue) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  Transportadora(1);
  Insere({.seq = 2, .numero = 6261, .categoria = 8, .fornecedor = 30});
  Insere({.seq = 3, .numero = 6262, .categoria = 8, .fornecedor = 30});
  Retido(3, 10.01);
  const struct {
    int nota;
    double total;
    double parcelas[3];
  } casos[] = {{1, 100.01, {33.33, 33.33, 33.35}}, {2, 200.05, {66.68, 66.68, 66.69}}, {3, 100.01, {29.99, 29.99, 30.02}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.total);
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :v WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
        {{"v", k.total}, {"n", k.nota}});
    Abre(k.nota);
    Adiciona();
    const auto p = Parcelas(k.nota);
    ASSERT_EQ(p.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(p[i].valor, k.parcelas[i], 1e-9) << p[i].numero;
    ui::Free(lista);
    lista = nullptr;
  }
}

// Withheld taxes are spread over the instalments in their shares: 40,00 off 100,00 leaves three of 20,00.
TEST_F(NotaEntradaTitulos, TheWithheldTaxesAreSpreadOverTheInstalments) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  Transportadora(1);
  Retido(1, 40);
  Abre(1);
  Adiciona();
  const auto p = Parcelas(1);
  ASSERT_EQ(p.size(), 3u);
  for (const Linha& l : p) EXPECT_DOUBLE_EQ(l.valor, 20) << l.numero;
}

// A failure after the second instalment leaves none; a category species the user lacks stops the
// run before it starts.
TEST_F(NotaEntradaTitulos, AFailedFreightRunLeavesNoTitle) {
  Transportadora(1);
  Abre(1);
  Espera("Espécie de Título não permitida para o usuário! Por favor, verifique!");
  Adiciona();
  EXPECT_EQ(Titulos(1), 0);

  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  const db::Routine* r = db::FindRoutine("TALVO_FIN.COMPLEMENTO_TITULO");
  ASSERT_NE(r, nullptr);
  const db::RoutineFn original = r->fn;
  int chamadas = 0;
  db::RegisterRoutine("TALVO_FIN.COMPLEMENTO_TITULO", db::RoutineKind::Procedure,
                      [&](db::Connection& c, std::vector<db::Value>& a) {
                        if (++chamadas == 3) db::RaiseApplicationError(20001, "Falha no terceiro título");
                        return original(c, a);
                      });
  struct Restaura {
    db::RoutineFn f;
    ~Restaura() { db::RegisterRoutine("TALVO_FIN.COMPLEMENTO_TITULO", db::RoutineKind::Procedure, f); }
  } restaura{original};
  EXPECT_ANY_THROW(D().b_add_vencimentoClick(D().b_add_vencimento));
  EXPECT_EQ(chamadas, 3);
  EXPECT_EQ(Titulos(1), 0);
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// Removing a supplier title asks, deletes it and refreshes the withheld-tax titles for the
// invoice's company, also when no title is left; an advance is only detached after its question.
TEST_F(NotaEntradaTitulos, RemovingATitleRefreshesTheWithheldTaxesOfTheInvoicesCompany) {
  std::vector<std::vector<db::Value>> chamadas;
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO", db::RoutineKind::Procedure,
                      [&](db::Connection&, std::vector<db::Value>& a) {
                        chamadas.push_back(a);
                        return db::Value();
                      });
  Insere({.seq = 1});
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR, VALOR_PAGO,"
      " ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_VENCIMENTO, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO) VALUES (901, 1, 10, 60, 0, 'M', 1, :d, '1/1', 1)",
      {db::Param{"d", db::Value(hoje + 5), true}});
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR, VALOR_PAGO,"
      " ORIGEM, DATA_VENCIMENTO, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO) VALUES (902, 1, 10, 40, 0, 'A', :d, 'AD-902', 1)",
      {db::Param{"d", db::Value(hoje + 9), true}});
  Sql("INSERT INTO TALVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_FORNECEDOR) VALUES (902, 40, 1, 10)");
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 902");
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = :u, CODIGO_EMPRESA_LOCAL = 1, CODIGO_INDICE = 1",
      {{"u", UsuarioAtual()}});
  Abre(1);
  db::Query& t = D().Q_Titulo_Pagar;
  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(901)));
  Espera("Deseja excluir registro?", ui::mrNo);
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 2);
  ASSERT_EQ(chamadas.size(), 1u);  // "No" deletes nothing, the refresh still runs
  EXPECT_EQ(chamadas[0][2].AsInteger(), 1);

  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(902)));
  Espera("Deseja DESVINCULAR o título de adiantamento da Nota?", ui::mrNo);
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 2);
  Espera("Deseja DESVINCULAR o título de adiantamento da Nota?", ui::mrYes);
  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(902)));
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 902").AsInteger(), 1);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 902").AsInteger(), 0);

  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(901)));
  Espera("Deseja excluir registro?", ui::mrYes);
  D().b_exclui_vencimentoClick(D().b_exclui_vencimento);
  EXPECT_EQ(Titulos(1), 0);
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1][0].AsInteger(), 1);
  EXPECT_EQ(chamadas[1][2].AsInteger(), 1);  // the invoice's company, though no title is left
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_FALSE(D().b_exclui_vencimento->Enabled());
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO", db::RoutineKind::Procedure,
                      [](db::Connection&, std::vector<db::Value>&) { return db::Value(); });
}

// The buttons: a tax line's title is changed, never removed; a category that forbids titles keeps
// all three off; an expense-contract invoice with titles allows only the change.
TEST_F(NotaEntradaTitulos, TheButtonsFollowTheRowAndTheCategory) {
  Insere({.seq = 1});
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR, VALOR_PAGO,"
      " ORIGEM, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA, DATA_VENCIMENTO, NUMERO_TITULO) VALUES"
      " (901, 1, 10, 60, 0, 'M', 1, NULL, :d, '1/1'), (903, 1, 10, 5, 0, 'M', 1, 77, :e, 'IR-1')",
      {db::Param{"d", db::Value(hoje + 5), true}, db::Param{"e", db::Value(hoje + 6), true}});
  Abre(1);
  db::Query& t = D().Q_Titulo_Pagar;
  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(903)));
  EXPECT_TRUE(D().b_modifica_vencimento->Enabled());
  EXPECT_FALSE(D().b_exclui_vencimento->Enabled());
  ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(901)));
  EXPECT_TRUE(D().b_exclui_vencimento->Enabled());

  // A closed invoice: the titles' area read-only but for the change.
  D().ativaDesativaTela(false);
  EXPECT_FALSE(D().b_add_vencimento->Enabled());
  EXPECT_FALSE(D().b_exclui_vencimento->Enabled());
  EXPECT_TRUE(D().b_modifica_vencimento->Enabled());
  D().ativaDesativaTela(true);
  EXPECT_TRUE(D().b_add_vencimento->Enabled());
  // An invoice a return generated ('R') adds and changes no title here.
  C("ORIGEM").SetAsString("R");
  D().AplicaOrigemTitulos();
  for (ui::Button* b : {D().b_add_vencimento, D().b_modifica_vencimento, D().b_exclui_vencimento})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_FALSE(D().Adiciona2->Enabled);
  C("ORIGEM").SetAsString("M");
  D().AplicaOrigemTitulos();

  D().contrato_despesa = 1;
  D().controlaBotoesTitulosPagar();
  EXPECT_FALSE(D().b_add_vencimento->Enabled());
  EXPECT_FALSE(D().b_exclui_vencimento->Enabled());
  EXPECT_TRUE(D().b_modifica_vencimento->Enabled());
  D().vObrigatorioTituloPagar = 2;
  D().controlaBotoesTitulosPagar();
  for (ui::Button* b : {D().b_add_vencimento, D().b_modifica_vencimento, D().b_exclui_vencimento})
    EXPECT_FALSE(b->Enabled()) << b->Name();
}

// "Modifica" opens the title in the payables detail with flag "Modifica"; freight instalments open
// locked; a title the user may not see is refused.
TEST_F(NotaEntradaTitulos, ChangingATitleOpensItInTheDetail) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  Transportadora(1);
  Abre(1);
  Adiciona();
  ASSERT_EQ(D().Q_Titulo_Pagar.RecordCount(), 3);
  D().Q_Titulo_Pagar.First();
  bool aberto = false, travado = false;
  std::string flag, numero;
  dialogs->On("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
    aberto = true;
    flag = D().flag;
    travado = d.v_nota_entrada_fechado;
    numero = d.MainTable->FieldByName("NUMERO_TITULO").AsString();
    if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
    return ui::mrCancel;
  });
  D().b_modifica_vencimentoClick(D().b_modifica_vencimento);
  EXPECT_TRUE(aberto);
  EXPECT_EQ(flag, "Modifica");
  EXPECT_TRUE(travado);
  EXPECT_EQ(numero, "6260/1");

  aberto = false;
  Sql("DELETE FROM TALVO_FIN.ESPECIE_TITULO_USUARIO WHERE SEQUENCIAL_ESPECIE_TITULO = 1");
  Espera("Usuário não possui direitos para alterar este vencimento !");
  D().b_modifica_vencimentoClick(D().b_modifica_vencimento);
  EXPECT_FALSE(aberto);
}

// An item whose cost lines do not add up to its value stops the add before anything happens.
TEST_F(NotaEntradaTitulos, AnItemWithDivergingCostLinesStopsTheAdd) {
  Insere({.seq = 1});
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, VALOR_TOTAL, APLICACAO_DIRETA) VALUES (1, 1, 7, 501, 100, 1), (2, 1, 8, 501, 50, 0)");
  Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR) VALUES (1, 1, 7, 501, 99.99)");
  Abre(1);
  Espera("Existem os itens (7) com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a "
         "pagar!");
  Adiciona();
  EXPECT_FALSE(detalheAberto);
  Sql("UPDATE TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 100");
  Adiciona();
  EXPECT_TRUE(detalheAberto);
}

// The financial tab with the invoice's instalments, for review.
TEST_F(NotaEntradaTitulos, ReviewShotOfTheFinancialTab) {
  Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 2, UPPER(USER) FROM DUAL");
  Transportadora(1);
  Abre(1);
  D().resize(1100, 900);
  D().PageControl1->SetActivePage(D().TabSheetCusto);
  ui::Application::ProcessMessages();
  Adiciona();
  D().MostraAbaFinanceiro();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-financeiro").empty());
}

}  // namespace
}  // namespace nota_entrada_teste

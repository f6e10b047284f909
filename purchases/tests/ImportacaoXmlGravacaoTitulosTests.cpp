// The save's payables and links on both import screens: titles numbered by due date with the local
// company, advances linked with their paid-sum refusals, cost generation and approval with the
// replication switch, the inactive supplier, cattle orders and occurrence reports with their
// unlinking on failure, and the transfer orders' boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

constexpr double kNota = 6395;

// A database routine replaced for one test and given back afterwards.
class Substitui {
 public:
  Substitui(const std::string& nome, db::RoutineFn fn) : nome_(nome) {
    const db::Routine* r = db::FindRoutine(nome);
    original_ = r->fn;
    kind_ = r->kind;
    db::RegisterRoutine(nome, kind_, std::move(fn));
  }
  ~Substitui() { db::RegisterRoutine(nome_, kind_, original_); }

 private:
  std::string nome_;
  db::RoutineFn original_;
  db::RoutineKind kind_;
};

class ImportacaoXmlGravacaoTitulos : public NotaEntradaFixture {
 public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'Dólar')");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 7)");
    Insere({.seq = static_cast<int>(kNota), .numero = 8120});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_INDICE = 3, VALOR_TOTAL = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
        {{"n", kNota}});
  }

  std::unique_ptr<ImportacaoXml> Modelo(G g) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->NumeroNota = "8120";
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->nValotTotalNF = 100;
    return m;
  }

  static void Linha(ImportacaoXml& m, double fornecedor, double vencimento, double valor, int aprovado = 0,
                    double adiantamento = 0) {
    nota_entrada_teste::PoeTitulo(m, fornecedor, vencimento, valor, aprovado, adiantamento);
  }

  // "number value due-in-days approval local-company index species;" of the invoice's titles by key.
  std::string Titulos() {
    std::string s;
    auto st = session->Prepare(
        "SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_EMISSAO, SITUACAO_APROVACAO,"
        " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, NUMERO_TITULO_BANCO, "
        "CODIGO_FORNECEDOR"
        " FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY SEQUENCIAL_TITULO_PAGAR");
    st.BindAll({{"n", kNota}});
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    while (st.Step()) {
      const double venc = st.Column(2).AsFloat();
      EXPECT_EQ(venc, st.Column(3).AsFloat());
      EXPECT_EQ(st.Column(4).AsFloat(), hoje);
      s += st.Column(0).AsString() + " " + db::FormatFloat("0.00", st.Column(1).AsFloat(), ponto) + " " +
           std::to_string(static_cast<int>(venc - hoje)) + " " + st.Column(5).AsString() + " " +
           st.Column(6).AsString() + " " + st.Column(7).AsString() + " " + st.Column(8).AsString() + " " +
           st.Column(9).AsString() + st.Column(10).AsString() + " " + st.Column(11).AsString() + ";";
    }
    return s;
  }

  // Every cost generation as "invoice/title-number;", with the replication mode it found.
  std::string custos;
  std::unique_ptr<Substitui> GravaCustos() {
    return std::make_unique<Substitui>("TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
                                       [this](db::Connection& c, std::vector<db::Value>& a) {
                                         custos += a[0].AsString() + "/" +
                                                   c.QueryValue(
                                                        "SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR"
                                                        " WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                                                        {{"t", a[1]}})
                                                       .AsString() +
                                                   ";";
                                         return db::Value();
                                       });
  }

  int64_t ModoReplicacao() { return session->PackageState("REPLICATION_MODE").AsInteger(); }
};

// Three instalments typed out of order become titles numbered by due date on both screens, each with
// the entry date, the company's default species, the invoice's index and its cost split; only the
// approved one ends 'A', and the replication mode is off afterwards.
TEST_F(ImportacaoXmlGravacaoTitulos, TitlesAreNumberedByDueDateWithTheirCostsAndApproval) {
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "V3" : "V2");
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    custos.clear();
    auto rotina = GravaCustos();
    auto m = Modelo(g);
    Linha(*m, 10, hoje + 30, 33.34);
    Linha(*m, 10, hoje + 10, 33.33, 1);
    Linha(*m, 10, hoje + 20, 33.33);
    m->InsereTitulos(kNota);
    EXPECT_EQ(Titulos(), "8120-1 33.33 10 A 1 3 7 M. 10;8120-2 33.33 20 N 1 3 7 M. 10;8120-3 33.34 30 N 1 3 7 M. 10;");
    EXPECT_EQ(custos, "6395/8120-1;6395/8120-2;6395/8120-3;");
    EXPECT_EQ(ModoReplicacao(), 0);
  }
}

// The local company: the user's collection parameter; else, on the 3.10 screen only, the company's
// parameter for payables; else the company of the import.
TEST_F(ImportacaoXmlGravacaoTitulos, TheLocalCompanyComesFromTheUsersCollectionParameter) {
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'Filial Cinco'), (6, 'Filial Seis')");
  struct Caso {
    G g;
    bool usuario, parametro;
    const char* local;
  } casos[] = {{G::V3, false, false, "1"}, {G::V3, false, true, "1"}, {G::V3, true, true, "5"},
               {G::V2, false, false, "1"}, {G::V2, false, true, "6"}, {G::V2, true, true, "5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.g == G::V3 ? "V3" : "V2") + (c.usuario ? " usuario" : "") +
                 (c.parametro ? " parametro" : ""));
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    Sql("DELETE FROM TALVO_FIN.PARAMETRO_LOCAL_COBRANCA");
    Sql("DELETE FROM TALVO_FIN.PARAMETROS");
    // Another user's row and another company's row never count.
    Sql("INSERT INTO TALVO_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL)"
        " SELECT 1, 'OUTRO', 2 FROM DUAL UNION ALL SELECT 2, USER, 2 FROM DUAL");
    if (c.usuario)
      Sql("INSERT INTO TALVO_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL)"
          " SELECT 1, USER, 5 FROM DUAL");
    if (c.parametro)
      Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 6)");
    auto m = Modelo(c.g);
    Linha(*m, 10, hoje + 10, 100);
    m->InsereTitulos(kNota);
    EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA_LOCAL FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                    {{"n", kNota}})
                  .AsString(),
              c.local);
  }
}

// An advance in the middle keeps its own number and is linked to the invoice; the new titles around
// it are numbered 1 and 3, and each of the three gets its cost split.
TEST_F(ImportacaoXmlGravacaoTitulos, AnAdvanceIsLinkedInItsPlaceAndKeepsItsNumber) {
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, ORIGEM,"
      " CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO,"
      " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SITUACAO_APROVACAO)"
      " VALUES (9001, 10, 40, 'AD-77', 'A', 1, 1, 1, 2, :d, :d, :d, 'A')",
      {db::Param{"d", db::Value(hoje), true}});
  auto rotina = GravaCustos();
  auto m = Modelo(G::V3);
  Linha(*m, 10, hoje + 30, 30);
  Linha(*m, 10, hoje + 15, 40, 1, 9001);
  Linha(*m, 10, hoje + 5, 30);
  m->InsereTitulos(kNota);
  EXPECT_EQ(Titulos(), "8120-1 30.00 5 N 1 3 7 M. 10;8120-3 30.00 30 N 1 3 7 M. 10;AD-77 40.00 0 A 1 1 2 A 10;")
      << "the advance keeps its own values";
  EXPECT_EQ(custos, "6395/8120-1;6395/AD-77;6395/8120-3;");
  EXPECT_EQ(
      Valor("SELECT SUM(VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", kNota}})
          .AsFloat(),
      100);
}

// The paid sum is checked after each advance is linked, in cents: an invoice of total 0 with nothing
// paid, and titles already above the total, refuse the advance.
TEST_F(ImportacaoXmlGravacaoTitulos, AnAdvanceIsRefusedOnAZeroTotalOrWhenThePaidSumExceedsIt) {
  struct Caso {
    double total, antes;
    const char* erro;
  } casos[] = {
      {0, 0, "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"},
      {100, 100.01,
       "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.erro);
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :v WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
        {{"v", c.total}, {"n", kNota}});
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, ORIGEM,"
        " CODIGO_EMPRESA) VALUES (9001, 10, 40, 'AD-77', 'A', 1)");
    auto m = Modelo(G::V3);
    m->nValotTotalNF = c.total;
    if (c.antes > 0) Linha(*m, 10, hoje + 1, c.antes);
    Linha(*m, 10, hoje + 15, 40, 0, 9001);
    try {
      m->InsereTitulos(kNota);
      ADD_FAILURE() << "the advance was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.erro);
    }
  }
  // The same paid sum within the total is accepted (an amount equal to it in cents).
  Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, ORIGEM,"
      " CODIGO_EMPRESA) VALUES (9001, 10, 40, 'AD-77', 'A', 1)");
  auto m = Modelo(G::V3);
  m->nValotTotalNF = 100.004;
  Linha(*m, 10, hoje + 1, 60);
  Linha(*m, 10, hoje + 15, 40, 0, 9001);
  EXPECT_NO_THROW(m->InsereTitulos(kNota));
}

// An approval the database refuses fails the step inside the save's transaction, and the
// replication mode is off again.
TEST_F(ImportacaoXmlGravacaoTitulos, TheReplicationModeIsSwitchedOffWhenTheApprovalFails) {
  Sql("CREATE TRIGGER TALVO_FIN.TG_TESTE_APROVACAO BEFORE UPDATE OF SITUACAO_APROVACAO ON TALVO_FIN.TITULO_PAGAR"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20031, 'aprovação bloqueada'); END;");
  auto m = Modelo(G::V3);
  Linha(*m, 10, hoje + 10, 100, 1);
  module_.Database1.StartTransaction();
  try {
    m->InsereTitulos(kNota);
    ADD_FAILURE() << "the approval went through";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.Code(), 20031);
  }
  EXPECT_EQ(ModoReplicacao(), 0);
  module_.Database1.Rollback();
  EXPECT_EQ(Titulos(), "");
}

// A title of an inactive supplier: the 4.00 save fails with the text, the 3.10 one shows it in an
// error box and stops silently; nothing of that row is written.
TEST_F(ImportacaoXmlGravacaoTitulos, AnInactiveSupplierStopsTheTitles) {
  const std::string texto =
      "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
  auto v3 = Modelo(G::V3);
  Linha(*v3, 11, hoje + 10, 100);
  try {
    v3->InsereTitulos(kNota);
    ADD_FAILURE() << "the title was written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), " - " + texto);
  }
  auto v2 = Modelo(G::V2);
  Linha(*v2, 11, hoje + 10, 100);
  messages->ExpectDlg(texto, ui::mtError, ui::mbOK);
  EXPECT_THROW(v2->InsereTitulos(kNota), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(Titulos(), "");
}

// Cattle orders are tied only when the category asks for them; a failure is worded by the step.
TEST_F(ImportacaoXmlGravacaoTitulos, CattleOrdersAreTiedWhenTheCategoryAsksForThem) {
  auto m = Modelo(G::V3);
  for (double ordem : {41.0, 42.0}) {
    m->RxMemoryOcAnimais.Append();
    m->RxMemoryOcAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(ordem);
    m->RxMemoryOcAnimais.Post();
  }
  const char* ligadas =
      "SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = 6395"
      " AND ID_ORDEM_COMPRA_GADO IN (41, 42)";
  m->ordem_compra_animais = 0;
  m->VinculaOrdensAnimais(kNota);
  EXPECT_EQ(Conta(ligadas), 0);
  m->ordem_compra_animais = 1;
  m->VinculaOrdensAnimais(kNota);
  EXPECT_EQ(Conta(ligadas), 2);

  m->RxMemoryOcAnimais.Append();
  m->RxMemoryOcAnimais.Post();  // no order: the database refuses the row
  try {
    m->VinculaOrdensAnimais(kNota);
    ADD_FAILURE() << "an order without key was tied";
  } catch (const std::runtime_error& e) {
    const std::string prefixo = " - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!";
    EXPECT_EQ(std::string(e.what()).rfind(prefixo, 0), 0u) << e.what();
    EXPECT_GT(std::string(e.what()).size(), prefixo.size()) << "the database's message follows";
  }
}

class ImportacaoXmlGravacaoBoletins : public ImportacaoXmlGravacaoTitulos {
 public:
  void SetUp() override {
    ImportacaoXmlGravacaoTitulos::SetUp();
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CT', 'Cartão'),"
        " (2, 'BL', 'Boleto')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (801, 1, 1),"
        " (802, 1, 2)");
    // 911 and 912 come back on the invoice; 913 goes out again.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
        " CODIGO_EMPRESA, NOTA_ENTRADA) VALUES (911, 802, 'I', 1, 0), (912, 802, NULL, 1, 0), (913, 802, 'R', 1, 0)");
  }

  std::unique_ptr<ImportacaoXml> ComBoletins(int categoria, std::initializer_list<double> boletins) {
    auto m = Modelo(G::V3);
    m->solicita_boletim_ocorrencia = 1;
    db::Query& q = m->q_CategoriaEntrada;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(
        "SELECT NVL(IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = " +
        std::to_string(categoria));
    q.Open();
    for (double b : boletins) {
      m->RxMemoryBO.Append();
      m->RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(b);
      m->RxMemoryBO.Post();
    }
    return m;
  }

  // "report:invoice/mark;" of the three reports.
  std::string Boletins() {
    std::string s;
    auto st = session->Prepare(
        "SELECT ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV"
        " ORDER BY 1");
    while (st.Step())
      s += st.Column(0).AsString() + ":" + (st.Column(1).IsNull() ? "-" : st.Column(1).AsString()) + "/" +
           st.Column(2).AsString() + ";";
    return s;
  }
};

// The reports come back on the invoice (a null operation too), never one going out again; a category
// that does not print return invoices also marks them; the rule is left alone without card payment.
TEST_F(ImportacaoXmlGravacaoBoletins, ReportsAreTiedAndMarkedByTheCategory) {
  struct Caso {
    int categoria;
    const char* boletins;
  } casos[] = {{1, "911:6395/1;912:6395/1;913:-/0;"}, {2, "911:6395/0;912:6395/0;913:-/0;"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.categoria);
    Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL, NOTA_ENTRADA = 0");
    auto m = ComBoletins(c.categoria, {911, 912, 913});
    m->GRB_RegraFinanceira_Visible = true;
    m->cxDB_RegraFinanceira = "C";
    m->VinculaBoletins(kNota);
    EXPECT_EQ(Boletins(), c.boletins);
    EXPECT_EQ(m->cxDB_RegraFinanceira, "C");
    EXPECT_TRUE(m->cxDB_RegraFinanceira_Enabled);
  }
  // Without the category's request nothing is tied.
  Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL, NOTA_ENTRADA = 0");
  auto m = ComBoletins(1, {911});
  m->solicita_boletim_ocorrencia = 0;
  m->VinculaBoletins(kNota);
  EXPECT_EQ(Boletins(), "911:-/0;912:-/0;913:-/0;");
}

// A report of a card-paid order makes the invoice's financial rule "Reembolso" and locks it.
TEST_F(ImportacaoXmlGravacaoBoletins, ACardPaidReportLocksTheRefund) {
  Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_PEDIDO = 801 WHERE ID_BOLETIM_OCORRENCIA_DEV = 912");
  auto m = ComBoletins(1, {911, 912});
  m->GRB_RegraFinanceira_Visible = true;
  m->cxDB_RegraFinanceira = "C";
  m->VinculaBoletins(kNota);
  EXPECT_EQ(Valor("SELECT REGRA_FINANCEIRA_DEVOLUCAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                  {{"n", kNota}})
                .AsString(),
            "R");
  EXPECT_EQ(m->cxDB_RegraFinanceira, "R");
  EXPECT_FALSE(m->cxDB_RegraFinanceira_Enabled);
}

// A failure while tying unties the report being processed and is worded by the step.
TEST_F(ImportacaoXmlGravacaoBoletins, AFailureUntiesTheReportBeingProcessed) {
  Sql("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_PEDIDO = 801 WHERE ID_BOLETIM_OCORRENCIA_DEV = 912");
  Sql("CREATE TRIGGER TALVO_MAT.TG_TESTE_REGRA BEFORE UPDATE OF REGRA_FINANCEIRA_DEVOLUCAO ON TALVO_MAT.NOTA_ENTRADA"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20032, 'regra bloqueada'); END;");
  auto m = ComBoletins(1, {911, 912});
  m->GRB_RegraFinanceira_Visible = true;
  try {
    m->VinculaBoletins(kNota);
    ADD_FAILURE() << "the rule was written";
  } catch (const std::runtime_error& e) {
    const std::string texto = e.what();
    EXPECT_EQ(texto.rfind(" - Operação não realizada! Problemas ao adicionar o B.O.!", 0), 0u) << texto;
    EXPECT_NE(texto.find("regra bloqueada"), std::string::npos) << texto;
  }
  EXPECT_EQ(Boletins(), "911:6395/1;912:-/0;913:-/0;");
}

// The transfer orders' box quantities are updated for the invoice.
TEST_F(ImportacaoXmlGravacaoTitulos, TheTransferOrdersBoxesAreUpdatedForTheInvoice) {
  db::Value recebida;
  Substitui rotina("talvo_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada",
                   [&recebida](db::Connection&, std::vector<db::Value>& a) {
                     recebida = a.at(0);
                     return db::Value();
                   });
  Modelo(G::V2)->AtualizaCaixasTransferencia(kNota);
  EXPECT_EQ(recebida.AsFloat(), kNota);
}

}  // namespace
}  // namespace nota_entrada_teste

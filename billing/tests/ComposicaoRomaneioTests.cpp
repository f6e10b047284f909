// The composition of load lists, its release, the taxpayer check of their
// clients, the order expedition and the grouping of billed load lists.
#include <algorithm>
#include <map>

#include "billing/EdicaoPedidoExpedicao.h"
#include "billing/TransporteRomaneio.h"
#include "billing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "billing/tests/FaturamentoTeste.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_ExpedicaoLogin.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/tests/NumericLocale.h"

namespace fat {
namespace {

// The taxpayer lookup as the tax authority would answer, per CNPJ.
struct Resposta {
  // The result code the fake lookup returns. A default Resposta gives 0 with no XML, and the
  // billing test below shows that this counts as an enabled client ("H").
  int resultado = 0;
  // Kept apart from the code because the two decide together: -1 with XML is an exemption, while
  // -1 with an empty reply means the client was not checked.
  std::string xml;
  // Makes the lookup throw instead of answering; the code and the XML are then never delivered.
  bool excecao = false;
};
// Stands in for the taxpayer lookup. It borrows the fixture's answer map and call log through
// pointers, so a test can change the answers between checks, and several instances write to one
// log. Both containers must outlive every instance.
class ConsultaFalsa : public IConsultaCadastroContribuinte {
public:
  explicit ConsultaFalsa(std::map<std::string, Resposta>* respostas, std::vector<std::string>* chamadas)
      : respostas_(respostas), chamadas_(chamadas) {}
  int ConsultaCNPJ(const std::string& cnpj, const std::string& uf, double) override {
    // Logged before the answer is even read, so a lookup that throws still appears in the log. The
    // state is part of the entry, as in "11222333000181/SP".
    chamadas_->push_back(cnpj + "/" + uf);
    // operator[] inserts a default answer for a CNPJ that no test has scripted, so an unprepared
    // client comes back as 0 with empty XML rather than as an error.
    const Resposta r = (*respostas_)[cnpj];
    if (r.excecao) throw std::runtime_error("Conexão com eDoc falhou");
    // The reply is stored for a later XMLRetorno call on the same instance. After a throw this
    // line is not reached and the earlier text stays.
    xml_ = r.xml;
    return r.resultado;
  }
  std::string XMLRetorno() const override { return xml_; }

private:
  std::map<std::string, Resposta>* respostas_;
  std::vector<std::string>* chamadas_;
  std::string xml_;
};

// The cases below use this same text with different result codes and expect different situations,
// so what matters in it is that it is not empty, as opposed to a missing reply.
const char* const kXml = "<retConsCad><infCons><cStat>111</cStat></infCons></retConsCad>";

// Common ground of these tests: it installs the fake lookup, inserts categories, freight modes and
// clients, and offers helpers that write orders straight into the tables and read the results
// back. Most assertions look at the database rather than at the screen alone, so the helpers'
// fixed values (weight 100, amount 500, state SP) reappear in the expectations.
class ComposicaoRomaneio : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // The factory is a static member, shared by everything in the process, so the one in force is
    // kept here and put back in TearDown. Without that, later tests would call a lambda holding a
    // dead fixture.
    anterior_ = TF_ConsultaClienteSefaz::CriaConsultaCadastro;
    // Each call builds a new fake, but all of them point at this fixture's respostas and chamadas,
    // which is how a test scripts the answers and counts the lookups without reaching the object
    // itself.
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = [this](ui::Component*) {
      return std::unique_ptr<IConsultaCadastroContribuinte>(new ConsultaFalsa(&respostas, &chamadas));
    };
    // Category 1 asks for the taxpayer check and carries cost object 77. Its GERAR_NOTA_REMESSA is
    // left NULL on purpose for the test that expects the remittance client to be checked by
    // default.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
        "GERAR_NOTA_REMESSA, CODIGO_OBJETO_CUSTO) VALUES (1, 'Venda', 1, NULL, 77)");
    // Category 2 skips the taxpayer check and carries cost object 88. Tests that are about
    // something else use it so that no lookup dialog has to be scripted.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ, "
        "CODIGO_OBJETO_CUSTO) VALUES (2, 'Venda sem consulta', 0, 88)");
    for (int m : {0, 1, 2, 9})
      Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (:m, 'Modalidade')",
          {{"m", m}});
    // Two companies with a CNPJ and, below, one person (type "F"). The difference matters: a
    // person passes the check without any lookup.
    Cliente(300, "Açougue Central", "11222333000181", "J");
    Cliente(301, "Mercado Norte", "44555666000172", "J");
    Cliente(302, "João da Silva", "12345678909", "F");
    // The name as the database reports it. It is what the expected user columns are compared with,
    // and what a staff row must carry for its rights to apply to this session.
    usuario = Valor("SELECT USER FROM DUAL").AsString();
  }
  void TearDown() override {
    TF_ConsultaClienteSefaz::CriaConsultaCadastro = anterior_;
    // A test may have installed a factory that captures one of its local variables by reference,
    // so it is dropped before the next test can reach it.
    CriaEdicaoPedidoExpedicao() = nullptr;
    FaturamentoTeste::TearDown();
  }

public:
  // The one name fills both the legal and the trade name, and the state is fixed to SP, which is
  // why each entry in the call log ends in "/SP".
  void Cliente(int codigo, const std::string& nome, const std::string& cgc, const std::string& tipo) {
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, UF, TIPO_PESSOA) "
        "VALUES (:c, :n, :n, :g, 'SP', :t)",
        {{"c", codigo}, {"n", nome}, {"g", cgc}, {"t", tipo}});
  }
  // An approved order, expedited with its one item, in no load list (or in `romaneio`).
  void PedidoExpedido(int seq, int cliente, int modalidade = 0, int categoria = 1, db::Value romaneio = db::Value(),
                      int ordem = 0) {
    // The order number equals its key, and the defaults describe the simplest order that can be
    // composed: category 1, freight mode 0, no load list. The weight of 100 and the amount of 500
    // are the values later expected on screen as "100,000" and "500,00".
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, EXPEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_ROMANEIO, "
        "ORDEM_CARREGAMENTO, PESO_BRUTO, VALOR_TOTAL) VALUES (:s, 1, :s, :c, :d, 'A', 1, :cat, :m, :r, :o, 100, 500)",
        {{"s", seq}, {"c", cliente}, {"d", hoje}, {"cat", categoria}, {"m", modalidade}, {"r", romaneio},
         {"o", ordem}});
    // The item takes the order's own key, so an order gets exactly one item here. Tests that need
    // more items insert them with keys outside the order range, such as 5000 and up.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, EXPEDIDO, MODO_EMBARQUE) VALUES (:s, :s, 1, 10, 10, 1, 'B')",
        {{"s", seq}});
  }
  // ordemEntrega picks the numbering at the release: with 0 the first order added gets loading
  // order 1, with 1 the first added gets the highest number. The other two switch on the refusal
  // of mixed freight modes and the question about overdue clients.
  void ParametrosComposicao(db::Value ordemEntrega, int validaFrete = 0, int validaDevedor = 0) {
    // Has to come before the UPDATE, which changes nothing unless company 1 already has its
    // parameter row.
    Parametros(1, db::Value(0), 0, 1);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = :o, VALIDAR_TIPO_FRETE_ROMANEIO = :v, "
        "VALIDA_CLIENTE_DEV_ROMANEIO = :d WHERE CODIGO_EMPRESA = 1",
        {{"o", ordemEntrega}, {"v", validaFrete}, {"d", validaDevedor}});
  }
  // The parameter hides the fixture's member of the same name, so rights go to whichever user the
  // caller passes. The three flags are the rights to change orders, to accept an overdue client
  // and to release without a check.
  void Funcionario(const std::string& usuario, int alterarPedidos, int permiteDevedor, int liberaSemConsulta) {
    // Static, so the ids go on rising across calls and tests (901, 902 and so on). Rows added in a
    // loop never collide, whether or not the earlier ones were deleted.
    static int id = 900;
    ++id;
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_PEDIDOS, "
        "PERMITE_CLIENTE_DEV_ROMANEIO, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (:i, :u, :u, :a, :p, :l)",
        {{"i", id}, {"u", usuario}, {"a", alterarPedidos}, {"p", permiteDevedor}, {"l", liberaSemConsulta}});
  }
  // The screen on the composition tab, the expedited orders listed.
  void AbreComposicao() {
    Abre();
    f->pgcPrincipal->SetActivePage(f->tbsRomaneio);
    // Called directly, so that the list is loaded here without depending on the page control to
    // raise its change event.
    f->pgcPrincipalChange(f->pgcPrincipal);
  }
  // Ticks the given orders as the clerk would, one posted edit per row, and leaves the cursor on
  // the last one. The ASSERT ends only this helper, not the calling test: after a missing order
  // the test goes on with fewer rows ticked.
  void Marca(db::DataSet& ds, std::initializer_list<int> pedidos) {
    for (int p : pedidos) {
      ASSERT_TRUE(ds.Locate("SEQUENCIAL_PEDIDO", db::Value(p))) << p;
      ds.Edit();
      ds.FieldByName("SELECIONA").SetAsInteger(1);
      ds.Post();
    }
  }
  // Reads the order keys in the data set's current order, so the expectations check the sorting
  // too. A closed data set gives an empty list, the same as an open one without rows. The walk
  // leaves the cursor at the end, so a caller that cares about the focused row has to locate it
  // again.
  std::vector<int> Pedidos(db::DataSet& ds) {
    std::vector<int> out;
    if (!ds.Active()) return out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(static_cast<int>(ds.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    return out;
  }
  // Every row of the tables a release writes, as text.
  std::string Estado() {
    // A snapshot to compare before and after an action. Each query is sorted so that equal data
    // gives equal text, and NULL becomes "-" to stay visible. An order not in any list reads
    // "500:-:-:-" when its loading order is NULL too. Occurrences and blocks enter as counts, so a
    // changed text inside one of them would not show.
    std::string s;
    for (const char* sql :
         {"SELECT SEQUENCIAL_ROMANEIO || '/' || EXPEDIDO FROM TALVO_VEN.ROMANEIO ORDER BY 1",
          "SELECT SEQUENCIAL_PEDIDO || ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO), '-') || ':' || "
          "NVL(TO_CHAR(ORDEM_CARREGAMENTO), '-') || ':' || NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') FROM TALVO_VEN.PEDIDO "
          "ORDER BY SEQUENCIAL_PEDIDO",
          "SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE", "SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE"}) {
      auto q = AbreConsulta(sql);
      for (q->First(); !q->Eof(); q->Next()) s += q->Fields(0).AsString() + " ";
      s += "| ";
    }
    return s;
  }
  // A bare load list of company 1, dated today, for orders to be attached to by key. The columns
  // not named here, such as plate, vehicle and EXPEDIDO, are left to the table.
  void Romaneio0(int seq) {
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) VALUES (:s, 1, :d, 'A')",
        {{"s", seq}, {"d", hoje}});
  }

  using FaturamentoTeste::Valor;
  // Adds bind parameters to the base helper. The using declaration above is needed because a
  // function declared here would otherwise hide the base overload of the same name.
  db::Value Valor(const std::string& s, const db::Params& p) { return session_->QueryValue(s, p); }
  // "order:loading order" of the load list's orders, by order.
  std::string Ordens(int romaneio) {
    // Sorted by order key and not by loading order, so the text shows which number each order got:
    // "500:2,501:1" means that 501 loads first.
    auto q = AbreConsulta("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " +
                          std::to_string(romaneio) + " ORDER BY SEQUENCIAL_PEDIDO");
    std::string s;
    for (q->First(); !q->Eof(); q->Next())
      s += (s.empty() ? "" : ",") + q->Fields(0).AsString() + ":" + q->Fields(1).AsString();
    return s;
  }

  std::string usuario;
  // Keyed by the bare CNPJ digits, exactly as stored in the client row. The fakes read it at call
  // time, so an entry may be changed after a form has been created.
  std::map<std::string, Resposta> respostas;
  // In call order, repeats included, so a test can tell which clients were asked, how often and in
  // what sequence. A test that runs two checks clears it in between.
  std::vector<std::string> chamadas;
  std::function<std::unique_ptr<IConsultaCadastroContribuinte>(ui::Component*)> anterior_;
};

// --- the taxpayer check -------------------------------------------------------------------

TEST_F(ComposicaoRomaneio, EachLookupResultGivesItsLineOccurrenceBlockAndSituation) {
  // The fixed start of the report line: order 500, then client code and name, padded to the column
  // width. The cases supply just the two columns that vary.
  const std::string prefixo = "|     500|     300-Açougue Central       |";
  // The cases below keep pointers into this string, so it must be declared before them and stay
  // unchanged while they are in use.
  const std::string conexao =
      "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.";
  // One row per lookup outcome, holding what must show in all the places the result goes to:
  // report line and colour, order row, occurrence, block history and the form's own totals.
  struct Caso {
    const char* nome;
    Resposta resposta;
    std::string fim;
    QColor cor;
    const char* situacao;
    const char* historico;  // "" no occurrence
    int bloqueios;
    bool bloqueado;
    double naoConsultado;
  } casos[] = {
      {"habilitado", {0, kXml}, " HABILITADO      |     NÃO    |", TF_ConsultaClienteSefaz::corVerde, "H",
       "Consulta Automática Sefaz", 0, false, 0},
      {"inativo", {1, kXml}, " BLOQUEADO       |     SIM    |", TF_ConsultaClienteSefaz::corVermelha, "B",
       "Consulta Automática Sefaz", 1, true, 0},
      {"UF sem serviço", {2, kXml}, "UF sem Webservice|     NÃO    |", TF_ConsultaClienteSefaz::corVerde, "H",
       "Consulta Automática Sefaz", 0, false, 0},
      {"não consultado", {9, ""}, " NAO CONSULTADO  |     NÃO    |", Qt::black, "N", conexao.c_str(), 0, false, 1},
      {"isento com resposta", {-1, kXml}, " ISENTO          |     NÃO    |", TF_ConsultaClienteSefaz::corVerde, "H",
       "Consulta Automática Sefaz", 0, false, 0},
      // No reply at all is not an exemption: the client was not checked.
      {"sem resposta", {-1, ""}, " NAO CONSULTADO  |     NÃO    |", Qt::black, "N", conexao.c_str(), 0, false, 1},
      {"outro valor", {5, kXml}, " NAO CONSULTADO  |     NÃO    |", Qt::black, "N", conexao.c_str(), 0, false, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The tables are emptied for each case so that the checks further down can select without a
    // WHERE clause and still mean this case's single order and single occurrence.
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    Sql("DELETE FROM TALVO_VEN.ROMANEIO");
    Sql("DELETE FROM TALVO_FIN.OCORRENCIA_CLIENTE");
    Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    Romaneio0(50);
    PedidoExpedido(500, 300, 0, 1, db::Value(50));
    respostas["11222333000181"] = c.resposta;
    // The check shows its report in a modal form; the handler closes it at once with OK so that
    // the call can return.
    dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    auto* d = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
    d->gerenciaConsultaClienteSefaz(50);
    const auto linhas = d->RichEdit1->Lines();
    // Three heading lines, one line per order and a closing one. With a single order that makes 5,
    // and its line is at index 3.
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[3], prefixo + c.fim);
    EXPECT_EQ(d->RichEdit1->LineColor(3), c.cor);
    EXPECT_EQ(d->bloqueado, c.bloqueado);
    // sMsg collects the codes of the blocked clients for the caller's refusal message, so it must
    // stay empty when nobody is blocked.
    EXPECT_EQ(d->sMsg, c.bloqueado ? "300" : "");
    EXPECT_EQ(d->qtdeNaoConsultado, c.naoConsultado);
    EXPECT_EQ(d->ProgressBar1->Position(), 1);
    EXPECT_EQ(Valor("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM TALVO_VEN.PEDIDO").AsString(), c.situacao);
    // The expedition's check writes its own situation column and must leave the billing column
    // untouched.
    EXPECT_TRUE(Valor("SELECT SITUACAO_SEFAZ_FATURAMENTO FROM TALVO_VEN.PEDIDO").IsNull());
    EXPECT_EQ(Valor("SELECT HISTORICO FROM TALVO_FIN.OCORRENCIA_CLIENTE").AsString(), c.historico);
    // The attachment depends on whether a reply came, not on what it said: code 5 with XML is
    // reported as not checked, yet its file is still stored. The file is named after the CNPJ and
    // the day, as in 11222333000181DDMMYYYY.xml.
    const bool comXml = !c.resposta.xml.empty();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE WHERE NOME_ARQUIVO = '11222333000181' || "
                    "TO_CHAR(SYSDATE, 'DDMMYYYY') || '.xml' AND ARQUIVO IS NOT NULL AND TIPO_CONSULTA = 'Z'")
                  .AsInteger(),
              comXml ? 1 : 0);
    // Of all the outcomes, only the inactive client gets a block row; a client that could not be
    // checked is reported but not blocked.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7 "
                    "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'")
                  .AsInteger(),
              c.bloqueios);
    ui::Free(d);
  }
}

// A lookup that throws is kept apart from one that answers without a usable result: both count as
// not checked and set "N", but the exception gives its own red line and records no occurrence. The
// error must not leave the check either, or the orders after it would go unchecked.
TEST_F(ComposicaoRomaneio, FailedLookupIsLoggedAndCountedAsNotChecked) {
  Romaneio0(50);
  PedidoExpedido(500, 300, 0, 1, db::Value(50));
  respostas["11222333000181"] = {0, "", true};
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
  auto* d = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  d->gerenciaConsultaClienteSefaz(50);
  EXPECT_EQ(d->RichEdit1->Lines().at(3), "***ERRO NA CONSULTA A SEFAZ***");
  EXPECT_EQ(d->RichEdit1->LineColor(3), TF_ConsultaClienteSefaz::corVermelha);
  EXPECT_EQ(d->qtdeNaoConsultado, 1);
  EXPECT_FALSE(d->bloqueado);
  EXPECT_EQ(Valor("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM TALVO_VEN.PEDIDO").AsString(), "N");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE").AsInteger(), 0);
  ui::Free(d);
}

// Two ways to skip the lookup. A client already blocked is reported as blocked and its order keeps
// an empty situation, while a person is passed as enabled and the order is marked "H".
TEST_F(ComposicaoRomaneio, BlockedClientsAreNotLookedUpAndPersonsPassWithoutLookup) {
  Romaneio0(50);
  PedidoExpedido(500, 300, 0, 1, db::Value(50));
  PedidoExpedido(501, 302, 0, 1, db::Value(50));
  // Latest row of the greatest date decides: blocked, after an older release.
  Sql("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
      "VALUES (1, :d, 'L', 300), (2, :d, 'B', 300)",
      {{"d", hoje}});
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
  auto* d = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  d->gerenciaConsultaClienteSefaz(50);
  const auto linhas = d->RichEdit1->Lines();
  // Two orders this time, so 3 + 2 + 1 lines.
  ASSERT_EQ(linhas.size(), 6u);
  EXPECT_EQ(linhas[0], "+--------+-------------------------------+-----------------+------------+");
  EXPECT_EQ(linhas[1], "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
  EXPECT_EQ(linhas[3], "|     500|     300-Açougue Central       | NAO CONSULTADO  |     SIM    |");
  EXPECT_EQ(linhas[4], "|     501|     302-João da Silva         | HABILITADO      |     NÃO    |");
  EXPECT_EQ(d->RichEdit1->LineColor(4), TF_ConsultaClienteSefaz::corVerde);
  // Neither client may reach the fake: one is blocked already, the other is a person.
  EXPECT_TRUE(chamadas.empty());
  // An existing block counts for the whole load list just as a fresh one does, although this
  // order's report line says it was not consulted.
  EXPECT_TRUE(d->bloqueado);
  EXPECT_EQ(Valor("SELECT NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500")
                .AsString(),
            "-");
  EXPECT_EQ(Valor("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501").AsString(), "H");
  ui::Free(d);
}

// Runs both forms over the same data to show how their scope differs. Billing follows the child
// load list 51 and the remittance client, while the expedition looks at the orders of load list 50
// and at their own clients only.
TEST_F(ComposicaoRomaneio, BillingCheckCoversChildLoadListsAndRemittanceByDefault) {
  Romaneio0(50);
  Romaneio0(51);
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = 50 WHERE SEQUENCIAL_ROMANEIO = 51");
  PedidoExpedido(500, 300, 0, 1, db::Value(50));
  PedidoExpedido(510, 301, 0, 1, db::Value(51));
  // Order 500 now has two companies to check: its client 300 and the remittance client 301, who is
  // also the client of order 510 in the child list.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 301 WHERE SEQUENCIAL_PEDIDO = 500");
  dialogs->On("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });

  auto* fat = app->CreateForm<TF_FaturamentoConsultaClienteSefaz>();
  fat->gerenciaConsultaClienteSefaz(50);
  // Client 301 is asked twice, once as the remittance client of 500 and once as the client of 510;
  // an answer is not reused within a check.
  EXPECT_EQ(chamadas, (std::vector<std::string>{"11222333000181/SP", "44555666000172/SP", "44555666000172/SP"}));
  // Both situations are set on the one order, the billing one and the remittance one. No answers
  // were scripted, so the default code 0 yields "H" for each.
  EXPECT_EQ(Valor("SELECT SITUACAO_SEFAZ_FATURAMENTO || SITUACAO_SEFAZ_REMESSA FROM TALVO_VEN.PEDIDO "
                  "WHERE SEQUENCIAL_PEDIDO = 500").AsString(),
            "HH");
  ui::Free(fat);

  // The log belongs to the fixture and still holds the billing check's three calls.
  chamadas.clear();
  auto* exp = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  exp->gerenciaConsultaClienteSefaz(50);
  EXPECT_EQ(chamadas, (std::vector<std::string>{"11222333000181/SP"}));
  ui::Free(exp);
}

// Category 2 does not ask for the check, so there is nothing to report: the form is never shown,
// and its totals stay at values that let the release go on.
TEST_F(ComposicaoRomaneio, NoCategoryAskingForTheCheckShowsNothing) {
  Romaneio0(50);
  PedidoExpedido(500, 300, 0, 2, db::Value(50));
  auto* d = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  d->gerenciaConsultaClienteSefaz(50);
  EXPECT_EQ(dialogs->Count("TF_ExpedicaoNovoConsultaClienteSefaz"), 0);
  EXPECT_FALSE(d->bloqueado);
  EXPECT_EQ(d->qtdeNaoConsultado, 0);
  ui::Free(d);
}

// Two gates in sequence. Without a staff row that grants the right, the method warns and aborts
// before any login is asked for; with the right, the result is whatever the login gives.
TEST_F(ComposicaoRomaneio, ReleaseWithoutCheckNeedsTheRightAndTheLogin) {
  auto* d = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  messages->ExpectDlg("Usuário sem permissão para Liberar Romaneio", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(d->validarPedidosSemConsulta(), ui::EAbort);
  EXPECT_EQ(dialogs->Count("TF_ExpedicaoLogin"), 0);

  Funcionario(usuario, 0, 0, 1);
  for (bool conecta : {false, true}) {
    // The dialog closes with OK in both rounds, so the modal result cannot be what decides. The
    // method has to read Conectou.
    dialogs->On("TF_ExpedicaoLogin", [conecta](ui::Form& f) {
      static_cast<TF_ExpedicaoLogin&>(f).Conectou = conecta;
      return ui::mrOk;
    });
    EXPECT_EQ(d->validarPedidosSemConsulta(), conecta);
  }
  ui::Free(d);
}

// --- composition --------------------------------------------------------------------------

TEST_F(ComposicaoRomaneio, NewLoadListKeepsOneKeyAcrossAddsAndWritesNothing) {
  ParametrosComposicao(db::Value(0));
  PedidoExpedido(500, 300);
  PedidoExpedido(501, 301);
  AbreComposicao();
  // The expedited list shows the newest order first, and that sets the order in which ticked rows
  // are added.
  EXPECT_EQ(Pedidos(f->Q_PedidosExpedidos), (std::vector<int>{501, 500}));
  EXPECT_EQ(f->Q_PedidosExpedidos.FieldByName("VALOR_TOTAL").DisplayText(), "500,00");
  EXPECT_FALSE(f->btnGravaRomaneio->Enabled());
  const std::string antes = Estado();

  f->Q_PedidosExpedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(500));
  Marca(f->Q_PedidosExpedidos, {500});
  f->btnAdicionar->Click();
  // The key appears with the first order added, before anything is saved. It is remembered to
  // prove that the second add does not draw another.
  const double chave = f->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  EXPECT_GT(chave, 0);
  EXPECT_EQ(f->lblNumeroRomaneio->Caption(), "&Romaneio  - " + f->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
  // Cost object and freight mode are taken over from the order being added: 77 comes from category
  // 1 and 0 from the order itself.
  EXPECT_EQ(f->Q_RomaneioTMP.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat(), 77);
  EXPECT_EQ(f->Q_RomaneioTMP.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(), 0);
  // An order in the composition disappears from the expedited list although its row in the
  // database does not yet name a load list, so the list must also leave out what is held in
  // memory.
  EXPECT_EQ(Pedidos(f->Q_PedidosExpedidos), (std::vector<int>{501}));
  EXPECT_TRUE(f->btnGravaRomaneio->Enabled());

  Marca(f->Q_PedidosExpedidos, {501});
  f->btnAdicionar->Click();
  EXPECT_EQ(f->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), chave);
  EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{500, 501}));
  // Weights and amounts in the clerk's format on the composition's side.
  EXPECT_EQ(f->Q_Pedido_RomaneioTMP.FieldByName("PESO_BRUTO").DisplayText(), "100,000");
  EXPECT_EQ(f->Q_Pedido_RomaneioTMP.FieldByName("VALOR_TOTAL").DisplayText(), "500,00");
  EXPECT_TRUE(Pedidos(f->Q_PedidosExpedidos).empty());
  // Two orders are composed by now, and still no load list row exists and no order has been
  // changed.
  EXPECT_EQ(Estado(), antes);
  // The key was the sequence's, drawn once.
  EXPECT_EQ(Valor("SELECT TALVO_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").AsFloat(), chave + 1);

  messages->ExpectDlg("Deseja cancelar a liberação do Romaneio?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  f->btnCancelaRomaneio->Click();
  EXPECT_EQ(f->edtRomaneio->Text(), "Novo");
  // Cancelling hands both orders back to the expedited list, again newest first.
  EXPECT_EQ(Pedidos(f->Q_PedidosExpedidos), (std::vector<int>{501, 500}));
  EXPECT_EQ(Estado(), antes);
}

// The representative of order 500 is tied to the same entity (40) as its client, and his
// commission type has composition "R". Such an order may not share a load list with others. The
// links through entity, commission type and representative are all set up here, as the rule spans
// them.
TEST_F(ComposicaoRomaneio, MerchantOrdersStayOutOfTheComposition) {
  ParametrosComposicao(db::Value(0));
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (40, 'Açougue Central')");
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 40 WHERE CODIGO_CLIENTE = 300");
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Marchant', 'R')");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (60, 40, 1)");
  PedidoExpedido(500, 300);
  PedidoExpedido(501, 301);
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 60 WHERE SEQUENCIAL_PEDIDO = 500");
  AbreComposicao();

  // Alone: left out without a word.
  Marca(f->Q_PedidosExpedidos, {500});
  f->btnAdicionar->Click();
  // Nothing else was ticked, so there is no choice to confirm: the composition stays empty and no
  // question is scripted.
  EXPECT_TRUE(Pedidos(f->Q_Pedido_RomaneioTMP).empty());

  Marca(f->Q_PedidosExpedidos, {500, 501});
  // With a normal order ticked as well, the clerk is told which orders stay behind. Only 500 is
  // named, and answering Yes goes on with 501 alone.
  messages->ExpectDlg("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao "
                      "continuar, os pedidos 500 não serão incluidos no romaneio. Deseja Continuar?",
                      ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  f->btnAdicionar->Click();
  EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{501}));
  // The order left out stays available for a load list of its own.
  EXPECT_EQ(Pedidos(f->Q_PedidosExpedidos), (std::vector<int>{500}));
}

// The opposite of a new composition: when an existing load list is opened, adding and removing an
// order write to the database straight away, without a release.
TEST_F(ComposicaoRomaneio, ExistingLoadListTakesEachOrderAtOnce) {
  ParametrosComposicao(db::Value(0));
  Romaneio0(70);
  PedidoExpedido(700, 300, 0, 1, db::Value(70), 1);
  PedidoExpedido(500, 301);
  AbreComposicao();
  f->edtRomaneio->SetText("70");
  f->CarregaRomaneioSelecionado();
  EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{700}));
  f->AtualizaPedidosExpedidos();
  Marca(f->Q_PedidosExpedidos, {500});
  f->btnAdicionar->Click();
  // Order 700 already holds loading order 1, so the added one gets 2. The session's user is stored
  // as the one who included it.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO || '/' || USUARIO_INCLUSAO_ROMANEIO "
                  "FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").AsString(),
            "70/2/" + usuario);

  Marca(f->Q_Pedido_RomaneioTMP, {500});
  f->btnRemover->Click();
  // Removing clears the link on the order row at once, and the other order of the list stays.
  EXPECT_TRUE(Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").IsNull());
  EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{700}));
}

// The typed number goes through parsing that must not depend on the process locale, so the whole
// exchange is repeated under each of them.
TEST_F(ComposicaoRomaneio, ATypedLoadListNumberIsReadOnAnyLocaleAndTextIsRefusedNamingTheField) {
  ParametrosComposicao(db::Value(0));
  Romaneio0(70);
  PedidoExpedido(700, 300, 0, 1, db::Value(70), 1);
  AbreComposicao();
  testlocale::UnderEachLocale([&] {
    f->edtRomaneio->SetText("70");
    f->CarregaRomaneioSelecionado();
    EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{700}));
    // Once read as load list 0; now refused, nothing loaded.
    f->edtRomaneio->SetText("7O");
    messages->ExpectDlg("\"7O\" não é um número válido para o campo \"Romaneio\".", ui::mtWarning, ui::mbOK);
    EXPECT_THROW(f->CarregaRomaneioSelecionado(), ui::EAbort);
    // Checked inside the loop, so that a message that fails to appear is noticed under the locale
    // where it went missing.
    messages->VerifyDone();
    // Load list 70 was showing a moment ago. The refusal must also clear it, or the clerk would
    // see its orders under a number that was not accepted.
    EXPECT_TRUE(Pedidos(f->Q_Pedido_RomaneioTMP).empty());
  });
}

TEST_F(ComposicaoRomaneio, RefusedAttachmentLeavesTheOrderOutWithTheDatabaseText) {
  ParametrosComposicao(db::Value(0));
  Romaneio0(70);
  // The next loading order (100000) does not fit the column.
  PedidoExpedido(700, 300, 0, 1, db::Value(70), 99999);
  PedidoExpedido(500, 301);
  AbreComposicao();
  f->edtRomaneio->SetText("70");
  f->CarregaRomaneioSelecionado();
  f->AtualizaPedidosExpedidos();
  Marca(f->Q_PedidosExpedidos, {500});
  // The same overflow is provoked directly to learn the exact text the database gives, which the
  // screen is then expected to show unchanged. That avoids fixing an error text in the test. The
  // failed UPDATE leaves order 500 as it was.
  std::string texto;
  try {
    Sql("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 100000 WHERE SEQUENCIAL_PEDIDO = 500");
  } catch (const std::exception& e) {
    texto = e.what();
  }
  // If the column took 100000, the case would no longer provoke a refusal, so the test stops here
  // instead of passing for the wrong reason.
  ASSERT_FALSE(texto.empty());
  messages->ExpectDlg(texto, ui::mtWarning, ui::mbOK);
  f->btnAdicionar->Click();
  // The order must not appear in the composition when its row was refused, or the screen and the
  // database would disagree.
  EXPECT_EQ(Pedidos(f->Q_Pedido_RomaneioTMP), (std::vector<int>{700}));
  EXPECT_TRUE(Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").IsNull());
}

// The staff row has to be found by equality. In a LIKE comparison "_" stands for any one
// character, so the pattern for this user would also match the other name, and that row, which
// grants the right, could be taken for the user's own.
TEST_F(ComposicaoRomaneio, OrderRightsAreTheSessionUsersOwn) {
  session_->CreateUser("exp_1", "pw");
  session_->Login("exp_1", "pw");
  // Read back from the database, since the stored form of the name may differ in case from the one
  // used to create it.
  const std::string eu = Valor("SELECT USER FROM DUAL").AsString();
  // Another user whose name the "_" of this one would match as a pattern.
  std::string outro = eu;
  outro[outro.find('_')] = 'X';
  // The wrong row is inserted first and with the right granted, so a pattern match would show up
  // both in the record count and in the value.
  Funcionario(outro, 1, 0, 0);
  Funcionario(eu, 0, 0, 0);
  f = app->CreateForm<TF_Faturamento>();
  f->VerificaPermissaoUsuario();
  ASSERT_EQ(f->Q_VerificaPermissao.RecordCount(), 1);
  EXPECT_EQ(f->Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger(), 0);
}

// --- release --------------------------------------------------------------------------------

class Liberacao : public ComposicaoRomaneio {
public:
  // Brings the screen to the point just before the release: the orders ticked, added and held in a
  // new composition. The orders are added in the sequence of the expedited list, not in that of
  // the arguments.
  void Compoe(std::initializer_list<int> pedidos) {
    AbreComposicao();
    f->Q_PedidosExpedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(*pedidos.begin()));
    Marca(f->Q_PedidosExpedidos, pedidos);
    f->btnAdicionar->Click();
    // Remembered because a successful release resets the screen, and the number is then needed to
    // find the written row.
    romaneio = static_cast<int>(f->Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
  }
  // Confirms the release; `depois` scripts what comes after the confirmation.
  void Grava(const std::function<void()>& depois = {}) {
    // Declared before the caller's own messages, since this question comes first. An empty
    // `depois` is skipped, because calling an empty std::function throws.
    messages->ExpectDlg("Deseja liberar o Romaneio para o Faturamento?", ui::mtConfirmation, ui::mbYes | ui::mbNo,
                        ui::mrYes);
    if (depois) depois();
    f->btnGravaRomaneio->Click();
  }
  // Stays 0 until Compoe has run, so a script that names the load list must read it afterwards.
  int romaneio = 0;
};

// Follows a release through to the rows it writes, once for a user without the right to change
// orders and once for a user with it. The values must come from the composition and from nowhere
// else, which is why an order with another cost object is left in the list beside it.
TEST_F(Liberacao, WritesTheLoadListAndAttachesTheOrdersInOneGo) {
  ParametrosComposicao(db::Value(0));
  PedidoExpedido(500, 300, 1, 2);
  PedidoExpedido(501, 301, 1, 2);
  // Left in the expedited list and focused at the release: its cost object (77) is not the load list's.
  PedidoExpedido(502, 301, 1, 1);
  for (int alterar : {0, 1}) {
    SCOPED_TRACE(alterar);
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
    // The first round attached the orders to its load list; they are detached so that the second
    // round finds them in the expedited list again.
    Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = NULL");
    Funcionario(usuario, alterar, 0, 0);
    Compoe({500, 501});
    // Edits made by the clerk after the orders were added. The freight mode is changed from the
    // orders' 1 to 2, so the written row shows that the composition wins over the orders.
    f->Q_RomaneioTMP.Edit();
    f->Q_RomaneioTMP.FieldByName("NUMERO_LACRE").SetAsString("L-123");
    f->Q_RomaneioTMP.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(2);
    f->Q_RomaneioTMP.Post();
    ASSERT_EQ(Pedidos(f->Q_PedidosExpedidos), (std::vector<int>{502}));
    Grava();
    // Reading the expected text: expedited, cost object 88 from category 2, the typed seal,
    // freight mode 2, the FRETE flag and the releasing user. FRETE is 1 only in the round where
    // the user may change orders; otherwise it stays NULL and reads "-".
    EXPECT_EQ(Valor("SELECT EXPEDIDO || '/' || CODIGO_OBJETO_CUSTO || '/' || NUMERO_LACRE || '/' || "
                    "CODIGO_MODALIDADE_FRETE || '/' || NVL(FRETE, '-') || '/' || USUARIO_VISTO "
                    "FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                    {{"r", romaneio}})
                  .AsString(),
              std::string(alterar ? "1/88/L-123/2/1/" : "1/88/L-123/2/-/") + usuario);
    EXPECT_EQ(Ordens(romaneio), "500:2,501:1");  // added in the list's order, newest first
    // After the release the screen is ready for the next load list and cannot save the same one
    // twice.
    EXPECT_EQ(f->edtRomaneio->Text(), "Novo");
    EXPECT_FALSE(f->btnGravaRomaneio->Enabled());
    ui::Free(f);
    // The pointer belongs to the fixture, so it is cleared along with the form; the next round
    // opens a new one.
    f = nullptr;
  }
}

// With the delivery order in use, the numbers run against the order of adding. The three orders go
// in as 502, 501, 500 and come out numbered 3, 2, 1.
TEST_F(Liberacao, DeliveryOrderReversesTheLoadingOrder) {
  ParametrosComposicao(db::Value(1));
  PedidoExpedido(500, 300, 0, 2);
  PedidoExpedido(501, 301, 0, 2);
  PedidoExpedido(502, 301, 0, 2);
  Compoe({500, 501, 502});
  Grava();
  // Added 502, 501, 500: the first added loads last.
  EXPECT_EQ(Ordens(romaneio), "500:1,501:2,502:3");
}

// Each way a release can be refused must leave the database as before and the composition open for
// another try. In two of the cases the taxpayer check has already run, so whatever it recorded
// must not remain either.
TEST_F(Liberacao, RefusalsLeaveNoRowChanged) {
  struct Caso {
    const char* nome;
    db::Value ordemEntrega;  // null: no parameter row
    int validaFrete;
    int modalidade501;
    int categoria;
    Resposta resposta;
    // Takes the load list number because one of the messages quotes it, and the number is known
    // only once the composition exists.
    std::function<void(ui::testing::ScriptedMessages&, int)> mensagens;
  } casos[] = {
      {"modalidades misturadas", db::Value(0), 1, 1, 2, {},
       [](auto& m, int) {
         // Order 500 has freight mode 0 and 501 has mode 1, with the validation switched on.
         // Category 2 keeps the taxpayer check out of the picture.
         m.ExpectBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                     "diferentes. Verifique!",
                     "Atenção");
       }},
      {"cliente bloqueado", db::Value(0), 0, 0, 1, {1, kXml},
       [](auto& m, int r) {
         // Both clients answer as inactive, so both codes follow the text, each on its own line
         // after a carriage return.
         m.ExpectDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + std::to_string(r) + ") possui Cliente(s) Bloqueado(s). \r300\r301", ui::mtError,
                     ui::mbOK);
       }},
      {"liberação recusada", db::Value(0), 0, 0, 1, {9, ""},
       [](auto& m, int) {
         // Clients that could not be checked do not stop the release by themselves: the clerk is
         // asked, and here the answer is No. A Yes would lead on to the right and the login tested
         // above.
         m.ExpectDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                     "Expedição?",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
       }},
      {"sem parâmetro de ordem", db::Value(), 0, 0, 2, {},
       [](auto& m, int) {
         // Without a parameter row there is no way to number the orders, and guessing a direction
         // is refused too.
         m.ExpectDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                     ui::mtWarning, ui::mbOK);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    ParametrosComposicao(db::Value(0), c.validaFrete);
    // The null case means that the row is missing, not that its column is empty, so the row just
    // written is removed again.
    if (c.ordemEntrega.IsNull()) Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    PedidoExpedido(500, 300, 0, c.categoria);
    PedidoExpedido(501, 301, c.modalidade501, c.categoria);
    respostas["11222333000181"] = c.resposta;
    respostas["44555666000172"] = c.resposta;
    dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    Compoe({500, 501});
    // Taken after composing and before the release, so the comparison covers only what the refused
    // release did.
    const std::string antes = Estado();
    // The lambda runs inside Grava, when Compoe has already set romaneio to this case's number.
    Grava([&] { c.mensagens(*messages, romaneio); });
    EXPECT_EQ(Estado(), antes);
    // The composition survives a refusal, so the clerk can correct the cause and save again.
    EXPECT_TRUE(f->btnGravaRomaneio->Enabled());
    // Shows that every scripted message came up. Without it, a refusal for some other reason could
    // pass as the expected one.
    EXPECT_EQ(messages->Pending(), 0u);
    ui::Free(f);
    f = nullptr;
  }
}

// With the overdue check on, an order whose client owes goes into the load list only if the clerk
// confirms and a supervisor with the right logs in. Anything short of that leaves the order out.
TEST_F(Liberacao, OverdueClientNeedsASupervisorWithTheRight) {
  ParametrosComposicao(db::Value(0), 0, 1);
  // Two overdue titles, 5 and 20 days old. The question must name the older date, since it says
  // since when the client has been overdue.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
      "ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, VALOR) VALUES (1, 1, 'T1', 300, 1, :d1, 10), (2, 1, 'T2', 300, 1, :d2, 10)",
      {{"d1", hoje - 5}, {"d2", hoje - 20}});
  // One user with the right to accept overdue clients and one without it. Neither is the session's
  // user, so the right must be looked up for the person who logs in.
  Funcionario("SUPERVISOR", 0, 1, 0);
  Funcionario("AJUDANTE", 0, 0, 0);
  const std::string vencido = db::FormatDateTime("dd/mm/yyyy", hoje - 20);
  const std::string pergunta = "O cliente \"300 - Açougue Central\" possui título vencido desde " + vencido +
                               ". Confirma a inclusão deste pedido no Romaneio?";
  struct Caso {
    const char* nome;
    int resposta;
    const char* usuario;  // null: the login does not connect
    bool incluido;
    const char* quem;
  } casos[] = {
      {"não", ui::IDNO, nullptr, false, ""},
      {"supervisor sem direito", ui::IDYES, "AJUDANTE", false, ""},
      {"login falhou", ui::IDYES, nullptr, false, ""},
      {"supervisor", ui::IDYES, "SUPERVISOR", true, "SUPERVISOR"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
    PedidoExpedido(500, 300, 0, 2);
    Compoe({500});
    // The dialog closes with OK in every case; whether the login worked is told by conectou alone.
    // The pointer is copied into the handler because the handler is kept until the button is
    // clicked.
    dialogs->On("TF_Login_Confirmacao", [u = c.usuario](ui::Form& f) {
      auto& l = static_cast<TF_Login_Confirmacao&>(f);
      l.conectou = u != nullptr;
      l.current_user = u ? u : "";
      return ui::mrOk;
    });
    // The counter runs on through all the cases, so only the difference tells how often this one
    // opened the login.
    const int logins = dialogs->Count("TF_Login_Confirmacao");
    Grava([&] {
      messages->ExpectBox(pergunta, ".:Aviso:.", c.resposta);
      // This refusal belongs to a login that worked but lacks the right. A login that did not
      // connect leaves the order out with no further message.
      if (c.usuario && std::string(c.usuario) == "AJUDANTE")
        messages->ExpectBox("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem "
                            "de Romaneio!",
                            ".:Aviso:.");
    });
    // A No to the question ends the matter; the supervisor is asked for only after a Yes.
    EXPECT_EQ(dialogs->Count("TF_Login_Confirmacao") - logins, c.resposta == ui::IDYES ? 1 : 0);
    // The order keeps the name of the supervisor who accepted it, not that of the session's user,
    // so the decision can be traced to the right person.
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_INCLUSAO_ROMANEIO, '') FROM TALVO_VEN.PEDIDO").AsString(), c.quem);
    EXPECT_EQ(!Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO").IsNull(), c.incluido);
    ui::Free(f);
    f = nullptr;
  }
}

// --- expedition ------------------------------------------------------------------------------

class Expedicao : public ComposicaoRomaneio {
public:
  // Searches as the clerk does, through the edit box and the button, so the messages a search
  // raises must be scripted before the call.
  void Localiza(const std::string& texto) {
    f->edtPedidoExpedicao->SetText(texto);
    f->btnLocalizaPedidos->Click();
  }
};

// Walks the search through its refusals and then the question for an order already expedited.
// After each refusal both data sets must be closed, so that no earlier order can still be edited.
TEST_F(Expedicao, FindRefusesInItsOrder) {
  Parametros(1, db::Value(0), 0, 1);
  PedidoExpedido(500, 300);
  PedidoExpedido(501, 300);
  PedidoExpedido(502, 300);
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 501");
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E', EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 502");
  Abre();
  struct Caso {
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"  ", "Informe o número do pedido!"},
      {"9999", "Pedido não encontrado!"},
      {"abc", "Pedido não encontrado!"},
      {"501", "Pedido já faturado. Nenhuma alteração será permitida."},
      {"502", "Pedido deve estar com situação \"Aprovado\"."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    Localiza(c.texto);
    EXPECT_FALSE(f->Q_Pedido.Active());
    EXPECT_FALSE(f->Q_Item_Pedido.Active());
  }
  messages->ExpectDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrNo);
  Localiza("500");
  // Answering No is treated like a refusal: the order is not opened.
  EXPECT_FALSE(f->Q_Pedido.Active());
  messages->ExpectDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  Localiza("500");
  EXPECT_EQ(f->Q_Item_Pedido.RecordCount(), 1);
}

// Covers the life of an item edit: values that are refused, values written to the table as soon as
// the row is posted, and the conclusion that marks the items as expedited.
TEST_F(Expedicao, ItemPostsAreWrittenAtOnceAndConclusionMarksEveryItem) {
  Parametros(1, db::Value(0), 0, 1);
  PedidoExpedido(500, 300);
  // With the item's mark cleared, the search opens the order without asking, although the order
  // row itself still says expedited. That is why no question is scripted here.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0");
  Abre();
  Localiza("500");
  auto& itens = f->Q_Item_Pedido;
  struct Caso {
    db::Value quantidade, peso;
    const char* mensagem;
  } recusas[] = {
      {db::Value(-1.0), db::Value(5.0), "A \"quantidade\" não pode ser menor que zero!"},
      {db::Value(), db::Value(5.0), "A \"quantidade\" não pode ser menor que zero!"},
      {db::Value(3.0), db::Value(-0.5), "O \"peso\" não pode ser menor zero!"},
  };
  for (const auto& c : recusas) {
    itens.Edit();
    itens.FieldByName("QUANTIDADE_EXPEDIDO").SetValue(c.quantidade);
    itens.FieldByName("QUANTIDADE_PESO").SetValue(c.peso);
    messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    // The refusal comes as an abort out of Post, which leaves the row in edit mode. Cancel drops
    // the refused values before the next case.
    EXPECT_THROW(itens.Post(), ui::EAbort);
    itens.Cancel();
  }
  // Set in the table behind the open data set, so that the 0 expected after the post can only have
  // been written by the post itself.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1");
  itens.Edit();
  itens.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(8);
  itens.FieldByName("QUANTIDADE_PESO").SetAsFloat(0);
  itens.Post();
  // Reading "8/8/0/0": the shipped quantity as typed, the quantity to bill brought down from 10 to
  // the same 8, the typed zero weight kept as a zero, and the item marked as not yet expedited.
  EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR || '/' || QUANTIDADE_PESO || '/' || EXPEDIDO "
                  "FROM TALVO_VEN.ITEM_PEDIDO").AsString(),
            "8/8/0/0");
  messages->ExpectDlg("Deseja concluir a expedição do pedido?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  f->btnConcluirExpedicao->Click();
  // The lowest mark among the items is 1, so none was left behind.
  EXPECT_EQ(Valor("SELECT MIN(EXPEDIDO) FROM TALVO_VEN.ITEM_PEDIDO").AsInteger(), 1);
  // Concluding clears the search and closes the order, ready for the next one.
  EXPECT_EQ(f->edtPedidoExpedicao->Text(), "");
  EXPECT_FALSE(f->Q_Pedido.Active());
}

// The grid shows units and weight for sold and shipped goods, although an item stores one quantity
// and the kind of unit it is sold by. The cases check how the other figure is worked out and which
// values take precedence. After that, the columns' bands, captions, colours and formats are
// checked.
TEST_F(Expedicao, ItemGridShowsSoldAndShippedUnitsAndWeight) {
  Parametros(1, db::Value(0), 0, 1);
  PedidoExpedido(500, 300);
  // The order's standard item is removed so that the grid rows match the cases one to one.
  Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
      "VALUES (2, '2002', 'Caixa de cortes', 20), (3, '3003', 'Miúdos', NULL)");
  // The inputs come first, then the four figures expected in the grid: sold units and weight, then
  // shipped units and weight.
  struct Caso {
    const char* nome;
    int produto;
    const char* unidade;
    double quantidade;
    db::Value pesoMedio, expedido, pesoExpedido;
    double undVendido, pesoVendido, undExpedido, pesoExpedidoVisto;
  } casos[] = {
      // By the unit: the average stock weight converts, else the product's net weight, else nothing.
      {"caixas pelo peso médio", 2, "U", 12, db::Value(18.5), {}, {}, 12, 222, 12, 222},
      {"caixas pelo peso do produto", 2, "U", 12, {}, {}, {}, 12, 240, 12, 240},
      {"caixas sem peso", 3, "U", 12, {}, {}, {}, 12, 0, 12, 0},
      // By weight the quantity is the weight; the units follow, at least one.
      {"quilos pelo peso médio", 2, "P", 370, db::Value(18.5), {}, {}, 20, 370, 20, 370},
      {"quilos sem peso", 3, "P", 370, {}, {}, {}, 1, 370, 1, 370},
      {"menos que uma peça", 2, "P", 5, db::Value(18.5), {}, {}, 1, 5, 1, 5},
      // Typed shipped values win over the sold ones, a typed zero weight included.
      {"já expedido", 2, "U", 12, db::Value(18.5), db::Value(11.0), db::Value(0.0), 12, 222, 11, 0},
  };
  // Rising keys in the sequence of the cases, since the loop below walks the grid and the table
  // side by side.
  int seq = 5000;
  for (const auto& c : casos)
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO_MEDIO_ESTOQUE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, EXPEDIDO, "
        "MODO_EMBARQUE) VALUES (:s, 500, :p, :u, :q, :m, :e, :w, 0, 'B')",
        {{"s", seq++}, {"p", c.produto}, {"u", std::string(c.unidade)}, {"q", c.quantidade}, {"m", c.pesoMedio},
         {"e", c.expedido}, {"w", c.pesoExpedido}});
  // An item shipped by the reader is not handled here.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "EXPEDIDO, MODO_EMBARQUE) VALUES (5999, 500, 2, 1, 0, 'L')");
  Abre();
  Localiza("500");
  auto& itens = f->Q_Item_Pedido;
  // One row per case: the extra item with shipping mode "L" must not be among them.
  ASSERT_EQ(itens.RecordCount(), static_cast<int>(std::size(casos)));
  itens.First();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(itens.FieldByName("QUANTIDADE_UND_PEDIDO").AsFloat(), c.undVendido, 1e-9);
    EXPECT_NEAR(itens.FieldByName("QUANTIDADE_PESO_PEDIDO").AsFloat(), c.pesoVendido, 1e-9);
    EXPECT_NEAR(itens.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), c.undExpedido, 1e-9);
    EXPECT_NEAR(itens.FieldByName("QUANTIDADE_PESO").AsFloat(), c.pesoExpedidoVisto, 1e-9);
    itens.Next();
  }

  // The sold columns under "Vendido" and read-only, the shipped ones under "Expedido" in yellow.
  auto* v = f->viewPedidoExpedicao;
  struct Coluna {
    const char* campo;
    const char* banda;
    const char* titulo;
    bool editavel;
  } colunas[] = {
      {"QUANTIDADE_PESO_PEDIDO", "Vendido", "Peso", false},
      {"QUANTIDADE_UND_PEDIDO", "Vendido", "Quantidade", false},
      {"QUANTIDADE_EXPEDIDO", "Expedido", "Quantidade", true},
      {"QUANTIDADE_PESO", "Expedido", "Peso", true},
  };
  ASSERT_TRUE(v->ShowBands());
  for (const auto& c : colunas) {
    SCOPED_TRACE(c.campo);
    // Found by field name rather than by position, so moving a column does not upset the check.
    auto* coluna = v->ColumnByFieldName(c.campo);
    ASSERT_NE(coluna, nullptr);
    EXPECT_EQ(v->Bands().at(coluna->Band()).Caption, c.banda);
    EXPECT_EQ(coluna->Caption(), c.titulo);
    EXPECT_EQ(coluna->ReadOnly(), !c.editavel);
    // Rows 1 and 2 of the view, neither focused: a plain one and an alternate one.
    const auto a = v->DrawInfo(1, coluna->Index());
    const auto b = v->DrawInfo(2, coluna->Index());
    // Ensures that the pair really covers both kinds of row; otherwise one of the two shades would
    // go unchecked.
    EXPECT_NE(a.AlternateRow, b.AlternateRow);
    for (const auto& info : {a, b}) {
      // An editable column has its own yellow for each kind of row, the stronger one on alternate
      // rows. The sold columns must show neither of the two.
      if (c.editavel)
        EXPECT_EQ(info.Background, info.AlternateRow ? QColor(255, 255, 179) : QColor(255, 255, 213));
      else
        EXPECT_TRUE(info.Background != QColor(255, 255, 179) && info.Background != QColor(255, 255, 213));
    }
  }
  // The entry point for typing: the shipped quantity is focused when an order opens.
  EXPECT_EQ(v->FocusedColumn(), v->ColumnByFieldName("QUANTIDADE_EXPEDIDO"));
  itens.First();
  // Weights show three decimals and quantities two, with a decimal comma, whatever the stored
  // value looks like.
  EXPECT_EQ(itens.FieldByName("QUANTIDADE_PESO").DisplayText(), "222,000");
  EXPECT_EQ(itens.FieldByName("QUANTIDADE_EXPEDIDO").DisplayText(), "12,00");
}

// The order-entry pair as a recorder.
class EdicaoGravada : public IEdicaoPedidoExpedicao {
public:
  // The query imitates the order list of order entry, with two comment markers where a caller may
  // insert filters. The sum of four parameters must be 0, and a NULL in any of them makes the sum
  // NULL and the result empty, so a caller that leaves one unbound gets no order.
  explicit EdicaoGravada(std::vector<std::string>* log) : log_(log) {
    lista_.SetDatabase(&BaseDadosBiblioteca());
    lista_.SQL().SetText(
        "SELECT PEDIDO.* FROM TALVO_VEN.PEDIDO PEDIDO WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND :SOMENTE_AGUARDANDO_LIBERACAO + :REGIAO_VENDA + :CODIGO_EQUIPE_VENDA + :CONSULTA = 0 "
        "AND TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN :DATA AND :DATA_FINAL /*FILTRO_DATA*/ /*FILTRO_PEDIDO*/");
  }
  void SetOrigem(const std::string& o) override { log_->push_back("origem " + o); }
  // Hands out the recorder's own query, so what the caller changes in its text and parameters is
  // what EditaPedido later records.
  db::Query& MainTable() override { return lista_; }
  void EditaPedido() override {
    std::string texto = lista_.SQL().Text();
    // Line breaks become blanks so that the test can look for a filter with a blank on either
    // side, wherever the caller put its breaks.
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    log_->push_back(texto);
    // The number of rows and the first key show that the query was not just rewritten but opened,
    // and which order it found.
    log_->push_back("pedidos " + std::to_string(lista_.RecordCount()) + " " +
                    lista_.FieldByName("SEQUENCIAL_PEDIDO").AsString());
  }

private:
  std::vector<std::string>* log_;
  db::Query lista_;
};

// The edit button hands the order over through the interface and reloads it afterwards. With no
// factory installed it must say that the function is not available instead of failing.
TEST_F(Expedicao, EditingTheOrderGoesThroughOrderEntry) {
  Parametros(1, db::Value(0), 0, 1);
  PedidoExpedido(500, 300);
  PedidoExpedido(501, 300);
  // Keeps the search from asking about an order already expedited.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0");
  Abre();
  Localiza("500");
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Editar Pedido"), ui::mtInformation, ui::mbOK);
  f->btnEditarPedido->Click();

  std::vector<std::string> log;
  // Captures a local by reference, which is sound only while this test runs; the fixture's
  // TearDown drops the factory.
  CriaEdicaoPedidoExpedicao() = [&log](ui::Component*) {
    return std::unique_ptr<IEdicaoPedidoExpedicao>(new EdicaoGravada(&log));
  };
  f->btnEditarPedido->Click();
  // Exactly three entries: the origin, the query text and the row found. More would mean that the
  // editor was opened again.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "origem CA");
  EXPECT_NE(log[1].find(" AND PEDIDO.DATA_EMISSAO = :DATA "), std::string::npos);
  EXPECT_NE(log[1].find(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "), std::string::npos);
  // Both markers must have been replaced by their filters; one left over would be a plain SQL
  // comment and would filter nothing, without any error.
  EXPECT_EQ(log[1].find("/*FILTRO_"), std::string::npos);
  // Order 501 has the same company and date, so finding 500 alone shows that the key filter works.
  EXPECT_EQ(log[2], "pedidos 1 500");
  EXPECT_TRUE(f->Q_Item_Pedido.Active());  // searched again
}

// --- grouping ------------------------------------------------------------------------------------

TEST_F(ComposicaoRomaneio, GroupingChecksPlateBeforeVehicleCarrierAndDriver) {
  Parametros(1, db::Value(0));
  Cria({.seq = 1, .placa = "ABC1234", .uf = "SP", .lacre = "1"});
  Cria({.seq = 2, .placa = "XYZ9876", .uf = "SP", .lacre = "1"});
  // Each list gets its own vehicle, carrier and driver, so that all of them differ at first. The
  // plate message is then proof of the sequence and not merely of a difference.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA = "
      "SEQUENCIAL_ROMANEIO, CODIGO_MOTORISTA = SEQUENCIAL_ROMANEIO");
  Pedido(10, 1, "F");
  Pedido(20, 2, "F");
  Nota(10, 10, "I");
  Nota(20, 20, "I");
  Abre();
  MarcaSituacoes(true, true, true, true);
  f->pgcPrincipal->SetActivePage(f->tbsFaturamento);
  f->b_executaClick(f);
  ASSERT_EQ(Listados().size(), 2u);
  f->b_SelecionarTodos->Click();
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\".", ui::mtWarning,
                      ui::mbOK);
  f->b_agrupar->Click();
  // A refused grouping must stop before its dialog opens.
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Agrupar_Romaneios"), 0);

  // With the plates equal, the next difference in line is the vehicle. The lists are selected
  // again before each attempt.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1234'");
  f->b_SelecionarTodos->Click();
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\".", ui::mtWarning,
                      ui::mbOK);
  f->b_agrupar->Click();

  // Vehicle, carrier and driver are now all equal, so nothing stands in the way and the dialog
  // opens. It is cancelled, as this test is about the checks before it.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 1, SEQUENCIAL_TRANSPORTADORA = 1, CODIGO_MOTORISTA = 1");
  f->b_SelecionarTodos->Click();
  messages->ExpectDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  dialogs->On("TF_Faturamento_Agrupar_Romaneios", [](ui::Form&) { return ui::mrCancel; });
  f->b_agrupar->Click();
  EXPECT_EQ(dialogs->Count("TF_Faturamento_Agrupar_Romaneios"), 1);
  EXPECT_EQ(f->Q_AgruparRomaneios.RecordCount(), 2);
  // The selected keys are handed to the query through rows in a helper table, one for each load
  // list. They must be exactly the two chosen ones, or the grouping would take in others.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 2);
}

// --- transport routine ----------------------------------------------------------------------------

TEST_F(ComposicaoRomaneio, VehicleBringsItsCrewAndPlateAndARefusedCodeIsCheckedAgain) {
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'Motorista', 1)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
      "VALUES (1, 'Carlos Motorista', 11, 41)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, "
      "ATIVO_INATIVO) VALUES (5, 'Truck', 'QWE1A23', 'MG', 12000, 'A'), (6, 'Velho', 'OLD0000', 'SP', 1, 'I')");
  Sql("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
      "VALUES (5, 11, NULL)");
  // A table in memory with the fields the vehicle step fills stands in for the load list, so the
  // routine is tested without the screen.
  db::MemTable r;
  r.AddFieldDef("CODIGO_VEICULO", db::FieldType::Float);
  r.AddFieldDef("VEICULO_DESCRICAO", db::FieldType::String, 100);
  r.AddFieldDef("CAPACIDADE_CARGA", db::FieldType::Float);
  r.AddFieldDef("PLACA_VEICULO", db::FieldType::String, 8);
  r.AddFieldDef("UF_PLACA", db::FieldType::String, 2);
  r.AddFieldDef("CODIGO_MOTORISTA", db::FieldType::Float);
  r.AddFieldDef("MOTORISTA_NOME", db::FieldType::String, 100);
  r.AddFieldDef("CODIGO_ENTREGADOR", db::FieldType::Float);
  r.AddFieldDef("ENTREGADOR_NOME", db::FieldType::String, 100);
  r.Open();
  // Leaves the row in insert mode, which lets the routine write its fields.
  r.Append();
  TTransporteRomaneio t(r);
  t.TripulacaoCompleta = false;
  r.FieldByName("CODIGO_VEICULO").SetAsFloat(6);
  messages->ExpectDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(t.SaidaVeiculo(), ui::EAbort);
  messages->ExpectDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, ui::mbOK);
  // The same code again, unchanged: it must be refused a second time with the same message.
  EXPECT_THROW(t.SaidaVeiculo(), ui::EAbort);
  r.FieldByName("CODIGO_VEICULO").SetAsFloat(5);
  t.SaidaVeiculo();
  // The description is joined with the plate, so that vehicles of the same type can be told apart.
  EXPECT_EQ(r.FieldByName("VEICULO_DESCRICAO").AsString(), "Truck - QWE1A23");
  EXPECT_EQ(r.FieldByName("CAPACIDADE_CARGA").AsFloat(), 12000);
  EXPECT_EQ(r.FieldByName("CODIGO_MOTORISTA").AsFloat(), 11);
  EXPECT_EQ(r.FieldByName("MOTORISTA_NOME").AsString(), "Carlos Motorista");
  // The vehicle's default crew names a driver but no helper, so the helper stays empty and no zero
  // is written.
  EXPECT_TRUE(r.FieldByName("CODIGO_ENTREGADOR").IsNull());
  EXPECT_EQ(r.FieldByName("PLACA_VEICULO").AsString() + r.FieldByName("UF_PLACA").AsString(), "QWE1A23MG");
  // Only the accepted code is stored for the comparison at the next exit.
  EXPECT_EQ(t.vCodigoVeiculoOld, 5);
}

// Leaving a carrier or person field writes the name belonging to the code. An unknown code blanks
// the name, and an inactive entity is refused after its name has been filled in.
TEST_F(ComposicaoRomaneio, CarrierAndPeopleExitsNameThemAndRefuseInactiveEntities) {
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'Ativa', 1), (42, 'Inativa', 0)");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
      "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 'Rota Pantanal', 41, 1), (2, 'Fechada', 42, 0)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
      "VALUES (1, 'Carlos', 11, 41), (2, 'Pedro', 12, 42)");
  db::MemTable r;
  for (const char* c : {"SEQUENCIAL_TRANSPORTADORA", "ID_CTE_PEDIDO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
                        "CODIGO_ENTREGADOR2"})
    r.AddFieldDef(c, db::FieldType::Float);
  for (const char* c : {"RAZAO_SOCIAL", "MOTORISTA_NOME", "ENTREGADOR_NOME", "ENTREGADOR_NOME2"})
    r.AddFieldDef(c, db::FieldType::String, 100);
  r.Open();
  r.Append();
  // Posted, so the row is in browse mode for the first check below; the other cases need it in
  // edit mode.
  r.Post();
  TTransporteRomaneio t(r);
  auto* rotulo = new ui::Label(app.get(), "lblTeste");
  // The routine shows the carrier's name in this label as well as in the field, so both are
  // checked for each case.
  t.lblTransportadora = rotulo;

  // Outside edit the composition's steps do nothing.
  r.Edit();
  r.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(1);
  r.Post();
  // In browse mode the step reports nothing found and leaves the name alone, even though carrier 1
  // exists. Otherwise merely moving through the screen would try to change the record.
  EXPECT_FALSE(t.SaidaTransportadora().encontrada);
  EXPECT_TRUE(r.FieldByName("RAZAO_SOCIAL").IsNull());
  r.Edit();
  struct Transportadora {
    db::Value codigo;
    bool encontrada, cte;
    const char* nome;
    bool inativa;
  } transportadoras[] = {
      {db::Value(), false, false, "", false},
      {db::Value(9.0), false, false, "", false},
      {db::Value(1.0), true, true, "Rota Pantanal", false},
      {db::Value(2.0), true, false, "Fechada", true},
  };
  for (const auto& c : transportadoras) {
    SCOPED_TRACE(c.nome);
    r.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(c.codigo);
    // Given a value before every case, so that it can be seen whether the step cleared it: it is
    // emptied when a carrier is found and kept when there is none.
    r.FieldByName("ID_CTE_PEDIDO").SetAsFloat(5);
    if (c.inativa) {
      messages->ExpectDlg("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                          "Entidades! ",
                          ui::mtError, ui::mbOK);
      EXPECT_THROW(t.SaidaTransportadora(), ui::EAbort);
    } else {
      const auto achou = t.SaidaTransportadora();
      EXPECT_EQ(achou.encontrada, c.encontrada);
      // Whether transport documents are to be issued is taken from the carrier's own flag, 1 for
      // the first carrier and 0 for the second.
      EXPECT_EQ(achou.geraConhecimento, c.cte);
      EXPECT_EQ(r.FieldByName("ID_CTE_PEDIDO").IsNull(), !c.encontrada);
    }
    // Checked after the refusal too: "Fechada" is already in the field and the label when the step
    // aborts, so the clerk sees which carrier was meant.
    EXPECT_EQ(r.FieldByName("RAZAO_SOCIAL").AsString(), c.nome);
    EXPECT_EQ(rotulo->Caption(), c.nome);
  }

  struct Pessoa {
    TPessoaRomaneio pessoa;
    double codigo;
    const char* nome;
    const char* recusa;  // null: accepted
  } pessoas[] = {
      {TPessoaRomaneio::Motorista, 11, "Carlos", nullptr},
      {TPessoaRomaneio::Motorista, 99, "", nullptr},
      {TPessoaRomaneio::Motorista, 12, "Pedro",
       "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {TPessoaRomaneio::Entregador1, 12, "Pedro",
       "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {TPessoaRomaneio::Entregador2, 12, "Pedro",
       "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {TPessoaRomaneio::Entregador2, 11, "Carlos", nullptr},
  };
  // The cases build on each other within the one row: code 99 must wipe the "Carlos" left by code
  // 11, and at the second helper "Carlos" must replace the refused "Pedro".
  for (const auto& c : pessoas) {
    SCOPED_TRACE(std::string(TTransporteRomaneio::CampoCodigo(c.pessoa)) + " " + c.nome);
    r.FieldByName(TTransporteRomaneio::CampoCodigo(c.pessoa)).SetAsFloat(c.codigo);
    if (c.recusa) {
      messages->ExpectDlg(c.recusa, ui::mtError, ui::mbOK);
      // The message names the role the person was entered for, so the same inactive person gives
      // three different texts.
      EXPECT_THROW(t.SaidaPessoa(c.pessoa), ui::EAbort);
    } else {
      t.SaidaPessoa(c.pessoa);
    }
    EXPECT_EQ(r.FieldByName(TTransporteRomaneio::CampoNome(c.pessoa)).AsString(), c.nome);
  }
}

// The composition's lookup buttons, through the lookup dialogs as the user answers them.
TEST_F(Liberacao, LookupButtonsWriteTheChosenCodeAndRunItsExitStep) {
  ParametrosComposicao(db::Value(0));
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'Ativa', 1)");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
      "VALUES (1, 'Rota Pantanal', 41), (2, 'Serra Cargas', 41)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
      "VALUES (1, 'CARLOS MOTORISTA', 31, 41), (2, 'PEDRO AJUDANTE', 32, 41), (3, 'SEM CODIGO', NULL, 41)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, "
      "ATIVO_INATIVO) VALUES (5, 'Truck', 'QWE1A23', 'MG', 12000, 'A'), (6, 'Velho', 'OLD0000', 'SP', 1, 'I')");
  Sql("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
      "VALUES (5, 31, 32)");
  PedidoExpedido(500, 300, 0, 2);
  // The lookup forms are reached through global pointers. The earlier ones are kept and put back
  // at the end, because the forms made here are freed with the test.
  auto* pesquisaAnterior = F_PesquisaGlobal;
  auto* pesquisa5Anterior = F_PesquisaGlobal5;
  F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  Compoe({500});
  auto& r = f->Q_RomaneioTMP;

  // The word lookup (carrier, people): offers its rows, the chosen one's code comes back.
  // `palavra` is typed into the word lookup; the criteria lookup opens with its rows.
  auto escolhe = [&](const char* dialogo, const char* coluna, const std::string& nome,
                     std::vector<std::string>* oferecidos, const char* palavra = "") {
    // The handler runs later, at the click, so it copies its arguments. The vector in `oferecidos`
    // is passed as a pointer and must still exist by then.
    dialogs->On(dialogo, [=](ui::Form& form) {
      db::DataSet* q = nullptr;
      if (auto* g = dynamic_cast<TF_PesquisaGlobal*>(&form)) {
        g->Word_Search->SetText(palavra);
        g->B_Pesquisa->Click();
        q = &g->Query;
      } else {
        // The cast to a reference throws if some other form turns up, so an unexpected dialog
        // cannot pass unnoticed.
        q = &dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      }
      // The offered rows are noted before anything is chosen, so a cancelled lookup can be used to
      // check the list alone.
      if (oferecidos)
        for (q->First(); !q->Eof(); q->Next()) oferecidos->push_back(q->FieldByName(coluna).AsString());
      if (nome.empty()) return ui::mrCancel;
      // Stops with the cursor on the wanted row, which is the row the dialog takes as chosen when
      // it closes with OK. If the name is not offered, the lookup is cancelled and the caller's
      // checks fail.
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(coluna).AsString() == nome) return ui::mrOk;
      return ui::mrCancel;
    });
  };

  std::vector<std::string> transportadoras;
  // The letter "a" occurs in both carriers' names, so both are offered; the empty name then
  // cancels.
  escolhe("TF_PesquisaGlobal", "Razão Social", "", &transportadoras, "a");
  f->b_transportadora->Click();
  EXPECT_EQ(transportadoras, (std::vector<std::string>{"Rota Pantanal", "Serra Cargas"}));
  EXPECT_TRUE(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").IsNull()) << "cancelled";
  // Typed in lower case, the word must still find "Serra Cargas".
  escolhe("TF_PesquisaGlobal", "Razão Social", "Serra Cargas", nullptr, "serra");
  f->b_transportadora->Click();
  EXPECT_EQ(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 2);
  EXPECT_EQ(r.FieldByName("RAZAO_SOCIAL").AsString(), "Serra Cargas");

  // The vehicle lookup offers the active vehicles; the chosen one brings its crew.
  std::vector<std::string> veiculos;
  escolhe("TF_PesquisaGlobal5", "Placa", "QWE1A23", &veiculos);
  f->b_veiculo->Click();
  // Vehicle 6 is inactive and must not be offered at all, so the refusal tested for a typed code
  // cannot arise here.
  EXPECT_EQ(veiculos, (std::vector<std::string>{"QWE1A23"}));
  EXPECT_EQ(r.FieldByName("CODIGO_VEICULO").AsFloat(), 5);
  EXPECT_EQ(r.FieldByName("PLACA_VEICULO").AsString(), "QWE1A23");
  // The crew comes from the vehicle's defaults, driver 31 and helper 32, without either field
  // having been touched.
  EXPECT_EQ(r.FieldByName("MOTORISTA_NOME").AsString(), "CARLOS MOTORISTA");
  EXPECT_EQ(r.FieldByName("ENTREGADOR_NOME").AsString(), "PEDRO AJUDANTE");

  // People: only staff with a code are offered; each button writes its own pair.
  struct Pessoa {
    ui::SpeedButton* botao;
    const char* codigo;
    const char* nome;
  } pessoas[] = {
      {f->b_motorista, "CODIGO_MOTORISTA", "MOTORISTA_NOME"},
      {f->b_entregador, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"},
      {f->b_entregador2, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2"},
  };
  for (const auto& p : pessoas) {
    SCOPED_TRACE(p.codigo);
    std::vector<std::string> nomes;
    // All three staff names contain an "o", so the word alone would offer them all. "SEM CODIGO"
    // is missing from the result only because that person has no code to write.
    escolhe("TF_PesquisaGlobal", "Nome", "PEDRO AJUDANTE", &nomes, "o");
    p.botao->Click();
    EXPECT_EQ(nomes, (std::vector<std::string>{"CARLOS MOTORISTA", "PEDRO AJUDANTE"}));
    // The same person is chosen for all three roles. The driver held 31 from the vehicle, so a 32
    // there shows that the button replaced the value.
    EXPECT_EQ(r.FieldByName(p.codigo).AsFloat(), 32);
    EXPECT_EQ(r.FieldByName(p.nome).AsString(), "PEDRO AJUDANTE");
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO").AsInteger(), 0) << "nothing written before the release";

  ui::Free(F_PesquisaGlobal);
  ui::Free(F_PesquisaGlobal5);
  // The pointers go back to the forms that were there before, so that no later lookup reaches the
  // freed ones.
  F_PesquisaGlobal = pesquisaAnterior;
  F_PesquisaGlobal5 = pesquisa5Anterior;
}

// --- review pictures ------------------------------------------------------------------------------

TEST_F(Liberacao, ReviewPictures) {
  ParametrosComposicao(db::Value(0));
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'Rota Pantanal', 1), (42, 'José', 1)");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
      "VALUES (1, 'Transportes Rota Pantanal Ltda', 41)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
      "VALUES (1, 'JOSÉ CARLOS PEREIRA', 31, 42), (2, 'ANTÔNIO RIBEIRO', 32, 42)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, "
      "ATIVO_INATIVO) VALUES (1, 'Volvo FH 540', 'QAZ2E45', 'MS', 27000, 'A')");
  Sql("INSERT INTO TALVO_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
      "VALUES (1, 31, 32)");
  Cliente(303, "Distribuidora Pantanal", "66777888000136", "J");
  // Spreads the orders over four clients and two freight modes: 500 goes to client 300 with mode
  // 0, 503 to client 303 with mode 1, 505 to client 301 with mode 1.
  for (int p = 500; p < 506; ++p) PedidoExpedido(p, 300 + p % 4, p % 2, 2);
  Compoe({503, 502, 501});
  f->showNormal();
  // A fixed size keeps the pictures comparable from run to run.
  f->resize(1280, 720);
  f->pgcRomaneio->SetActivePage(f->tbsTransporteRomaneio);
  f->Q_RomaneioTMP.Edit();
  // The codes are set in the data set, and the exit steps are then called by hand, because no
  // field is left when a value does not come from the keyboard.
  f->Q_RomaneioTMP.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(1);
  f->transporteRomaneio->SaidaTransportadora();
  f->Q_RomaneioTMP.FieldByName("CODIGO_VEICULO").SetAsFloat(1);
  f->transporteRomaneio->SaidaVeiculo();
  f->Q_RomaneioTMP.Post();
  // Lets pending layout and paint events run first, so that the picture shows the finished screen.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(f, "F_Faturamento-Romaneio").empty());

  // Carcasses sold by weight, boxes of cuts by the unit (one of them shipped short).
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
      "VALUES (2, '2040', 'Caixa de contrafilé resfriado', 18.5), (3, '2051', 'Caixa de picanha resfriada', 12)");
  // Sold by weight: 412.5 at an average of 137.5 is 412.5 / 137.5 = 3 pieces. The cleared mark
  // lets the later search open the order without a question.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 412.5, "
      "QUANTIDADE_FATURAR = 412.5, PESO_MEDIO_ESTOQUE = 137.5, VALOR_UNITARIO = 19.8 WHERE SEQUENCIAL_PEDIDO = 505");
  // The first item has nothing typed, so its weight follows from 24 x 18.5 = 444. The second was
  // ordered as 40 and shipped as 38 with a typed weight of 463.2, so sold and shipped figures
  // differ on screen.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
      "QUANTIDADE_FATURAR, PESO_MEDIO_ESTOQUE, VALOR_UNITARIO, EXPEDIDO, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, "
      "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, NUMERO_LOTE_PRODUTO) "
      "VALUES (5051, 505, 2, 24, 24, 18.5, 21.9, 0, 'B', 'U', NULL, NULL, '2612-07'), "
      "(5052, 505, 3, 40, 38, NULL, 54.9, 0, 'B', 'U', 38, 463.2, '2612-09')");
  f->pgcPrincipal->SetActivePage(f->tbsExpedicao);
  f->edtPedidoExpedicao->SetText("505");
  f->btnLocalizaPedidos->Click();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(f, "F_Faturamento-Expedicao").empty());

  // The billing check over a load list with every kind of line.
  Romaneio0(60);
  Cliente(304, "Casa de Carnes Vitória", "22333444000155", "J");
  Cliente(305, "Empório São Jorge", "33444555000166", "J");
  int seq = 600;
  // Orders 600 to 605, one for each client. Client 302 is a person, so he appears as enabled and
  // needs no scripted answer.
  for (int cliente : {300, 301, 302, 303, 304, 305}) PedidoExpedido(seq++, cliente, 0, 1, db::Value(60));
  // One answer for each kind of line: enabled, inactive, not checked, state without the service,
  // and exempt.
  respostas["11222333000181"] = {0, kXml};
  respostas["44555666000172"] = {1, kXml};
  respostas["66777888000136"] = {9, ""};
  respostas["22333444000155"] = {2, kXml};
  respostas["33444555000166"] = {-1, kXml};
  auto* d = app->CreateForm<TF_FaturamentoConsultaClienteSefaz>();
  // The picture has to be taken inside the handler, while the report is filled and the form is
  // open.
  dialogs->On("TF_FaturamentoConsultaClienteSefaz", [](ui::Form& form) {
    EXPECT_FALSE(Foto(&form, "TF_FaturamentoConsultaClienteSefaz").empty());
    return ui::mrOk;
  });
  d->gerenciaConsultaClienteSefaz(60);
  EXPECT_TRUE(d->bloqueado);
  // Only client 303, with code 9 and no reply, counts as not checked. The exempt one did send a
  // reply and is not counted.
  EXPECT_EQ(d->qtdeNaoConsultado, 1);
  ui::Free(d);

  // The shared design before a check starts, and the expedition's check over the same load list.
  auto* e = app->CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>();
  // Shown without a check, so that the picture has the empty form. It is hidden again before the
  // check shows the same form as a dialog.
  e->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(e, "TF_ConsultaClienteSefaz").empty());
  e->Hide();
  dialogs->On("TF_ExpedicaoNovoConsultaClienteSefaz", [](ui::Form& form) {
    EXPECT_FALSE(Foto(&form, "TF_ExpedicaoNovoConsultaClienteSefaz").empty());
    return ui::mrOk;
  });
  e->gerenciaConsultaClienteSefaz(60);
  EXPECT_TRUE(e->bloqueado);
  ui::Free(e);
}

}  // namespace
}  // namespace fat

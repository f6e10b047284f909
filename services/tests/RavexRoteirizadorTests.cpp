// Ravex as route planner against its fake over HTTPS behind the OAuth2 login:
// orders and items sent with their ids written back; routes made load lists
// (header, load list, order rows and links in one transaction per route), the
// plate match, an unknown plate, cancelled, foreign and linked orders, a route
// seen twice, the window walking day by day and never beyond now; the cancels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "services/RavexRoteirizador.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeRavexRoteirizador.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeRavexRoteirizador;
using services::testing::FakeServicos;
using services::testing::ItemRotaFalsa;
using services::testing::RespostaJson;
using services::testing::RotaFalsa;

// One constant feeds both sides of the login: SetUp stores it encoded in INTEGRACAO_API and the
// fake gets it plain, so a login succeeds when the form decodes what was stored.
constexpr const char* kSenhaRavex = "R4vexS3nha";
// Every expected date below hangs on this instant. It is 10:00 UTC, so the 07:00 in the
// expectations holds just while SetUp's time zone is in force.
constexpr std::time_t kAgora = 1798711200;  // 31/12/2026 07:00:00 at -03:00
constexpr std::time_t kDia = 24 * 60 * 60;

// Fixture shared by the tests here: a fresh test database, the global data module pointed at it,
// the two fakes and a form opened through Abre. Googletest builds a new fixture object per test,
// so rows, recorded requests and planned routes don't carry over from one test to the next.
class Roteirizador : public ui::testing::ScreenTest {
protected:
  // Seeds a company set up for Ravex and seven orders, each with a different reason to be taken or
  // refused. The time zone comes first because Ponteiro, called further down, formats local time.
  // The POSIX sign is inverted: "UTC+3" means three hours behind UTC.
  void SetUp() override {
    ScreenTest::SetUp();
    ::setenv("TZ", "UTC+3", 1);
    ::tzset();
    session_ = database::NewTestDatabase();
    // The data module is a process-wide pointer, so the one in place is kept and TearDown puts it
    // back.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    db::Connection& c = *session_;
    // These values come back in the expectations: 40 is the key of the INTEGRACAO_API row below,
    // 77 is sent as unidadeId with an order, and 3 becomes CODIGO_MODALIDADE_FRETE of an imported
    // load list.
    c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX,"
              " FRETE_PADRAO) VALUES (1, 'X', 40, 77, 3)");
    // The address is known once the fake is running, so it is bound at run time. Path, user and
    // password must agree with the ravex_ member, or the login is refused and the other tests fail
    // with it.
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                  " VALUES (40, 'Ravex', :url, 'frigodemo', :senha)",
                  {{"url", fake_.Endereco() + "/ravex/"}, {"senha", CodificaSenhaIntegracao(kSenhaRavex)}});
    int id = 400;
    // Adds one endpoint row under API 40, numbered from 400 upwards. The form finds an endpoint by
    // its name, and the parts of the path that start with a colon stand for ids known at call
    // time.
    const auto recurso = [&](const char* nome, const char* caminho) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                    " STORED_PROCEDURE) VALUES (:id, 40, :nome, :caminho)",
                    {{"id", id++}, {"nome", nome}, {"caminho", caminho}});
    };
    recurso("Authenticate", "/oauth/token");
    recurso("enviarPedido", "/pedidos");
    recurso("enviarItensPedido", "/pedidos/:id_pedido/itens");
    recurso("obterRotas", "/rotas?");
    recurso("obterItensRota", "/rotas/:id_rota/itens");
    recurso("cancelarRota", "/roteiros/:roteiro_integracao_ravex/cancelar");
    recurso("cancelarPedido", "/roteiros/:roteiro_integracao_ravex/pedidos/cancelar");
    // The pointer starts at 05:00 on 31/12/2026. A one-day window from there ends at 05:00 on
    // 01/01/2027, already past the form's clock, which is the case most retrieval tests run in.
    Ponteiro(kAgora - 2 * 3600);
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO)"
              " VALUES (5, 'HQX-4B21', 'A')");
    // Inactive twin of vehicle 7: without hyphens and blanks both plates read ABC1D23, so a
    // look-up that ignored ATIVO_INATIVO would have two candidates.
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO)"
              " VALUES (6, 'ABC 1D23', 'I')");
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO)"
              " VALUES (7, 'ABC1D23', 'A')");
    // The load list the form is opened for.
    c.Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, CODIGO_VEICULO,"
              " PLACA_VEICULO) VALUES (500, 1, 'F', 5, 'HQX4B21')");
    // Client 900 owns all the seeded orders. Its Ravex id 3300 is what an order sends as
    // pontoReferenciaId.
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_INTEGRACAO_RAVEX) VALUES"
              " (900, 'ACOUGUE BOM CORTE LTDA', 3300)");
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (901, 'MERCADO CENTRAL LTDA')");
    // The romaneio argument is spliced in as bare SQL, so "NULL" gives a real null and "500" a
    // number, while situacao is put in quotes. Date, value and note are the same for each order,
    // and the JSON expected in the sending test repeats them.
    const auto pedido = [&](int seq, int empresa, int numero, const char* situacao, const char* romaneio) {
      c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                " SITUACAO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, DATA_ENTREGA, VALOR_TOTAL, OBSERVACAO) VALUES (" +
                std::to_string(seq) + ", " + std::to_string(empresa) + ", " + std::to_string(numero) + ", 900, '" +
                situacao + "', " + romaneio +
                ", TO_DATE('30/12/2026 14:25:00', 'DD/MM/YYYY HH24:MI:SS'), TO_DATE('02/01/2027', 'DD/MM/YYYY'),"
                " 5432.1, 'ENTREGAR PELA MANHA')");
    };
    // 7001, 7002 and 7007 are free to be linked. 7003 is cancelled (C), 7004 returned (R), 7005
    // already sits on load list 500 and 7006 belongs to company 2. Routes name an order by
    // NUMERO_PEDIDO, which here is the key plus 10000.
    pedido(7001, 1, 17001, "A", "NULL");
    pedido(7002, 1, 17002, "A", "NULL");
    pedido(7003, 1, 17003, "C", "NULL");
    pedido(7004, 1, 17004, "R", "NULL");
    pedido(7005, 1, 17005, "A", "500");
    pedido(7006, 2, 17006, "A", "NULL");
    pedido(7007, 1, 17007, "A", "NULL");
  }
  // The form goes first because it was created on session_ and must not outlive the connection.
  // The data module then lets go of the borrowed handle before the members are destroyed, and the
  // global pointer stops naming a member of this fixture.
  void TearDown() override {
    if (f_) ui::Free(f_);
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    ScreenTest::TearDown();
  }

  // Opens the form for load list 500 of company 1 and returns it. Calling it again frees the
  // previous form, so a reference from an earlier call dangles, while the database and the fakes
  // keep their state. That is how a test plays several sessions in a row.
  TF_IntegracaoMonitoramentoViagens& Abre() {
    if (f_) ui::Free(f_);
    f_ = ui::Form::Create<TF_IntegracaoMonitoramentoViagens>(nullptr, session_.get());
    // The fake serves HTTPS with its own certificate, so the form has to be told to accept it
    // before the first request.
    f_->caFile = fake_.Certificado();
    // The form asks this function for the time, which makes "now" a fixed instant and the window
    // and pointer expectations exact.
    f_->agora = [this] { return agora_; };
    f_->vCodigoEmpresa = 1;
    f_->vSequencialRomaneio = 500;
    // FormShow is called by hand, after the company and load list are set, so that it runs with
    // both in place.
    f_->FormShow(nullptr);
    return *f_;
  }
  // Stores the start of the next window as local text, day first: kAgora becomes "31/12/2026
  // 07:00:00". PonteiroLido reads the same text back raw, so tests compare strings and a change of
  // format would show.
  void Ponteiro(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char b[32];
    std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &local);
    session_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE NOME_RECURSO = 'obterRotas'",
                          {{"p", std::string(b)}});
  }
  std::string PonteiroLido() { return Texto("SELECT PONTEIRO_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'"); }
  // Local clock digits followed by a literal ".000Z", the form the windows and route times have on
  // the wire in these tests. kAgora gives 2026-12-31T07:00:00.000Z, with the hour not shifted to
  // UTC.
  static std::string Iso(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char b[40];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S.000Z", &local);
    return b;
  }
  // A null becomes an empty string, so comparing with "" is how the tests check that a column was
  // left null.
  std::string Texto(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }
  int Conta(const std::string& sql) { return static_cast<int>(session_->QueryValue(sql).AsInteger()); }
  // Joins the memo into one string for searching. Tests that care about the position of a message
  // read Lines() directly.
  std::string Linhas() const {
    std::string r;
    for (const std::string& l : f_->memoRetorno->Lines()) r += l + "\n";
    return r;
  }
  // Rows come in key order, so an expectation also fixes the sequence in which steps were logged.
  // The " INCLUSÃO" at the end of the expected rows is part of the stored IDENTIFICADOR; the
  // form's vIdentificador does not carry it.
  std::string LogRows() {
    std::string r;
    db::Statement s = session_->Prepare("SELECT IDENTIFICADOR FROM TALVO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    while (s.Step()) r += s.Column(0).AsString() + "\n";
    return r;
  }
  // "order|load list" of the orders linked to load lists made from routes, by order.
  std::string Vinculos() {
    // An order shows up when all parts of an import agree: it points to a load list with a Ravex
    // id, and an order row exists under that list's own header. A missing order row drops the line
    // and a doubled one repeats it. Load list 500 has no Ravex id, so order 17005 stays out. A
    // line reads "17001@31 ordem 2 hqx-4b21".
    std::string r;
    db::Statement s = session_->Prepare(
        "SELECT P.NUMERO_PEDIDO, R.ID_INTEGRACAO_RAVEX, RP.ORDEM_CARREGAMENTO, RP.PLACA FROM TALVO_VEN.PEDIDO P"
        " JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        " JOIN TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO RP ON RP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        " AND RP.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR"
        " WHERE R.ID_INTEGRACAO_RAVEX IS NOT NULL ORDER BY P.NUMERO_PEDIDO");
    while (s.Step())
      r += s.Column(0).AsString() + "@" + s.Column(1).AsString() + " ordem " + s.Column(2).AsString() + " " +
           s.Column(3).AsString() + "\n";
    return r;
  }

  FakeServicos fake_;
  // Built from fake_, so it has to be declared after it: members are initialised in declaration
  // order.
  FakeRavexRoteirizador ravex_{fake_, "/ravex", "frigodemo", kSenhaRavex};
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_IntegracaoMonitoramentoViagens* f_ = nullptr;
  // Read by the form's clock through the fixture, so a change would reach a form that is already
  // open.
  std::time_t agora_ = kAgora;
};

// --- Route return -----------------------------------------------------------------------------------

TEST_F(Roteirizador, ARetrievalMakesTheRoutesLoadListWithItsHeaderAndOrderRows) {
  const std::time_t inicio = kAgora - 2 * 3600;
  ravex_.Planeja({31, Iso(inicio + 600), "hqx-4b21", "12345.6",
                  {{17001, 2}, {17002, std::nullopt}, {17003, 3}, {17004, std::nullopt}}});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnProcessaRetorno->Click();

  // The window starts at the stored pointer and spans exactly one day, here from 05:00 on 31/12 to
  // 05:00 on 01/01, although its end is still to come.
  EXPECT_EQ(ravex_.Janelas(), std::vector<std::string>{Iso(inicio) + "|" + Iso(inicio + kDia)});
  const std::string romaneio =
      Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 31");
  ASSERT_FALSE(romaneio.empty()) << Linhas();
  // Load list and header are read in one joined row, which also proves the link between them. The
  // CASE columns turn user and date checks into 0 or 1, since their values depend on the run.
  db::Statement s = session_->Prepare(
      "SELECT R.CODIGO_EMPRESA, R.TIPO_TRANSPORTE, R.LIBERADO, R.LOCAL_EXPEDICAO, R.CODIGO_MODALIDADE_FRETE, R.FRETE,"
      " R.KM_FINAL, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, R.CODIGO_VEICULO, R.EXPEDIDO, R.VALOR_PEDAGIO, R.PAGAR_DESCARGA,"
      " CASE WHEN NVL(R.USUARIO_VISTO, '-') <> NVL(USER, '-') OR R.DATA IS NULL OR R.DATA_SAIDA IS NULL THEN 0 ELSE 1 END,"
      " H.CODIGO_EMPRESA, H.NOME_ARQUIVO, H.SITUACAO, CASE WHEN H.DATA_IMPORTACAO IS NULL THEN 0 ELSE 1 END"
      " FROM TALVO_VEN.ROMANEIO R JOIN TALVO_VEN.RETORNO_ROTEIRIZADOR H"
      " ON H.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR WHERE R.ID_INTEGRACAO_RAVEX = 31");
  ASSERT_TRUE(s.Step());
  std::string linha;
  for (int i = 0; i < 17; ++i) linha += s.Column(i).AsString() + "|";
  // The distance arrives as 12345.6 and is stored divided by 1000, twice: rounded to a whole 12 in
  // KM_FINAL and to two decimals, 12.35, in KM_TOTAL_VIAGEM_ROTEIRIZACAO. Vehicle 5 comes from
  // matching "hqx-4b21".
  EXPECT_EQ(linha, "1|PR|1|L|3|E|12|12.35|5|0|0|0|1|1|Retorno Integração RAVEX|F|1|");
  // The orders of the route: cancelled and returned ones left out; a null position keeps the one before.
  EXPECT_EQ(Vinculos(), "17001@31 ordem 2 hqx-4b21\n17002@31 ordem 2 hqx-4b21\n");
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = " + romaneio +
                  " AND NVL(USUARIO_INCLUSAO_ROMANEIO, '-') = NVL(USER, '-') AND DATA_INCLUSAO_ROMANEIO IS NOT NULL"),
            "2");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO IN (17003, 17004)"
                  " AND SEQUENCIAL_ROMANEIO IS NOT NULL"),
            0);
  const std::string linhas = Linhas();
  EXPECT_NE(linhas.find("O Pedido 17003 está cancelado e não será vinculado ao Romaneio " + romaneio), std::string::npos);
  EXPECT_NE(linhas.find("Roteirização id: 31 concluída..."), std::string::npos) << linhas;
  // One row per order, linked or left out, then the row for the finished retrieval. The returned
  // order 17004 gets the same wording as the cancelled one.
  EXPECT_EQ(LogRows(),
            "Atualização Token INCLUSÃO\n"
            "Atualização de Ítens Rotas Concluído INCLUSÃO\n"
            "Atualização de Ítens Rotas Concluído INCLUSÃO\n"
            "O Pedido 17003 está cancelado e não será vinculado ao Romaneio " + romaneio + " INCLUSÃO\n"
            "O Pedido 17004 está cancelado e não será vinculado ao Romaneio " + romaneio + " INCLUSÃO\n"
            "Roteirização id: 31 concluída... INCLUSÃO\n");
  // The window's end is in the future: the pointer goes to now.
  EXPECT_EQ(PonteiroLido(), "31/12/2026 07:00:00");
  // Cancelled and returned orders are told in the memo and the log but don't count as
  // inconsistencies, and the retrieval still completes.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"), 0);
}

// Case, hyphens and blanks are ignored on both sides: the stored "HQX-4B21" is found from "hqx
// 4b21" and from " HQX - 4B21 ". No match and an empty plate both give -1, so a caller must test
// for that before using the code.
TEST_F(Roteirizador, APlateMatchesWithOrWithoutHyphenOrBlankAndOnlyActiveEquipment) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  TRavexRoteirizador r(f, "t", fake_.Endereco());
  const struct {
    const char* placa;
    int codigo;
  } casos[] = {{"HQX4B21", 5}, {"HQX-4B21", 5}, {"hqx 4b21", 5}, {" HQX - 4B21 ", 5},
               {"ABC-1D23", 7},  // the inactive twin "ABC 1D23" is not taken
               {"ZZZ9Z99", -1}, {"", -1}};
  for (const auto& c : casos) EXPECT_EQ(r.CodigoVeiculoPorPlaca(c.placa), c.codigo) << c.placa;
}

// Two routes in one window, the second with a plate nobody registered. The first must survive, the
// second must leave nothing but its inconsistency row, and a later run must finish the job without
// importing the first again.
TEST_F(Roteirizador, AnUnknownPlateKeepsItsInconsistencyAndTheRoutesBeforeButNothingOfItsOwn) {
  const std::time_t inicio = kAgora - 2 * 3600;
  ravex_.Planeja({31, Iso(inicio + 60), "HQX4B21", "8000", {{17001, 1}}});
  ravex_.Planeja({32, Iso(inicio + 120), "ZZZ-9Z99", "9000", {{17002, 1}}});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  const std::string antes = PonteiroLido();
  f.btnProcessaRetorno->Click();

  EXPECT_EQ(Vinculos(), "17001@31 ordem 1 HQX4B21\n") << "the route before stays";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 32"), 0);
  // One header is left, the one of route 31; the header of route 32 went with the rest of that
  // route.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 17002 AND SEQUENCIAL_ROMANEIO IS NOT NULL"), 0);
  // The inconsistency row has to outlive the undoing of its route, so it can't be part of the same
  // undone work. The subselect counts load lists with the recorded number and expects 0.
  // SEQUENCIAL_PEDIDO is 0 because the trouble lies with the route and not with one order.
  db::Statement s = session_->Prepare(
      "SELECT I.DESCRICAO_INCONSISTENCIA, I.PLACA, I.SEQUENCIAL_PEDIDO, I.CODIGO_EMPRESA,"
      " (SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO)"
      " FROM TALVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS I");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Column(0).AsString() + "|" + s.Column(1).AsString() + "|" + s.Column(2).AsString() + "|" +
                s.Column(3).AsString() + "|" + s.Column(4).AsString(),
            "Veículo não cadastrado.|ZZZ-9Z99|0|1|0")
      << "the load-list number drawn for the route, which was not made";
  EXPECT_FALSE(s.Step());
  const std::vector<std::string> linhas = f.memoRetorno->Lines();
  ASSERT_GE(linhas.size(), 3u);
  EXPECT_EQ(linhas[linhas.size() - 3], "Atenção! Veículo não cadastrado, verifique no console de integração");
  EXPECT_EQ(linhas[linhas.size() - 2], "Atenção! Falha na Atualização de Rotas");
  EXPECT_EQ(linhas.back(), "Operation aborted") << "the handler tells the abort";
  EXPECT_EQ(PonteiroLido(), antes) << "the window is asked again";
  // Route 31 stands, yet there is no "concluída" row: the retrieval was aborted before its end.
  // Route 32 has no item row either, as its plate is refused before an order is linked.
  EXPECT_EQ(LogRows(),
            "Atualização Token INCLUSÃO\n"
            "Atualização de Ítens Rotas Concluído INCLUSÃO\n"
            "Atualização de Rotas Pendente INCLUSÃO\n");

  // Asked again with the vehicle registered: the first route is not imported twice.
  session_->Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ATIVO_INATIVO)"
                    " VALUES (8, 'ZZZ9Z99', 'A')");
  // Emptied so that the search below can't find a line from the first run.
  f.memoRetorno->Clear();
  f.btnProcessaRetorno->Click();
  EXPECT_NE(Linhas().find("Rota 31 já importada no romaneio"), std::string::npos) << Linhas();
  EXPECT_EQ(Vinculos(), "17001@31 ordem 1 HQX4B21\n17002@32 ordem 1 ZZZ-9Z99\n");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL"), 2);
  // With both routes dealt with, the retrieval runs through and the pointer may move at last.
  // Moving it earlier would have lost route 32, whose time lies before now.
  EXPECT_EQ(PonteiroLido(), "31/12/2026 07:00:00");
}

// Same two routes, but called below the button handler and with a transaction already open.
// Undoing route 32 must reach back no further than its own start, or route 31 and the caller's
// earlier work would go too.
TEST_F(Roteirizador, InsideTheCallersTransactionEachRouteStandsOrFallsAlone) {
  const std::time_t inicio = kAgora - 2 * 3600;
  ravex_.Planeja({31, Iso(inicio + 60), "HQX4B21", "8000", {{17001, 1}}});
  ravex_.Planeja({32, Iso(inicio + 120), "ZZZ9Z99", "9000", {{17002, 1}}});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  // The planner object takes the token as an argument, so the login has to come first. The
  // transaction is opened after it and holds just the retrieval.
  ASSERT_TRUE(f.Autenticacao(f.vIdApi, "Authenticate"));
  session_->StartTransaction();
  TRavexRoteirizador r(f, f.accessToken, fake_.Endereco() + "/ravex/");
  // Called directly, the abort reaches the caller as an exception; from the button it ends as the
  // memo line "Operation aborted".
  EXPECT_THROW(r.obterRotas(), ui::EAbort);
  ASSERT_TRUE(session_->InTransaction()) << "the caller's transaction stays open";
  session_->Commit();
  EXPECT_EQ(Vinculos(), "17001@31 ordem 1 HQX4B21\n");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS WHERE PLACA = 'ZZZ9Z99'"), 1);
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 17002"), "");
}

// Orders of another company or already on a load list are treated differently from cancelled ones:
// the route is kept with what is left, but the retrieval ends there and the pointer stays.
TEST_F(Roteirizador, ForeignAndLinkedOrdersAreLeftOutAndTheRetrievalStopsAfterTheirRoute) {
  const std::time_t inicio = kAgora - 2 * 3600;
  ravex_.Planeja({41, Iso(inicio + 60), "HQX4B21", "1000", {{17006, 1}, {17005, 2}, {17001, 3}}});
  ravex_.Planeja({42, Iso(inicio + 120), "HQX4B21", "1000", {{17002, 1}}});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  const std::string antes = PonteiroLido();
  f.btnProcessaRetorno->Click();

  // Order 17001 keeps position 3 from the route; the two orders left out before it don't cause a
  // renumbering.
  EXPECT_EQ(Vinculos(), "17001@41 ordem 3 HQX4B21\n") << "the route keeps the orders it could take";
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 17005"), "500");
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 17006"), "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 42"), 0);
  const std::string linhas = Linhas();
  EXPECT_NE(linhas.find("Pedido não é da empresa corrente"), std::string::npos);
  EXPECT_NE(linhas.find("Pedido já está vinculado a um romaneio"), std::string::npos);
  EXPECT_EQ(PonteiroLido(), antes);
  // The rows follow the route's order: 17006 and 17005 pending, 17001 done. Route 42 leaves no
  // trace, as it was not reached.
  EXPECT_EQ(LogRows(),
            "Atualização Token INCLUSÃO\n"
            "Atualização de Ítens Rotas Pendente INCLUSÃO\n"
            "Atualização de Ítens Rotas Pendente INCLUSÃO\n"
            "Atualização de Ítens Rotas Concluído INCLUSÃO\n");

  // The next retrieval skips the imported route and takes the one left.
  f.btnProcessaRetorno->Click();
  // Skipping route 41 as already imported also means its two refused orders aren't looked at
  // again. Otherwise each run would stop at the same place and route 42 would never get in.
  EXPECT_EQ(Vinculos(), "17001@41 ordem 3 HQX4B21\n17002@42 ordem 1 HQX4B21\n");
  EXPECT_EQ(PonteiroLido(), "31/12/2026 07:00:00");
}

// The pointer starts at 08:00 on 28/12, three days less an hour before now. Each route lies 100
// seconds into its own window, so a run that took more than one day, or skipped one, would break
// the list of windows.
TEST_F(Roteirizador, EachRetrievalTakesTheNextDayAndThePointerNeverPassesNow) {
  const std::time_t inicio = kAgora - 3 * kDia + 3600;
  ravex_.Planeja({51, Iso(inicio + 100), "HQX4B21", "1000", {{17001, 1}}});
  ravex_.Planeja({52, Iso(inicio + kDia + 100), "HQX4B21", "2000", {{17002, 1}}});
  ravex_.Planeja({53, Iso(inicio + 2 * kDia + 100), "HQX4B21", "3000", {{17007, 1}}});
  Ponteiro(inicio);
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  for (int i = 0; i < 4; ++i) f.btnProcessaRetorno->Click();

  // The third window runs from 08:00 on 30/12 to 08:00 on 31/12, an hour past now. The pointer is
  // therefore cut to 07:00 and the fourth window overlaps the third by that hour; routes planned
  // in it later are still picked up.
  EXPECT_EQ(ravex_.Janelas(), (std::vector<std::string>{
                                  Iso(inicio) + "|" + Iso(inicio + kDia),
                                  Iso(inicio + kDia) + "|" + Iso(inicio + 2 * kDia),
                                  Iso(inicio + 2 * kDia) + "|" + Iso(inicio + 3 * kDia),
                                  Iso(kAgora) + "|" + Iso(kAgora + kDia),
                              }))
      << "the third window ends past now, so the fourth starts at now";
  EXPECT_EQ(Vinculos(), "17001@51 ordem 1 HQX4B21\n17002@52 ordem 1 HQX4B21\n17007@53 ordem 1 HQX4B21\n");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL"), 3);
  EXPECT_NE(Linhas().find("Nenhuma Roteirização Disponível..."), std::string::npos);
}

TEST_F(Roteirizador, AnEmptyRetrievalLogsAndMovesThePointer) {
  Ponteiro(kAgora - 5 * kDia);
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnProcessaRetorno->Click();
  EXPECT_EQ(f.memoRetorno->Lines().back(), "Nenhuma Roteirização Disponível...");
  // No route means no id, hence the two spaces in the row. With the whole window in the past, the
  // pointer moves to its end, from 26/12 to 27/12, and not to now.
  EXPECT_EQ(LogRows(), "Atualização Token INCLUSÃO\nRoteirização id:  concluída... INCLUSÃO\n");
  EXPECT_EQ(PonteiroLido(), "27/12/2026 07:00:00");
}

// Each case fails at another point: items refused in a 200 answer, items refused by HTTP status,
// and the route list itself. A 200 with success false counts as a failure just like a 503, and the
// body is quoted in the memo as it came.
TEST_F(Roteirizador, AFailedRouteIsUndoneWholeButItsLogRowsStay) {
  const std::time_t inicio = kAgora - 2 * 3600;
  ravex_.Planeja({61, Iso(inicio + 60), "HQX4B21", "1000", {{17001, 1}}});
  struct Caso {
    const char* recurso;
    RespostaJson resposta;
    const char* linha;  // the step's own red line, before the retrieval's
  } casos[] = {
      {"itensRota", {200, R"({"success":false,"message":"rota bloqueada"})"},
       "Atenção! Falha na Atualização de Ítens Rotas - {\"success\":false,\"message\":\"rota bloqueada\"}, verifique no "
       "console de integração"},
      {"itensRota", {503, R"({"message":"indisponivel"})"},
       "Atenção! Falha na Atualização de Ítens Rotas - {\"message\":\"indisponivel\"}, verifique no console de "
       "integração"},
      {"rotas", {200, R"({"success":false,"message":"janela invalida"})"}, ""},
  };
  for (Caso& c : casos) {
    ravex_.Falha(c.recurso, c.resposta);
    // A new form per case gives an empty memo. Route 61 is never imported, so each case meets it
    // as new.
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    const std::string antes = PonteiroLido();
    f.btnProcessaRetorno->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 61"), 0) << c.recurso;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"), 0);
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 17001"), "");
    const std::vector<std::string> l = f.memoRetorno->Lines();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[l.size() - 2], "Atenção! Falha na Atualização de Rotas");
    // The route list has no line of its own, so its case leaves linha empty and the check is
    // passed over.
    if (*c.linha) { EXPECT_EQ(l[l.size() - 3], c.linha); }
    EXPECT_EQ(PonteiroLido(), antes);
    EXPECT_EQ(f.vIdentificador, "Atualização de Rotas Pendente");
    EXPECT_NE(LogRows().find("Atualização de Rotas Pendente INCLUSÃO"), std::string::npos) << LogRows();
    // Without this, the search for the pending row would be satisfied by the row of the case
    // before.
    session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  }
}

// --- Orders to the planner --------------------------------------------------------------------------

class RoteirizadorPedidos : public Roteirizador {
protected:
  void SetUp() override {
    Roteirizador::SetUp();
    db::Connection& c = *session_;
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_INTEGRACAO_RAVEX)"
              " VALUES (60, '1010', 'PICANHA BOVINA', 6600)");
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_INTEGRACAO_RAVEX)"
              " VALUES (61, '1020', 'ALCATRA', 6601)");
    // The clients' master data is already at Ravex (their type, state, city and reference point).
    c.Execute("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ID_INTEGRACAO_RAVEX)"
              " VALUES (30, 'AÇOUGUE', '3030')");
    // COALESCE leaves client 900 its 3300 and gives 3301 to client 901, which had none.
    c.Execute("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 30, ID_UF_RAVEX = '50', ID_CIDADE_RAVEX = '5002',"
              " ID_INTEGRACAO_RAVEX = COALESCE(ID_INTEGRACAO_RAVEX, '3301') WHERE CODIGO_CLIENTE IN (900, 901)");
    // Quantity, weight and value are passed as SQL text, so decimals reach the database as
    // written, and "NULL" leaves the Ravex id empty.
    const auto item = [&](int seq, int pedido, int produto, const char* qtd, const char* peso, const char* valor,
                          const char* ravex, int cancelado) {
      c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " QUANTIDADE, QUANTIDADE_PESO, VALOR_UNITARIO, ID_INTEGRACAO_RAVEX, CANCELADO) VALUES (" +
                std::to_string(seq) + ", " + std::to_string(pedido) + ", " + std::to_string(produto) + ", " + qtd +
                ", " + peso + ", " + valor + ", " + ravex + ", " + std::to_string(cancelado) + ")");
    };
    // The weights of 7001 add up to 1000.25 + 234.25 = 1234.50, the figure expected in the order.
    // With the cancelled item's 500 it would be 1734.50.
    item(70011, 7001, 60, "12", "1000.25", "39.9", "NULL", 0);
    item(70012, 7001, 61, "3.5", "234.25", "41.75", "NULL", 0);
    item(70013, 7001, 61, "1", "500", "41.75", "NULL", 1);  // cancelled: neither sent nor weighed
    item(70021, 7002, 60, "2", "20", "39.9", "NULL", 0);
    // Order 7002 is already known to Ravex, with one item.
    c.Execute("UPDATE TALVO_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = 812 WHERE SEQUENCIAL_PEDIDO = 7002");
    // 7002 has an integration row in state P and 7001 has none, so a run has to cover both the
    // update and the insert.
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO)"
              " VALUES (90, 7002, 'P')");
    // The orders to send are read from this table under key 1. Order 7007 sits under key 0 and
    // must not go out.
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 7001)");
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 7002)");
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 7007)");  // another list
  }
};

// One run with an order new to Ravex and one already known there. The new one is sent and its id
// stored before its items go, because that id is part of the items' path; for the known one the
// items go straight under 812.
TEST_F(RoteirizadorPedidos, TheListedOrdersGoWithTheirItemsAndTheirIdsComeBack) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnEnviaPedidos->Click();

  const auto pedidos = ravex_.PedidosRecebidos();
  ASSERT_EQ(pedidos.size(), 1u) << "order 7002 already has its id\n" << Linhas();
  // The dump is compared as text, so names, order and form of the fields all count. Numbers travel
  // as strings, the weight with two decimals and the value as it is.
  EXPECT_EQ(pedidos[0].dump(),
            R"({"numero":"17001","estimativaEntrega":"2027-01-02T00:00:00.000Z","dataPedido":"2026-12-30T14:25:00.000Z",)"
            R"("pesoBruto":"1234.50","pesoLiquido":"1234.50","valorPedido":"5432.1","observacoes":"ENTREGAR PELA MANHA",)"
            R"("unidadeId":"77","pontoReferenciaId":"3300"})")
      << "the order's whole weight, not its first product's";
  const auto itens = ravex_.ItensRecebidos();
  // Two live items of 7001 and one of 7002. The fake numbers items from 950001 in order of
  // arrival, which is why 70021 ends up with 950003.
  ASSERT_EQ(itens.size(), 3u) << Linhas();
  EXPECT_EQ(itens[0].first, 900001);
  EXPECT_EQ(itens[0].second.dump(), R"({"quantidade":"12","valorUnitario":"39.9","produtoId":"6600"})");
  EXPECT_EQ(itens[1].second.dump(), R"({"quantidade":"3.5","valorUnitario":"41.75","produtoId":"6601"})");
  EXPECT_EQ(itens[2].first, 812);
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001"), "900001");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 70011"), "950001");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 70021"), "950003");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 70013"), "");
  // Both orders marked integrated: one row made, one moved to "E".
  db::Statement s = session_->Prepare("SELECT SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO"
                                      " FROM TALVO_VEN.PEDIDO_INTEGRACAO ORDER BY SEQUENCIAL_PEDIDO");
  std::string linhas;
  while (s.Step())
    linhas += s.Column(0).AsString() + "|" + s.Column(1).AsString() + "|" + s.Column(2).AsString() + "|" +
              s.Column(3).AsString() + "\n";
  // The row made for 7001 has state F and file name API; the existing row of 7002 changes its
  // integration state and keeps its other two columns null.
  EXPECT_EQ(linhas, "7001|F|E|API\n7002||E|\n");
  const std::string log = Linhas();
  EXPECT_NE(log.find("Pedido 7001 integrado com sucesso..."), std::string::npos);
  EXPECT_NE(log.find("Itens do Pedido: 70021 enviado com sucesso..."), std::string::npos);
  EXPECT_EQ(LogRows(),
            "Atualização Token INCLUSÃO\n"
            "Confirmação de Envio do Pedido Concluído INCLUSÃO\n"
            "Confirmação de Envio de Itens do Pedido Concluído INCLUSÃO\n"
            "Confirmação de Envio de Itens do Pedido Concluído INCLUSÃO\n"
            "Confirmação de Envio de Itens do Pedido Concluído INCLUSÃO\n");
  // CHAVE holds the id Ravex gave the order, not the order's own key 7001.
  EXPECT_EQ(Texto("SELECT CHAVE FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Confirmação de Envio do Pedido%'"),
            "900001");
}

// Three runs over the same database, each picking up where the last one stopped. A failure set
// with Falha is used up by one answer: the second run gets its order through without anything
// being reset.
TEST_F(RoteirizadorPedidos, ARefusedOrderOrItemEndsTheRunAndLeavesTheOrderUnmarked) {
  {
    ravex_.Falha("pedidos", {200, R"({"success":false,"message":"ponto de referencia inexistente"})"});
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btnEnviaPedidos->Click();
    EXPECT_EQ(f.memoRetorno->Lines().back(),
              "Atenção! Falha no Envio do Pedido - {\"success\":false,\"message\":\"ponto de referencia inexistente\"}, "
              "verique no console de integração");
    EXPECT_TRUE(ravex_.ItensRecebidos().empty()) << "order 7002 is not reached";
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001"), "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_INTEGRACAO WHERE SITUACAO_INTEGRACAO = 'E'"), 0);
  }
  {
    ravex_.Falha("itens", {200, R"({"success":false})"});
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btnEnviaPedidos->Click();
    EXPECT_EQ(f.memoRetorno->Lines().back(), "Enviando Item: 70011") << "a refused item shows no line of its own";
    // The order was accepted before its item was refused, and its id is kept. That stored id is
    // what stops the next run from creating the order at Ravex a second time.
    EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_RAVEX FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001"), "900001");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_INTEGRACAO WHERE SITUACAO_INTEGRACAO = 'E'"), 0);
  }
  // The next run sends the items only.
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnEnviaPedidos->Click();
  // Still one order received over all three runs, as the refused one isn't counted by the fake.
  // Both orders can be marked now that their items have gone.
  EXPECT_EQ(ravex_.PedidosRecebidos().size(), 1u);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_INTEGRACAO WHERE SITUACAO_INTEGRACAO = 'E'"), 2);
}

TEST_F(Roteirizador, ARefusedLoginOrAMissingApiSendsNothing) {
  // The fake knows the user it was built with, so the changed name makes it refuse the login. No
  // window recorded means the retrieval went no further than that.
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET USUARIO = 'outro' WHERE ID_INTEGRACAO_API = 40");
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnProcessaRetorno->Click();
  EXPECT_TRUE(ravex_.Janelas().empty());
  EXPECT_NE(Linhas().find("Erro ao executar"), std::string::npos) << Linhas();
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_API_RAVEX = NULL WHERE CODIGO_EMPRESA = 1");
  // This call frees the form behind f, so from here on just g may be used.
  TF_IntegracaoMonitoramentoViagens& g = Abre();
  g.btnCancelaRota->Click();
  EXPECT_EQ(g.memoRetorno->Lines().at(0),
            "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
            "Comerciais, aba Sistema Monitoramento");
  EXPECT_TRUE(ravex_.Cancelamentos().empty());
}

// --- Route cancel -----------------------------------------------------------------------------------

TEST_F(Roteirizador, TheCancelAddressesTheRoutePlanningTheLoadListCameFrom) {
  {
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btnCancelaRota->Click();
    EXPECT_EQ(f.memoRetorno->Lines().back(),
              "O romaneio 500 não veio do roteirizador: não há roteirização para cancelar.");
    EXPECT_TRUE(ravex_.Cancelamentos().empty());
  }
  session_->Execute("UPDATE TALVO_VEN.ROMANEIO SET ID_RETORNO_ROTEIRIZADOR = 44 WHERE SEQUENCIAL_ROMANEIO = 500");
  {
    TF_IntegracaoMonitoramentoViagens& f = Abre();
    f.btnCancelaRota->Click();
    // Two requests, the route first and its orders second, while the log rows come the other way
    // round: both are written once the two answers are in.
    EXPECT_EQ(ravex_.Cancelamentos(), (std::vector<std::string>{"rota 44", "pedidos 44"}));
    EXPECT_EQ(f.memoRetorno->Lines().back(), "Roteirização Cancelada com sucesso...");
    EXPECT_EQ(LogRows(), "Atualização Token INCLUSÃO\nPedidos do roteiro 44 cancelado INCLUSÃO\nRoteiro 44 cancelado INCLUSÃO\n");
    // A successful cancel leaves the link on the load list, which is why the next form can cancel
    // 44 again without new data.
    EXPECT_EQ(Texto("SELECT ID_RETORNO_ROTEIRIZADOR FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500"), "44");
  }
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  // Just the second request fails here, after the route's own cancel was accepted. The whole
  // cancel then counts as pending, and no row claims that the route was cancelled.
  ravex_.Falha("cancelarPedidos", {200, R"({"success":false,"message":"roteiro em viagem"})"});
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  f.btnCancelaRota->Click();
  const std::vector<std::string> l = f.memoRetorno->Lines();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2],
            "Atenção! Falha no Cancelamento da Roteirização - {\"success\":false,\"message\":\"roteiro em viagem\"}, "
            "verifique no console de integração");
  EXPECT_EQ(f.vIdentificador, "Cancelamento da Roteirização Pendente");
  EXPECT_EQ(LogRows(), "Cancelamento da Roteirização Pendente INCLUSÃO\n")
      << "the token lives; the failure record is logged, the route's success is not";
}

TEST_F(Roteirizador, ReviewShotOfTheRavexLayout) {
  TF_IntegracaoMonitoramentoViagens& f = Abre();
  // Planning after the form is open is soon enough, as the routes are asked for on the click. The
  // cancelled order 17003 puts a left-out message in the memo next to the normal ones.
  ravex_.Planeja({31, Iso(kAgora - 3600), "HQX4B21", "12345.6", {{17001, 1}, {17003, 2}}});
  // All four buttons must show for the company seeded in SetUp, whose LAYOUT_INTEGRACAO is 'X'.
  for (ui::Button* b : {f.btnEnviaCarga, f.btnEnviaPedidos, f.btnProcessaRetorno, f.btnCancelaRota})
    EXPECT_TRUE(b->Visible()) << b->Name();
  f.btnProcessaRetorno->Click();
  ui::SaveReviewShot(&f, "TF_IntegracaoMonitoramentoViagens_Roteirizador");
}

}  // namespace

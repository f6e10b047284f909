// The trip-monitoring form against the fake Trafegus and Pathfind APIs over
// HTTPS: the checks before each operation per layout and state, the bearer
// token's life and renewal, the integration-log rows, the Trafegus send chain
// with its trip body, the Pathfind release states, and that no credential,
// token or application code reaches a log row or a line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"
#include "services/Webhooks_API_Conn.h"
#include "services/tests/FakeServicos.h"

namespace {

using services::testing::FakeServicos;
using services::testing::RespostaJson;

constexpr const char* kSenhaTrafegus = "Tr4f-S3nha";
constexpr const char* kSenhaPathfind = "uuid-P4th-9f1c";
constexpr const char* kAppTrafegus = "731";
constexpr std::time_t kAgora = 1798711200;  // 31/12/2026 07:00:00 at -03:00

std::string Golden(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/services/tests/golden/" + nome);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Monitoramento : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::setenv("TZ", "UTC+3", 1);  // the workstation's offset: -03:00
    ::tzset();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    db::Connection& c = *session_;
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, ENDERECO, NUMERO,"
              " BAIRRO, CEP, CIDADE, UF) VALUES (1, 'FRIGORIFICO DEMO LTDA', 'FRIGODEMO', '11222333000181',"
              " 'RUA DOS FRIGORIFICOS', '100', 'VILA INDUSTRIAL', '79040010', 'CAMPO GRANDE', 'MS')");
    c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO,"
              " ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO, ID_API_CARGA_PATHFIND) VALUES (1, 1, 'T', 20, 77, 30)");
    // Trafegus (basic authentication) and Pathfind (JSON login) in the registry.
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)"
                  " VALUES (20, 'Trafegus', :url, 'frigodemo', :senha)",
                  {{"url", fake_.Endereco() + "/trafegus/"}, {"senha", CodificaSenhaIntegracao(kSenhaTrafegus)}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, DOMINIO)"
                  " VALUES (30, 'Pathfind', :url, 'usr-demo', :senha, 'OP-77')",
                  {{"url", fake_.Endereco() + "/pathfind"}, {"senha", CodificaSenhaIntegracao(kSenhaPathfind)}});
    int id = 200;
    const auto recurso = [&](int api, const char* nome, const char* caminho) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                    " STORED_PROCEDURE) VALUES (:id, :api, :nome, :caminho)",
                    {{"id", id++}, {"api", api}, {"nome", nome}, {"caminho", caminho}});
    };
    recurso(20, "Authenticate", "/login");
    recurso(20, "BuscarVeiculo", "/veiculo/");
    recurso(20, "EnviarVeiculo", "/veiculo");
    recurso(20, "BuscarMotorista", "/motorista/");
    recurso(20, "EnviarMotorista", "/motorista");
    recurso(20, "BuscarAjudante", "/ajudante/");
    recurso(20, "EnviarAjudante", "/ajudante");
    recurso(20, "BuscarTransportador", "/transportador/");
    recurso(20, "EnviarTransportador", "/transportador");
    recurso(20, "InserirViagem", "/viagem");
    recurso(20, "AtualizarViagem", "/viagem/:id_viagem/status");
    recurso(20, "cancelarViagem", "/viagem/:id_viagem/status");
    recurso(30, "Authenticate", "/login");
    recurso(30, "confirmarCarregamento", "/loading");
    recurso(30, "consultarliberacaoViagem", "/routes/:idRoute/release");
    recurso(30, "liberarViagem", "/routes/:idRoute/release");
    recurso(30, "consultaliberacaoViagem", "/routes/:idRoute/release/status");
    recurso(30, "reverterliberacaoViagem", "/routes/:idRoute/revert");
    recurso(30, "obterRotas", "/routes");
    // The load list: vehicle, driver, a delivery assistant, the carrier, two clients' orders and invoices.
    c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, TIPO_RODADO)"
              " VALUES (5, 'HQX-4B21', '03')");
    c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES"
              " (100, 'JOAO MOTORISTA', '12345678909', 'F')");
    c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES"
              " (101, 'PEDRO AJUDANTE', '98765432100', 'F')");
    c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE)"
              " VALUES (10, 10, 'JOAO MOTORISTA', 100)");
    c.Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE)"
              " VALUES (11, 11, 'PEDRO AJUDANTE', 101)");
    c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC)"
              " VALUES (3, 'TRANSPORTES PANTANAL LTDA', '44555666000199')");
    c.Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, CODIGO_VEICULO,"
              " PLACA_VEICULO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR, SEQUENCIAL_TRANSPORTADORA, POLYLINE_ROTEIRIZADOR)"
              " VALUES (500, 1, 'F', 5, 'HQX 4B21', 10, 11, 3, 'poly~x')");
    c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
              " VALUES (1, 1, 'CAMPO GRANDE', 'MS', 5002704)");
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, ENDERECO, NUMERO,"
              " BAIRRO, CEP, UF, CODIGO_CIDADE, LATITUDE, LONGITUDE) VALUES (900, 'ACOUGUE BOM CORTE LTDA',"
              " 'AÇOUGUE BOM CORTE', '22333444000155', 'AVENIDA AFONSO PENA', '1500', 'CENTRO', '79002-010', 'MS', 1,"
              " '-20.4697110', '-54.6201210')");
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, ENDERECO, NUMERO,"
              " BAIRRO, CEP, UF, CODIGO_CIDADE) VALUES (901, 'MERCADO CENTRAL LTDA', 'MERCADO CENTRAL',"
              " '33444555000166', 'RUA 14 DE JULHO', '20', 'CENTRO', '79002000', 'MS', 1)");
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI)"
              " VALUES (7001, 1, 17001, 900, 500, 1, 'F', 4455, 'poi-a')");
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI)"
              " VALUES (7002, 1, 17002, 901, 500, 2, 'F', 4455, 'poi-b')");
    c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, UF) VALUES"
              " (8001, 1, 71001, 900, 500, 7001, 'A', 12345.6, 'MS')");
    c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE,"
              " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, UF) VALUES"
              " (8002, 1, 71002, 901, 500, 7002, 'A', 1000.05, 'MS')");
  }
  void TearDown() override {
    if (f_) ui::Free(f_);
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    ScreenTest::TearDown();
  }

  // The form opened for the load list as the unattended callers open it.
  TF_IntegracaoMonitoramentoViagens& Abre(const std::string& layout) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = :l WHERE CODIGO_EMPRESA = 1",
                          {{"l", layout}});
    if (f_) ui::Free(f_);
    f_ = ui::Form::Create<TF_IntegracaoMonitoramentoViagens>(nullptr, session_.get());
    f_->caFile = fake_.Certificado();
    f_->codigoAppTrafegus = kAppTrafegus;
    f_->agora = [this] { return agora_; };
    f_->vCodigoEmpresa = 1;
    f_->vSequencialRomaneio = 500;
    f_->FormShow(nullptr);
    return *f_;
  }
  void Status(const std::string& s) {
    session_->ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = 500",
                          {{"s", s.empty() ? db::Value() : db::Value(s)}});
  }
  std::string Estado() {
    return session_->QueryValue("SELECT COALESCE(STATUS_MONITORAMENTO, '0') FROM TALVO_VEN.ROMANEIO"
                                " WHERE SEQUENCIAL_ROMANEIO = 500")
        .AsString();
  }
  std::string Texto(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? std::string() : v.AsString();
  }
  std::string Linhas() const {
    std::string r;
    for (const std::string& l : f_->memoRetorno->Lines()) r += l + "\n";
    return r;
  }
  // IDENTIFICADOR|SITUACAO|RESOLVE per row, in order.
  std::string LogRows() {
    std::string r;
    db::Statement s = session_->Prepare("SELECT IDENTIFICADOR, SITUACAO, RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG"
                                        " ORDER BY ID_INTEGRACAO_LOG");
    while (s.Step()) r += s.Column(0).AsString() + "|" + s.Column(1).AsString() + "|" + s.Column(2).AsString() + "\n";
    return r;
  }
  // Every text a clerk or the log keeps, to look for secrets in.
  std::string TudoQueFicou() {
    std::string r = Linhas();
    db::Statement s = session_->Prepare("SELECT IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO"
                                        " FROM TALVO_MAT.INTEGRACAO_LOG");
    while (s.Step())
      for (int i = 0; i < 6; ++i) r += (s.Column(i).IsNull() ? std::string() : s.Column(i).AsString()) + "\n";
    return r;
  }
  void RespondeTrafegusTudoEncontrado() {
    fake_.RespondeJson("/trafegus/veiculo/HQX4B21", {200, R"({"veiculo":[{"codigo":"V-88"}]})"});
    fake_.RespondeJson("/trafegus/motorista/12345678909", {200, R"({"motorista":[{"codigo":"M-12"}]})"});
    fake_.RespondeJson("/trafegus/ajudante/98765432100", {200, R"({"ajudante":[{"codigo":"A-5"}]})"});
    fake_.RespondeJson("/trafegus/transportador/44555666000199", {200, R"({"transportador":[{"codigo":"T-1"}]})"});
    fake_.RespondeJson("/trafegus/viagem", {200, R"({"viagem":[{"cod_viagem":"990011"}]})"});
    fake_.RespondeJson("/trafegus/viagem/990011/status", {201, R"({"status":"ok"})"});
  }

  FakeServicos fake_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_IntegracaoMonitoramentoViagens* f_ = nullptr;
  std::time_t agora_ = kAgora;
};

// --- Checks before an operation -------------------------------------------------------------------

TEST_F(Monitoramento, TheChecksRefuseEachOperationThatDoesNotFitTheLayoutAndState) {
  struct Caso {
    const char* layout;
    const char* status;  // "" null
    const char* operacao;
    const char* primeiraLinha;  // "" the checks pass
    const char* recurso;
    const char* identificador;
  } casos[] = {
      // Pathfind: send / resolve / cancel in states 0 to 3.
      {"P", "", "Envia", "", "", ""},
      {"P", "0", "Resolve", "Atenção, viagem não enviada, utilize o botão Envia", "Validação Romaneio Pathfind", "500"},
      {"P", "0", "Cancela", "Atenção viagem não liberada!", "Validação Romaneio ", "Viagem não liberada"},
      {"P", "1", "Envia", "", "", ""},
      {"P", "1", "Resolve", "", "", ""},
      {"P", "1", "Cancela", "Atenção viagem não liberada!", "Validação Romaneio ", "Viagem não liberada"},
      {"P", "2", "Envia", "Viagem em Liberação, utilize a opção Resolve", "Validação Romaneio Pathfind", "500"},
      {"P", "2", "Resolve", "", "", ""},
      {"P", "2", "Cancela", "Atenção viagem não liberada!", "Validação Romaneio ", "Viagem não liberada"},
      {"P", "3", "Envia", "Viagem Liberada", "Validação Romaneio Pathfind", "500"},
      {"P", "3", "Resolve", "Viagem Liberada", "Validação Romaneio Pathfind", "500"},
      {"P", "3", "Cancela", "", "", ""},
      // Trafegus.
      {"T", "0", "Envia", "", "", ""},
      {"T", "0", "Resolve", "Atenção, viagem não enviada, utilize o botão Envia", "Validação Romaneio Trafegus", "500"},
      {"T", "0", "Cancela", "", "", ""},
      {"T", "1", "Envia", "Atenção Viagem Agendada, utilize a opção resolve!", "Validação Romaneio Trafegus", "500"},
      {"T", "1", "Resolve", "", "", ""},
      {"T", "1", "Cancela", "", "", ""},
      {"T", "2", "Envia", "Atenção Viagem Enviada!", "Validação Romaneio Trafegus", "500"},
      {"T", "2", "Resolve", "", "", ""},
      {"T", "2", "Cancela", "", "", ""},
      {"T", "3", "Envia", "Atenção Viagem Cancelada", "Validação Romaneio Trafegus", "500"},
      {"T", "3", "Resolve", "Atenção Viagem Cancelada", "Validação Romaneio Trafegus", "500"},
      {"T", "3", "Cancela", "Atenção, Viagem Cancelada", "Validação Romaneio Trafegus", "500"},
      // A letter no layout has: nothing to check.
      {"Z", "3", "Cancela", "", "", ""},
  };
  for (const Caso& c : casos) {
    TF_IntegracaoMonitoramentoViagens& f = Abre(c.layout);
    Status(c.status);
    f.actionButton = c.operacao;
    const bool ok = f.ValidaParametrizacao(f.vIdApi, c.layout);
    const std::string quando = std::string(c.layout) + " " + c.status + " " + c.operacao;
    EXPECT_EQ(ok, std::string(c.primeiraLinha).empty()) << quando;
    EXPECT_EQ(f.vErro, !ok) << quando;
    const std::vector<std::string> linhas = f.memoRetorno->Lines();
    EXPECT_EQ(linhas.empty() ? std::string() : linhas[0], c.primeiraLinha) << quando;
    if (!ok) {
      EXPECT_EQ(f.vStatusCode, 999) << quando;
      EXPECT_EQ(f.vRecurso, c.recurso) << quando;
      EXPECT_EQ(f.vIdentificador, c.identificador) << quando;
      EXPECT_EQ(f.memoRetorno->LineColor(0), QColor(255, 0, 0)) << quando;
    }
  }
  EXPECT_EQ(LogRows(), "") << "a refusal of the checks writes no log row";
}

TEST_F(Monitoramento, TheParametersAndTheOrdersRoutesAreCheckedInTheirOrder) {
  struct Caso {
    const char* layout;
    const char* sql;
    const char* linhas;  // every red line, in order
  } casos[] = {
      {"T", "UPDATE TALVO_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = NULL",
       "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
       "Comerciais, aba Sistema Monitoramento\n"},
      {"T", "UPDATE TALVO_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL",
       "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
       "Parâmetros Comerciais, aba Sistema Monitoramento\n"},
      // Both the plan and the state refuse: both lines.
      {"T", "UPDATE TALVO_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL; UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'",
       "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
       "Parâmetros Comerciais, aba Sistema Monitoramento\nAtenção Viagem Enviada!\n"},
      {"P", "UPDATE TALVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 7002",
       "Atenção, pedido 7002 não possui id de monitoramento informado \n"},
      {"P", "UPDATE TALVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL",
       "Atenção, pedido  não possui poi de monitoramento informado \n"},
      // The route checks wait for every other check: a refused state shows no route line.
      {"P", "UPDATE TALVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL; UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'",
       "Viagem Liberada\n"},
  };
  for (const Caso& c : casos) {
    session_->StartTransaction();
    std::string sql = c.sql;
    for (size_t a = 0; a < sql.size();) {
      size_t b = sql.find(';', a);
      if (b == std::string::npos) b = sql.size();
      session_->Execute(sql.substr(a, b - a));
      a = b + 1;
    }
    TF_IntegracaoMonitoramentoViagens& f = Abre(c.layout);
    f.actionButton = "Envia";
    EXPECT_FALSE(f.ValidaParametrizacao(f.vIdApi, c.layout)) << c.sql;
    EXPECT_EQ(Linhas(), c.linhas) << c.sql;
    session_->Rollback();
  }
}

TEST_F(Monitoramento, TheOpeningTakesTheLayoutsApiAndCaptionAndTheHeaderOfTheLoadList) {
  TF_IntegracaoMonitoramentoViagens& t = Abre("T");
  EXPECT_EQ(t.Caption(), "Integração Monioramento de Viagem - Trafegus");
  EXPECT_EQ(t.vIdApi, 20);
  EXPECT_EQ(t.sequencial_romaneio->Caption(), "500");
  EXPECT_EQ(t.id_entidade_motorista->Caption(), "100");
  EXPECT_EQ(t.nome->Caption(), "JOAO MOTORISTA");
  EXPECT_EQ(t.placa_veiculo->Caption(), "HQX4B21");
  TF_IntegracaoMonitoramentoViagens& p = Abre("P");
  EXPECT_EQ(p.Caption(), "Integração Monioramento de Viagem - PathFind");
  EXPECT_EQ(p.vIdApi, 30);
  EXPECT_EQ(p.id_entidade_motorista->Caption(), "10") << "Pathfind shows the driver's code";
  // An unknown letter leaves caption and API as they were; the send then finds no login.
  TF_IntegracaoMonitoramentoViagens& z = Abre("Z");
  EXPECT_EQ(z.Caption(), "Integração Monioramento de Viagem");
  EXPECT_EQ(z.vIdApi, 0);
  z.btn_EnviaClick(nullptr);
  EXPECT_EQ(Linhas(),
            "Executando Autenticação\nAtenção, recurso login não parametrizado no Console de Integração\n"
            "Atenção, recurso Authenticate não parametrizado na API 0, verifique no console de Integração.\n\n");
  EXPECT_TRUE(fake_.Pedidos().empty());
}

TEST_F(Monitoramento, ACancelAnsweredNoSendsAndWritesNothing) {
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  Status("1");
  session_->Execute("UPDATE TALVO_VEN.ROMANEIO SET ID_VIAGEM_TRAFEGUS = '990011'");
  messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f.btnCancelaClick(nullptr);
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Linhas(), "");
  EXPECT_EQ(LogRows(), "");
  EXPECT_EQ(Estado(), "1");
  // Yes: the trip is cancelled.
  fake_.RespondeJson("/trafegus/viagem/990011/status", {201, "{}"});
  messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f.btnCancelaClick(nullptr);
  EXPECT_EQ(Estado(), "3");
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_EQ(fake_.Pedidos()[0].method, "PUT");
  EXPECT_EQ(fake_.Pedidos()[0].body, R"({"status_viagem":{"id_novo_status":2}})");
  EXPECT_EQ(LogRows(), "Cancelamento viagem INCLUSÃO|Integração Concluida|0\n");
}

// --- Registry, token and the integration log --------------------------------------------------------

TEST_F(Monitoramento, TheLogRowsSituationFollowsTheStatusAndTheReplyIsCutTo2000Characters) {
  TF_IntegracaoMonitoramentoViagens& f = Abre("P");
  struct Caso {
    long status;
    const char* situacao;
    int resolve;
  } casos[] = {{201, "Integração Concluida", 0},          {299, "Integração Concluida", 0},
               {404, "Integração Pendente (Cliente)", 1}, {414, "Integração Pendente (Cliente)", 1},
               {415, "ERRO DESCONHECIDO", 1},             {503, "Integração Pendente (Servidor)", 1},
               {999, "Integração Pendente (Falha)", 1},   {0, "ERRO DESCONHECIDO", 1}};
  for (const Caso& c : casos) {
    session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
    f.GravaLogIntegracao("confirmarCarregamento", 2, "Passo", "{}", "{}", "500", c.status, 30);
    EXPECT_EQ(LogRows(), std::string("Passo CONSULTA|") + c.situacao + "|" + std::to_string(c.resolve) + "\n")
        << c.status;
  }
  // A reply of 3000 characters (letters outside ASCII among them) keeps its first 2000; the request stays whole.
  std::string longa;
  for (int i = 0; i < 1000; ++i) longa += "ção";  // 3000 characters
  std::string envio(3000, 'x');
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  f.GravaLogIntegracao("confirmarCarregamento", 0, "", longa, envio, "500", 200, 30);
  EXPECT_EQ(Texto("SELECT IDENTIFICADOR FROM TALVO_MAT.INTEGRACAO_LOG"), "INCLUSÃO");
  const std::string retorno = Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG");
  EXPECT_EQ(QString::fromStdString(retorno).size(), 2000);
  EXPECT_EQ(retorno, Texto("SELECT MENSAGEM_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"));
  EXPECT_EQ(Texto("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG"), envio);
  EXPECT_EQ(Texto("SELECT PONTEIRO_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'confirmarCarregamento'"),
            "31/12/2026 07:00:00");
  // An unregistered resource writes nothing; "obterRotas" keeps its pointer.
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  f.GravaLogIntegracao("naoExiste", 0, "x", "{}", "{}", "500", 200, 30);
  EXPECT_EQ(LogRows(), "");
  f.GravaLogIntegracao("obterRotas", 0, "x", "{}", "{}", "500", 200, 30);
  EXPECT_EQ(LogRows(), "x INCLUSÃO|Integração Concluida|0\n");
  EXPECT_EQ(Texto("SELECT PONTEIRO_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'"), "");
}

TEST_F(Monitoramento, TheStatusTranslationOfTheReplies) {
  struct Caso {
    long status;
    const char* mensagem;
  } casos[] = {{400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
               {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
               {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
               {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
               {409, "Falha de Comunicação"},
               {200, ""},
               {302, ""},
               {500, ""}};
  for (const Caso& c : casos) {
    std::string m;
    try {
      TF_IntegracaoMonitoramentoViagens::TrataStatusHttp(c.status);
    } catch (const std::exception& e) {
      m = e.what();
    }
    EXPECT_EQ(m, c.mensagem) << c.status;
  }
}

TEST_F(Monitoramento, TheStoredTokenLives120MinutesFromTheLoginResourcesPointer) {
  const auto ponteiro = [&](int minutosAtras) {
    const std::time_t t = kAgora - minutosAtras * 60;
    std::tm l{};
    localtime_r(&t, &l);
    char b[32];
    std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &l);
    session_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p"
                          " WHERE ID_INTEGRACAO_API = 30 AND NOME_RECURSO = 'Authenticate'",
                          {{"p", std::string(b)}});
  };
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = ' tok-antigo ' WHERE ID_INTEGRACAO_API = 30");
  fake_.RespondeJson("/pathfind/login", {200, R"({"token":"tok-novo","expira":7200})"});

  // 119 minutes: the stored token, no login.
  ponteiro(119);
  TF_IntegracaoMonitoramentoViagens& f = Abre("P");
  ASSERT_TRUE(f.Autenticacao(30, "Authenticate"));
  EXPECT_EQ(f.accessToken, "tok-antigo");
  EXPECT_TRUE(fake_.Pedidos().empty());

  // 121 minutes: renewed, stored, logged without the uuid or the token.
  ponteiro(121);
  TF_IntegracaoMonitoramentoViagens& g = Abre("P");
  ASSERT_TRUE(g.Autenticacao(30, "Authenticate"));
  EXPECT_EQ(g.accessToken, "tok-novo");
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_EQ(fake_.Pedidos()[0].body, std::string(R"({"operationCode":"OP-77","userCode":"usr-demo","uuid":")") +
                                         kSenhaPathfind + "\"}");
  EXPECT_EQ(fake_.Pedidos()[0].contentType, "application/json");
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 30"), "tok-novo");
  EXPECT_EQ(LogRows(), "Atualização Token INCLUSÃO|Integração Concluida|0\n");
  EXPECT_EQ(Texto("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG"),
            R"({"operationCode":"OP-77","userCode":"usr-demo","uuid":""})");
  EXPECT_EQ(Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"), R"({"token":"","expira":7200})");
  // The next call carries the bearer token.
  fake_.RespondeJson("/pathfind/loading", {200, "{}"});
  g.ConfirmarCarregamento(30, "confirmarCarregamento");
  EXPECT_EQ(fake_.Pedidos().back().authorization, "Bearer tok-novo");

  // A failed renewal: logged as a failure with 999, the old token kept and offered again.
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = 'tok-velho' WHERE ID_INTEGRACAO_API = 30");
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  ponteiro(180);
  fake_.RespondeJson("/pathfind/login", {401, R"({"erro":"credenciais"})"});
  TF_IntegracaoMonitoramentoViagens& h = Abre("P");
  EXPECT_FALSE(h.Autenticacao(30, "Authenticate"));
  EXPECT_TRUE(h.vErro);
  EXPECT_EQ(h.vIdentificador, "Validação Token Pendente");
  EXPECT_EQ(h.vStatusCode, 401);
  EXPECT_EQ(h.memoRetorno->Lines().back(), R"(Erro ao executar {"erro":"credenciais"})");
  EXPECT_EQ(LogRows(), "Atualização Token Falha INCLUSÃO|Integração Pendente (Falha)|1\n");
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 30"), "tok-velho");
  TF_IntegracaoMonitoramentoViagens& i = Abre("P");
  fake_.Limpa();
  ASSERT_TRUE(i.Autenticacao(30, "Authenticate")) << "the failed renewal moved the pointer";
  EXPECT_EQ(i.accessToken, "tok-velho");
  EXPECT_TRUE(fake_.Pedidos().empty());
  // A 5xx reply fails the renewal as well, with its own status in the failure record.
  ponteiro(300);
  fake_.RespondeJson("/pathfind/login", {503, R"({"erro":"fora do ar"})"});
  TF_IntegracaoMonitoramentoViagens& j = Abre("P");
  EXPECT_FALSE(j.Autenticacao(30, "Authenticate"));
  EXPECT_EQ(j.vStatusCode, 503);
  EXPECT_EQ(j.vIdentificador, "Validação Token Pendente");
  EXPECT_EQ(Texto("SELECT TOKEN FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 30"), "tok-velho");
  EXPECT_EQ(TudoQueFicou().find(kSenhaPathfind), std::string::npos);
  EXPECT_EQ(TudoQueFicou().find("tok-novo"), std::string::npos);
}

TEST_F(Monitoramento, ThePasswordGrantLoginSendsItsFormFields) {
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_API_RAVEX = 30");
  TF_IntegracaoMonitoramentoViagens& f = Abre("X");
  fake_.RespondeJson("/pathfind/login", {200, R"({"access_token":"rvx-1","token_type":"bearer"})"});
  ASSERT_TRUE(f.Autenticacao(30, "Authenticate"));
  ASSERT_EQ(fake_.Pedidos().size(), 1u);
  EXPECT_EQ(fake_.Pedidos()[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(fake_.Pedidos()[0].body, std::string("password=") + kSenhaPathfind + "&username=usr-demo&grant_type=password");
  EXPECT_EQ(f.accessToken, "rvx-1");
  EXPECT_EQ(Texto("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG"), "password=&username=usr-demo&grant_type=password");
  EXPECT_EQ(Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"), R"({"access_token":"","token_type":"bearer"})");
}

TEST_F(Monitoramento, AnApiWithoutItsLoginStopsBeforeAnyRequest) {
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 20");
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_TRUE(fake_.Pedidos().empty());
  EXPECT_EQ(Linhas(), "Executando Autenticação\nAtenção, recurso login não parametrizado no Console de Integração\n\n");
  EXPECT_EQ(LogRows(), "Autenticação Pendente INCLUSÃO|Integração Pendente (Falha)|1\n");
  EXPECT_EQ(Texto("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG"), "");
}

// --- Trafegus ------------------------------------------------------------------------------------

TEST_F(Monitoramento, ATrafegusSendFindsThePartiesInsertsTheTripAndMovesItToItsFirstStatus) {
  RespondeTrafegusTudoEncontrado();
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_TRUE(f.vViagemFaturada);
  EXPECT_EQ(Estado(), "2");
  EXPECT_EQ(Texto("SELECT ID_VIAGEM_TRAFEGUS FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 500"), "990011");
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_TRAFEGUS FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 5"), "V-88");
  EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 100"), "M-12");
  EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 101"), "A-5");
  EXPECT_EQ(Linhas(),
            "Executando Autenticação\nBuscando veículo\nVeículo encontrado, iniciando atualização do veículo\n"
            "Buscando motorista\nMotorista encontrado, iniciando atualização do motorista\nBuscando Ajudante\n"
            "Ajudante encontrado, iniciando atualização do ajudante\nBuscando Transportador\nTransportador encontrado\n"
            "Enviando Viagem\nViagem enviado com sucesso!\nEfetivando Viagem\nViagem Efetivada com sucesso!\n");
  EXPECT_EQ(LogRows(),
            "BuscarVeiculo Placa: HQX4B21 CONSULTA|Integração Concluida|0\n"
            "BuscarMotorista Romaneio: 500 CONSULTA|Integração Concluida|0\n"
            "BuscarAjudante Romaneio:500 CONSULTA|Integração Concluida|0\n"
            "BuscarTransportador Romaneio: 500 CONSULTA|Integração Concluida|0\n"
            "InserirViagem Romaneio: 500 INCLUSÃO|Integração Concluida|0\n"
            "Efetivando viagem INCLUSÃO|Integração Concluida|0\n");
  EXPECT_EQ(Texto("SELECT MIN(MENSAGEM_RETORNO) FROM TALVO_MAT.INTEGRACAO_LOG"), "Sucesso");
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 6u);
  EXPECT_EQ(pedidos[0].method, "GET");
  EXPECT_EQ(pedidos[0].path, "/trafegus/veiculo/HQX4B21");
  EXPECT_EQ(pedidos[0].authorization, "Basic ZnJpZ29kZW1vOlRyNGYtUzNuaGE=");  // frigodemo:Tr4f-S3nha
  EXPECT_EQ(pedidos[4].path, "/trafegus/viagem");
  EXPECT_EQ(pedidos[5].body, R"({"status_viagem":{"id_novo_status":1}})");
  EXPECT_EQ(TudoQueFicou().find(kSenhaTrafegus), std::string::npos);
  EXPECT_EQ(TudoQueFicou().find("ZnJpZ29kZW1v"), std::string::npos);
  EXPECT_EQ(TudoQueFicou().find(kAppTrafegus), std::string::npos);

  // The review picture of the form after the send.
  f.resize(809, 468);
  const std::string foto = std::getenv("TALVO_UPDATE_SCREENS") && std::string(std::getenv("TALVO_UPDATE_SCREENS")) == "1"
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_IntegracaoMonitoramentoViagens.png"
                               : ui::ReviewShotPath("TF_IntegracaoMonitoramentoViagens");
  EXPECT_TRUE(ui::GrabToPng(&f, foto));
}

TEST_F(Monitoramento, EveryTrafegusRequestCarriesTheApplicationCodeAndNoOtherDoes) {
  RespondeTrafegusTudoEncontrado();
  Abre("T").btn_EnviaClick(nullptr);
  ASSERT_EQ(fake_.Pedidos().size(), 6u);
  for (const auto& p : fake_.Pedidos()) EXPECT_EQ(p.appTrafegus, kAppTrafegus) << p.path;
  fake_.Limpa();
  Status("0");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = 'tok' WHERE ID_INTEGRACAO_API = 30");
  fake_.RespondeJson("/pathfind/login", {200, R"({"token":"tok-1"})"});
  fake_.RespondeJson("/pathfind/loading", {200, "{}"});
  fake_.RespondeJson("/pathfind/routes/4455/release", {202, "{}"});
  Abre("P").btn_EnviaClick(nullptr);
  ASSERT_EQ(fake_.Pedidos().size(), 3u);
  for (const auto& p : fake_.Pedidos()) EXPECT_EQ(p.appTrafegus, "") << p.path;
}

TEST_F(Monitoramento, TheTripBodyOfTheLoadList) {
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  EXPECT_EQ(f.CorpoViagemTrafegus() + "\n", Golden("viagem_trafegus.json"));
  // One interstate invoice makes the trip interstate; the cargo value is the invoices' total once, with ".".
  struct Caso {
    const char* uf;
    const char* ttra;
  } casos[] = {{"MS", "1"}, {"SP", "2"}};
  for (const Caso& c : casos) {
    session_->ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET UF = :uf WHERE SEQUENCIAL_NOTA_SAIDA = 8002", {{"uf", c.uf}});
    const nlohmann::json j = nlohmann::json::parse(f.CorpoViagemTrafegus());
    EXPECT_EQ(j["viagem"][0]["viag_ttra_codigo"], c.ttra) << c.uf;
    EXPECT_EQ(j["viagem"][0]["viag_valor_carga"], "13345.65");
  }
  // A load list without invoices sends an empty trip object.
  session_->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
  EXPECT_EQ(nlohmann::json::parse(f.CorpoViagemTrafegus()).dump(), R"({"viagem":[{}]})");
}

TEST_F(Monitoramento, PartiesNotFoundAreInsertedAndAFailedInsertStopsTheChain) {
  // Nothing found: vehicle and driver inserted; the assistant's and carrier's inserts refused.
  fake_.RespondeJson("/trafegus/veiculo/HQX4B21", {200, R"({"veiculo":[]})"});
  fake_.RespondeJson("/trafegus/veiculo", {200, R"({"veiculo":[{"codigo_veiculo":"V-1"}]})"});
  fake_.RespondeJson("/trafegus/motorista/12345678909", {200, "{}"});
  fake_.RespondeJson("/trafegus/motorista", {200, R"({"motorista":[{"codigo_motorista":"M-1"}]})"});
  fake_.RespondeJson("/trafegus/ajudante/98765432100", {200, "{}"});
  fake_.RespondeJson("/trafegus/ajudante", {200, R"({"error":"cpf invalido"})"});
  fake_.RespondeJson("/trafegus/transportador/44555666000199", {200, "{}"});
  fake_.RespondeJson("/trafegus/transportador", {200, R"({"erros":[{"campo":"documento","error":"documento duplicado"}]})"});
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(Texto("SELECT ID_INTEGRACAO_TRAFEGUS FROM TALVO_FRO.EQUIPAMENTO"), "V-1");
  EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 100"), "M-1");
  EXPECT_EQ(Texto("SELECT ID_MOTORISTA_TRAFEGUS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 101"), "");
  EXPECT_TRUE(f.vErro) << "the carrier's refusal";
  EXPECT_FALSE(f.vViagemFaturada);
  EXPECT_EQ(Estado(), "0");
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 8u) << "no trip insert after the refusal";
  EXPECT_EQ(pedidos[1].body, R"({"veiculo":[{"placa":"HQX4B21","tipo_veiculo":"2"}]})");
  EXPECT_EQ(pedidos[3].body, R"({"motorista":[{"cpf_motorista":"12345678909","nome":"JOAO MOTORISTA"}]})");
  EXPECT_EQ(pedidos[7].body, R"({"transportador":[{"documento_transportador":"44555666000199","tipo_pessoa":"pjur",)"
                             R"("nome":"TRANSPORTES PANTANAL LTDA","razao_social":"TRANSPORTES PANTANAL LTDA"}]})");
  const std::string l = Linhas();
  EXPECT_NE(l.find("Falha! cpf invalido\n"), std::string::npos) << l;
  EXPECT_NE(l.find("Falha! documento duplicado\n"), std::string::npos) << l;  // the first scalar "error" member
}

TEST_F(Monitoramento, AnInsertThatFailsIsLoggedUnderItsSearchsResource) {
  fake_.RespondeJson("/trafegus/veiculo/HQX4B21", {200, "{}"});
  fake_.RespondeJson("/trafegus/veiculo", {503, R"({"error":"indisponivel"})"});
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(f.vRecurso, "BuscarVeiculo");
  EXPECT_EQ(f.vIdentificador, "BuscarVeiculo Placa: HQX4B21");
  EXPECT_EQ(f.vStatusCode, 503);
  EXPECT_EQ(LogRows(), "BuscarVeiculo Placa: HQX4B21 INCLUSÃO|Integração Pendente (Servidor)|1\n");
  const std::vector<std::string> linhas = f.memoRetorno->Lines();
  ASSERT_GE(linhas.size(), 3u);
  EXPECT_EQ(linhas[linhas.size() - 3], R"(Atenção! Falha no Envio de Veículo - "indisponivel")");
  EXPECT_EQ(linhas[linhas.size() - 2], "Atenção! Falha na Busca de Veículo - {}");
  EXPECT_EQ(linhas.back(), "") << "the silent abort adds an empty line";
}

TEST_F(Monitoramento, TheTripInsertAndTheStatusChangeJudgeTheirReplies) {
  // No "cod_viagem": the reply's messages in red, 999, no status change.
  RespondeTrafegusTudoEncontrado();
  fake_.RespondeJson("/trafegus/viagem", {400, R"({"mensagem":["placa sem rastreador"]})"});
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(f.memoRetorno->Lines().back(), R"(["placa sem rastreador"])");
  EXPECT_EQ(Estado(), "0");
  EXPECT_NE(LogRows().find("InserirViagem Romaneio: 500 INCLUSÃO|Integração Pendente (Falha)|1"), std::string::npos);
  EXPECT_EQ(Texto("SELECT MENSAGEM_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'InserirViagem%'"),
            "Falha");
  EXPECT_EQ(fake_.Pedidos().back().path, "/trafegus/viagem");
  // A status change answered 200 (not 201) keeps state 1; resolve sends it again.
  fake_.RespondeJson("/trafegus/viagem", {200, R"({"viagem":[{"cod_viagem":"990011"}]})"});
  fake_.RespondeJson("/trafegus/viagem/990011/status", {200, R"({"aviso":"sem mudanca"})"});
  TF_IntegracaoMonitoramentoViagens& g = Abre("T");
  g.btn_EnviaClick(nullptr);
  EXPECT_EQ(Estado(), "1");
  EXPECT_EQ(g.memoRetorno->Lines().back(), R"({"aviso":"sem mudanca"})");
  EXPECT_EQ(g.memoRetorno->LineColor(static_cast<int>(g.memoRetorno->Lines().size()) - 1), QColor(255, 0, 0));
  fake_.RespondeJson("/trafegus/viagem/990011/status", {201, "{}"});
  g.btnCorrigeClick(nullptr);
  EXPECT_EQ(Estado(), "2");
  // A second send of a sent trip is refused before any request.
  const size_t antes = fake_.Pedidos().size();
  g.btn_EnviaClick(nullptr);
  EXPECT_EQ(fake_.Pedidos().size(), antes);
  EXPECT_EQ(g.memoRetorno->Lines().back(), "Atenção Viagem Enviada!");
}

TEST_F(Monitoramento, TheFailureRecordOfAnEarlierOperationIsNotToldOrLoggedByALaterOne) {
  // A send that fails at the service (404) is told and logged with its record ...
  fake_.RespondeJson("/trafegus/veiculo/HQX4B21", {404, ""});
  TF_IntegracaoMonitoramentoViagens& f = Abre("T");
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(f.memoRetorno->Lines().back(), "Falha de Comunicação, verifique a URL no Cadastro de API");
  EXPECT_EQ(LogRows(), "BuscarVeiculo Placa: HQX4B21 INCLUSÃO|Integração Pendente (Cliente)|1\n");
  // ... and the next send, ended by an error that leaves no record of its own (the driver's
  // resource is not registered), shows that error, not the earlier 404, and logs nothing of it.
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_LOG");
  session_->Execute("DELETE FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'BuscarMotorista'");
  fake_.RespondeJson("/trafegus/veiculo/HQX4B21", {200, R"({"codigo":"V-88"})"});
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(f.memoRetorno->Lines().back(),
            "Atenção, recurso BuscarMotorista não parametrizado na API 20, verifique no console de Integração.");
  EXPECT_EQ(f.vStatusCode, 0);
  EXPECT_EQ(LogRows(), "BuscarVeiculo Placa: HQX4B21 CONSULTA|Integração Concluida|0\n");
}

// --- Pathfind -----------------------------------------------------------------------------------

TEST_F(Monitoramento, PathfindStatesFollowTheirReplies) {
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = 'tok' WHERE ID_INTEGRACAO_API = 30");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '31/12/2026 06:30:00'"
                    " WHERE ID_INTEGRACAO_API = 30 AND NOME_RECURSO = 'Authenticate'");
  struct Caso {
    const char* de;
    const char* operacao;
    int confirmacao;          // status of the loading confirmation
    int liberacao;            // status of the release
    const char* consulta;     // body of the query
    const char* reversao;     // body of the reversal
    const char* para;
    const char* ultimaLinha;
  } casos[] = {
      {"0", "Envia", 200, 202, "", "", "2",
       "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de "
       "monitoramento"},
      {"0", "Envia", 500, 202, "", "", "0", ""},
      {"0", "Envia", 200, 200, "", "", "1", ""},
      {"1", "Resolve", 0, 202, "", "", "2",
       "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de "
       "monitoramento"},
      {"2", "Resolve", 0, 0, R"({"status":"DONE"})", "", "3", "Processo de Liberação de Viagem Concluído"},
      {"2", "Resolve", 0, 0, R"({"status":"RUNNING"})", "", "2", "Processo de Liberação Viagem pendente no Pathfind"},
      {"2", "Resolve", 0, 0, R"({"outro":1})", "", "2", ""},
      {"3", "Cancela", 0, 0, "", R"({"status":"REVERTED"})", "0", "Liberação de Viagem Cancelada"},
      {"3", "Cancela", 0, 0, "", R"({"status":"FAILED"})", "3", R"(statuscode: 200 error: {"status":"FAILED"})"},
  };
  for (const Caso& c : casos) {
    fake_.RespondeJson("/pathfind/loading", {c.confirmacao ? c.confirmacao : 200, "{}"});
    fake_.RespondeJson("/pathfind/routes/4455/release", {c.liberacao ? c.liberacao : 202, R"({"id":"rel-1"})"});
    fake_.RespondeJson("/pathfind/routes/4455/release/status", {200, c.consulta});
    fake_.RespondeJson("/pathfind/routes/4455/revert", {200, c.reversao});
    Status(c.de);
    TF_IntegracaoMonitoramentoViagens& f = Abre("P");
    if (std::string(c.operacao) == "Envia") f.btn_EnviaClick(nullptr);
    else if (std::string(c.operacao) == "Resolve") f.btnCorrigeClick(nullptr);
    else {
      messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
      f.btnCancelaClick(nullptr);
    }
    const std::string quando = std::string(c.de) + " " + c.operacao;
    EXPECT_EQ(Estado(), c.para) << quando;
    if (*c.ultimaLinha) { EXPECT_EQ(f.memoRetorno->Lines().back(), c.ultimaLinha) << quando << "\n" << Linhas(); }
  }
}

// A send or a release that cannot reach Pathfind ends as a refused one: its failure line, the
// state kept, the failure filed under the loading confirmation.
TEST_F(Monitoramento, APathfindStepThatCannotReachTheServiceFailsWithItsLine) {
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = 'tok' WHERE ID_INTEGRACAO_API = 30");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '31/12/2026 06:30:00'"
                    " WHERE ID_INTEGRACAO_API = 30 AND NOME_RECURSO = 'Authenticate'");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/pathfind/' WHERE ID_INTEGRACAO_API = 30");
  for (const auto& [de, operacao, linha] :
       {std::tuple{"0", "Envia", "Atenção! Falha na Confirmação do Carregamento de Pedidos - "},
        {"1", "Resolve", "Atenção! Falha na Liberação da Viagem - "}}) {
    SCOPED_TRACE(operacao);
    Status(de);
    TF_IntegracaoMonitoramentoViagens& f = Abre("P");
    if (std::string(operacao) == "Envia") f.btn_EnviaClick(nullptr);
    else f.btnCorrigeClick(nullptr);
    EXPECT_EQ(Estado(), de);
    EXPECT_NE(Linhas().find(linha), std::string::npos) << Linhas();
  }
}

TEST_F(Monitoramento, TheLoadingConfirmationSendsTheRouteOnceWithItsPois) {
  session_->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                    " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI)"
                    " VALUES (7003, 1, 17003, 901, 500, 3, 4455, 'poi-c')");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = 'tok' WHERE ID_INTEGRACAO_API = 30");
  session_->Execute("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '31/12/2026 06:30:00'"
                    " WHERE ID_INTEGRACAO_API = 30 AND NOME_RECURSO = 'Authenticate'");
  fake_.RespondeJson("/pathfind/loading", {200, "{}"});
  fake_.RespondeJson("/pathfind/routes/4455/release", {202, "{}"});
  TF_IntegracaoMonitoramentoViagens& f = Abre("P");
  f.btn_EnviaClick(nullptr);
  const auto pedidos = fake_.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].body, R"([{"idRoute":"4455","pois":["poi-a","poi-b","poi-c"]}])");
  EXPECT_EQ(pedidos[0].authorization, "Bearer tok");
  EXPECT_EQ(pedidos[1].path, "/pathfind/routes/4455/release");
  EXPECT_EQ(pedidos[1].body, "{}");
  EXPECT_EQ(LogRows(), "Confirmação de Careregamento Concluído INCLUSÃO|Integração Concluida|0\n"
                       "Liberação de Viagem Concluído INCLUSÃO|Integração Concluida|0\n");
  EXPECT_EQ(Texto("SELECT MAX(JSON_ENVIO) FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR LIKE 'Libera%'"),
            fake_.Endereco() + "/pathfind/routes/4455/release");
}

// --- ApisulLog ------------------------------------------------------------------------------------

// What the form hands the ApisulLog requests: the registry's token and endpoint of the
// resource "SMP", its log, its request memo and its log-row writer.
class ApisulFalso : public IMonitoramentoApisul {
public:
  explicit ApisulFalso(std::vector<std::string>* chamadas) : chamadas_(chamadas) {}
  ResultadoApisul InsereSMP(ContextoApisul& c) override {
    chamadas_->push_back("insere " + c.token + " " + c.url + " " + c.nomeRecurso);
    c.exibirLog("Enviando Romaneio:500", kCorMonitoramentoPreto);
    c.capturaRequisicao("<soap:Envelope>InsereSMP</soap:Envelope>");
    c.gravaLog("InsereSMP", 200, "<soap:Envelope>InsereSMP</soap:Envelope>", c.textoLog());
    return {true, "12/2026", ""};
  }
  ResultadoApisul ConsultaSMP(ContextoApisul&) override {
    chamadas_->push_back("consulta");
    return {};
  }
  ResultadoApisul CancelaSMP(ContextoApisul&) override {
    chamadas_->push_back("cancela");
    return {};
  }

private:
  std::vector<std::string>* chamadas_;
};

TEST_F(Monitoramento, ApisulLogRequestsGetTheRegistrysEndpointAndTheFormsLogOrSayTheyAreNotAvailable) {
  session_->ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN)"
                        " VALUES (40, 'ApisulLog', :url, 'apisul', :senha, ' 4711 ')",
                        {{"url", fake_.Endereco() + "/apisul/"}, {"senha", CodificaSenhaIntegracao("s3nh4-Ap")}});
  session_->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO,"
                    " STORED_PROCEDURE) VALUES (400, 40, 'SMP', '/SMP.svc')");
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_API_APISUL = 40");
  // Without the requests in this version, each operation says so and calls nothing.
  FabricaMonitoramentoApisulForm() = nullptr;
  TF_IntegracaoMonitoramentoViagens& f = Abre("A");
  EXPECT_EQ(f.Caption(), "Integração Monioramento de Viagem - ApisulLog");
  f.btn_EnviaClick(nullptr);
  EXPECT_EQ(Linhas(), "A função \"Integração ApisulLog\" ainda não está disponível nesta versão do sistema.\n");
  EXPECT_TRUE(fake_.Pedidos().empty());

  std::vector<std::string> chamadas;
  FabricaMonitoramentoApisulForm() = [&] { return std::make_unique<ApisulFalso>(&chamadas); };
  TF_IntegracaoMonitoramentoViagens& g = Abre("A");
  Status("3");  // no state check for ApisulLog
  g.btn_EnviaClick(nullptr);
  g.btnCorrigeClick(nullptr);
  messages->ExpectDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  g.btnCancelaClick(nullptr);
  FabricaMonitoramentoApisulForm() = nullptr;
  ASSERT_EQ(chamadas.size(), 3u);
  EXPECT_EQ(chamadas[0], "insere 4711 " + fake_.Endereco() + "/apisul/SMP.svc SMP");
  EXPECT_EQ(chamadas[1], "consulta");
  EXPECT_EQ(chamadas[2], "cancela");
  EXPECT_EQ(g.mmRequest->Text(), "<soap:Envelope>InsereSMP</soap:Envelope>");
  EXPECT_EQ(LogRows(), "InsereSMP INCLUSÃO|Integração Concluida|0\n");
  EXPECT_EQ(Texto("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG"), "Executando Autenticação\r\nEnviando Romaneio:500\r\n");
  EXPECT_EQ(Texto("SELECT CHAVE FROM TALVO_MAT.INTEGRACAO_LOG"), "500");
}

// --- Order checks -------------------------------------------------------------------------------

TEST_F(Monitoramento, TheOrderChecksOfTheRouteReturn) {
  session_->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                    " SITUACAO) VALUES (7010, 1, 17010, 900, 'C')");
  TF_IntegracaoMonitoramentoViagens& f = Abre("P");
  EXPECT_TRUE(f.PedidoForaDaEmpresa(2, 17001));
  EXPECT_FALSE(f.PedidoForaDaEmpresa(1, 17001));
  EXPECT_TRUE(f.PedidoVinculadoRomaneio(1, 17001));
  EXPECT_FALSE(f.PedidoVinculadoRomaneio(1, 17010));
  EXPECT_TRUE(f.PedidoCancelado(1, 17010, 500));
  EXPECT_FALSE(f.PedidoCancelado(1, 17001, 500));
  EXPECT_EQ(Linhas(), "Pedido não é da empresa corrente\nPedido já está vinculado a um romaneio\n"
                      "O Pedido 17010 está cancelado e não será vinculado ao Romaneio 500\n");
}

}  // namespace

// The managers' endorsement run over a scripted insurer: what each reply kind logs and
// records on the CT-e's insurance rows, the trip's rows and the manifests' endorsement
// rows, the test reply by environment, the pending-cancellation list and a failing CT-e.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "edoc/U_eDoc_AverbacaoCTe.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/db/Query.h"

namespace edoc::test {
namespace {

// Builds a reply whose texts all derive from the protocol, so a log line or a stored value shows
// which field it came from: P10 gives document number NP10 and XML <Response>P10</Response>. The
// description is filled only when there is an error code. The date is day first.
TXMLAverbacao Resposta(TTipoRetorno tipo, const std::string& protocolo, const std::string& codigo = "",
                       const std::string& data = "18/12/2026", const std::string& hora = "14:30:00") {
  TXMLAverbacao r;
  r.tipoRetorno = tipo;
  r.XML = "<Response>" + protocolo + "</Response>";
  r.NumDoc = "N" + protocolo;
  r.ProtocoloAverbacao = protocolo;
  r.CodigoErro = codigo;
  r.DescCompletaErro = codigo.empty() ? "" : "Recusado";
  r.DataAverbacao = data;
  r.HoraAverbacao = hora;
  return r;
}

// Each test fills respostas_ with one reply per CT-e, calls Run, and then compares log_,
// operacoes_ and the rows read back from the database. SetUp's rows are the common starting point,
// and their ids are repeated in the expected values, so changing one means changing the other.
class AverbacaoCTeTests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // Insurer 1 asks for pending endorsements within 5 days; insurer 2 is inserted with neither
    // the flag nor the day count, which the pending list test relies on.
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, "
        "NUMERO_DIA_ENVIO) VALUES (1, 'UM', 1, 1, 5)");
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE) VALUES (2, 'DOIS', 1)");
    Cte(10, 1010, "A", 2);
    Cte(20, 1020, "C", 2);
    Seguro(101, 10, 1);
    Seguro(102, 10, 2);  // a second insurer on the same CT-e
    Seguro(201, 20, 1);
    // A trip order row carrying CT-e 10, insured by insurer 1 and by a third one.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM) VALUES (1)");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (7, 1, 10)");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
        "ID_SEGURADORA) VALUES (71, 7, 1)");
    // Insurer 9 is not among CT-e 10's insurers, so this row must keep its null number when row 71
    // gets one.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
        "ID_SEGURADORA) VALUES (72, 7, 9)");
    // Two manifests carry CT-e 10 and 20, each with one insurance row.
    for (int m : {1, 2}) {
      Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (:m, 1)", {{"m", m}});
      Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (:s, :m)", {{"s", 100 + m}, {"m", m}});
      for (int c : {10, 20})
        Sql("INSERT INTO TALVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (:d, :m, :c)",
            {{"d", m * 100 + c}, {"m", m}, {"c", c}});
    }
  }
  // The issue date is counted back from today at midnight, so a negative diasAtras gives a date in
  // the future.
  void Cte(int id, int numero, const char* situacao, int ambiente, int diasAtras = 0) {
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, NUMERO_DOCUMENTO, SITUACAO, TIPO_AMBIENTE, TIPO_CTE, DATA_EMISSAO) "
        "VALUES (:id, :n, :s, :a, 0, TRUNC(SYSDATE) - :d)",
        {{"id", id}, {"n", numero}, {"s", std::string(situacao)}, {"a", ambiente}, {"d", diasAtras}});
  }
  // A null pointer for the state or the XML is bound as an empty value and stored as NULL, which
  // is how a row that was never answered looks.
  void Seguro(int id, int cte, int seguradora, const char* situacao = nullptr, const char* xml = nullptr) {
    Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, "
        "SITUACAO_AVERBACAO, XML_RETORNO_AVERBACAO) VALUES (:id, :c, :s, 4, :sit, :xml)",
        {{"id", id}, {"c", cte}, {"s", seguradora},
         {"sit", situacao ? db::Value(std::string(situacao)) : db::Value()},
         {"xml", xml ? db::Value(std::string(xml)) : db::Value()}});
  }
  // Each insurance row of the CT-e as "state number origin endorsed-at cancelled-at".
  std::string Seguros(int cte) {
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "SELECT NVL(SITUACAO_AVERBACAO, '-') S, NVL(NUMERO_AVERBACAO, '-') N, NVL(ORIGEM_AVERBACAO, '-') O,"
        " NVL(TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS'), '-') DA,"
        " NVL(TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'), '-') DC"
        " FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE = :C ORDER BY ID_CTE_SEGURO");
    q.ParamByName("C").SetAsInteger(cte);
    q.Open();
    std::string r;
    for (; !q.Eof(); q.Next()) {
      if (!r.empty()) r += "; ";
      r += q.FieldByName("S").AsString() + " " + q.FieldByName("N").AsString() + " " + q.FieldByName("O").AsString() +
           " " + q.FieldByName("DA").AsString() + " " + q.FieldByName("DC").AsString();
    }
    return r;
  }
  // Lists "insurance row:number" pairs in key order, not in order of manifest.
  std::string AverbacoesMDFe() {
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "SELECT ID_MDFE_SEGURO, NUMERO_AVERBACAO FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO ORDER BY ID_MDFE_SEGURO_AVERBACAO");
    q.Open();
    std::string r;
    for (; !q.Eof(); q.Next())
      r += (r.empty() ? "" : " ") + q.FieldByName("ID_MDFE_SEGURO").AsString() + ":" +
           q.FieldByName("NUMERO_AVERBACAO").AsString();
    return r;
  }
  // A run whose insurer answers each CT-e with the reply set for it.
  TAverbacaoCTe Run() {
    return TAverbacaoCTe([this](const std::string& t, int cor) { log_.emplace_back(t, cor); }, &module_.Database1,
                         [this](int operacao, double id) {
                           // The call is noted before the reply is looked up, so a failing one is
                           // recorded too. The id arrives as a double and is cast first, otherwise
                           // 10 would be written as 10.000000.
                           operacoes_.push_back(std::to_string(static_cast<int>(id)) + "/" + std::to_string(operacao));
                           auto it = respostas_.find(static_cast<int>(id));
                           // A CT-e without a reply stands for an insurer call that fails.
                           if (it == respostas_.end()) throw std::runtime_error("sem resposta para o CT-e");
                           return it->second;
                         });
  }
  // Entries pile up over successive runs, so a test that runs more than once clears the list
  // first.
  std::vector<std::pair<std::string, int>> log_;
  std::vector<std::string> operacoes_;
  std::map<int, TXMLAverbacao> respostas_;
};

// Ids, numbers and states match the rows of SetUp. The order matters: the failure test needs CT-e
// 10 to be finished before CT-e 20 fails.
const std::vector<TCTeAverbacao> kSelecao{{10, "1010", "A"}, {20, "1020", "C"}};

TEST_F(AverbacaoCTeTests, AnAuthorisedAndACancelledCTeAreEndorsedAndCancelledWithTheirOwnLabels) {
  // These rows have keys from 900 up, so a row added by the run with a lower key is listed before
  // them.
  Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
      "VALUES (900, 102, 'P10')");  // manifest 2 holds the number already
  Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
      "VALUES (901, 101, 'P20')");
  Sql("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
      "VALUES (902, 102, 'P20')");
  respostas_[10] = Resposta(TTipoRetorno::trAverbado, "P10");
  respostas_[20] = Resposta(TTipoRetorno::trAverbado, "P20", "", "");  // no date: the server's
  Run().ProcessaAverbacaoCTe(kSelecao);

  // The state picks the operation: 0 for the authorised CT-e, 1 for the cancelled one.
  EXPECT_EQ(operacoes_, (std::vector<std::string>{"10/0", "20/1"}));
  // Each message is preceded by an empty entry of the same colour. The number shown is the reply's
  // NP10, not the 1010 of the selection.
  const std::vector<std::pair<std::string, int>> esperado{
      {"", kCorAverbacaoVerde},
      {"Averbação Seguro. CTe NP10 Averbado com Sucesso! Protocolo Averbação: P10", kCorAverbacaoVerde},
      {"", kCorAverbacaoVerde},
      {"Averbação Seguro. CTe NP20 Cancelamento Averbação com Sucesso! Protocolo Averbação: P20", kCorAverbacaoVerde}};
  EXPECT_EQ(log_, esperado);
  // Both insurance rows of CT-e 10 get the same number and state.
  EXPECT_EQ(Seguros(10), "A P10 A 18/12/2026 14:30:00 -; A P10 A 18/12/2026 14:30:00 -");
  const std::string hoje = Valor("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString();
  const std::string cancelado = Seguros(20);
  // "C P20 - - " is 10 characters, so the cut keeps the state, number, two dashes and the day but
  // drops the time, which comes from the server and can't be predicted. The dashes show that a
  // cancellation fills neither the origin nor the endorsement date.
  EXPECT_EQ(cancelado.substr(0, 10 + hoje.size()), "C P20 - - " + hoje) << cancelado;
  EXPECT_EQ(Valor("SELECT USUARIO_AVERBACAO FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 101").AsString(),
            Valor("SELECT USER FROM DUAL").AsString());
  // A cancellation reply is kept in its own column, apart from the endorsement reply.
  EXPECT_EQ(Valor("SELECT XML_RETORNO_CANCELAMENTO FROM TALVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 201").AsString(),
            "<Response>P20</Response>");
  // The trip row of the same insurer takes the number; the other insurer's does not.
  EXPECT_EQ(Valor("SELECT NUMERO_AVERBACAO FROM TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 71")
                .AsString(),
            "P10");
  EXPECT_TRUE(Valor("SELECT NUMERO_AVERBACAO FROM TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 72")
                  .IsNull());
  // Manifest 1 gets the number once (manifest 2 had it); the cancellation removed one P20 row.
  const std::string mdfe = AverbacoesMDFe();
  // 101:P10 is the new row. Of the P20 rows, 901 on manifest 1 is gone and 902 on manifest 2
  // remains.
  EXPECT_EQ(mdfe, "101:P10 102:P10 102:P20") << mdfe;
}

TEST_F(AverbacaoCTeTests, WhatEachReplyKindLogsAndRecords) {
  // The state text is the first insurance row's state and number. "P -" means left pending without
  // a number, "- -" means not touched. Code 001 is logged as a refusal but records nothing, and
  // its message uses the reply's number NX, while code 905 is reported under the selection's
  // number 1010.
  const struct {
    const char* caso;
    TXMLAverbacao resposta;
    int ambiente;
    const char* situacao;  // CT-e 10's insurance rows afterwards
    std::vector<std::pair<std::string, int>> log;
  } casos[] = {
      {"test reply in homologation", Resposta(TTipoRetorno::trTeste, "T1"), 2, "A T1",
       {{"", kCorAverbacaoVerde}, {"Averbação Seguro. CTe NT1 Averbado com Sucesso! Protocolo Averbação: T1", kCorAverbacaoVerde}}},
      {"test reply in production", Resposta(TTipoRetorno::trTeste, "T2"), 1, "P -",
       {{"", kCorAverbacaoVermelha},
        {"Averbação Seguro. CTe 1010. A seguradora respondeu em modo de teste a um CT-e de produção: a averbação não foi "
         "registrada e fica pendente. Protocolo de teste: T2",
         kCorAverbacaoVermelha}}},
      {"refused", Resposta(TTipoRetorno::trErroAverbacao, "", "905"), 1, "P -",
       {{"", kCorAverbacaoVermelha}, {"Averbação Seguro. CTe 1010. Erro: 905 | Recusado", kCorAverbacaoVermelha}}},
      {"code 001", Resposta(TTipoRetorno::trErroAverbacao, "X", "001"), 1, "- -",
       {{"", kCorAverbacaoVermelha}, {"Averbação Seguro. CTe NX. Erro: 001 | Recusado", kCorAverbacaoVermelha}}},
      {"no insurer", Resposta(TTipoRetorno::trNaoPossuiSeguradora, ""), 1, "- -", {}},
      {"insurer off the service", Resposta(TTipoRetorno::trNaoUtilizaWebService, ""), 1, "- -", {}},
  };
  for (const auto& c : casos) {
    // Each case runs inside a transaction that is rolled back, so the next one starts from SetUp's
    // rows and environment. If the run committed by itself, the P of the refused case would remain
    // and break the later cases that expect "- -".
    session_->StartTransaction();
    Sql("UPDATE TALVO_FIS.CTE SET TIPO_AMBIENTE = :a WHERE ID_CTE = 10", {{"a", c.ambiente}});
    respostas_[10] = c.resposta;
    log_.clear();
    Run().ProcessaAverbacaoCTe({{10, "1010", "A"}});
    EXPECT_EQ(log_, c.log) << c.caso;
    const std::string s = Seguros(10);
    // Searching from position 2 skips the one-letter state and its blank, so the cut falls after
    // the number: "A T1 A 18/12/2026..." gives "A T1".
    EXPECT_EQ(s.substr(0, s.find(' ', 2)), c.situacao) << c.caso << ": " << s;
    session_->Rollback();
  }
  // A test reply on a cancellation in homologation still reads "Averbado" and stores "C".
  respostas_[20] = Resposta(TTipoRetorno::trTeste, "T3");
  log_.clear();
  Run().ProcessaAverbacaoCTe({{20, "1020", "C"}});
  EXPECT_EQ(log_.back().first, "Averbação Seguro. CTe NT3 Averbado com Sucesso! Protocolo Averbação: T3");
  EXPECT_EQ(Seguros(20).substr(0, 6), "C T3 -");
}

TEST_F(AverbacaoCTeTests, AFailingCTeStopsTheRunAndTheEarlierOnesKeepTheirOutcome) {
  respostas_[10] = Resposta(TTipoRetorno::trAverbado, "P10");
  // CT-e 20 has no reply: the insurer's call fails.
  EXPECT_THROW(Run().ProcessaAverbacaoCTe(kSelecao), std::runtime_error);
  EXPECT_EQ(Seguros(10).substr(0, 5), "A P10");
  EXPECT_EQ(Seguros(20), "- - - - -");
  // The failure must not leave a transaction open, or later work on the session would join it.
  EXPECT_FALSE(session_->InTransaction());
}

TEST_F(AverbacaoCTeTests, PendingCancellationsWithinTheInsurersDays) {
  // The limit is insurer 1's 5 days, counted both ways and inclusive: 5 days ago and 2 days ahead
  // are listed, 6 days ago is not. The remaining cases are all dated today, so the date can't be
  // what excludes them.
  const struct {
    int id, diasAtras, seguradora;
    const char* situacaoCte;
    const char* situacaoSeguro;
    const char* xml;
    bool pendente;
  } casos[] = {
      {31, 5, 1, "C", "P", "<r/>", true},     // on the fifth day
      {32, 6, 1, "C", "P", "<r/>", false},    // too late
      {33, -2, 1, "C", "P", "<r/>", true},    // either direction
      {34, 0, 2, "C", "P", "<r/>", false},    // the insurer does not ask for it
      {35, 0, 1, "A", "P", "<r/>", false},    // not cancelled
      {36, 0, 1, "C", "P", nullptr, false},   // never answered
      {37, 0, 1, "C", "C", "<r/>", false},    // done
  };
  for (const auto& c : casos) {
    Cte(c.id, 2000 + c.id, c.situacaoCte, 2, c.diasAtras);
    // Insurance keys run from 310 to 370, clear of the 101 to 201 used by SetUp.
    Seguro(c.id * 10, c.id, c.seguradora, c.situacaoSeguro, c.xml);
  }
  std::vector<int> ids;
  for (const auto& p : Run().CTePendentesAverbacao()) {
    ids.push_back(static_cast<int>(p.idCte));
    EXPECT_EQ(p.situacao, "C");
  }
  // Order counts in this comparison. CT-e 20 from SetUp is cancelled too, but its insurance row
  // has neither state nor XML, so it must not appear.
  EXPECT_EQ(ids, (std::vector<int>{31, 33}));
}

}  // namespace
}  // namespace edoc::test

// "Averbar Seguro" on the CT-e page: the ticked CT-e endorsed at the insurer's loopback
// service with the log and the recorded rows, the pending cancellation that goes along,
// the marks kept, and the refusal without process control.
#include <gtest/gtest.h>

#include <cstdlib>

#include "edoc/tests/CTeEnvioTestSupport.h"
#include "edoc/tests/FakeAverbacaoSeguro.h"

namespace edoc::test {
namespace {

// Drives the endorsement buttons of the native CT-e page against a fake insurer service. SetUp
// points the endorsement host at the fake through an environment variable and stores insurer 1,
// and Seguro ties insurance rows to it. The tests click inside NaPaginaCTe, while the page is
// open, then compare the requests the fake received with the state and number left in CTE_SEGURO.
class CTeAverbacaoTela : public CTeEnvioTeste {
protected:
  void SetUp() override {
    CTeEnvioTeste::SetUp();
    setenv("TALVO_HOST_AVERBACAO_SEGURO", seguradora_.Host().c_str(), 1);
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
        "SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'UM', 1, 'ATM', 'u', 's', 1, 5)");
  }
  void TearDown() override {
    // The variable belongs to the whole process: left set, it would hand later tests the address
    // of this test's fake.
    unsetenv("TALVO_HOST_AVERBACAO_SEGURO");
    CTeEnvioTeste::TearDown();
  }
  // A null situacao or xml is bound as an empty db::Value, so SituacaoSeguro reads that state as a
  // dash.
  void Seguro(int id, int cte, const char* situacao, const char* xml) {
    Sql("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO, "
        "XML_RETORNO_AVERBACAO) VALUES (:id, :c, 1, 4, :s, :x)",
        {{"id", id}, {"c", cte}, {"s", situacao ? db::Value(std::string(situacao)) : db::Value()},
         {"x", xml ? db::Value(std::string(xml)) : db::Value()}});
  }
  // State and number come back in one string: "A 0601" once endorsed, "- -" for a row with
  // neither.
  std::string SituacaoSeguro(int id) {
    const db::Value v = session->QueryValue(
        "SELECT NVL(SITUACAO_AVERBACAO, '-') || ' ' || NVL(NUMERO_AVERBACAO, '-') FROM TALVO_FIS.CTE_SEGURO "
        "WHERE ID_CTE_SEGURO = :id",
        {{"id", id}});
    return v.AsString();
  }
  FakeAverbacao seguradora_;
};

TEST_F(CTeAverbacaoTela, TheTickedCTeAndThePendingCancellationAreEndorsedAndTheMarksStay) {
  CTeEnviavel(11, 301, "A");
  CTeEnviavel(12, 302, "C");  // cancelled, its endorsement left pending: it goes along
  Sql("UPDATE TALVO_FIS.CTE SET TIPO_CTE = 0");
  Seguro(111, 11, nullptr, nullptr);
  Seguro(121, 12, "P", "<Response/>");
  // One canned reply serves both requests, so the cancelled CT-e 302 also ends with protocol 0601.
  seguradora_.Responde(
      "<Response><AVERBADO><NUMDOC>301</NUMDOC><PROTOCOLO><DATA>19/12/2026</DATA><HORA>09:00:00</HORA>"
      "<PROTOCOLONUMERO>0601</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Response>");
  auto* f = NativoCTe();
  std::string marcas;
  NaPaginaCTe(f, [&] {
    // Only CT-e 11 stays ticked (an authorised row is not ticked by itself).
    f->Q_Cte.First();
    f->Q_Cte.Edit();
    f->Q_Cte.FieldByName("SEL").SetAsInteger(1);
    f->Q_Cte.Post();
    f->btnAverbarSeguroManual->Click();
    marcas = Marcas(f->Q_Cte);
  });
  EXPECT_TRUE(NoLog("Iniciando processo de Averbação Seguro CTe...")) << log_;
  EXPECT_TRUE(NoLog("Averbação Seguro. CTe 301 Averbado com Sucesso! Protocolo Averbação: 0601")) << log_;
  EXPECT_TRUE(NoLog("Averbação Seguro. CTe 301 Cancelamento Averbação com Sucesso! Protocolo Averbação: 0601")) << log_;
  EXPECT_EQ(seguradora_.Pedidos().size(), 2u);
  EXPECT_EQ(SituacaoSeguro(111), "A 0601");
  EXPECT_EQ(SituacaoSeguro(121), "C 0601");
  // Marcas gives one character per row; the first is CT-e 11, still ticked after its endorsement.
  EXPECT_EQ(marcas.substr(0, 1), "1");
}

TEST_F(CTeAverbacaoTela, WithoutProcessControlTheButtonRefuses) {
  CTeEnviavel(11, 301, "A");
  Seguro(111, 11, nullptr, nullptr);
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    f->FSemControle = true;
    messages->ExpectDlg("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.",
                        ui::mtWarning, ui::mbOK);
    f->btnAverbarSeguro->Click();
  });
  // The refusal comes before any request, so the insurance row keeps both columns empty.
  EXPECT_TRUE(seguradora_.Pedidos().empty());
  EXPECT_EQ(SituacaoSeguro(111), "- -");
}

}  // namespace
}  // namespace edoc::test

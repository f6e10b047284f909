// The client role's "Solicitar Crédito": it files the request of the client being shown through
// order entry's request dialog, with the origin of the client role; without order entry in the
// plug-in it says the function is not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/U_TALVO_Telas.h"
#include "registry/tests/ClienteFormFixture.h"

namespace {

class ClienteSolicitaCredito : public ClienteFormTest {
protected:
  void SetUp() override {
    ClienteFormTest::SetUp();
    anterior_ = SolicitaCreditoEntidade();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE VALUES (11, 1, 'NORMAL')");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)");
    Sql("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO VALUES ('" + usuario_ + "', 1)");
    Entidade(7, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    Papel(7, 1);
    // The client's code differs from its entity's.
    Sql("UPDATE TALVO_FIN.CLIENTE SET CODIGO_CLIENTE = 4107, SEQUENCIAL_SITUACAO_CLIENTE = 11, LIMITE_CREDITO = 9000"
        " WHERE ID_ENTIDADE = 7");
  }
  void TearDown() override {
    SolicitaCreditoEntidade() = anterior_;
    ClienteFormTest::TearDown();
  }
  SolicitacaoCredito anterior_;
};

}  // namespace

TEST_F(ClienteSolicitaCredito, TheButtonFilesTheClientsRequestWithTheClientRolesOrigin) {
  std::vector<std::string> pedidos;
  SolicitaCreditoEntidade() = [&](double cliente, const std::string& origem) {
    pedidos.push_back(std::to_string(static_cast<long>(cliente)) + " " + origem);
  };
  Abre(7);
  ASSERT_TRUE(c->B_SolicitarCredito->Enabled());
  c->B_SolicitarCredito->Click();
  EXPECT_EQ(pedidos, std::vector<std::string>{"4107 ES"});

  SolicitaCreditoEntidade() = nullptr;
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Solicitar Crédito"), ui::mtInformation, ui::mbOK);
  c->B_SolicitarCredito->Click();
  messages->VerifyDone();
}

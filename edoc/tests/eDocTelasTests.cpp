// Review pictures of the manager screen: both managers on the load-list page,
// the communication-failure panel and print-only mode.
#include <gtest/gtest.h>

#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Seeds two load lists and eight notes, then takes the picture from inside the manager's own
// dialog, so a test only chooses the frame and what to change beforehand.
class Telas : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'Supermercado Boa Compra Ltda')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'Venda Mercado')");
    Romaneio(10);
    Romaneio(11);
    const char* situacoes[] = {"A", "A", "D", "D", "P", "C", "D", "G"};
    // Index i gives ids 101 to 108 and numbers 5001 to 5008; the first five go to load list 10,
    // the last three to 11. For i = 3 that is id 104, number 5004, situation D, client 8 and a
    // total of 2152.35.
    for (int i = 0; i < 8; ++i) {
      const int id = 101 + i;
      Nota(id, i < 5 ? 10 : 11, 5001 + i, situacoes[i], i == 4 ? 4 : 1, i == 6, 46000 - (i % 2));
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = :c, SEQUENCIAL_CATEGORIA_PEDIDO = 1, "
          "VALOR_TOTAL = :v WHERE SEQUENCIAL_NOTA_SAIDA = :id",
          {{"c", i % 2 ? 8 : 7}, {"v", 1200.0 + 317.45 * i}, {"id", id}});
    }
    Lista(10);
    Lista(11);
  }
  void Registro(TF_eDoc_Frame* f) {
    f->exibirLog("Consultando Status do Serviço...", clLogPreto);
    f->exibirLog("NFe: 5001 : Autorizado o uso da NF-e", clLogVerde);
    f->exibirLog("NFe: 5003 : Código 539  Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", clLogVermelho);
  }
  void Foto(TF_eDoc_Frame* f, const std::string& nome, const std::function<void()>& antes = {}) {
    // The handler holds f, nome and antes by reference, so the dialog has to open before Foto
    // returns. antes runs first, so the sample log lines follow anything it causes.
    dialogs->On(f->ClassName(), [&](ui::Form& form) {
      if (antes) antes();
      Registro(f);
      EXPECT_FALSE(ui::SaveReviewShot(&form, nome).empty());
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    // Without this count a dialog that never opened would pass, because the picture check sits
    // inside the handler.
    EXPECT_EQ(dialogs->Count(f->ClassName()), 1);
  }
};

TEST_F(Telas, NativeManagerOnTheLoadListPage) { Foto(Nativo(), "TF_eDoc_Nativo"); }

TEST_F(Telas, ServiceManagerOnTheLoadListPage) {
  ServicoNoAr();
  auto* f = Servico();
  // The group shows what the service's status answers.
  Foto(f, "TF_eDoc", [f] { f->btnAtualizaStatus->Click(); });
}

TEST_F(Telas, ServiceManagerWithTheCommunicationFailurePanel) {
  ServicoNoAr();
  auto* f = Servico();
  Foto(f, "TF_eDoc-falha-comunicacao", [f] {
    f->ExibeAvisoComunicacao(true, "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo.");
    EXPECT_TRUE(f->pnlStatusComunicacaoManager->Visible());
  });
}

TEST_F(Telas, PrintOnlyCompany) {
  // With no WHERE clause this changes every parameter row, and it runs before Nativo() is called.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0");
  Foto(Nativo(), "TF_eDoc_Nativo-impressao");
}

}  // namespace
}  // namespace edoc::test

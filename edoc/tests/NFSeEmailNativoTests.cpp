// The native screen's NFS-e e-mail: like the service screen it asks the
// document-manager service to mail each authorised service invoice to every
// billing address of its recipient, and names a recipient without one in red.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/eDocFrameTestSupport.h"

namespace edoc::test {
namespace {

// Mailing is driven as a user would do it: invoices are put in the list under key 5, the page is
// opened, everything is ticked and the resend button is clicked. The handler registered for the
// form's class name runs while the page is open and copies the progress log, so it has to be in
// place before gerenciarNFSe is called. Results are then read from two sides, the requests
// recorded by the fake service and the copied log.
class NFSeEmailNativo : public ManagerScreenTest {};

TEST_F(NFSeEmailNativo, EachBillingAddressIsMailedThroughTheServiceAndAMissingOneIsNamed) {
  ServicoNoAr();
  servico->setVencimentoCertificado("nfse", "31/12/2099 23:59:59");
  Romaneio(10);
  for (int id : {101, 102}) {
    // An authorised invoice numbered 9000 + id, so 101 becomes 9101, the number expected in the
    // subject and text.
    Nota(id, 10, 9000 + id, "A");
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ESPECIE = 'NFSE', ID_ENTIDADE_DEST = :e WHERE ID_NOTA_FISCAL = :id",
        {{"e", id == 101 ? 70 : 71}, {"id", id}});
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :id)", {{"id", id}});
  }
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET NOME_DEST = 'Açougue Sem Email' WHERE ID_NOTA_FISCAL = 102");
  // Recipient 70 gets two 'FA' addresses and one 'CO', recipient 71 none. The 'CO' row must not be
  // mailed, which is why two requests are expected and not three.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
      "(1, 70, 'FA', 'compras@mercado.test'), (2, 70, 'FA', 'fiscal@mercado.test'), (3, 70, 'CO', 'cobranca@mercado.test')");
  servico->on("GET", "/ManagerAPIWeb/nfse/consulta", [](const ManagerRequest&) { return std::string("H-7"); });
  servico->on("POST", "/ManagerAPIWeb/nfse/email", [](const ManagerRequest&) { return std::string("OK,Email enviado"); });
  messages->ExpectDlg("Deseja reenviar o email da NFS-e?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  auto* f = Nativo();
  std::string log;
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    f->b_SelecionarTodos->Click();
    f->btnReenvia->Click();
    for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
    return ui::mrCancel;
  });
  f->gerenciarNFSe(5);
  ASSERT_EQ(servico->count("/ManagerAPIWeb/nfse/email"), 2) << log;
  // The last request belongs to the second 'FA' address, because invoice 102 sends nothing after
  // it.
  const std::string corpo = servico->last("/ManagerAPIWeb/nfse/email").decodedBody;
  for (const char* campo : {"EmailTomador=fiscal@mercado.test", "Handle=H-7", "CNPJ=11222333000181",
                            "NomeCidade=Campo Grande", "Assunto=Envio de Nota de Serviço Eletronica - 9101",
                            "Texto=Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: 9101"})
    EXPECT_NE(corpo.find(campo), std::string::npos) << campo << "\n" << corpo;
  // Each address gets a request of its own; the second one is not added as a copy to the first.
  EXPECT_EQ(corpo.find("EmailCC"), std::string::npos) << corpo;
  EXPECT_NE(log.find("Configurando envio de email...\nCarregando parâmetros...\nEnviando email...\n"
                     "Recuperando retorno...\nEmail enviado! Nota: 9101 ! Destinatário :Mercado Central\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Não existe email cadastrado para destinatário: Açougue Sem Email, nota :9102\n"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace edoc::test

// The demo's service invoices on the NFS-e page of the service manager: company
// 5's in Talmiro goes out in the city's own layout with a FATURA block per
// title, company 6's in Campo Grande in the general layout; both come back
// authorised from the document-manager service.
#include <gtest/gtest.h>

#include "edoc/U_eDoc.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/tests/DemoSessionTest.h"

namespace {

class NFSeDemo : public DemoSessionTest {};

TEST_F(NFSeDemo, TheServiceInvoicesOfTalmiroAndCampoGrandeAreSentInTheirLayouts) {
  edoc::test::FakeManagerService servico;
  servico.setVencimentoCertificado("nfse", "31/12/2099 23:59:59");
  session_->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA IN (5, 6)",
                        {{"p", servico.port()}});
  struct Caso {
    int nota, empresa;
    bool talmiro;
  };
  for (const Caso& c : {Caso{985001, 5, true}, Caso{985002, 6, false}}) {
    SCOPED_TRACE(c.nota);
    session_->Execute("DELETE FROM TALVO.CLAUSULA_IN");
    session_->ExecuteWith("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :id)", {{"id", c.nota}});
    ASSERT_EQ(Valor("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(c.nota))
                  .AsString(),
              "D");
    auto* f = ui::Form::Create<TF_eDoc>(app.get());
    std::string log;
    dialogs->On("TF_eDocSetaChaveNFSe", [](ui::Form&) { return ui::mrCancel; });
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->btnEnvia->Click();
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarNFSe(5);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(c.nota))
                  .AsString(),
              "A")
        << log;
    const std::string texto = servico.last("/ManagerAPIWeb/nfse/envia").decodedBody;
    EXPECT_EQ(texto.find("padrao=TecnoNFSe") == std::string::npos, c.talmiro) << texto;
    EXPECT_NE(texto.find(c.talmiro ? "nomecidade=TALMIRO" : "nomecidade=Campo Grande"), std::string::npos) << texto;
    int faturas = 0;
    for (size_t p = texto.find("INCLUIRFATURA"); p != std::string::npos; p = texto.find("INCLUIRFATURA", p + 1))
      ++faturas;
    EXPECT_EQ(faturas, c.talmiro ? 2 : 0) << texto;
    ui::Free(f);
  }
}

}  // namespace

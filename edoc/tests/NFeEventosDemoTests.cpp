// The demo rows of cancelling, voiding and the EPEC control: company 1's
// voided range in the voiding dialog, its note sent in EPEC in the alert and
// the EPEC list, and the invoice address of the authorised note's recipient.
#include <gtest/gtest.h>

#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/tests/DemoSessionTest.h"

namespace {

class EventosDemo : public DemoSessionTest {};

TEST_F(EventosDemo, TheEpecNoteAwaitsInTheAlertAndTheListAndTheVoidedRangeIsRegistered) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  f->Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  f->Q_Parametros.Open();
  f->TrataIndicadoresContingencia(TFormaEmissao{1, "Normal", ""});
  EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 1 (Transmitir)");
  EXPECT_TRUE(f->pnlAlerta->Visible());

  TF_eDocContingenciaEPEC epec(app.get(), f);
  epec.AbreNotas();
  ASSERT_EQ(epec.Q_Nota.RecordCount(), 1);
  EXPECT_EQ(epec.Q_Nota.FieldByName("SITUACAO").AsString(), "P");
  EXPECT_EQ(epec.Q_Nota.FieldByName("SEL").AsInteger(), 1);

  TF_Inutilizacao_eDoc inutilizacao(app.get());
  inutilizacao.AbreInutilizacoes();
  ASSERT_EQ(inutilizacao.Q_Inutilizacoes.RecordCount(), 1);
  EXPECT_EQ(inutilizacao.Q_Inutilizacoes.FieldByName("NUMERO_INICIAL").AsInteger(), 9790);

  EXPECT_EQ(session_
                ->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_EMAIL E JOIN TALVO_NFE.NOTA_FISCAL NF "
                             "ON NF.ID_ENTIDADE_DEST = E.ID_ENTIDADE WHERE NF.ID_NOTA_FISCAL = 984401 "
                             "AND E.TIPO_MAIL = 'FA'")
                .AsInteger(),
            1);
}

}  // namespace

// The demo company's billed load lists in the document manager: the native
// company with a trip on one of its load lists, and the print-only company.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_Nativo.h"
#include "foundation/tests/DemoSessionTest.h"
#include "foundation/U_TALVO.h"

namespace {

class GerenciadorDemo : public DemoSessionTest {};

TEST_F(GerenciadorDemo, BilledLoadListsOpenOnTheLoadListPage) {
  struct Caso {
    int romaneio;
    int notas;
    bool operacoes;  // false: print-only
    bool viagem;
    int marchant;  // the load list's merchant orders
  } const casos[] = {{3, 3, true, true, 1}, {5, 3, true, false, 0}, {71, 3, false, false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.romaneio);
    InsereClausulaIn(14, TVariant::Float(c.romaneio));
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
    dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
      EXPECT_EQ(f->Q_Romaneio.RecordCount(), c.notas);
      EXPECT_EQ(f->Panel1->Visible(), c.operacoes);
      EXPECT_EQ(f->Pnl_Impressao->Visible(), !c.operacoes);
      EXPECT_EQ(f->TabSheetViagem->TabVisible(), c.viagem);
      EXPECT_FALSE(f->Q_Romaneio.FieldByName("NOME_DEST").AsString().empty());
      EXPECT_EQ(f->Q_Romaneio.FieldByName("MARCHANT").AsInteger(), c.marchant);
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
  }
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 3);
}

}  // namespace

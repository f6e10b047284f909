// The recipient-manifestation dialogs: the event choice as the intake page fills and reads it, and
// the history of one key (newest first, the events named, "&Sincronizar" only from the invoice list).
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_HistoricoManifesto.h"
#include "purchases/U_Notas_Destinadas_Mde.h"

namespace nota_entrada_teste {
namespace {

// Both tests create their dialog directly on the application instead of opening it from the
// invoice list; the fixture supplies the application, the database and the keys.
class NotaEntradaManifesto : public NotaEntradaFixture {};

TEST_F(NotaEntradaManifesto, TheEventChoice) {
  auto* f = ui::Form::Create<TF_Notas_Destinadas_Mde>(app.get());
  EXPECT_EQ(f->Caption(), "Manifestação do Destinatário");
  EXPECT_EQ(f->ComboBox1->Items(), (std::vector<std::string>{"Conhecimento da Operação", "Confirmação da Operação",
                                                             "Desconhecimento da Operação", "Operação não realizada",
                                                             "Desacordo"}));
  EXPECT_EQ(f->ComboBox1->Text(), "Conhecimento da Operação");
  EXPECT_EQ(f->edFuso->Text(), "-03:00");
  // Nineteen characters are as many as a full date and time take, for example "15/03/2026
  // 08:30:00", so the field must open already filled in.
  EXPECT_EQ(f->cxDataEvento->Text().size(), 19u);
  EXPECT_TRUE(f->Memo1->ReadOnly());
  const std::string k1 = Chave(801, 1, hoje), k2 = Chave(802, 1, hoje);
  // The memo is read-only for the user but still takes text set by code. Keys go in one per line
  // and must come back from Lines() as one entry each.
  f->Memo1->SetText(k1 + "\n" + k2);
  f->ComboBox1->PickItem(4);
  f->Memo2->SetText("Mercadoria não confere com o pedido de compra.");
  f->resize(560, 400);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Notas_Destinadas_Mde").empty());
  EXPECT_EQ(f->Memo1->Lines(), (std::vector<std::string>{k1, k2}));
  ui::Free(f);
}

TEST_F(NotaEntradaManifesto, TheHistoryOfAKey) {
  const std::string k = Chave(803, 1, hoje), outra = Chave(804, 1, hoje);
  const auto evento = [&](int id, const std::string& chave, const char* ev, double dia, const char* retorno) {
    Sql("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, USUARIO,"
        " JUSTIFICATIVA, WEBSERVICE_RETORNO) VALUES (:i, :k, :e, :d, 'COMPRAS', NULL, :r)",
        {{"i", id}, {"k", chave}, {"e", ev}, db::Param{"d", db::Value(dia), true}, {"r", retorno}});
  };
  evento(1, k, "2", hoje - 2, "AUTORIZADA,135,Evento registrado e vinculado a NF-e");
  evento(2, k, "X", hoje - 1, "REJEITADA,573,Rejeição: Duplicidade de evento");
  // The newest of the three rows, but of another key: it would head the list if the history were
  // not restricted to the key asked for.
  evento(3, outra, "1", hoje, "AUTORIZADA,135,Evento registrado e vinculado a NF-e");
  auto* f = ui::Form::Create<TF_HistoricoManifesto>(app.get());
  f->Abre(k, false);
  EXPECT_FALSE(f->B_Grava->Visible());
  std::string lidos;
  for (f->Q_Historico.First(); !f->Q_Historico.Eof(); f->Q_Historico.Next())
    lidos += f->Q_Historico.FieldByName("DESCR_EVENTO").AsString() + ",";
  EXPECT_EQ(lidos, "Desacordo,Ciência da Operação,");
  // The loop left the query past its last row. Back on the first, the memo must show the reply of
  // event 2, the newer of this key's two.
  f->Q_Historico.First();
  EXPECT_EQ(f->memoRetorno->Text(), "REJEITADA,573,Rejeição: Duplicidade de evento");
  f->resize(860, 420);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_HistoricoManifesto").empty());
  // From the invoice list "&Sincronizar" reads the events again.
  f->Abre(k, true);
  EXPECT_TRUE(f->B_Grava->Visible());
  // Inserted after the dialog was opened, so it appears only if the click reads again: this key's
  // two rows become three, and the latest date puts the new one first.
  evento(4, k, "CO", hoje, "AUTORIZADA,135,Evento registrado e vinculado a NF-e");
  f->B_Grava->Click();
  EXPECT_EQ(f->Q_Historico.RecordCount(), 3);
  EXPECT_EQ(f->Q_Historico.FieldByName("DESCR_EVENTO").AsString(), "Confirmação da Operação");
  ui::Free(f);
}

}  // namespace
}  // namespace nota_entrada_teste

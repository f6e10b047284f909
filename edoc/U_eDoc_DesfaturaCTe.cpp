// "Desfazer Manifestação" of the trip page, alike on both managers: the billing of the
// ticked CT-e undone by the database (TALVO_FIS.PKG_CTE.DESFATURAR_CTE for the trip, or
// DESFATURAR_CTE_ROMANEIO when the manager shows a load list whose invoices have CT-e of a
// trip). Each CT-e goes in its own block that commits: when one fails, the ones before it
// stay undone, the failing one is left as it was (the block is undone whole) and the
// database's refusal, naming the CT-e, reaches the error dialog.
#include <string>
#include <utility>
#include <vector>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

void TF_eDoc_Frame::verificaSelecaoFaturamentoCTe(db::Query& selecao) {
  if (selecao.IsEmpty()) {
    ui::MessageDlg("Selecione um CTe para prosseguir!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  bool foraDigitacao = false;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    // A CT-e imported from a third party may always be undone.
    const db::Field* importado = selecao.FindField("CTE_IMPORTADO_TERCEIRO");
    if (importado && !importado->IsNull() && importado->AsInteger() == 1) continue;
    if (selecao.FieldByName("SITUACAO").AsString() != "D") foraDigitacao = true;
  }
  selecao.First();
  if (foraDigitacao) {
    ui::MessageDlg("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

void TF_eDoc_Frame::DesfazFaturamentoCTe(int id_viagem, int id_cte) {
  const bool romaneio = v_sequencial_romaneio_viagem > 0;
  db::Params p{{"p_id_cte", db::Value(static_cast<double>(id_cte))}};
  if (!romaneio) p.push_back({"p_id_viagem", db::Value(static_cast<double>(id_viagem))});
  try {
    DataModule_Library->Database1.Session().ExecuteWith(
        romaneio ? "BEGIN talvo_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte); COMMIT; END;"
                 : "BEGIN talvo_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte); COMMIT; END;",
        p);
  } catch (const std::exception& e) {
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}

void TF_eDoc_Frame::btnDesfazerFaturamentoCTeClick(ui::Component*) {
  VerificaPermissaoCTe();
  db::Query* selecao = selecionarCTe();
  verificaSelecaoFaturamentoCTe(*selecao);
  if (ui::MessageDlg("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    ui::Abort();
  HabilitaBotoes(false, false);
  // The ticked rows of the trip list, in its order, read before the first block changes it.
  std::vector<std::pair<int, int>> linhas;
  if (Q_Viagem.Active()) {
    const db::Bookmark marca = Q_Viagem.GetBookmark();
    for (Q_Viagem.First(); !Q_Viagem.Eof(); Q_Viagem.Next())
      if (Q_Viagem.FieldByName("SEL").AsInteger() == 1)
        linhas.emplace_back(static_cast<int>(Q_Viagem.FieldByName("ID_CTE_VIAGEM").AsInteger()),
                            static_cast<int>(Q_Viagem.FieldByName("ID_CTE").AsInteger()));
    if (Q_Viagem.BookmarkValid(marca)) Q_Viagem.GotoBookmark(marca);
  }
  try {
    for (const auto& [viagem, cte] : linhas) DesfazFaturamentoCTe(viagem, cte);
  } catch (...) {
    HabilitaBotoes(true, false);
    remarcarSelecaoCTe(*selecao);
    throw;
  }
  ui::MessageDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  remarcarSelecaoCTe(*selecao);
  HabilitaBotoes(true, false);
}

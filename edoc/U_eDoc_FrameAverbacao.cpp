// The "Averbar Seguro" buttons of the CT-e and trip pages and the endorsement after send,
// resolve and cancel: the run of U_eDoc_AverbacaoCTe over the page's selection, then over the
// pending cancellations, the page's marks put back; the same on both managers.
#include "edoc/U_eDoc_AverbacaoCTe.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

std::vector<TCTeAverbacao> LinhasAverbacao(db::Query& selecao) {
  std::vector<TCTeAverbacao> r;
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    r.push_back({selecao.FieldByName("ID_CTE").AsFloat(), selecao.FieldByName("NUMERO_DOCUMENTO").AsString(),
                 selecao.FieldByName("SITUACAO").AsString()});
  selecao.First();
  return r;
}

}  // namespace

void TF_eDoc_Frame::btnAverbarSeguroClick(ui::Component*) {
  if (FSemControle) {
    ui::MessageDlg("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  RichProgresso->Clear();
  exibirLog("Iniciando processo de Averbação Seguro CTe...", clLogPreto);
  try {
    AverbaSeguroCTe(*selecionarCTe());
  } catch (const std::exception&) {
    // The run logged what it could.
  }
}

void TF_eDoc_Frame::AverbaSeguroCTe(db::Query& selecao) {
  const std::vector<TCTeAverbacao> selecionados = LinhasAverbacao(selecao);
  TAverbacaoCTe averbacao([this](const std::string& texto, int cor) { exibirLog(texto, cor); });
  // The pending cancellations go through the selection's scratch key; the page's own
  // selection is put back afterwards, so its marks stay what the clerk ticked.
  auto repoeSelecao = [&] {
    LimpaClausulaIn(1);
    for (const TCTeAverbacao& c : selecionados) InsereClausulaIn(1, TVariant::Float(c.idCte));
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    remarcarSelecaoCTe(Q_CTeSelecionado);
  };
  try {
    averbacao.ProcessaAverbacaoCTe(selecionados);
    const std::vector<TCTeAverbacao> pendentes = averbacao.CTePendentesAverbacao();
    if (!pendentes.empty()) {
      LimpaClausulaIn(1);
      for (const TCTeAverbacao& p : pendentes) InsereClausulaIn(1, TVariant::Float(p.idCte));
      Q_CTeSelecionado.Close();
      Q_CTeSelecionado.Open();
      averbacao.ProcessaAverbacaoCTe(LinhasAverbacao(Q_CTeSelecionado));
    }
    repoeSelecao();
  } catch (const std::exception& e) {
    try {
      repoeSelecao();
    } catch (const std::exception&) {
    }
    exibirLog(e.what(), clLogVermelho);
  }
}

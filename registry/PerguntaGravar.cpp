/*
 * Decides through podeFechar whether a form may close: the overload with a row lets unchanged
 * records pass, and hands the others to the one that asks.
 */
#include "registry/PerguntaGravar.h"

#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace registro {

void PerguntaGravarAoFechar(ui::Component& form, const std::function<bool()>& grava,
                            const std::function<void()>& descarta, bool& podeFechar) {
  const int r =
      form.GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
  if (r == ui::IDYES) {
    // A save that raises EAbort counts as refused; other exceptions go on to the caller.
    try {
      podeFechar = grava();
    } catch (const ui::EAbort&) {
      podeFechar = false;
    }
  } else if (r == ui::IDNO) {
    // podeFechar is not touched here, so it has to arrive true for the form to close.
    if (descarta) descarta();
  } else {
    podeFechar = false;
  }
}

void PerguntaGravarAoFechar(ui::Component& form, db::DataSet& linha, const std::function<bool()>& grava,
                            const std::function<void()>& descarta, bool& podeFechar) {
  linha.UpdateRecord();
  if (!linha.RecordChanged() && !linha.UpdatesPending()) {
    linha.Cancel();
    return;
  }
  PerguntaGravarAoFechar(form, grava, descarta, podeFechar);
}

void DescartaAlteracoes(db::Query& q) {
  q.Cancel();
  q.CancelUpdates();
}

}  // namespace registro

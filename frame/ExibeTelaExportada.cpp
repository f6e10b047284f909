#include "frame/ExibeTelaExportada.h"

#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

void ExibeTelaExportada(ui::Form* tela, bool modal) {
  if (!modal) {
    tela->Show();
    return;
  }
  // A failing clock query leaves the export towards the host; the screen goes with it.
  struct Liberar {
    ui::Form* f;
    ~Liberar() { ui::Free(f); }
  } liberar{tela};
  const db::TDateTime servidor = DataHoraServidor();
  const db::TDateTime local = db::NowLocal();
  if (servidor - 0.125 > local || servidor + 0.125 < local) {
    ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.", ui::MsgDlgType::mtWarning, ui::mbOK);
    return;
  }
  tela->ShowModal();
}

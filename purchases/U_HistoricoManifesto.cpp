/*
 * Builds a read-only window on the manifestation events of one access key: a grid of events and,
 * below it, a memo on the same data source that shows the service reply of the grid's current row.
 * The constructor lays out the controls and gives the query its database and text, but does not
 * run it. Abre stores the key and opens the query; the button's handler runs it again with that
 * stored key, so Abre has to come first.
 */
#include "purchases/U_HistoricoManifesto.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/FieldDataLink.h"

namespace {

// An event is matched by its digit or its two-letter code: '2' and 'CC' both read 'Ciência da
// Operação'. A code outside the list gives a null DESCR_EVENTO, since DECODE has no default here.
// The id orders events that share one date.
const char* const kHistorico =
    "SELECT /*PRG #1753*/ H.*, DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',"
    "       '2', 'Ciência da Operação', 'CC', 'Ciência da Operação', '3', 'Desconhecimento', 'DO', 'Desconhecimento',"
    "       '4', 'Operação não Realizada', 'OR', 'Operação não Realizada', 'X', 'Desacordo') DESCR_EVENTO"
    "  FROM TALVO_NFE.HISTORICO_MANIFESTO H WHERE H.CHAVE_ACESSO = :CHAVE"
    " ORDER BY H.DATA_EVENTO DESC, H.ID_HISTORICO_MANIFESTO DESC";

}  // namespace

TF_HistoricoManifesto::TF_HistoricoManifesto(ui::Component* owner) : TF_DetailGrid5(owner, "TF_HistoricoManifesto") {
  SetCaption("Histórico de Manifestação do Destinatário");
  SetClientSize(860, 420);
  B_Novo->SetVisible(false);
  B_Grava->SetCaption("&Sincronizar");
  B_Grava->SetHint("Envia Ciencia da Operação para verificar situação da nota");
  B_Grava->SetVisible(false);
  auto* rodape = new ui::Panel(this, "pnlRetorno", this);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(96);
  new ui::Label(this, "lblRetorno", rodape, "Retorno Web Service", QRect(8, 4, 200, 14));
  memoRetorno = new ui::DBMemo(this, "memoRetorno", rodape);
  memoRetorno->SetBounds(8, 20, 844, 70);
  memoRetorno->SetReadOnly(true);
  memoRetorno->SetField(ui::BindField(&DS_Historico, "WEBSERVICE_RETORNO"));
  grdHistorico = new ui::GridTableView(this, "grdHistorico", this);
  grdHistorico->SetAlign(ui::Align::Client);
  grdHistorico->SetDataSource(&DS_Historico);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CHAVE_ACESSO", "Chave", 320},
                 {"DESCR_EVENTO", "Evento", 170},
                 {"DATA_EVENTO", "Data Evento", 130},
                 {"USUARIO", "Usuário", 90},
                 {"JUSTIFICATIVA", "Justificativa", 260}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdHistorico") + k.campo, grdHistorico, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
  }
  Q_Historico.SetDatabase(&DataModule_Library->Database1);
  Q_Historico.SQL().SetText(kHistorico);
  B_Grava->OnClick = ui::Handler(this, &TF_HistoricoManifesto::B_GravaClick);
}

// The query is closed before the key changes, so the form can be called again for another key.
void TF_HistoricoManifesto::Abre(const std::string& c, bool sincroniza) {
  chave = c;
  B_Grava->SetVisible(sincroniza);
  Q_Historico.Close();
  Q_Historico.ParamByName("CHAVE").SetAsString(chave);
  Q_Historico.Open();
}

// Reads the key's events again; nothing is sent to any service.
void TF_HistoricoManifesto::B_GravaClick(ui::Component*) {
  Q_Historico.Close();
  Q_Historico.ParamByName("CHAVE").SetAsString(chave);
  Q_Historico.Open();
}

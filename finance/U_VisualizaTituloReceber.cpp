/*
 * Shows one title view-only by creating the receivables list, filtering it to the caller's company
 * and key, and opening its detail. A local guard frees the list and enables the caller's timer
 * again on every way out after the first check, exceptions included. The detail is locked as a
 * whole, and then only its toolbars and exit button are enabled again.
 */
#include "finance/U_VisualizaTituloReceber.h"

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_TALVO_Telas.h"

bool VisualizaTituloReceber(const TChamadorTituloReceber& chamador) {
  if (!chamador.tela || !chamador.empresa || !chamador.titulo || !chamador.atualizacao) return false;
  // Built before the list exists, so the timer is restored even when creating the list throws;
  // lista is still null then and nothing is freed.
  struct Fim {
    const TChamadorTituloReceber& c;
    TF_Titulo_Receber_Novo* lista = nullptr;
    ~Fim() {
      if (lista) ui::Free(lista);
      if (F_Titulo_Receber_Novo == lista) F_Titulo_Receber_Novo = nullptr;
      c.atualizacao->SetEnabled(true);
    }
  } fim{chamador};
  fim.lista = CriaTitulosReceber(chamador.tela);
  TF_Titulo_Receber_Novo& lista = *fim.lista;
  db::Query& q = lista.Q_Titulo_Receber;
  q.Close();
  const db::Field& empresa = chamador.empresa->FieldByName("CODIGO_EMPRESA");
  const db::Field& chave = chamador.titulo->FieldByName("SEQUENCIAL_TITULO_RECEBER");
  q.ParamByName("EMPRESA").SetAsFloat(static_cast<double>(empresa.IsNull() ? 0 : empresa.AsInteger()));
  q.ParamByName("CHAVE").SetAsFloat(chave.IsNull() ? 0 : chave.AsFloat());
  // All three status filters are on, so the title is found whatever its status.
  for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
  q.Open();
  TF_Titulo_Receber_Novo_Detalhe* d = lista.Detalhe;
  HabilitaControles(d, false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{d->Panel_ToolBar, d->Panel_TopToolBar, d->ToolBar1, d->B_Sair})
    if (c) c->SetEnabled(true);
  d->Novo1->Visible = false;
  d->Grava1->Visible = false;
  d->b_parcela->SetVisible(false);
  d->DezeziDBRadioGroup1->SetEnabled(false);  // the origin is only shown
  // Opened as "Altera" would, but without the edit: nothing can change, so closing asks nothing.
  d->ConsultaRegistro(q);
  d->b_del_instrucao->SetEnabled(false);
  return true;
}

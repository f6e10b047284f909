/*
 * Edits one product line of a client together with the list of SIF rows that hangs from it. Liga
 * hands over both queries and must run before the form is shown, because FormShow reopens the SIF
 * query for the row's ID_LINHA_CLIENTE. A code that is typed and one picked in the search both end
 * in dbCodigoLinhaExit, which turns it into a description and an internal key. The two buttons
 * store the line row through GravaLinha before they touch a SIF row.
 */
#include "registry/U_Entidade2_ClienteLinha.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"

TF_Entidade2_ClienteLinha* F_Entidade2_ClienteLinha = nullptr;

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_ClienteLinha") {
  SetCaption("Preferências por Linha de Produto");
  SetClientSize(480, 330);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  rotulo("lbLinha", "Linha", 8, 8, 100);
  dbCodigoLinha = new ui::DBEdit(this, "dbCodigoLinha", corpo);
  dbCodigoLinha->SetBounds(8, 24, 70, 21);
  psqLinha = new ui::SpeedButton(this, "psqLinha", corpo);
  psqLinha->SetCaption("...");
  psqLinha->SetHint("Pesquisar (F3)");
  psqLinha->SetBounds(80, 24, 23, 21);
  dbDescricao = new ui::DBEdit(this, "dbDescricao", corpo);
  dbDescricao->SetBounds(106, 24, 364, 21);
  dbDescricao->SetReadOnly(true);
  dbDescricao->SetTabStop(false);
  rotulo("lbLimiteDataProducao", "Dias máximo produção aceito", 8, 52, 200);
  dbLimiteDataProducao = new ui::DBEdit(this, "dbLimiteDataProducao", corpo);
  dbLimiteDataProducao->SetBounds(8, 68, 70, 21);
  gbRestricaoSIF = new ui::GroupBox(this, "gbRestricaoSIF", corpo);
  gbRestricaoSIF->SetCaption("Restrição SIF");
  gbRestricaoSIF->SetBounds(8, 98, 462, 190);
  b_addRestricao = new ui::SpeedButton(this, "b_addRestricao", gbRestricaoSIF);
  b_addRestricao->SetCaption("Adiciona");
  b_addRestricao->SetBounds(8, 18, 90, 24);
  b_ExcluiRestricao = new ui::SpeedButton(this, "b_ExcluiRestricao", gbRestricaoSIF);
  b_ExcluiRestricao->SetCaption("Exclui");
  b_ExcluiRestricao->SetBounds(102, 18, 90, 24);
  grdRestricao = new ui::GridTableView(this, "grdRestricao", gbRestricaoSIF);
  grdRestricao->SetBounds(8, 46, 446, 136);
  auto* c = new ui::GridColumn(this, "grdRestricaoCODIGO_SIF", grdRestricao, "CODIGO_SIF");
  c->SetCaption("SIF não Permitido (Lista Negra)");
  c->SetWidth(260);
  grdRestricao->SetEditable(true);
  FirstTabField = dbCodigoLinha;
  OnShow = ui::Handler(this, &TF_Entidade2_ClienteLinha::FormShow);
  psqLinha->OnClick = ui::Handler(this, &TF_Entidade2_ClienteLinha::psqLinhaClick);
  dbCodigoLinha->OnExit = ui::Handler(this, &TF_Entidade2_ClienteLinha::dbCodigoLinhaExit);
  // Leaving the days field runs the line lookup too, so the line code is checked again there.
  dbLimiteDataProducao->OnExit = ui::Handler(this, &TF_Entidade2_ClienteLinha::dbCodigoLinhaExit);
  // F3 does the same as the search button and respects its enabled state. The key is set to zero
  // to mark it as used, and the search goes through ui::Dispatch instead of running inside the key
  // handler.
  dbCodigoLinha->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !psqLinha->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { psqLinhaClick(psqLinha); });
  };
  b_addRestricao->OnClick = ui::Handler(this, &TF_Entidade2_ClienteLinha::b_addRestricaoClick);
  b_ExcluiRestricao->OnClick = ui::Handler(this, &TF_Entidade2_ClienteLinha::b_ExcluiRestricaoClick);
  // A SIF row is posted (and stored) when the user leaves the grid.
  grdRestricao->OnExit = [this](ui::Component*) {
    // The pointer is null until Liga has run. Leaving the grid while only browsing posts nothing.
    if (!Q_Restricao) return;
    const auto s = Q_Restricao->State();
    if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) Q_Restricao->Post();
  };
}

// Both queries belong to the caller and are kept by pointer, so they must outlive the form's use
// of them. Calling this again with the same queries keeps the bindings already made.
void TF_Entidade2_ClienteLinha::Liga(db::Query& linha, db::Query& restricao) {
  Q_Restricao = &restricao;
  if (DS_Linha.GetDataSet() != &linha) {
    DS_Linha.SetDataSet(&linha);
    dbCodigoLinha->SetField(ui::BindField(&DS_Linha, "CODIGO_LINHA"));
    dbDescricao->SetField(ui::BindField(&DS_Linha, "DESCRICAO"));
    dbLimiteDataProducao->SetField(ui::BindField(&DS_Linha, "LIMITE_DATA_PRODUCAO"));
  }
  if (DS_Restricao.GetDataSet() != &restricao) {
    DS_Restricao.SetDataSet(&restricao);
    grdRestricao->SetDataSource(&DS_Restricao);
  }
}

void TF_Entidade2_ClienteLinha::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  if (!Q_Restricao || !MainTable) return;
  // The query is closed before its parameter changes, so it reads the SIF rows of the line now
  // shown and does not keep those of the one shown before.
  Q_Restricao->Close();
  Q_Restricao->ParamByName("ID_LINHA_CLIENTE").SetValue(MainTable->FieldByName("ID_LINHA_CLIENTE").Value());
  Q_Restricao->Open();
}

void TF_Entidade2_ClienteLinha::psqLinhaClick(ui::Component*) {
  if (!MainTable) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG#4358*/ L.CODIGO_LINHA \"Linha\", L.DESCRICAO \"Descrição\""
                                " FROM TALVO_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LINHA_CLIENTE LC"
                                " WHERE LC.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND LC.CODIGO_CLIENTE = :CODIGO_CLIENTE)"
                                " ORDER BY L.CODIGO_LINHA",
                                1, 2, 1, pgWordSearch, "",
                                {{"CODIGO_CLIENTE", MainTable->FieldByName("CODIGO_CLIENTE").Value()}});
  if (v.IsNull()) return;
  // The row must be in edit for the field to be set, and dbCodigoLinhaExit below returns at once
  // on a row in Browse.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("CODIGO_LINHA").SetValue(v);
  dbCodigoLinhaExit(dbCodigoLinha);
}

void TF_Entidade2_ClienteLinha::dbCodigoLinhaExit(ui::Component*) {
  if (!MainTable || MainTable->State() == db::DataSetState::Browse) return;
  db::Field& codigo = MainTable->FieldByName("CODIGO_LINHA");
  // An emptied code also empties the description and the internal key, so the row does not keep
  // the key of a line it no longer names. No message is shown in this case.
  if (codigo.IsNull() || codigo.AsString().empty()) {
    MainTable->FieldByName("DESCRICAO").Clear();
    MainTable->FieldByName("SEQUENCIAL_LINHA").Clear();
    return;
  }
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT DESCRICAO, SEQUENCIAL_LINHA FROM TALVO_VEN.LINHA WHERE CODIGO_LINHA = :CODIGO");
  q.Bind("CODIGO", codigo.Value());
  const bool achou = q.Step();
  // Both columns are written before the result is judged. When a valid code is replaced by an
  // unknown one, the old line's description and key are gone by the time the warning appears.
  MainTable->FieldByName("DESCRICAO").SetValue(achou ? q.Column(0) : db::Value());
  MainTable->FieldByName("SEQUENCIAL_LINHA").SetValue(achou ? q.Column(1) : db::Value());
  // A line whose description is null or empty is refused in the same way as one that does not
  // exist.
  if (achou && !q.Column(0).IsNull() && !q.Column(0).AsString().empty()) return;
  GetApplication()->MessageBox("Linha não cadastrada!", ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
  if (dbCodigoLinha->CanFocus()) dbCodigoLinha->SetFocus();
  ui::Abort();
}

// Does nothing on a row in Browse, since nothing is pending there.
void TF_Entidade2_ClienteLinha::GravaLinha() {
  const auto s = MainTable->State();
  if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
  Grava();
  MainTable->Edit();
}

void TF_Entidade2_ClienteLinha::b_addRestricaoClick(ui::Component*) {
  if (!b_addRestricao->Enabled() || !MainTable || !Q_Restricao) return;
  GravaLinha();
  // Reopens the SIF list only when it is closed or was read for another line. If it was opened for
  // 15 and the row is now 16, it is read again with 16; if both are 15, the loaded rows stay.
  if (!Q_Restricao->Active() ||
      Q_Restricao->ParamByName("ID_LINHA_CLIENTE").Value().AsString() !=
          MainTable->FieldByName("ID_LINHA_CLIENTE").AsString()) {
    Q_Restricao->Close();
    Q_Restricao->ParamByName("ID_LINHA_CLIENTE").SetValue(MainTable->FieldByName("ID_LINHA_CLIENTE").Value());
    Q_Restricao->Open();
  }
  Q_Restricao->Append();
  // With the focus in the grid the user types into the new row, and leaving the grid then posts
  // it.
  if (grdRestricao->CanFocus()) grdRestricao->SetFocus();
}

void TF_Entidade2_ClienteLinha::b_ExcluiRestricaoClick(ui::Component*) {
  if (!b_ExcluiRestricao->Enabled() || !MainTable || !Q_Restricao) return;
  if (!Q_Restricao->Active() || Q_Restricao->IsEmpty()) {
    GetApplication()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  GravaLinha();
  Q_Restricao->Delete();
  // A deleted row leaves nothing in Insert or Edit for the grid's exit handler to post, so the
  // client form is called here, right after the delete.
  if (F_Entidade2_Cliente)
    F_Entidade2_Cliente->GravaJa(*Q_Restricao);
}

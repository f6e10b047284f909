// The agent screen's "Clientes" tab (active or removed links, their soft
// removal and re-activation, the bulk add) and "Histórico Bloqueio".
#include <QColor>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Representante_Adiciona_Cliente.h"

namespace {

// A plain SQL comment placed right after the verb of the statements that use it; Oracle ignores
// it, as it lacks the plus sign of a hint.
const char* const kPRG = "/* PRG #4379 */";

// Builds the link list for one state: excluidos true ends the filter in IS NOT NULL (removed
// links), false in IS NULL (active ones). SELECAO is a constant 0, so each load starts with
// nothing selected. The outer join keeps clients without a city, which Oracle sorts last, while a
// link whose client row is absent drops out. NVL lets a link without an agent match the parameter
// value 0.
std::string ListaClientes(bool excluidos) {
  return std::string("SELECT ") + kPRG +
         " 0 SELECAO, CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,"
         " CI.DESCRICAO DESCRICAO_CIDADE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, C.BAIRRO,"
         " C.CEP, C.NUMERO, CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO"
         " FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
         " LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE"
         " WHERE NVL(CR.CODIGO_REPRESENTANTE, 0) = :CODIGO_REPRESENTANTE AND CR.DATA_EXCLUSAO IS " +
         (excluidos ? "NOT NULL" : "NULL") + " ORDER BY CI.DESCRICAO, C.RAZAO_SOCIAL";
}

// Adds one column, named after grid and field, such as DBGrid3CGC, so a field can appear only once
// per grid without repeating a name. Pass saida when the caller needs the column afterwards.
void Coluna(ui::Component* dono, ui::GridView* g, const char* campo, const char* titulo, int largura,
            ui::GridColumn** saida = nullptr) {
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
  if (saida) *saida = c;
}

ui::SpeedButton* Botao(ui::Component* dono, QWidget* pai, const char* nome, const char* texto, int x, int y, int w) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, 24);
  return b;
}

}  // namespace

// Sets up both queries without opening them; AbreClientes supplies the agent and opens them.
// Cached updates keep edits in memory until ApplyUpdates sends them through the three statements
// below.
void TF_Entidade2_Representante::PreparaClientes() {
  Q_Cliente_Representante.SetCachedUpdates(true);
  Q_Cliente_Representante.SetUpdateObject(&Upd_Cliente_Representante);
  Q_Cliente_Representante.SQL().SetText(ListaClientes(false));
  // Only the removal columns are written, so selection marks and joined client data in an edited
  // row never reach the tables. The OLD_ prefix takes the key as it was loaded.
  Upd_Cliente_Representante.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                              " TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = :DATA_EXCLUSAO,"
                                              " USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO"
                                              " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
  // The removal columns are left out, so the insert itself puts no removal mark on a link.
  Upd_Cliente_Representante.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                              " INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE,"
                                              " CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (:ID_CLIENTE_REPRESENTANTE,"
                                              " :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)");
  // A link is never deleted: the delete toggles its removal mark.
  Upd_Cliente_Representante.DeleteSQL.SetText(
      std::string("UPDATE ") + kPRG +
      " TALVO_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = DECODE(DATA_EXCLUSAO, NULL, SYSDATE, NULL),"
      " USUARIO_EXCLUSAO = DECODE(DATA_EXCLUSAO, NULL, USER, NULL)"
      " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE");
  // SELECAO is computed and the client columns come from joins, so the flags set at opening could
  // refuse an Edit or Post of the row. They are cleared after every opening because the fields are
  // set up again then.
  Q_Cliente_Representante.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) {
      ds.Fields(i).Required = false;
      ds.Fields(i).ReadOnly = false;
    }
  };
  // A new row gets its key from the sequence and the current agent before anything else is filled
  // in; the insert statement needs both.
  Q_Cliente_Representante.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CLIENTE_REPRESENTANTE").SetAsFloat(ProximaSequencia("talvo_fin.sq_cliente_representante"));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  // Lists the block history from oldest to newest. DECODE shows any TIPO other than B, null
  // included, as Desbloqueado.
  Q_Bloqueio.SQL().SetText(std::string("SELECT ") + kPRG +
                           " ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, USUARIO"
                           " FROM TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                           " ORDER BY DATA");
}

void TF_Entidade2_Representante::CriaClientes() {
  QWidget* p = TbsCliente;
  auto* topo = new ui::Panel(this, "pnlTopoClientes", p);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(34);
  b_SelecionarTodos = Botao(this, topo, "b_SelecionarTodos", "Todos", 4, 5, 70);
  b_SelecionarTodos->SetHint("Selecionar Todos");
  b_DesmarcarTodos = Botao(this, topo, "b_DesmarcarTodos", "Nenhum", 78, 5, 70);
  b_DesmarcarTodos->SetHint("Desmarcar Todos");
  btnInverterTodosImportar = Botao(this, topo, "btnInverterTodosImportar", "Inverter", 152, 5, 70);
  btnInverterTodosImportar->SetHint("Inverter Seleção");
  rbAtivo = new ui::RadioButton(this, "rbAtivo", topo);
  rbAtivo->SetCaption("Ativo");
  rbAtivo->SetBounds(250, 7, 80, 20);
  rbExcluido = new ui::RadioButton(this, "rbExcluido", topo);
  rbExcluido->SetCaption("Excluído");
  rbExcluido->SetBounds(334, 7, 90, 20);
  // Checked before OnClick is assigned further down, so this first choice can't run rbAtivoClick
  // while the tab is still being built.
  rbAtivo->SetChecked(true);
  auto* barra = new ui::Panel(this, "pnlBotoesClientes", p);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(120);
  b_add_cliente = Botao(this, barra, "b_add_cliente", "Adiciona", 8, 8, 104);
  b_del_cliente = Botao(this, barra, "b_del_cliente", "Exclui", 8, 36, 104);
  b_Ativa = Botao(this, barra, "b_Ativa", "Ativa", 8, 64, 104);
  // The list starts with active links, which leaves nothing to re-activate.
  b_Ativa->SetEnabled(false);
  auto* legenda = new ui::Panel(this, "pnlLegenda", p);
  legenda->SetAlign(ui::Align::Bottom);
  legenda->SetHeight(22);
  auto* marca = new ui::Label(this, "lbLegendaMarca", legenda, "■", {6, 3, 14, 14});
  marca->setStyleSheet("color: red;");
  new ui::Label(this, "lbLegenda", legenda, "Não Atualizado", {22, 4, 120, 14});
  // Created after the top, right and bottom panels, the grid takes the space they leave.
  DBGrid3 = new ui::GridTableView(this, "DBGrid3", p);
  DBGrid3->SetAlign(ui::Align::Client);
  DBGrid3->SetDataSource(&DS_Cliente_Representante);
  ui::GridColumn* selecao = nullptr;
  Coluna(this, DBGrid3, "SELECAO", "", 24, &selecao);
  selecao->SetKind(ui::ColumnKind::CheckBox);
  Coluna(this, DBGrid3, "CODIGO_CLIENTE", "Código", 60);
  Coluna(this, DBGrid3, "CGC", "C.N.P.J", 120, &colDocumento);
  Coluna(this, DBGrid3, "DESCRICAO_CIDADE", "Cidade", 110);
  Coluna(this, DBGrid3, "NOME_FANTAZIA", "Fantasia", 160);
  Coluna(this, DBGrid3, "FONE", "Telefone", 100);
  Coluna(this, DBGrid3, "E_MAIL", "E-Mail", 140);
  Coluna(this, DBGrid3, "ENDERECO", "Endereço", 160);
  Coluna(this, DBGrid3, "BAIRRO", "Bairro", 100);
  Coluna(this, DBGrid3, "CEP", "CEP", 80);
  // Starts at 1 because column 0 is the SELECAO check box, the one cell the user may change. A
  // column added before it would shift this and lock the check box.
  for (int i = 1; i < DBGrid3->ColumnCount(); ++i) DBGrid3->Column(i)->SetReadOnly(true);
  // A link not yet on the handheld device is drawn in red.
  DBGrid3->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& info) {
    if (info.Record.Value("ATUALIZADO").AsString() == "1") info.FontColor = QColor(Qt::red);
  };
  grdBloqueio = new ui::GridTableView(this, "grdBloqueio", TbsHistoricoBloqueio);
  grdBloqueio->SetAlign(ui::Align::Client);
  grdBloqueio->SetReadOnly(true);
  grdBloqueio->SetDataSource(&DS_Bloqueio);
  Coluna(this, grdBloqueio, "DATA", "Data", 130);
  Coluna(this, grdBloqueio, "MOTIVO", "Motivo", 360);
  Coluna(this, grdBloqueio, "TIPO", "Tipo", 100);
  Coluna(this, grdBloqueio, "USUARIO", "Usuário", 120);

  b_SelecionarTodos->OnClick = [this](ui::Component*) { MarcaClientes(1); };
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaClientes(0); };
  btnInverterTodosImportar->OnClick = [this](ui::Component*) { MarcaClientes(2); };
  // Both radio buttons share one handler, which reads their state and not the sender.
  rbAtivo->OnClick = ui::Handler(this, &TF_Entidade2_Representante::rbAtivoClick);
  rbExcluido->OnClick = ui::Handler(this, &TF_Entidade2_Representante::rbAtivoClick);
  b_add_cliente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_add_clienteClick);
  b_del_cliente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_del_clienteClick);
  b_Ativa->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_AtivaClick);
}

// Reloads the list and the block history for the current agent. The list's state comes from
// rbExcluido, so a caller that wants another state must set the radio buttons first. Closing drops
// the selection marks still in the cache.
void TF_Entidade2_Representante::AbreClientes() {
  Q_Cliente_Representante.Close();
  Q_Cliente_Representante.SQL().SetText(ListaClientes(rbExcluido->Checked()));
  Q_Cliente_Representante.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_Cliente_Representante.Open();
  Q_Bloqueio.Close();
  Q_Bloqueio.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_Bloqueio.Open();
}

// The selection lives in the list only: the update object writes the removal columns alone.
void TF_Entidade2_Representante::MarcaClientes(int modo) {
  // modo 1 selects every row, 0 clears every row and 2 inverts each one. A closed query is left
  // alone.
  db::Query& q = Q_Cliente_Representante;
  if (!q.Active()) return;
  q.DisableControls();
  // Turns the grid's updates back on at every way out, an exception included; otherwise the grid
  // would stay frozen.
  struct Religa {
    db::Query& q;
    ~Religa() { q.EnableControls(); }
  } religa{q};
  for (q.First(); !q.Eof(); q.Next()) {
    q.Edit();
    db::Field& s = q.FieldByName("SELECAO");
    // With modo 2 a row at 1 becomes 0 and a row at 0 becomes 1; otherwise modo itself is the new
    // value.
    s.SetAsInteger(modo == 2 ? (s.AsInteger() != 0 ? 0 : 1) : modo);
    q.Post();
  }
  q.First();
}

// Adding and removing need the active list, re-activating the removed one, and all three need an
// active entity on an editable screen. An empty removed list disables b_Ativa only when peloRadio
// is true; with false its rows are not looked at.
void TF_Entidade2_Representante::BotoesClientes(bool peloRadio) {
  const bool pode = !SomenteLeitura && EntidadeAtiva();
  const bool ativo = rbAtivo->Checked();
  b_add_cliente->SetEnabled(pode && ativo);
  b_del_cliente->SetEnabled(pode && ativo);
  b_Ativa->SetEnabled(pode && !ativo && (!peloRadio || !Q_Cliente_Representante.IsEmpty()));
}

// The list is loaded first because BotoesClientes checks whether it is empty.
void TF_Entidade2_Representante::rbAtivoClick(ui::Component*) {
  AbreClientes();
  BotoesClientes(true);
}

void TF_Entidade2_Representante::b_add_clienteClick(ui::Component*) {
  if (!b_add_cliente->Enabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente()) return;
  Prepara();
  // The list may still belong to an agent shown earlier; it is reloaded before the dialog opens if
  // its parameter differs from the current agent.
  if (Q_Cliente_Representante.ParamByName("CODIGO_REPRESENTANTE").AsFloat() != CodigoAgente().AsFloat()) AbreClientes();
  auto* d = ui::Form::Create<TF_Entidade2_Representante_Adiciona_Cliente>(GetApplication());
  // Frees the dialog when the method ends, also if ShowModal or the reload throws.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  d->ShowModal();
  // Reloads whatever the dialog's outcome, so links it wrote show up.
  AbreClientes();
}

void TF_Entidade2_Representante::b_del_clienteClick(ui::Component*) {
  if (!b_del_cliente->Enabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente()) return;
  if (ui::MessageDlg("Todos os clientes selecionados serão excluídos. Confirma?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  db::Query& q = Q_Cliente_Representante;
  db::Connection& s = DataModule_Library->Database1.Session();
  // Each selected link is marked and sent by itself, so an error at the third one comes after the
  // first two were already sent.
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.FieldByName("SELECAO").AsInteger() != 1) continue;
    // Date and user come from the database, not from the workstation, and are read anew for each
    // link.
    auto agora = s.Prepare("SELECT SYSDATE, USER FROM DUAL");
    agora.Step();
    q.Edit();
    q.FieldByName("DATA_EXCLUSAO").SetValue(agora.Column(0));
    q.FieldByName("USUARIO_EXCLUSAO").SetValue(agora.Column(1));
    q.Post();
    // ApplyUpdates sends the pending row through ModifySQL; CommitUpdates then empties the cache,
    // so the next pass doesn't send it again.
    q.ApplyUpdates();
    q.CommitUpdates();
  }
  // Set before AbreClientes, which reads the radio buttons to pick the list.
  rbAtivo->SetChecked(true);
  AbreClientes();
  BotoesClientes(true);
}

void TF_Entidade2_Representante::b_AtivaClick(ui::Component*) {
  if (!b_Ativa->Enabled() || !F_Entidade2_Detalhe->Verifica_Permissao_Manutencao_Agente()) return;
  if (ui::MessageDlg("Todos os clientes selecionados serão ativados novamente. Confirma?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;
  db::Query& q = Q_Cliente_Representante;
  q.First();
  // There is no Next after a Delete, since the following row then becomes the current one. With
  // rows A, B and C and A and B selected, deleting A lands on B, deleting B lands on C, and C is
  // skipped by Next. An extra Next would miss B.
  while (!q.Eof()) {
    if (q.FieldByName("SELECAO").AsInteger() != 1) {
      q.Next();
      continue;
    }
    // The delete of the update object clears the removal mark.
    q.Delete();
    q.ApplyUpdates();
    q.CommitUpdates();
  }
  // Re-activated links have already left the list in memory, so it isn't reloaded; the button
  // stays on only while removed links remain.
  b_Ativa->SetEnabled(!q.IsEmpty());
}

// The "Ocorrências" and "Anexos" tabs of TF_Titulo_Pagar_Detalhe: the
// occurrences recorded on the title with their checks (permission, order of
// the title-updating ones, rows of other screens), the reload of the title an
// occurrence may have changed, and the files attached to the title.
#include <QFile>
#include <QString>
#include <cmath>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_PagarSql.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/U_Titulo_Pagar_Ocorrencia.h"
#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

namespace {

// Goes through QString, which reads and writes the text as UTF-8, and strips white space at both
// ends.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// A field holding only spaces counts as empty, so blanks do not get past the required-field
// checks.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// Direct statements run on the session of Database1, the same database the tab's queries use.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Never returns. Called from a BeforePost or BeforeDelete handler, it stops the post or deletion
// after the user has read the message.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// A day typed in the complement's mask (DDMMYYYY, slashes left out).
bool DiaValido(const std::string& texto) {
  // "29/02/2024" and "29022024" are reduced to the same eight digits.
  std::string d;
  for (char c : texto)
    if (c != '/') d += c;
  // Length and digits are checked before std::stoi, which would throw on text that is not a
  // number.
  if (d.size() != 8 || d.find_first_not_of("0123456789") != std::string::npos) return false;
  const int dia = std::stoi(d.substr(0, 2)), mes = std::stoi(d.substr(2, 2)), ano = std::stoi(d.substr(4));
  // The month has to be within 1 to 12 before it indexes the table of days below.
  if (mes < 1 || mes > 12 || dia < 1 || ano < 1900) return false;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years and 1900 is not, so 29/02/2024 passes and 29/02/2023 does not.
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return dia <= dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

}  // namespace

// Builds both tabs and their dialogs without reading any row. ReabreOcorrencias and ReabreAnexos
// open the queries, after the buttons used by the attachments' AfterOpen exist.
void TF_Titulo_Pagar_Detalhe::MontaAbaOcorrencias() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_HistoricoOcorrencia, &Q_TituloPagarAnexos}) q->SetDatabase(base);

  // --- occurrences
  Q_HistoricoOcorrencia.SQL().SetText(
      "SELECT /*PRG #4044*/ H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA,"
      " H.USUARIO, H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,"
      " O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, NVL(O.ATUALIZA_TITULO, 0) ATUALIZA_TITULO,"
      " SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,"
      " (SELECT MAX(L.ID_OCORRENCIA_LOGISTICA) FROM TALVO_FIN.OCORRENCIA_LOGISTICA L"
      "   WHERE L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA) ID_OCORRENCIA_LOGISTICA"
      " FROM TALVO_FIN.HISTORICO_OCORRENCIA H"
      " LEFT JOIN TALVO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
      " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo"
      " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR, H.ID_HISTORICO_OCORRENCIA");
  // The description and the logistics key come from other tables, so changes are cached and
  // written by the update object's own statements.
  Q_HistoricoOcorrencia.SetCachedUpdates(true);
  Q_HistoricoOcorrencia.SetUpdateObject(&Upd_HistoricoOcorrencia);
  // SEQUENCIAL_NOTA_ENTRADA and ORIGEM are read by the select but not written here. BeforeDelete
  // uses them to recognise occurrences generated from an invoice.
  Upd_HistoricoOcorrencia.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
      " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"
      " VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO,"
      " :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
  // DATA_CRIACAO is left out, so changing an occurrence does not alter its place in the deletion
  // order that BeforeDelete enforces.
  Upd_HistoricoOcorrencia.ModifySQL.SetText(
      "UPDATE TALVO_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,"
      " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,"
      " COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO"
      " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
  Upd_HistoricoOcorrencia.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
  Q_HistoricoOcorrencia.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("DATA")) f->DisplayFormat = "dd/mm/yyyy";
  };
  // The server clock is read once, so the day and the creation time agree even around midnight:
  // 45000.75 gives DATA 45000 and DATA_CRIACAO 45000.75.
  Q_HistoricoOcorrencia.OnNewRecord = [this](db::DataSet& ds) {
    const double agora = DataHoraServidor();
    ds.FieldByName("ID_HISTORICO_OCORRENCIA").SetAsFloat(ProximaSequencia("TALVO_FIN.sq_historico_ocorrencia"));
    ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
    ds.FieldByName("USUARIO").SetAsString(UsuarioAtual());
    ds.FieldByName("DATA").SetAsDateTime(std::floor(agora));
    ds.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
  };
  Q_HistoricoOcorrencia.BeforePost = [this](db::DataSet& ds) { Q_HistoricoOcorrenciaBeforePost(ds); };
  // The audit text is taken from the title, not from the occurrence just posted. Without a list
  // form there is nowhere to put it.
  Q_HistoricoOcorrencia.AfterPost = [this](db::DataSet&) {
    if (TF_Titulo_Pagar* lista = Lista()) lista->Log_Talvo = TextoAuditoriaTitulo(*MainTable);
  };
  Q_HistoricoOcorrencia.BeforeDelete = [this](db::DataSet& ds) { Q_HistoricoOcorrenciaBeforeDelete(ds); };

  QWidget* aba = TabSheet5->Widget();
  auto* botoes = new ui::Panel(this, "pnlOcorrenciaBotoes", aba);
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(110);
  botoes->SetBevelOuter(ui::BevelKind::None);
  DBGrid4 = new ui::DBGrid(this, "DBGrid4", aba);
  DBGrid4->SetAlign(ui::Align::Client);
  DBGrid4->SetReadOnly(true);
  // OBSERVACAO_MOSTRAR holds the first 250 characters of the note. The full text opens with a
  // click on the description column.
  for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"ID_HISTORICO_OCORRENCIA", "Id", 60}, {"DATA", "Data", 80}, {"USUARIO", "Usuário", 90},
           {"ID_OCORRENCIA_PAGAR", "Ocorrência", 70}, {"DESCRICAO_OCORRENCIA", "Descrição", 220},
           {"COMPLEMENTO", "Complemento", 110}, {"OBSERVACAO_MOSTRAR", "Observação", 300}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid4") + campo, DBGrid4, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid4->SetDataSource(&DS_HistoricoOcorrencia);
  // Takes the panel and the position as arguments because both tabs use it.
  auto botao = [this](ui::Panel* painel, const char* nome, const char* titulo, int y) {
    auto* b = new ui::Button(this, nome, painel);
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    return b;
  };
  b_add_ocorrencia = botao(botoes, "b_add_ocorrencia", "Adiciona", 8);
  b_del_ocorrencia = botao(botoes, "b_del_ocorrencia", "Exclui", 42);
  PopupOcorrencia = new ui::PopupMenu(this, "PopupOcorrencia");
  Adiciona2 = AddMenuItem(*this, PopupOcorrencia, "Adiciona2", "Adiciona", "Ins");
  Exclui2 = AddMenuItem(*this, PopupOcorrencia, "Exclui2", "Exclui", "Ctrl+Del");
  DBGrid4->SetPopupMenu(PopupOcorrencia);
  b_add_ocorrencia->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick);
  b_del_ocorrencia->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick);
  // Goes through the button, so the menu does nothing while the button is disabled. The
  // attachments' menu calls its handlers directly, and those test the button themselves.
  Adiciona2->OnClick = [this](ui::Component*) {
    if (b_add_ocorrencia->Enabled()) b_add_ocorrencia->Click();
  };
  Exclui2->OnClick = [this](ui::Component*) {
    if (b_del_ocorrencia->Enabled()) b_del_ocorrencia->Click();
  };
  DBGrid4->OnCellClick = [this](ui::GridView*, ui::GridColumn* c) { DBGrid4CellClick(c); };

  // --- attachments: the bytes stay out of the query, written and read by the key.
  Q_TituloPagarAnexos.SQL().SetText(
      "SELECT /*PRG #4044*/ ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO"
      " FROM TALVO_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :titulo ORDER BY ID_TITULO_PAGAR_ANEXOS");
  // Posts are cached, but Q_TituloPagarAnexosAfterPost applies each one straight away.
  Q_TituloPagarAnexos.SetCachedUpdates(true);
  Q_TituloPagarAnexos.SetUpdateObject(&UPD_TituloPagarAnexos);
  // The ARQUIVO column is not in this statement. Its bytes follow in a separate update once the
  // row exists.
  UPD_TituloPagarAnexos.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
      " NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
  UPD_TituloPagarAnexos.ModifySQL.SetText(
      "UPDATE TALVO_FIN.TITULO_PAGAR_ANEXOS SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,"
      " DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
  UPD_TituloPagarAnexos.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
  // There is nothing to modify or delete without rows. tabAnexosShow applies the same rule when
  // the tab is shown.
  Q_TituloPagarAnexos.AfterOpen = [this](db::DataSet& ds) {
    const bool linhas = !ds.IsEmpty();
    B_ModificaAnexos->SetEnabled(linhas);
    B_ExcluiAnexos->SetEnabled(linhas);
  };
  // The key is assigned as the row is created, and AfterPost uses it to find the row that receives
  // the file's bytes.
  Q_TituloPagarAnexos.OnNewRecord = [this](db::DataSet& ds) {
    ds.FieldByName("ID_TITULO_PAGAR_ANEXOS").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  };
  // The file is checked before the description, so a row lacking both reports the file first.
  Q_TituloPagarAnexos.BeforePost = [](db::DataSet& ds) {
    if (Vazio(ds.FieldByName("NOME_ARQUIVO")))
      Recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.", ui::mtError);
    if (Vazio(ds.FieldByName("DESCRICAO")))
      Recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.",
             ui::mtError);
  };
  Q_TituloPagarAnexos.AfterPost = [this](db::DataSet& ds) { Q_TituloPagarAnexosAfterPost(ds); };

  QWidget* abaAnexos = tabAnexos->Widget();
  auto* botoesAnexos = new ui::Panel(this, "pnlAnexosBotoes", abaAnexos);
  botoesAnexos->SetAlign(ui::Align::Right);
  botoesAnexos->SetWidth(110);
  botoesAnexos->SetBevelOuter(ui::BevelKind::None);
  cxGridAnexos = new ui::DBGrid(this, "cxGridAnexos", abaAnexos);
  cxGridAnexos->SetAlign(ui::Align::Client);
  auto* descricao = new ui::GridColumn(this, "cxGridAnexosDESCRICAO", cxGridAnexos, "DESCRICAO");
  descricao->SetCaption("Descrição");
  descricao->SetWidth(420);
  descricao->SetReadOnly(true);
  auto* arquivo = new ui::GridColumn(this, "cxGridAnexosNOME_ARQUIVO", cxGridAnexos, "NOME_ARQUIVO");
  arquivo->SetCaption("Arquivo");
  arquivo->SetWidth(300);
  arquivo->SetReadOnly(true);
  // The column's button writes the file out and opens it.
  arquivo->HasButton = true;
  arquivo->OnButtonClick = [this](ui::GridColumn*) { AbreAnexo(); };
  cxGridAnexos->SetDataSource(&DS_TituloPagarAnexos);
  B_AdicionaAnexos = botao(botoesAnexos, "B_AdicionaAnexos", "&Adiciona", 8);
  B_ModificaAnexos = botao(botoesAnexos, "B_ModificaAnexos", "&Modifica", 42);
  B_ExcluiAnexos = botao(botoesAnexos, "B_ExcluiAnexos", "E&xclui", 76);
  PopupAnexos = new ui::PopupMenu(this, "PopupAnexos");
  MenuItem4 = AddMenuItem(*this, PopupAnexos, "MenuItem4", "&Adiciona", "Ins");
  MenuItem5 = AddMenuItem(*this, PopupAnexos, "MenuItem5", "&Modifica", "Alt+Enter");
  MenuItem7 = AddMenuItem(*this, PopupAnexos, "MenuItem7", "E&xclui", "Ctrl+Del");
  cxGridAnexos->SetPopupMenu(PopupAnexos);
  B_AdicionaAnexos->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
  B_ModificaAnexos->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
  B_ExcluiAnexos->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
  // These handlers test the button's state on entry, which covers the menu and the double click as
  // well.
  MenuItem4->OnClick = [this](ui::Component* s) { B_AdicionaAnexosClick(s); };
  MenuItem5->OnClick = [this](ui::Component* s) { B_ModificaAnexosClick(s); };
  MenuItem7->OnClick = [this](ui::Component* s) { B_ExcluiAnexosClick(s); };
  cxGridAnexos->OnDblClick = [this](ui::Component* s) { B_ModificaAnexosClick(s); };

  // Both dialogs are created once with the tabs and attached to the same data sources as the
  // grids, so they edit the grid's current row.
  ui::Form::Create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this)->LigaDados(&DS_HistoricoOcorrencia);
  ui::Form::Create<TF_Titulo_Pagar_Detalhe_Anexos>(this)->LigaDados(&DS_TituloPagarAnexos);
}

// The query is closed and reopened because a new parameter value is only read on opening.
void TF_Titulo_Pagar_Detalhe::ReabreOcorrencias() {
  Q_HistoricoOcorrencia.Close();
  Q_HistoricoOcorrencia.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_HistoricoOcorrencia.Open();
}

// Opening also runs AfterOpen, so the modify and delete buttons follow the rows just read.
void TF_Titulo_Pagar_Detalhe::ReabreAnexos() {
  Q_TituloPagarAnexos.Close();
  Q_TituloPagarAnexos.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_TituloPagarAnexos.Open();
}

// --- occurrences ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::GravaTituloParaOcorrencia() {
  // Saves the title before an occurrence is added or deleted. RecarregaTitulo later cancels
  // pending edits and shows the stored record, so anything not saved here would be lost.
  TF_Titulo_Pagar* lista = Lista();
  // A title being edited is saved only while DATA_BAIXA is null. A new one is saved in any case,
  // because the occurrence needs its key stored. In the other cases the method leaves without
  // touching the title.
  const bool aberto = F("DATA_BAIXA").IsNull() && MainTable->State() == db::DataSetState::Edit;
  if (!aberto && MainTable->State() != db::DataSetState::Insert) return;
  if (lista && lista->utiliza_devolucao == 1) Gravar(*MainTable);
  else Grava();
  // Saving may end the edit, and the form goes on with the title in edit.
  if (!EmEdicao()) MainTable->Edit();
}

// The order matters: the title is saved, the dialog records the occurrence, and the reload then
// brings in what the occurrence changed on the title.
void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(ui::Component*) {
  GravaTituloParaOcorrencia();
  F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
  RecarregaTitulo();
  // The reload leaves the record in browse state after cancelling its edit.
  if (!EmEdicao()) MainTable->Edit();
  ReabreOcorrencias();
}

// Checks the employee's right to delete, then the right to this occurrence type, then whether the
// row belongs to logistics. The deletion itself still passes through BeforeDelete, which can
// refuse it.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(ui::Component*) {
  db::Query& h = Q_HistoricoOcorrencia;
  if (!h.Active() || h.IsEmpty()) return;
  // One statement answers both permission questions. MAX over no matching employee gives null,
  // which is treated below as no permission.
  db::Statement s = Sessao().Prepare(
      "SELECT /*PRG #4044*/ (SELECT MAX(NVL(F.PERMITE_EXCLUIR_OCORRENCIA, 0)) FROM TALVO_RH.FUNCIONARIO F"
      "   WHERE F.USERNAME = :usuario),"
      " TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:tipo) FROM DUAL");
  s.BindAll({{"usuario", db::Value(Trim(UsuarioAtual()))}, {"tipo", h.FieldByName("ID_OCORRENCIA_PAGAR").Value()}});
  // A select from DUAL with no filter returns one row, so the result of Step needs no test.
  s.Step();
  if (s.Column(0).IsNull() || s.Column(0).AsInteger() == 0) {
    ui::MessageDlg("Usuário não possui permissão para excluir a Ocorrência !", ui::mtInformation, ui::mbOK);
    return;
  }
  if (s.Column(1).IsNull() || s.Column(1).AsInteger() == 0) {
    ui::MessageDlg("Operação não permitida! Usuário: \"" + UsuarioAtual() +
                       "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                   ui::mtError, ui::mbOK);
    return;
  }
  // Saves pending edits of an open title, because the reload at the end would discard them. This
  // happens before the logistics check, so the title stays saved even if that check refuses the
  // deletion.
  if (F("DATA_BAIXA").IsNull() && MainTable->State() == db::DataSetState::Edit) GravaTituloParaOcorrencia();
  const db::Field& logistica = h.FieldByName("ID_OCORRENCIA_LOGISTICA");
  // An occurrence created by a logistics one is deleted on that screen, which holds the other half
  // of the pair.
  if (!logistica.IsNull() && logistica.AsFloat() > 0) {
    ui::MessageDlg("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" + logistica.AsString() +
                       "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
                   ui::mtInformation, ui::mbOK);
    return;
  }
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    // The returns screen's transaction holds the deletion with the rest of its work.
    h.Delete();
    // Sends the cached deletion to the database, and the next call then clears it from the cache.
    h.ApplyUpdates();
    h.CommitUpdates();
  } else {
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(h);
  }
  // Deleting an occurrence may have changed the title, so the stored values are shown again before
  // editing goes on.
  RecarregaTitulo();
  if (!EmEdicao()) MainTable->Edit();
}

// Runs before an occurrence is cached. Each refusal first moves the focus to the field concerned,
// if the dialog can take it, and then aborts the post.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::DataSet& ds) {
  TF_Titulo_Pagar_Detalhe_Ocorrencia* dlg = F_Titulo_Pagar_Detalhe_Ocorrencia;
  auto foca = [dlg] {
    if (dlg && dlg->DBEdit1->CanFocus()) dlg->DBEdit1->SetFocus();
  };
  // When the type is not found the result is empty. The permission and date checks are then
  // skipped, and the complement is still required.
  const std::optional<TipoOcorrenciaPagar> tipo = LeTipoOcorrenciaPagar(ds.FieldByName("ID_OCORRENCIA_PAGAR").Value());
  if (tipo && !tipo->permitido) {
    foca();
    Recusa(TextoOcorrenciaNaoPermitida(tipo->descricao), ui::mtError);
  }
  // Required for every occurrence, whatever its type says about complements.
  if (Vazio(ds.FieldByName("COMPLEMENTO"))) {
    foca();
    Recusa("Por Favor informe o Complemento!", ui::mtWarning);
  }
  // A day that does not exist would reach the title as a database error.
  if (tipo && tipo->complemento && tipo->tipo_complemento == "D" && !DiaValido(ds.FieldByName("COMPLEMENTO").AsString())) {
    // Date complements are typed in the masked edit, not in the field that foca goes to.
    if (dlg && dlg->DezeziMaskEdit1->CanFocus()) dlg->DezeziMaskEdit1->SetFocus();
    Recusa("Por Favor informe uma data válida no Complemento!", ui::mtWarning);
  }
}

// Holds the rules for deleting that depend on the row itself. They apply to both branches of
// b_del_ocorrenciaClick, since the handler is attached to the query.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::DataSet& ds) {
  const std::string observacao = ds.FieldByName("OBSERVACAO").AsString();
  // All three signs are needed: an invoice key, origin "A" and a note starting with "(CVF)". The
  // rfind with position 0 tests only the start of the text.
  if (!ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull() && ds.FieldByName("ORIGEM").AsString() == "A" &&
      observacao.rfind("(CVF)", 0) == 0)
    Recusa("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
           "Por favor verifique.",
           ui::mtError);
  // Occurrences that do not update the title can be deleted in any order. The select turns a null
  // flag into 0, so they include the types without one.
  if (ds.FieldByName("ATUALIZA_TITULO").AsInteger() != 1) return;
  // The newest title-updating occurrence goes first (ties by creation go by key).
  const bool maisNova = Sessao()
                            .QueryValue(
                                "SELECT /*PRG #4044*/ COUNT(*) FROM TALVO_FIN.HISTORICO_OCORRENCIA H"
                                " JOIN TALVO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
                                " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo AND O.ATUALIZA_TITULO = 1"
                                "   AND H.ID_HISTORICO_OCORRENCIA <> :id"
                                "   AND (H.DATA_CRIACAO > :criacao"
                                "        OR (H.DATA_CRIACAO = :criacao AND H.ID_HISTORICO_OCORRENCIA > :id))",
                                {{"titulo", ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()},
                                 {"id", ds.FieldByName("ID_HISTORICO_OCORRENCIA").Value()},
                                 {"criacao", ds.FieldByName("DATA_CRIACAO").Value()}})
                            .AsInteger() > 0;
  // If keys 10 and 11 were created at the same moment, deleting 10 is refused because 11 counts as
  // newer, and deleting 11 passes. The titles are thus undone from the last change back to the
  // first.
  if (maisNova)
    Recusa("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
           "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
           "excluída.",
           ui::mtError);
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(ui::GridColumn* coluna) {
  // Only the description column opens the viewer, and only when there is a note to show. Clicks
  // elsewhere just select the row.
  if (!coluna || coluna->FieldName() != "DESCRICAO_OCORRENCIA" || !Q_HistoricoOcorrencia.Active() ||
      Q_HistoricoOcorrencia.IsEmpty() || Vazio(Q_HistoricoOcorrencia.FieldByName("OBSERVACAO_MOSTRAR")))
    return;
  auto* visor = ui::Form::Create<TF_Titulo_Pagar_Ocorrencia>(this);
  // Frees the viewer on leaving the function, including when ShowModal throws.
  struct Libera {
    TF_Titulo_Pagar_Ocorrencia* f;
    ~Libera() { ui::Free(f); }
  } libera{visor};
  // The viewer takes the whole note, not the 250 characters kept for the grid.
  visor->mObservacao->SetText(Q_HistoricoOcorrencia.FieldByName("OBSERVACAO").AsString());
  visor->ShowModal();
}

// The title as stored now (an instruction may have changed it), put into the
// record without writing anything back.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
  // Rereads one title with the list's own statement, so computed and joined columns come out as
  // the list would show them. Unsaved edits are discarded, and callers that want them kept save
  // first.
  TF_Titulo_Pagar* lista = Lista();
  if (!lista || !MainTable) return;
  db::Query& t = *MainTable;
  // The list's own statement, opened on this title alone (the list may stand on a search).
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetLines(titulo_pagar_sql::ListaTitulos());
  // Copies the list's parameter values so that the others in the statement are filled too. EMPRESA
  // and CHAVE are replaced further down, which has to come after this copy.
  q.Params().AssignValues(t.Params());
  // The list's search criteria are switched off first and the one for a single title switched on
  // next. In the opposite order this line could switch off the block just chosen.
  AlternaBlocosSql(q, titulo_pagar_sql::BlocosCriterio(), false);
  AlternaBlocosSql(q, {"CRITERIO-01"}, true);
  SubstituiNoSql(q, "T.SEQUENCIAL_TITULO_PAGAR == :CHAVE", "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE");
  q.ParamByName("EMPRESA").SetAsFloat(0);
  q.ParamByName("CHAVE").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  q.Open();
  // If the title is not found, the record on screen keeps its values and its edit state.
  if (!q.IsEmpty()) {
    // The record must leave edit or insert before its values are replaced.
    if (t.State() != db::DataSetState::Browse) t.Cancel();
    std::vector<db::Value> valores;
    for (int i = 0; i < t.FieldCount(); ++i) {
      db::Field& f = t.Fields(i);
      if (f.Kind() == db::FieldKind::Calculated) continue;
      // Matched by name because the two queries need not have their fields in the same order. A
      // field the reread lacks keeps its current value, so the vector still has one entry per
      // non-calculated field, in field order.
      db::Field* lido = q.FindField(f.FieldName());
      valores.push_back(lido ? lido->Value() : f.Value());
    }
    t.RefreshRecord(valores);
  }
  Q_Custo_Titulo_Pagar.Close();
  Q_Custo_Titulo_Pagar.ParamByName("titulo").SetValue(F("SEQUENCIAL_TITULO_PAGAR").Value());
  Q_Custo_Titulo_Pagar.Open();
  // A title opened from the incoming invoice skips the locking and the tab changes below.
  if (AbertoPelaNotaEntrada()) return;
  // Locks the title's identifying controls again after the reload.
  for (ui::Control* c : std::initializer_list<ui::Control*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                            DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                            b_Fornecedor})
    Trava(c, true);
  // For the origins "M", "T" and "A" the tab and its label are shown; for the others both are
  // hidden.
  const std::string origem = F("ORIGEM").AsString();
  const bool nota = origem == "M" || origem == "T" || origem == "A";
  TabSheet6->SetTabVisible(nota);
  Label32->SetVisible(nota);
}

// --- attachments ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::tabAnexosShow() {
  // Adding stays available even without rows. The handler still refuses when the title is not in
  // edit.
  B_AdicionaAnexos->SetEnabled(true);
  const bool linhas = Q_TituloPagarAnexos.Active() && !Q_TituloPagarAnexos.IsEmpty();
  B_ModificaAnexos->SetEnabled(linhas);
  B_ExcluiAnexos->SetEnabled(linhas);
}

// Shows the attachments dialog in return mode. The guard object resets the flag even if the dialog
// throws, so a later normal use does not inherit it.
void TF_Titulo_Pagar_Detalhe::MostraAnexoDevolucao() {
  TF_Titulo_Pagar_Detalhe_Anexos* dlg = F_Titulo_Pagar_Detalhe_Anexos;
  struct Modo {
    TF_Titulo_Pagar_Detalhe_Anexos* d;
    ~Modo() { d->devolucao = false; }
  } modo{dlg};
  dlg->devolucao = true;
  dlg->ShowModal();
  // A row still in insert or edit was not posted when the dialog closed, so it is dropped.
  if (Q_TituloPagarAnexos.State() == db::DataSetState::Insert || Q_TituloPagarAnexos.State() == db::DataSetState::Edit)
    Q_TituloPagarAnexos.Cancel();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(ui::Component*) {
  // Tests the button because the menu calls this directly, and the edit state because the title
  // may have to be saved.
  if (!B_AdicionaAnexos->Enabled() || !EmEdicao()) return;
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    if (MainTable->State() == db::DataSetState::Insert) Gravar(*MainTable);
    Q_TituloPagarAnexos.Insert();
    MostraAnexoDevolucao();
  } else {
    // Only a new title has to be stored first, so that the attachment has a title key to refer to.
    if (MainTable->State() == db::DataSetState::Insert) {
      Grava();
      if (!EmEdicao()) MainTable->Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
  }
  if (!v_nota_entrada_fechado && !EmEdicao()) MainTable->Edit();
  // Rereads the stored rows, which also sets the modify and delete buttons.
  ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(ui::Component*) {
  // Also reached by double click and by the menu, where the button's state would otherwise not
  // count.
  if (!B_ModificaAnexos->Enabled() || !Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return;
  TF_Titulo_Pagar* lista = Lista();
  const bool devolucao = lista && lista->utiliza_devolucao == 1;
  if (MainTable->State() == db::DataSetState::Insert) {
    if (devolucao) Gravar(*MainTable);
    else Grava();
    if (!EmEdicao()) MainTable->Edit();
  }
  if (devolucao) {
    // Calls Edit only from browse state, so a row already in edit goes to the dialog as it is.
    if (Q_TituloPagarAnexos.State() == db::DataSetState::Browse) Q_TituloPagarAnexos.Edit();
    MostraAnexoDevolucao();
  } else {
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
  }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(ui::Component*) {
  if (!B_ExcluiAnexos->Enabled() || !Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return;
  TF_Titulo_Pagar* lista = Lista();
  if (lista && lista->utiliza_devolucao == 1) {
    Q_TituloPagarAnexos.Delete();
    // The deletion is applied at once here, because ReabreAnexos closes the query and would lose a
    // cached one.
    Q_TituloPagarAnexos.ApplyUpdates();
    Q_TituloPagarAnexos.CommitUpdates();
  } else {
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
  }
  ReabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterPost(db::DataSet& ds) {
  // The row is written first because the update below finds it by key and needs it in the table.
  Q_TituloPagarAnexos.ApplyUpdates();
  Q_TituloPagarAnexos.CommitUpdates();
  TF_Titulo_Pagar_Detalhe_Anexos* dlg = F_Titulo_Pagar_Detalhe_Anexos;
  // An empty path means no new file was chosen: changing only the description leaves the stored
  // bytes alone.
  if (!dlg || dlg->arquivoAnexado.empty()) return;
  QFile arquivo(QString::fromStdString(dlg->arquivoAnexado));
  if (!arquivo.open(QIODevice::ReadOnly))
    throw std::runtime_error("Não foi possível ler o arquivo " + dlg->arquivoAnexado + "!");
  // The whole file is held in memory and sent as a single value.
  const QByteArray lidos = arquivo.readAll();
  db::Params p{{"arquivo", db::Value(db::Blob(lidos.begin(), lidos.end()))},
               {"id", ds.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value()}};
  Sessao().Execute("UPDATE /*PRG #4044*/ TALVO_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :arquivo"
                   " WHERE ID_TITULO_PAGAR_ANEXOS = :id",
                   p);
  // Cleared after a successful update, so the next post does not store the same file on another
  // row. If the update throws, the path remains.
  dlg->arquivoAnexado.clear();
}

// Reads the bytes of the chosen attachment only now, by key, writes them to a temporary file and
// opens that file.
void TF_Titulo_Pagar_Detalhe::AbreAnexo() {
  if (!Q_TituloPagarAnexos.Active() || Q_TituloPagarAnexos.IsEmpty()) return;
  db::Statement s = Sessao().Prepare(
      "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM TALVO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :id");
  s.BindAll({{"id", Q_TituloPagarAnexos.FieldByName("ID_TITULO_PAGAR_ANEXOS").Value()}});
  // The row may have been deleted since the grid was read; then nothing is opened.
  if (!s.Step()) return;
  const db::Value nome = s.Column(0), bytes = s.Column(1);
  // A null name becomes an empty one, and a row without stored bytes gives an empty file content.
  const std::string caminho =
      GravaArquivoTemporario(nome.IsNull() ? std::string() : nome.AsString(), bytes.IsBlob() ? bytes.AsBlob() : db::Blob());
  // An empty path means the temporary file was not written. That failure and a failed opening give
  // the same message.
  if (caminho.empty() || !AbreArquivo(caminho))
    throw std::runtime_error("Não foi possível abrir o arquivo " + (nome.IsNull() ? std::string() : nome.AsString()) +
                             "!");
}

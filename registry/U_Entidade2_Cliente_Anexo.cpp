/*
 * Lists a client's attachments, edits them through a detail form and opens the stored files. The
 * list's own statements write only the key, the client and the comment; the detail form writes the
 * file and its name with a separate UPDATE. For that reason the list is read again after each
 * visit to the detail form. Opening a file fetches its bytes by ID_ANEXO and writes them to disk,
 * either in the temporary folder or where the user chooses.
 */
#include "registry/U_Entidade2_Cliente_Anexo.h"

#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Cliente.h"

namespace {
const char* const kFiltro = "Texto (*.txt)|*.txt|PDF (*.pdf)|*.pdf|Word (*.doc)|*.doc|Excel (*.xls)|*.xls";
}

TF_Entidade2_Cliente_Anexo::TF_Entidade2_Cliente_Anexo(ui::Component* owner)
    : TF_EntryGrid5(owner, "F_Entidade2_Cliente_Anexo") {
  SetCaption("Anexos");
  SetClientSize(640, 360);
  SpeedButton1 = AddToolButton(*this, ToolBar1, "SpeedButton1", "Abrir", "Abrir o anexo");
  // The ANEXO column is left out, so listing does not load the contents of every file.
  // SpeedButton1Click reads them for the one row being opened.
  MainTable.SQL().SetLines({"SELECT * FROM (SELECT /*PRG#4358*/ ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO, NOME_ANEXO, DATA, USUARIO",
                            "  FROM TALVO_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE) ORDER BY ID_ANEXO"});
  UPD_MainTable.InsertSQL.SetText("INSERT INTO TALVO_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO)"
                                  " VALUES (:ID_ANEXO, :CODIGO_CLIENTE, :OBSERVACAO)");
  // NOME_ANEXO and ANEXO are not named here, so posting a changed comment cannot overwrite the
  // file that the detail form stored.
  UPD_MainTable.ModifySQL.SetText("UPDATE TALVO_FIN.ANEXO_CLIENTE SET ID_ANEXO = :ID_ANEXO, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
                                  " OBSERVACAO = :OBSERVACAO WHERE ID_ANEXO = :OLD_ID_ANEXO");
  UPD_MainTable.DeleteSQL.SetText("DELETE FROM TALVO_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :OLD_ID_ANEXO");
  cxGridTV = new ui::GridTableView(this, "cxGridTV", this);
  cxGridTV->SetAlign(ui::Align::Client);
  const std::pair<const char*, const char*> colunas[] = {
      {"DATA", "Data"}, {"USUARIO", "Usuário"}, {"NOME_ANEXO", "Arquivo"}, {"OBSERVACAO", "Comentário"}};
  for (const auto& [campo, titulo] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("cxGridTV") + campo, cxGridTV, campo);
    c->SetCaption(titulo);
    c->SetWidth(std::string(campo) == "OBSERVACAO" ? 250 : std::string(campo) == "NOME_ANEXO" ? 180 : 110);
  }
  cxGridTV->SetDataSource(&DS_MainTable);
  cxGridTV->SetReadOnly(true);
  // The key is taken from the sequence as soon as the row is inserted, so it is known before the
  // post and the detail form can use it to find the stored row.
  MainTable.AfterInsert = [](db::DataSet& ds) {
    ds.FieldByName("ID_ANEXO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_ANEXO_CLIENTE"));
    if (F_Entidade2_Cliente)
      ds.FieldByName("CODIGO_CLIENTE").SetValue(F_Entidade2_Cliente->qryCliente.FieldByName("CODIGO_CLIENTE").Value());
  };
  // The three buttons share one handler, which tells them apart by the sender. A double click
  // passes B_Altera as the sender and so opens the row for change.
  auto novo = ui::Handler(this, &TF_Entidade2_Cliente_Anexo::B_NovoClick);
  B_Novo->OnClick = novo;
  B_Altera->OnClick = novo;
  B_Exclui->OnClick = novo;
  cxGridTV->OnDblClick = [this](ui::Component*) { B_NovoClick(B_Altera); };
  OnShow = ui::Handler(this, &TF_Entidade2_Cliente_Anexo::FormShow);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Anexo::SpeedButton1Click);
}

void TF_Entidade2_Cliente_Anexo::FormShow(ui::Component* sender) {
  // The query is closed and given its client before the base handler runs, so the rows of a client
  // shown earlier are not kept. Without a client form the parameter is 0.
  MainTable.Close();
  MainTable.ParamByName("CODIGO_CLIENTE")
      .SetValue(F_Entidade2_Cliente ? F_Entidade2_Cliente->qryCliente.FieldByName("CODIGO_CLIENTE").Value() : db::Value(0));
  TF_EntryGrid5::FormShow(sender);
}

void TF_Entidade2_Cliente_Anexo::B_NovoClick(ui::Component* sender) {
  auto* d = ui::Form::Create<TF_Entidade2_Cliente_Anexo_Detalhe>(this);
  // Frees the detail form however the method ends, including by an exception. It runs at the end
  // of the method, so the detail form still exists while the list is closed and reopened.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  d->Liga(MainTable);
  if (sender == B_Novo)
    d->NovoRegistro(MainTable);
  else if (sender == B_Altera)
    d->AlteraRegistro(MainTable);
  else if (sender == B_Exclui)
    d->ExcluiRegistro(MainTable, true, 0);
  // The list shows the stored name.
  MainTable.Close();
  MainTable.Open();
}

// Returns an empty string, and not the bare temporary folder, when no usable file name remains.
// Callers take that as an attachment without a file.
std::string TF_Entidade2_Cliente_Anexo::ArquivoTemporario(const std::string& nomeAnexo) {
  // The stored name may carry a folder of the workstation that loaded it (either separator).
  const std::string nome = NomeArquivoSeguro(nomeAnexo);
  return nome.empty() ? std::string() : DiretorioTemporario() + nome;
}

void TF_Entidade2_Cliente_Anexo::SpeedButton1Click(ui::Component*) {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT NOME_ANEXO, ANEXO FROM TALVO_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :ID_ANEXO");
  q.Bind("ID_ANEXO", MainTable.FieldByName("ID_ANEXO").Value());
  // The row may have been deleted since the list was read; then nothing happens.
  if (!q.Step()) return;
  if (ArquivoTemporario(q.Column(0).AsString()).empty()) {
    ui::MessageDlg("O anexo não tem arquivo carregado.", ui::mtWarning, ui::mbOK);
    return;
  }
  const std::string escrito = AbreArquivoGuardado(this, q.Column(0).AsString(), BytesGuardados(q.Column(1)));
  // The last path is replaced only when a file was really written, so a cancelled or failed
  // opening keeps the earlier one.
  if (!escrito.empty()) ultimoArquivo = escrito;
}

// Accepts the contents as a blob or as text. Null becomes an empty string, which would be written
// as an empty file.
std::string TF_Entidade2_Cliente_Anexo::BytesGuardados(const db::Value& v) {
  if (v.IsBlob()) return std::string(v.AsBlob().begin(), v.AsBlob().end());
  return v.IsNull() ? std::string() : v.AsString();
}

// Returns the path that was written, or an empty string when the name is unusable, the dialog is
// cancelled or the write fails.
std::string TF_Entidade2_Cliente_Anexo::AbreArquivoGuardado(ui::Component* dono, const std::string& nomeAnexo,
                                                             const std::string& bytes) {
  const std::string arquivo = ArquivoTemporario(nomeAnexo);
  if (arquivo.empty()) return {};
  // A document or a picture opens with the desktop's program; anything else is only saved where the clerk chooses.
  std::string destino = arquivo;
  const bool abre = AbreComPrograma(arquivo);
  if (!abre) {
    ui::SaveDialog salvar(dono, "SaveDialogAnexo");
    // Only the part after the last slash is suggested: "/tmp/nota.pdf" gives "nota.pdf". Without a
    // slash, npos + 1 wraps to 0 and the whole name is kept.
    salvar.FileName = arquivo.substr(arquivo.find_last_of('/') + 1);
    salvar.Title = "Salvar anexo";
    if (!salvar.Execute() || salvar.FileName.empty()) return {};
    destino = salvar.FileName;
  }
  try {
    sys::WriteFileSafely(destino, bytes);
  } catch (const sys::PrivateFileError&) {
    ui::MessageDlg("Não foi possível gravar o arquivo " + destino + ".", ui::mtError, ui::mbOK);
    return {};
  }
  // The program is started only after the write has succeeded, and not for a file saved through
  // the dialog.
  if (abre) AbreNoShell()(destino);
  return destino;
}

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Cliente_Anexo_Detalhe") {
  SetCaption("Detalhe Anexo");
  SetClientSize(440, 170);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto* l = new ui::Label(this, "lbArquivo", corpo);
  l->SetCaption("Arquivo");
  l->SetBounds(8, 8, 100, 14);
  dbeNomeAnexo = new ui::DBEdit(this, "dbeNomeAnexo", corpo);
  dbeNomeAnexo->SetBounds(8, 24, 300, 21);
  dbeNomeAnexo->SetReadOnly(true);
  dbeNomeAnexo->SetColor(ui::ReadOnlyColor());
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", corpo);
  SpeedButton1->SetCaption("Anexar Arquivo");
  SpeedButton1->SetBounds(314, 23, 116, 23);
  auto* c = new ui::Label(this, "lbComentario", corpo);
  c->SetCaption("Comentário");
  c->SetBounds(8, 50, 100, 14);
  OBSERVACAO = new ui::DBMemo(this, "OBSERVACAO", corpo);
  OBSERVACAO->SetBounds(8, 66, 422, 60);
  OBSERVACAO->SetMaxLength(80);  // the column's width
  FirstTabField = OBSERVACAO;
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Anexo_Detalhe::SpeedButton1Click);
}

void TF_Entidade2_Cliente_Anexo_Detalhe::Liga(db::Query& q) {
  DS_Anexo.SetDataSet(&q);
  dbeNomeAnexo->SetField(ui::BindField(&DS_Anexo, "NOME_ANEXO"));
  OBSERVACAO->SetField(ui::BindField(&DS_Anexo, "OBSERVACAO"));
}

void TF_Entidade2_Cliente_Anexo_Detalhe::SpeedButton1Click(ui::Component*) {
  if (!MainTable) return;
  // The row must also be stored before the UPDATE below, which finds it by ID_ANEXO; for a new
  // attachment it would otherwise match nothing.
  Grava();  // the post collects the comment still being typed (the button takes no focus)
  const std::string arquivo = EscolheArquivo()(kFiltro);
  // Cancelling the choice does not undo the post above: the attachment stays with its comment and
  // without a new file.
  if (arquivo.empty()) return;
  QFile f(QString::fromStdString(arquivo));
  if (!f.open(QIODevice::ReadOnly)) {
    ui::MessageDlg("Não foi possível ler o arquivo " + arquivo + ".", ui::mtError, ui::mbOK);
    return;
  }
  const QByteArray bytes = f.readAll();
  // Only the file name is stored, without the folder it was picked from.
  const std::string nome = QFileInfo(f).fileName().toStdString();
  // The file goes in by its own statement because the query's insert and update do not carry it.
  // Contents and name are set together, so they cannot come to describe different files.
  DataModule_Library->Database1.Session().ExecuteWith(
      "UPDATE TALVO_FIN.ANEXO_CLIENTE SET ANEXO = :ANEXO, NOME_ANEXO = :NOME_ANEXO WHERE ID_ANEXO = :ID_ANEXO",
      {{"ANEXO", db::Value(db::Blob(bytes.begin(), bytes.end()))},
       {"NOME_ANEXO", nome},
       {"ID_ANEXO", MainTable->FieldByName("ID_ANEXO").Value()}});
  // The name is already stored; it is copied into the row so that the read-only box shows it. A
  // later post does not write it again, since the update statement leaves that column out.
  MainTable->Edit();
  MainTable->FieldByName("NOME_ANEXO").SetAsString(nome);
}

// The employee form's "Arquivos Digitais": documents of the person stored in the database under
// the entity's code, so every staff record of the entity lists the same files; added from disk,
// opened by the desktop from a copy in the temporary folder (under the stored name's file part
// only), deleted after the question.
#include <QColor>
#include <QFile>
#include <QFileInfo>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {
// An SQL comment, so it can be joined into a statement's text without changing what the statement
// does.
constexpr const char* kPRG = "/*PRG #4375*/";
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
db::Query& Entidade() { return F_Entidade2_Detalhe->qryEntidade; }
}  // namespace

// Sets up the query, its delete statement and the controls of the tab. No row is read here:
// AbreArquivos binds the entity's code and opens the query.
void TF_Entidade2_Funcionario::CriaArquivos() {
  Q_Arquivo.SetDatabase(&DataModule_Library->Database1);
  // With cached updates a Delete stays in memory until ApplyUpdates, which lets
  // B_ExcluiArquivoClick cancel it when the database refuses.
  Q_Arquivo.SetCachedUpdates(true);
  Q_Arquivo.SetUpdateObject(&Upd_Arquivo);
  // The size in KB under one megabyte, else in MB.
  Q_Arquivo.SQL().SetText(std::string("SELECT ") + kPRG +
                          " A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO, A.DATA_CRIACAO,"
                          " CASE WHEN NVL(LENGTH(A.ARQUIVO), 0) < 1048576"
                          " THEN TO_CHAR(NVL(LENGTH(A.ARQUIVO), 0) / 1024.0, '999,999.00') || ' KB'"
                          " ELSE TO_CHAR(LENGTH(A.ARQUIVO) / 1048576.0, '999,999.00') || ' MB' END TAMANHO"
                          " FROM TALVO_RH.FUNCIONARIO_ARQUIVO A WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO"
                          " ORDER BY A.ID_FUNCIONARIO_ARQUIVO");
  // Only a delete statement is given: the grid is read-only, and additions go by their own INSERT
  // in B_AdicionaArquivoClick.
  Upd_Arquivo.DeleteSQL.SetText(std::string("DELETE FROM ") + kPRG +
                                " TALVO_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO");
  Q_Arquivo.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  auto* barra = new ui::Panel(this, "pnlArquivos", tsArquivosDigitais);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(110);
  B_AdicionaArquivo = new ui::SpeedButton(this, "B_AdicionaArquivo", barra);
  B_AdicionaArquivo->SetCaption("&Adiciona");
  B_AdicionaArquivo->SetHint("Adiciona Arquivo");
  B_AdicionaArquivo->SetBounds(6, 8, 98, 24);
  B_ExcluiArquivo = new ui::SpeedButton(this, "B_ExcluiArquivo", barra);
  B_ExcluiArquivo->SetCaption("&Exclui");
  B_ExcluiArquivo->SetHint("Exclui Arquivo");
  B_ExcluiArquivo->SetBounds(6, 36, 98, 24);
  DBGrid2 = new ui::GridTableView(this, "DBGrid2", tsArquivosDigitais);
  DBGrid2->SetAlign(ui::Align::Client);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetDataSource(&dsArquivo);
  DBGrid2->SetCursor(Qt::PointingHandCursor);
  ui::GridColumn* descricao = cliente_tela::Coluna(this, DBGrid2, "DESCRICAO", "Descrição", 420);
  cliente_tela::Coluna(this, DBGrid2, "TAMANHO", "Tamanho", 120)->SetAlignment(Qt::AlignCenter);
  // A click opens the file: its name is drawn as a link.
  DBGrid2->OnCustomDrawCell = [descricao](ui::GridView*, ui::CellDrawInfo& c) {
    // Other columns, the size among them, keep the grid's normal drawing.
    if (c.Column != descricao) return;
    c.Underline = true;
    // A selected cell keeps its own font colour, since navy would be hard to read on the
    // selection's background.
    if (!c.Selected) c.FontColor = QColor(0, 0, 128);
  };
  auto* m = cliente_tela::Menu(this, DBGrid2, "pmArquivos");
  cliente_tela::Item(*this, m, "miAdicionaArquivo", "&Adiciona", "Ins", B_AdicionaArquivo);
  cliente_tela::Item(*this, m, "miExcluiArquivo", "&Exclui", "Ctrl+Del", B_ExcluiArquivo);
  B_AdicionaArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::B_AdicionaArquivoClick);
  B_ExcluiArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::B_ExcluiArquivoClick);
  // The column is ignored, so a click on the size opens the file as well.
  DBGrid2->OnCellClick = [this](ui::GridView*, ui::GridColumn*) { AbreArquivoDigital(); };
}

// Reloads the list. The column is named ID_FUNCIONARIO but holds CODIGO_ENTIDADE of the detail
// form's entity; the INSERT below writes the same value, so the two must change together or new
// files would not be listed.
void TF_Entidade2_Funcionario::AbreArquivos() {
  Q_Arquivo.Close();
  Q_Arquivo.ParamByName("ID_FUNCIONARIO").SetValue(Entidade().FieldByName("CODIGO_ENTIDADE").Value());
  Q_Arquivo.Open();
}

void TF_Entidade2_Funcionario::B_AdicionaArquivoClick(ui::Component*) {
  // Tested again here, so a call that reaches the handler while the button is disabled does
  // nothing.
  if (!B_AdicionaArquivo->Enabled()) return;
  if (F("CODIGO_EMPRESA").IsNull()) {
    ui::MessageDlg("A Empresa deve ser selecionada", ui::mtWarning, ui::mbOK);
    // Abort leaves by an exception, so nothing below runs without a company.
    ui::Abort();
  }
  if (!GravaAntes(true)) return;
  // EscolheArquivo gives a callable that may be unset; it is tested before the call, and an unset
  // one counts as no choice.
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()("") : std::string();
  const QFileInfo info(QString::fromStdString(arquivo));
  // An empty path, a file that is gone or a name of blanks only ends the addition without a
  // message.
  if (arquivo.empty() || !info.exists() || info.fileName().trimmed().isEmpty()) return;
  QFile f(info.filePath());
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo + ".");
  // The whole content is read into memory and copied again into the blob bound below, so a 10 MB
  // file takes about 20 MB for a moment.
  const QByteArray bytes = f.readAll();
  // This goes straight to the session and not through Q_Arquivo's cache, so the open list does not
  // know the row until it is reloaded.
  Sessao().ExecuteWith(std::string("INSERT INTO ") + kPRG +
                           " TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, DATA_CRIACAO,"
                           " ARQUIVO) VALUES (:ID, :FUNCIONARIO, :DESCRICAO, :DATA, :ARQUIVO)",
                       {{"ID", db::Value(ProximaSequencia("TALVO_RH.SQ_FUNCIONARIO_ARQUIVO"))},
                        {"FUNCIONARIO", Entidade().FieldByName("CODIGO_ENTIDADE").Value()},
                        {"DESCRICAO", info.fileName().toStdString()},
                        {"DATA", db::Value(DataHoraServidor()), true},
                        {"ARQUIVO", db::Value(db::Blob(bytes.begin(), bytes.end()))}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
  // Reloading after the commit also brings the size text, which the SELECT computes.
  AbreArquivos();
}

void TF_Entidade2_Funcionario::B_ExcluiArquivoClick(ui::Component*) {
  if (!B_ExcluiArquivo->Enabled()) return;
  // Checked before the question, so an empty list never asks for a confirmation.
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty() || Q_Arquivo.FieldByName("ID_FUNCIONARIO_ARQUIVO").IsNull()) return;
  if (ui::MessageDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  try {
    // Delete marks the row in the cache, ApplyUpdates sends the DELETE, and the commit makes it
    // last.
    Q_Arquivo.Delete();
    Q_Arquivo.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    // The database is rolled back before the cache is dropped and the list read again, so the file
    // reappears; the error then goes on to the caller.
    if (base.InTransaction()) base.Rollback();
    Q_Arquivo.CancelUpdates();
    AbreArquivos();
    throw;
  }
  // The cache is cleared only after the commit: done earlier, a failed commit would leave
  // CancelUpdates nothing to restore.
  Q_Arquivo.CommitUpdates();
  AbreArquivos();
}

// Writes the current row's content to a temporary copy and opens that. Nothing here reads the copy
// back, so changes made to it do not reach the database.
void TF_Entidade2_Funcionario::AbreArquivoDigital() {
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return;
  const std::string caminho = GravaArquivoTemporario(Q_Arquivo.FieldByName("DESCRICAO").AsString(),
                                                     Q_Arquivo.FieldByName("ARQUIVO").AsBlob());
  // An empty path is how GravaArquivoTemporario reports that the copy was not written.
  if (caminho.empty())
    throw std::runtime_error("Não foi possível gravar o arquivo " + Q_Arquivo.FieldByName("DESCRICAO").AsString() + ".");
  AbreArquivo(caminho);
}

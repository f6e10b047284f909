/*
 * Edits one occurrence of a client and attaches a file to it. Liga binds the controls, FormShow
 * then sets the state that depends on the row (the reason list and whether a file may still be
 * attached), and DepoisDoNovo opens the controls for typing on a new row. Attaching saves the row
 * first, writes the file straight to the table with an UPDATE, and then copies the file name into
 * the open dataset.
 */
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ServicosRegistro.h"

namespace {
// Captions and patterns alternate, separated by bars, so each file type takes two entries.
const char* const kFiltro = "Texto (*.txt)|*.txt|PDF (*.pdf)|*.pdf|Word (*.doc)|*.doc|Excel (*.xls)|*.xls";
}  // namespace

TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(ui::Component* owner)
    : TGravacaoPropriaCliente(owner, "F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia") {
  SetCaption("Detalhes Ocorrência");
  SetClientSize(520, 370);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 140, 14});
  };
  rotulo("lbData", "Data", 8, 8);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(8, 24, 140, 21);
  rgTipoOcorrencia = new ui::DBRadioGroup(this, "rgTipoOcorrencia", corpo);
  rgTipoOcorrencia->SetCaption("Tipo Ocorrência");
  rgTipoOcorrencia->SetItems({"Serasa", "SCI", "SPC", "Sefaz", "SCPC Boa Vista", "Outras"});
  // Values pairs with the captions by position. "B" is at index 4, which rgTipoOcorrenciaClick
  // tests, while FormShow tests the letter; reordering the list means changing that index too.
  rgTipoOcorrencia->Values = {"E", "S", "P", "Z", "B", "O"};
  rgTipoOcorrencia->SetColumns(3);
  rgTipoOcorrencia->SetBounds(8, 52, 504, 62);
  rotulo("lbMotivo", "Motivo Ocorrência", 8, 120);
  cbMotivo = new ui::DBLookupComboBox(this, "cbMotivo", corpo);
  cbMotivo->SetBounds(8, 136, 504, 21);
  rotulo("lbHistorico", "Histórico", 8, 164);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(8, 180, 504, 100);
  DBMemo1->SetMaxLength(1024);  // as the column holds
  rotulo("lbArquivo", "Arquivo", 8, 286);
  edtNomeArquivo = new ui::DBEdit(this, "edtNomeArquivo", corpo);
  edtNomeArquivo->SetBounds(8, 302, 380, 21);
  edtNomeArquivo->SetReadOnly(true);
  edtNomeArquivo->SetColor(ui::ReadOnlyColor());
  edtNomeArquivo->SetTabStop(false);
  btnArquivo = new ui::SpeedButton(this, "btnArquivo", corpo);
  btnArquivo->SetCaption("Anexar Arquivo");
  btnArquivo->SetBounds(394, 300, 118, 25);
  FirstTabField = DBEdit1;
  // The handler already set by the base is kept and runs before FormShow; replacing it outright
  // would drop its work.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  rgTipoOcorrencia->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::rgTipoOcorrenciaClick);
  btnArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::btnArquivoClick);
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::Liga(db::Query& q) {
  if (DS_Ocorrencia.GetDataSet() == &q) return;
  DS_Ocorrencia.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Ocorrencia, "DATA"));
  rgTipoOcorrencia->SetField(ui::BindField(&DS_Ocorrencia, "TIPO_CONSULTA"));
  cbMotivo->SetField(ui::BindField(&DS_Ocorrencia, "BV_MOTIVO_OCORRENCIA"));
  DBMemo1->SetField(ui::BindField(&DS_Ocorrencia, "HISTORICO"));
  edtNomeArquivo->SetField(ui::BindField(&DS_Ocorrencia, "NOME_ARQUIVO"));
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::FormShow(ui::Component*) {
  if (!MainTable) return;
  // A row carries one file: once NOME_ARQUIVO is filled, the button stays off for that row.
  btnArquivo->SetEnabled(MainTable->FieldByName("NOME_ARQUIVO").AsString().empty());
  // The reasons are read from the database at each showing, so the list follows changes made in
  // the view between openings.
  std::vector<ui::DBLookupComboBox::Entry> motivos;
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT CODIGO_MOTIVO_OCORRENCIA, DESCRICAO_MOTIVO_OCORRENCIA FROM TALVO_FIN.V_MOTIVO_OCORRENCIA_SCPC_BV"
      " ORDER BY DESCRICAO_MOTIVO_OCORRENCIA");
  while (q.Step()) motivos.push_back({q.Column(0).AsString(), q.Column(1).AsString()});
  cbMotivo->SetList(std::move(motivos));
  cbMotivo->SetEnabled(MainTable->FieldByName("TIPO_CONSULTA").AsString() == "B");
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::rgTipoOcorrenciaClick(ui::Component*) {
  // The click judges by the selected item, not by the dataset field, so the reason list follows
  // the choice on screen.
  cbMotivo->SetEnabled(rgTipoOcorrencia->ItemIndex() == 4);
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::DepoisDoNovo() {
  // The button may still be off from a row that had a file, and a new row has none yet.
  btnArquivo->SetEnabled(true);
  // Taxpayer-lookup occurrences are shown read-only; a new one is typed.
  DBEdit1->SetReadOnly(false);
  rgTipoOcorrencia->SetEnabled(true);
  DBMemo1->SetReadOnly(false);
}

void TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia::btnArquivoClick(ui::Component*) {
  if (!MainTable || !btnArquivo->Enabled()) return;
  // The row must already be in the table, because the UPDATE below finds it by its key and would
  // otherwise change nothing.
  Grava();
  const std::string arquivo = EscolheArquivo()(kFiltro);
  if (arquivo.empty()) return;
  QFile f(QString::fromStdString(arquivo));
  if (!f.open(QIODevice::ReadOnly)) {
    ui::MessageDlg("Não foi possível ler o arquivo " + arquivo + ".", ui::mtError, ui::mbOK);
    return;
  }
  const QByteArray bytes = f.readAll();
  // Only the last part of the path is kept: "/docs/carta.pdf" is stored as "carta.pdf".
  const std::string nome = QFileInfo(f).fileName().toStdString();
  // The content goes in twice: as text decoded from UTF-8 in ARQUIVO, and byte for byte in
  // ARQUIVO_OCORRENCIA. For a PDF or Word file only the second keeps the exact bytes, since
  // decoding replaces invalid sequences.
  DataModule_Library->Database1.Session().ExecuteWith(
      "UPDATE TALVO_FIN.OCORRENCIA_CLIENTE SET ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO,"
      " ARQUIVO_OCORRENCIA = :ARQUIVO_OCORRENCIA WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE",
      {{"ARQUIVO", db::Value(QString::fromUtf8(bytes).toStdString())},
       {"NOME_ARQUIVO", nome},
       {"ARQUIVO_OCORRENCIA", db::Value(db::Blob(bytes.begin(), bytes.end()))},
       {"SEQUENCIAL_OCORRENCIA_CLIENTE", MainTable->FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").Value()}});
  // The UPDATE bypassed the dataset, so the name is set here as well for the form to show it; this
  // leaves the row in edit state.
  MainTable->Edit();
  MainTable->FieldByName("NOME_ARQUIVO").SetAsString(nome);
  btnArquivo->SetEnabled(false);
}

/*
 * Edits one document row of the dataset handed to Liga, which must be called before the dialog is
 * used, because the constructor creates the controls without fields. Each show reloads the type
 * and result lists. The file button works apart from the field edits: it saves the row, writes the
 * PDF straight to the table by key, and then saves the file name through the dataset. Both paths
 * share the current record of DS_Documento.
 */
#include "registry/U_EntidadePecuaristaDocumentos.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ServicosRegistro.h"

TF_EntidadePecuaristaDocumentos::TF_EntidadePecuaristaDocumentos(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_EntidadePecuaristaDocumentos") {
  SetCaption("Documentos Pecuarista");
  SetClientSize(520, 260);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 160) {
    new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  rotulo("lbCodigo", "Código", 8, 8);
  dbeCodigo = new ui::DBEdit(this, "dbeCodigo", corpo);
  dbeCodigo->SetBounds(8, 24, 80, 21);
  dbeCodigo->SetReadOnly(true);
  dbeCodigo->SetTabStop(false);
  rotulo("lbDescricao", "Descrição", 96, 8);
  dbeDescricao = new ui::DBEdit(this, "dbeDescricao", corpo);
  dbeDescricao->SetBounds(96, 24, 416, 21);
  rotulo("lbTipo", "Tipo", 8, 52);
  cbTipo = new ui::DBLookupComboBox(this, "cbTipo", corpo);
  cbTipo->SetBounds(8, 68, 504, 21);
  rotulo("lbArquivo", "Arquivo", 8, 96);
  dbeArquivo = new ui::DBEdit(this, "dbeArquivo", corpo);
  dbeArquivo->SetBounds(8, 112, 470, 21);
  dbeArquivo->SetReadOnly(true);
  dbeArquivo->SetTabStop(false);
  sbArquivo = new ui::SpeedButton(this, "sbArquivo", corpo);
  sbArquivo->SetCaption("...");
  sbArquivo->SetBounds(482, 112, 30, 21);
  rotulo("lbDataValidade", "Data Validade", 8, 140);
  dbeDataValidade = new ui::DBDateEdit(this, "dbeDataValidade", corpo);
  dbeDataValidade->SetBounds(8, 156, 110, 21);
  rotulo("lbDataEmissao", "Data Emissão Certidão", 130, 140);
  dbeDataEmissao = new ui::DBDateEdit(this, "dbeDataEmissao", corpo);
  dbeDataEmissao->SetBounds(130, 156, 110, 21);
  rotulo("lbResultado", "Resultado", 252, 140);
  cbResultado = new ui::DBLookupComboBox(this, "cbResultado", corpo);
  cbResultado->SetBounds(252, 156, 260, 21);
  FirstTabField = dbeDescricao;
  // The base handler is kept and called first; assigning OnShow without it would drop the base's
  // own show step.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  sbArquivo->OnClick = ui::Handler(this, &TF_EntidadePecuaristaDocumentos::sbArquivoClick);
}

void TF_EntidadePecuaristaDocumentos::Liga(db::Query& q) {
  // Repeated calls with the same query do nothing, so the fields are bound again only when the
  // dataset changes.
  if (DS_Documento.GetDataSet() == &q) return;
  DS_Documento.SetDataSet(&q);
  dbeCodigo->SetField(ui::BindField(&DS_Documento, "ID_PECUARISTA_DOCUMENTOS"));
  dbeDescricao->SetField(ui::BindField(&DS_Documento, "DESCRICAO"));
  cbTipo->SetField(ui::BindField(&DS_Documento, "TIPO"));
  dbeArquivo->SetField(ui::BindField(&DS_Documento, "NOME_ARQUIVO"));
  dbeDataValidade->SetField(ui::BindField(&DS_Documento, "DATA_VALIDADE"));
  dbeDataEmissao->SetField(ui::BindField(&DS_Documento, "DATA_EMISSAO_CERTIDAO"));
  cbResultado->SetField(ui::BindField(&DS_Documento, "RESULTADO"));
}

void TF_EntidadePecuaristaDocumentos::FormShow(ui::Component*) {
  db::Connection& s = DataModule_Library->Database1.Session();
  std::vector<ui::DBLookupComboBox::Entry> tipos, resultados;
  // The list text joins code and description, so code 3 with description Certidão would read
  // 3-Certidão, while the field stores just the code.
  auto t = s.Prepare("SELECT CODIGO, CODIGO || '-' || DESCRICAO FROM TALVO_PEC.V_TIPO_DOC_PECUARISTA_SMGEO ORDER BY CODIGO");
  while (t.Step()) tipos.push_back({t.Column(0).AsString(), t.Column(1).AsString()});
  auto r = s.Prepare("SELECT CODIGO, DESCRICAO FROM TALVO_PEC.V_RESULT_DOC_PECUARISTA_SMGEO ORDER BY CODIGO");
  while (r.Step()) resultados.push_back({r.Column(0).AsString(), r.Column(1).AsString()});
  cbTipo->SetList(std::move(tipos));
  cbResultado->SetList(std::move(resultados));
}

void TF_EntidadePecuaristaDocumentos::sbArquivoClick(ui::Component*) {
  db::DataSet* q = DS_Documento.GetDataSet();
  if (!q || !EscolheArquivo()) return;
  const std::string arquivo = EscolheArquivo()("Arquivos pdf (*.pdf)|*.pdf");
  // An empty or blank name means no file was chosen; it ends the click before the record is
  // touched.
  if (QString::fromStdString(arquivo).trimmed().isEmpty()) return;
  QFile f(QString::fromStdString(arquivo));
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly)) {
    ui::MessageDlg("Não foi possível ler o arquivo " + arquivo + ".", ui::mtError, ui::mbOK);
    return;
  }
  // The file is read completely before the first save, so an unreadable file leaves the record as
  // it was.
  const QByteArray bytes = f.readAll();
  const std::string nome = QFileInfo(f).fileName().toStdString();
  // Posts a pending edit, then sends the cached changes to the database. A dataset that is not a
  // db::Query is only posted.
  auto grava = [q] {
    if (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert) q->Post();
    auto* query = dynamic_cast<db::Query*>(q);
    if (query) {
      query->ApplyUpdates();
      query->CommitUpdates();
    }
  };
  // The first save puts a new document's row in the table; without it the UPDATE below would find
  // no row for the key and the PDF would be lost.
  grava();
  q->Edit();
  DataModule_Library->Database1.Session().ExecuteWith(
      "UPDATE TALVO_PEC.PECUARISTA_DOCUMENTOS SET ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME"
      " WHERE ID_PECUARISTA_DOCUMENTOS = :K",
      {{"ARQUIVO", db::Value(db::Blob(bytes.begin(), bytes.end()))}, {"NOME", nome},
       {"K", q->FieldByName("ID_PECUARISTA_DOCUMENTOS").Value()}});
  // The name is written again through the dataset so that the screen and the cached row agree with
  // the direct UPDATE. It needs the Edit made before, since the save left the record out of
  // editing.
  q->FieldByName("NOME_ARQUIVO").SetAsString(nome);
  grava();
  // Leaves the record in Edit, so the user can go on changing the other fields.
  q->Edit();
}

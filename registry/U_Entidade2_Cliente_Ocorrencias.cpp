// TF_Entidade2_Cliente, tabs "Ocorrências" (dated notes of credit-bureau and
// tax-authority consultations, one optional file each; tax-authority ones are
// locked) and "Bloqueios" (the client's blocks and unblocks, read only).
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"

using namespace cliente_tela;

namespace {
// Pairs the letter stored in TIPO_CONSULTA with the name shown in the list.
struct TipoConsulta {
  const char* letra;
  const char* nome;
};
// Q_OcorrenciaBeforePost searches this table by letter. Two letters carry rules of their own
// elsewhere in the code: Z locks the occurrence and B demands a reason.
const TipoConsulta kTipos[] = {{"E", "Serasa"}, {"S", "SCI"},   {"P", "SPC"},
                               {"O", "Outras"}, {"Z", "Sefaz"}, {"B", "SCPC Boa Vista"}};
}  // namespace

void TF_Entidade2_Cliente::CriaOcorrencias() {
  Q_Bloqueio.SetDatabase(&DataModule_Library->Database1);
  Q_Bloqueio.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,"
      " DECODE(TIPO, 'B', 'Bloqueado', 'Desbloqueado') DESCRICAO_TIPO, USUARIO"
      " FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA");
  Q_Ocorrencia.BeforePost = [this](db::DataSet& ds) { Q_OcorrenciaBeforePost(ds); };
  Q_Ocorrencia.AfterOpen = [](db::DataSet& ds) {
    // Clears the required flag of each column after every open, so a new row can be posted while
    // the columns filled by lookups are still empty. The rules that matter are checked in
    // Q_OcorrenciaBeforePost.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  tsOcorrencias = new ui::TabSheet(this, "tsOcorrencias", PageControl1);
  tsOcorrencias->SetCaption("Ocorrências");
  QWidget* oc = tsOcorrencias;
  SpeedButton14 = Botao(this, oc, "SpeedButton14", "Adiciona", 8, 6, 90);
  SpeedButton15 = Botao(this, oc, "SpeedButton15", "Modifica", 102, 6, 90);
  SpeedButton16 = Botao(this, oc, "SpeedButton16", "Exclui", 196, 6, 90);
  btnArquivo = Botao(this, oc, "btnArquivo", "&Abrir Anexo", 290, 6, 110);
  DBGrid8 = new ui::GridTableView(this, "DBGrid8", oc);
  DBGrid8->SetBounds(8, 36, 840, 450);
  Coluna(this, DBGrid8, "DATA", "Data", 120);
  Coluna(this, DBGrid8, "USUARIO", "Usuário", 90);
  Coluna(this, DBGrid8, "DESC_TIPO_CONSULTA", "Consulta", 100);
  Coluna(this, DBGrid8, "DESCRICAO_MOTIVO_OCORRENCIA", "Motivo Ocorrência", 140);
  Coluna(this, DBGrid8, "HISTORICO_REDUZIDO", "Histórico", 280);
  Coluna(this, DBGrid8, "NOME_ARQUIVO", "Anexo", 100);
  DBGrid8->SetDataSource(&DS_Ocorrencia);
  DBGrid8->SetReadOnly(true);
  PopupMenuOcorrencia = cliente_tela::Menu(this, DBGrid8, "PopupMenuOcorrencia");
  Adiciona5 = cliente_tela::Item(*this, PopupMenuOcorrencia, "Adiciona5", "Adiciona", "Ins", SpeedButton14);
  Modifica5 = cliente_tela::Item(*this, PopupMenuOcorrencia, "Modifica5", "Modifica", "Enter", SpeedButton15);
  Exclui5 = cliente_tela::Item(*this, PopupMenuOcorrencia, "Exclui5", "Exclui", "Ctrl+Del", SpeedButton16);
  // The three buttons share one handler, which tells them apart by the sender; a new button added
  // to this list would act as Adiciona unless the handler knows it.
  for (ui::SpeedButton* b : {SpeedButton14, SpeedButton15, SpeedButton16})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton14Click);
  btnArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnArquivoClick);
  // A double click goes through the button, so it does nothing while the form keeps that button
  // disabled.
  DBGrid8->OnDblClick = [this](ui::Component*) {
    if (SpeedButton15->Enabled()) SpeedButton15->Click();
  };

  tsBloqueios = new ui::TabSheet(this, "tsBloqueios", PageControl1);
  tsBloqueios->SetCaption("Bloqueios");
  DBGrid_Bloqueio = new ui::GridTableView(this, "DBGrid_Bloqueio", tsBloqueios);
  DBGrid_Bloqueio->SetBounds(8, 8, 840, 478);
  Coluna(this, DBGrid_Bloqueio, "DATA", "Data", 130);
  Coluna(this, DBGrid_Bloqueio, "MOTIVO", "Motivo", 420);
  Coluna(this, DBGrid_Bloqueio, "DESCRICAO_TIPO", "Tipo", 110);
  Coluna(this, DBGrid_Bloqueio, "USUARIO", "Usuário", 110);
  DBGrid_Bloqueio->SetDataSource(&DS_Bloqueio);
  DBGrid_Bloqueio->SetReadOnly(true);
}

void TF_Entidade2_Cliente::SpeedButton14Click(ui::Component* sender) {
  if (!SpeedButton14->Enabled() && !SpeedButton15->Enabled() && !SpeedButton16->Enabled()) return;
  auto* botao = dynamic_cast<ui::SpeedButton*>(sender);
  if (botao && !botao->Enabled()) return;
  if (ClienteEditando()) {
    // The client is saved before its occurrence. If the checks pass, a failed save stops here. If
    // a check fails, a stored client may still receive the occurrence, since its code exists,
    // while a new one may not.
    if (ValidaCEPCobranca(C("CEP_COBRANCA").AsString()) && ValidaCNPJMatriz()) {
      if (!GravaAntesDoFilho()) return;
    } else if (qryCliente.State() == db::DataSetState::Insert) {
      // A client never stored has no code an occurrence could point at.
      return;
    }
  }
  if (sender == SpeedButton16) {
    if (Q_Ocorrencia.IsEmpty()) return;
    if (Q_Ocorrencia.FieldByName("TIPO_CONSULTA").AsString() == "Z") {
      ui::MessageDlg("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.",
                     ui::mtError, ui::mbOK);
      return;
    }
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    Q_Ocorrencia.Delete();
    // Delete alone only changes the cached rows; this call sends the deletion to the database.
    GravaJa(Q_Ocorrencia);
    return;
  }
  auto* d = ui::Form::Create<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>(this);
  // Frees the dialog on each way out of the method, including the early return below for an empty
  // list.
  Libera libera{d};
  d->Liga(Q_Ocorrencia);
  if (sender == SpeedButton15) {
    if (Q_Ocorrencia.IsEmpty()) return;
    // Tax-authority occurrences keep what the lookup wrote.
    const bool sefaz = Q_Ocorrencia.FieldByName("TIPO_CONSULTA").AsString() == "Z";
    d->DBEdit1->SetReadOnly(sefaz);
    d->rgTipoOcorrencia->SetEnabled(!sefaz);
    d->DBMemo1->SetReadOnly(sefaz);
    d->AlteraRegistro(Q_Ocorrencia);
  } else {
    d->NovoRegistro(Q_Ocorrencia);
  }
}

void TF_Entidade2_Cliente::Q_OcorrenciaBeforePost(db::DataSet& ds) {
  // The short column shown in the list is refilled from the full text on each post, so the list
  // follows an edit without being read again.
  ds.FieldByName("HISTORICO_REDUZIDO").SetValue(ds.FieldByName("HISTORICO").Value());
  const std::string tipo = ds.FieldByName("TIPO_CONSULTA").AsString();
  // A letter missing from the table leaves the description as it was.
  for (const auto& t : kTipos)
    if (tipo == t.letra) ds.FieldByName("DESC_TIPO_CONSULTA").SetAsString(t.nome);
  db::Field& motivo = ds.FieldByName("BV_MOTIVO_OCORRENCIA");
  if (tipo == "B") {
    if (motivo.IsNull() || motivo.AsInteger() == 0) {
      ui::MessageDlg("Atenção! Quando o Tipo Ocorrência for \"SCPC Boa Vista\" o Motivo Ocorrência deve ser informado.",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // MAX makes the query give one row whatever it finds: the description of the reason, or null
    // when the code is not in the view.
    ds.FieldByName("DESCRICAO_MOTIVO_OCORRENCIA")
        .SetValue(DataModule_Library->Database1.Session().QueryValue(
            "SELECT MAX(DESCRICAO_MOTIVO_OCORRENCIA) FROM TALVO_FIN.V_MOTIVO_OCORRENCIA_SCPC_BV"
            " WHERE CODIGO_MOTIVO_OCORRENCIA = :M",
            {{"M", motivo.Value()}}));
  } else if (motivo.AsInteger() > 0) {
    // The reason belongs to type B alone. If an occurrence with reason 7 is changed from B to E,
    // the reason goes to 0 and its description is cleared; a null or zero reason is left as it is.
    motivo.SetAsInteger(0);
    ds.FieldByName("DESCRICAO_MOTIVO_OCORRENCIA").Clear();
  }
}

void TF_Entidade2_Cliente::btnArquivoClick(ui::Component*) {
  if (!Q_Ocorrencia.Active() || Q_Ocorrencia.IsEmpty()) return;
  // The file is read from the table by the key of the current row, so what opens is the stored
  // attachment, not a value held in the list.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM TALVO_FIN.OCORRENCIA_CLIENTE"
      " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE");
  q.Bind("SEQUENCIAL_OCORRENCIA_CLIENTE", Q_Ocorrencia.FieldByName("SEQUENCIAL_OCORRENCIA_CLIENTE").Value());
  if (!q.Step() || EmBranco(q.Column(0).AsString())) {
    ui::MessageDlg("Não há aquivo em anexo! Verifique.", ui::mtInformation, ui::mbOK);
    return;
  }
  // Only the stored name's file part: a name may never lead out of the temporary folder.
  if (TF_Entidade2_Cliente_Anexo::ArquivoTemporario(q.Column(0).AsString()).empty()) {
    ui::MessageDlg("Não há aquivo em anexo! Verifique.", ui::mtInformation, ui::mbOK);
    return;
  }
  // ARQUIVO_OCORRENCIA comes first, and ARQUIVO is tried only when the first column holds no
  // bytes.
  std::string bytes = TF_Entidade2_Cliente_Anexo::BytesGuardados(q.Column(2));
  if (bytes.empty()) bytes = TF_Entidade2_Cliente_Anexo::BytesGuardados(q.Column(1));
  const std::string escrito = TF_Entidade2_Cliente_Anexo::AbreArquivoGuardado(this, q.Column(0).AsString(), bytes);
  // An empty result means no path to keep, so the last path remembered stays.
  if (!escrito.empty()) ultimoAnexoOcorrencia = escrito;
}

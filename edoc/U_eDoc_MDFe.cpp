// The manager's MDF-e page, the steps both managers share: the page set-up,
// the list beside load lists and trips, ticking and the selection, the checks
// of each action, the manifest updates and the result lines, the actions'
// facades (send, resolve, cancel, close, e-mail, XML export, DAMDFE preview,
// observations, the driver inclusion through the service). What reaches the
// authority is each manager's own.
#include <QDateTime>
#include <QString>

#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDocObservacao.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_MDFe_Sql.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

std::string Numero(db::DataSet& q) { return db::FormatNumber(q.FieldByName("NUMERO_MDFE").AsFloat()); }
int Id(db::DataSet& q) { return static_cast<int>(q.FieldByName("ID_MDFE").AsInteger()); }

// One manifest update: its statement as a block, the given message and the database's on failure.
void Bloco(const std::string& sql, db::Params params, const std::string& mensagem) {
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
    q.ExecSQL();
  } catch (const std::exception& e) {
    throw std::runtime_error(mensagem + (mensagem.empty() ? "" : "\r") + e.what());
  }
}

// An update inside the replication mode, which is switched off again on any error.
void BlocoReplicacao(const std::string& sql, db::Params params, const std::string& mensagem) {
  db::Connection& c = DataModule_Library->Database1.Session();
  try {
    c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    c.ExecuteWith(sql, params);
    c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
  } catch (const std::exception& e) {
    try {
      c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (const std::exception&) {
      // The update's own failure is the one to report.
    }
    throw std::runtime_error(mensagem + (mensagem.empty() ? "" : "\r") + e.what());
  }
}

db::Value Texto(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

}  // namespace

// --- set-up, list and selection ----------------------------------------------------------------------

void TF_eDoc_Frame::MontaPaginaMDFe() {
  Q_MDFeSelecionado.SetDatabase(&DataModule_Library->Database1);
  Q_MDFeSelecionado.Name = "Q_MDFeSelecionado";
  Q_MDFeSelecionado.SQL().SetText(edoc_sql::kMDFeSelecionado);
  Q_MDFe.SQL().SetText(edoc_sql::kMDFe);
  Q_MDFe.AfterOpen = [this](db::DataSet& ds) {
    Q_NFeAfterOpen(ds);
    if (auto* f = ds.FindField("TOTAL_VALOR_MERCADORIA_TRANSP")) f->DisplayFormat = "#,0.00";
    if (auto* f = ds.FindField("TOTAL_QUANTIDADE_DOC")) f->DisplayFormat = "#,0";
  };
  for (const char* oculta : {"ID_MDFE", "EMITENTE_ID_ENTIDADE"})
    if (ui::GridColumn* c = cxGridDBTVMDFe->ColumnByFieldName(oculta)) c->SetVisible(false);
  Q_Viagem.AfterScroll = [this](db::DataSet& ds) { Q_ViagemAfterScroll(ds); };
  btnEncerra->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnEncerraClick);
  btnObservacaoMDFe->OnClick = ui::Handler(this, &TF_eDoc_Frame::btnObservacaoMDFeClick);
  btnInserirCondutor = new ui::Button(this, "btnInserirCondutor", btnObservacaoMDFe->parentWidget());
  btnInserirCondutor->SetCaption("Inserir Condutor");
  btnInserirCondutor->SetBounds(104, 3, 110, btnObservacaoMDFe->Height());
  btnInserirCondutor->SetVisible(false);
  btnInserirCondutor->OnClick = [this](ui::Component* s) { btnInserirCondutorClick(s); };
}

void TF_eDoc_Frame::gerenciarMDFe() {
  MostraSomente(TabSheetMDFe);
  Panel4->SetVisible(true);
  btnEncerra->SetVisible(true);
  btnPreview->SetVisible(true);
  btnExporta->SetVisible(true);
  btnInserirCondutor->SetVisible(false);
  for (ui::Button* b : {btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso, BtnCertificados})
    b->SetVisible(false);
  LblDanfeDacte->SetCaption("DAMDFE");
  LblDanfeDacte->SetLeft(350);
  PosicionaBotoesImpressao(350);
  Q_MDFe.Close();
  Q_MDFe.SQL().SetText(edoc_sql::kMDFe);
  Q_MDFe.Open();
  if (Q_MDFe.IsEmpty()) {
    ui::MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
    return;
  }
  AtualizaParametrosEdoc();
  VerificaVencimentoCertificado("mdfe");
  if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
    CarregaMotivosContingencia(Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
  PreparaModosPagina("MDFe");
  ShowModal();
}

void TF_eDoc_Frame::Q_ViagemAfterScroll(db::DataSet& ds) {
  if (TabSheetRomaneio->TabVisible() && PageControl1->ActivePage() == TabSheetRomaneio) return;
  if (ds.IsEmpty() || ds.ControlsDisabled()) return;
  const int viagem = static_cast<int>(ds.FieldByName("ID_CTE_VIAGEM").AsInteger());
  if (viagem == v_sequencial_viagem_selecionada) return;
  v_sequencial_viagem_selecionada = viagem;
  VerificaMDFeViagem(0, viagem);
}

void TF_eDoc_Frame::VerificaMDFeViagem(int sequencial_romaneio, int id_viagem) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(edoc_sql::kVerificaFatViaMDFe);
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
  q.ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_viagem);
  q.Open();
  if (!q.IsEmpty()) habilitaEdocViagem(sequencial_romaneio, id_viagem);
}

void TF_eDoc_Frame::habilitaEdocViagem(int sequencial_romaneio, int id_viagem) {
  Q_MDFe.Close();
  Q_MDFe.SQL().SetText(edoc_sql::kMDFeRomaneioViagem);
  Q_MDFe.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
  Q_MDFe.ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_viagem);
  Q_MDFe.Open();
  if (!Q_MDFe.IsEmpty()) TabSheetMDFe->SetTabVisible(true);
}

db::Query& TF_eDoc_Frame::selecionarMDFe() {
  LimpaClausulaIn(1);
  SelecionaGrade(cxGridDBTVMDFe, "ID_MDFE", false);
  Q_MDFeSelecionado.Close();
  Q_MDFeSelecionado.Open();
  Q_MDFeSelecionado.First();
  return Q_MDFeSelecionado;
}

void TF_eDoc_Frame::marcarMDFes(int valor) {
  ReabreMarcavel(Q_MDFe);
  Q_MDFe.First();
  MarcaGrade(cxGridDBTVMDFe, Q_MDFe, "ID_MDFE", valor, false);
}

void TF_eDoc_Frame::inverterSelecaoMDFes() {
  Q_MDFe.First();
  MarcaGrade(cxGridDBTVMDFe, Q_MDFe, "ID_MDFE", 0, true);
}

TFormaEmissao TF_eDoc_Frame::FormaEmissaoMDFe() {
  TFormaEmissao forma;
  if (comboModo->ItemIndex() == 1) {
    forma.codigo = 2;
    forma.descricao = "CONTINGENCIA";
  } else {
    forma.codigo = 1;
    forma.descricao = "NORMAL";
  }
  MotivoContingencia(forma.MotivoContingencia);
  return forma;
}

void TF_eDoc_Frame::RemarcaMDFeProcessados(db::DataSet& selecao) {
  // Only the list is reopened: a transaction the host's connection has open is not this screen's to end.
  try {
    db::Query* lista = DocumentoCorrente();
    if (!lista) lista = &Q_MDFe;
    ReabreMarcavel(*lista);
    if (!lista->FindField("ID_MDFE")) return;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      if (!lista->Locate("ID_MDFE", selecao.FieldByName("ID_MDFE").Value())) continue;
      lista->Edit();
      lista->FieldByName("SEL").SetAsInteger(1);
      lista->Post();
    }
    lista->First();
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogPreto);
  }
}

// --- checks ----------------------------------------------------------------------------------------

bool TF_eDoc_Frame::VerificaNotasRomaneioMDFe(db::DataSet& selecao) {
  selecao.First();
  if (selecao.Eof()) return true;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(edoc_sql::kNotasBloqueiamMDFe);
  q.ParamByName("ID_MDFE").SetAsInteger(Id(selecao));
  q.Open();
  if (q.IsEmpty()) return true;
  Aviso("Atenção! Não foi possível transmitir MDFe: Documento " + Numero(selecao) + "\r" +
        "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.");
  return false;
}

bool TF_eDoc_Frame::VerificaSelecaoMDFe(db::DataSet& selecao, const std::string& operacao) {
  if (selecao.IsEmpty()) {
    Aviso("Atenção! Selecione um MDFe para prosseguir! ");
    return false;
  }
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(edoc_sql::kMDFeForaDaOperacao);
  q.ParamByName("OPERACAO").SetAsString(operacao);
  q.Open();
  bool valido = true;
  if (q.Fields(0).AsInteger() > 0) {
    Aviso(operacao == "E" ? "Atenção! Somente é permitido enviar MDFe em Digitação!\r"
                            "Utilize o botão resolver caso tenha MDFe em Processamento."
                          : "Atenção! Somente é permitido resolver MDFe em Processamento!\r"
                            "Utilize o botão enviar caso tenha MDFe em Digitação.");
    valido = false;
  }
  if (operacao == "E") {
    const TFormaEmissao forma = FormaEmissaoMDFe();
    if (forma.codigo == 2 && Apara(forma.MotivoContingencia).empty()) {
      Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
      valido = false;
    }
  }
  return valido;
}

// --- manifest updates ------------------------------------------------------------------------------

void TF_eDoc_Frame::SetarFormaEmissaoMDFe(int id_mdfe, const TFormaEmissao& forma) {
  const bool contingencia = forma.codigo == 2;
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "BEGIN UPDATE TALVO_FIS.MDFE SET FORMA_EMISSAO = :forma, CONTINGENCIA_DATA = :data, "
        "CONTINGENCIA_JUSTIFICATIVA = :motivo WHERE ID_MDFE = :id; COMMIT; END;");
    q.ParamByName("forma").SetAsInteger(forma.codigo);
    if (contingencia)
      q.ParamByName("data").SetAsDateTime(DataHoraServidor());
    else
      q.ParamByName("data").SetValue(db::Value());
    q.ParamByName("motivo").SetValue(contingencia ? Texto(forma.MotivoContingencia) : db::Value());
    q.ParamByName("id").SetAsInteger(id_mdfe);
    q.ExecSQL();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao setar a forma de Emissão do MDFe! ") + e.what());
  }
}

void TF_eDoc_Frame::SetarSituacaoMDFeProcessamento(int id_mdfe) {
  Bloco("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
        "WHERE ID_MDFE = :id; COMMIT; END;",
        {{"id", id_mdfe}}, "Problemas ao setar a MDFe em processamento");
}

void TF_eDoc_Frame::SetarSituacaoMDFeAutorizado(const TRetornoManager& r) {
  if (r.situacao != "A") return;
  Bloco("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'A', "
        "DATA_AUTORIZACAO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO = :protocolo "
        "WHERE ID_MDFE = :id; COMMIT; END;",
        {{"data", Texto(r.dataAutorizacao)}, {"protocolo", Texto(r.protocolo)}, {"id", r.id_documento}},
        "Problemas ao setar a MDFe para Autorizada");
}

void TF_eDoc_Frame::SetarSituacaoMDFeEncerrado(const TRetornoManager& r) {
  if (r.situacao != "E") return;
  Bloco("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'E', "
        "DATA_ENCERRAMENTO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO_ENCERRAMENTO = :protocolo, "
        "USUARIO_ENCERRAMENTO = TRIM(USER) WHERE ID_MDFE = :id; COMMIT; END;",
        {{"data", Texto(r.dataEncerramento)}, {"protocolo", Texto(r.protocoloEncerramento)}, {"id", r.id_documento}},
        "Problemas ao setar a MDFe para Encerrada");
}

void TF_eDoc_Frame::setarSituacaoMDFeDenegado(int id_mdfe) {
  BlocoReplicacao("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :id; COMMIT; END;",
                  {{"id", id_mdfe}}, "");
}

void TF_eDoc_Frame::setarSituacaoMDFeDigitacao(int id_mdfe) {
  Bloco("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = :id; COMMIT; END;",
        {{"id", id_mdfe}}, "Problemas ao setar a MDFe em digitação");
}

void TF_eDoc_Frame::setarSituacaoMDFeCancelado(const std::string& chave, const std::string& xml, int id_mdfe) {
  const TRetornoManager consulta = ConsultaMDFe(chave, id_mdfe);
  BlocoReplicacao("BEGIN UPDATE TALVO_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = TRIM(USER), "
                  "XML_CANCELAMENTO = NVL(:xml, XML_CANCELAMENTO), "
                  "DATA_CANCELAMENTO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS') WHERE ID_MDFE = :id; COMMIT; END;",
                  {{"xml", Texto(xml)}, {"data", Texto(consulta.dataCancelamento)}, {"id", id_mdfe}},
                  "Problemas ao setar a MDFe Cancelado");
}

void TF_eDoc_Frame::GravaXmlMDFe(int id_mdfe, const std::string& xml) {
  if (xml.empty()) return;
  Bloco("BEGIN UPDATE TALVO_FIS.MDFE SET ARQUIVO_MDFE = :xml WHERE ID_MDFE = :id; COMMIT; END;",
        {{"xml", xml}, {"id", id_mdfe}}, "Problemas ao setar o XML no MDFe!");
}

void TF_eDoc_Frame::AplicaSituacaoMDFe(const TRetornoManager& r, bool digitacao) {
  const int id = static_cast<int>(r.id_documento);
  if (r.situacao == "E")
    SetarSituacaoMDFeEncerrado(r);
  else if (r.situacao == "A")
    SetarSituacaoMDFeAutorizado(r);
  else if (r.situacao == "G")
    setarSituacaoMDFeDenegado(id);
  else if (r.situacao == "C")
    setarSituacaoMDFeCancelado(r.chaveAcesso, r.TextoXML(), id);
  else if (r.situacao == "P")
    SetarSituacaoMDFeProcessamento(id);
  else if (r.situacao == "D" && digitacao)
    setarSituacaoMDFeDigitacao(id);
}

void TF_eDoc_Frame::ExibeRetornoMDFe(const TRetornoManager& r) {
  const std::string inicio = "MDFe: " + r.numero_documento + " : Resultado: ";
  if ((r.situacao == "P" && r.descricaoFormaEmissao == "CONTINGENCIA") || r.situacao == "C") {
    exibirLog(inicio + r.descricaoRetorno, clLogVerde);
    return;
  }
  int cor = clLogPreto;
  if (r.situacao == "P" || r.situacao == "D" || r.situacao == "G") cor = clLogVermelho;
  if (r.situacao == "A" || r.situacao == "E") cor = clLogVerde;
  exibirLog(inicio + Apara(r.codigoRetorno) + "  " + r.descricaoRetorno, cor);
}

// --- actions ------------------------------------------------------------------------------------

void TF_eDoc_Frame::EnviarMDFeFacade() {
  db::Query& selecao = selecionarMDFe();
  try {
    if (!VerificaNotasRomaneioMDFe(selecao)) return;
    if (!VerificaSelecaoMDFe(selecao, "E")) return;
    RichProgresso->Clear();
    EnviarLoteMDFe(selecao);
    exibirLog("", clLogPreto);
    RemarcaMDFeProcessados(selecao);
  } catch (const ui::EAbort&) {
    RemarcaMDFeProcessados(selecao);
  } catch (const std::exception& e) {
    RemarcaMDFeProcessados(selecao);
    exibirLog(e.what(), clLogVermelho);
  }
}

void TF_eDoc_Frame::ResolverMDFeFacade() {
  RichProgresso->Clear();
  if (FormaEmissaoMDFe().codigo != 1) {
    Aviso("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    return;
  }
  db::Query& selecao = selecionarMDFe();
  if (!VerificaSelecaoMDFe(selecao, "R")) return;
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      try {
        ResolveMDFe(Id(selecao), selecao.FieldByName("CHAVE_ACESSO").AsString());
      } catch (const ui::EAbort&) {
        throw;
      } catch (const std::exception& e) {
        exibirLog(e.what(), clLogVermelho);
      }
      exibirLog("", clLogPreto);
    }
  } catch (const ui::EAbort&) {
  }
  RemarcaMDFeProcessados(selecao);
}

bool TF_eDoc_Frame::verificaSelecaoCancelamentoMDFe(db::DataSet& selecao) {
  Cancelamento().reimprime = false;
  std::string lista;
  int n = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++n;
    const std::string s = selecao.FieldByName("SITUACAO_MDFE").AsString();
    if (s != "A" && s != "E") lista += (lista.empty() ? "" : ",") + Numero(selecao);
  }
  selecao.First();
  if (!lista.empty()) {
    Aviso("Não é permitido o cancelamento da(s) MDFe(s) " + lista +
          " pois somente é permitido o cancelamento de MDFe Autorizadas! ");
    return false;
  }
  if (n == 0) {
    Aviso("Atenção! Selecione uma MDFe para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::CancelarMDFeFacade() {
  db::Query& selecao = selecionarMDFe();
  if (!verificaSelecaoCancelamentoMDFe(selecao)) return;
  if (ui::MessageDlg("Deseja realmente Cancelar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  std::unique_ptr<TF_eDocCancelamentoComum> dialogo(CriaDialogoCancelamento());
  HabilitaBotoes(false, false);
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  try {
    RichProgresso->Clear();
    Cancelamento() = TDadosCancelamento();
    dialogo->MemoJustificativaCancelamento->clear();
    dialogo->ShowModal();
    if (!Cancelamento().cancelar) return;
    const std::string justificativa = Cancelamento().justificativa;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) CancelaMDFe(Id(selecao), justificativa);
    RemarcaMDFeProcessados(selecao);
  } catch (const ui::EAbort&) {
    RemarcaMDFeProcessados(selecao);
  } catch (const std::exception& e) {
    RemarcaMDFeProcessados(selecao);
    exibirLog(e.what(), clLogVermelho);
  }
}

void TF_eDoc_Frame::btnEncerraClick(ui::Component*) { encerrarFacade(); }

void TF_eDoc_Frame::encerrarFacade() {
  if (!AbaMDFeAtiva()) return;
  if (ui::MessageDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  db::Query& selecao = selecionarMDFe();
  RichProgresso->Clear();
  HabilitaBotoes(false, false);
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) EncerraMDFe(Id(selecao));
    RemarcaMDFeProcessados(selecao);
  } catch (const ui::EAbort&) {
    RemarcaMDFeProcessados(selecao);
  } catch (const std::exception& e) {
    RemarcaMDFeProcessados(selecao);
    exibirLog("", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}

bool TF_eDoc_Frame::verificaSelecaoReenviarEmailMDFe(db::DataSet& selecao, bool aposAutorizacao) {
  if (aposAutorizacao) return true;
  // The service manager also mails a cancelled manifest (its cancellation XML); the native one
  // only an authorised one.
  const bool servico = dynamic_cast<TF_eDoc*>(this) != nullptr;
  std::string lista;
  int n = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++n;
    const std::string s = selecao.FieldByName("SITUACAO_MDFE").AsString();
    if (s != "A" && !(servico && s == "C")) lista += (lista.empty() ? "" : ",") + Numero(selecao);
  }
  selecao.First();
  if (!lista.empty()) {
    Aviso("Para a(s) mdfe(s) " + lista + " selecionada(s) não é permitido envio de email! Somente é permitido enviar " +
          (servico ? "e-mail de MDFes Autorizadas ou Canceladas! " : "e-mail de MDFes Autorizadas! "));
    return false;
  }
  if (n == 0) {
    Aviso("Atenção! Selecione uma MDFe para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::gerenciaReenvioEmailsMDFe(db::DataSet& selecao, bool aposAutorizacao) {
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    if (aposAutorizacao && selecao.FieldByName("SITUACAO_MDFE").AsString() != "A") continue;
    EnviaEmailMDFe(selecao.FieldByName("CHAVE_ACESSO").AsString(), Id(selecao),
                   static_cast<int>(selecao.FieldByName("CODIGO_EMPRESA").AsInteger()), Numero(selecao),
                   selecao.FieldByName("ARQUIVO_MDFE").AsString(), !aposAutorizacao);
  }
  selecao.First();
}

void TF_eDoc_Frame::reenviarEmailMDFeFacade() {
  db::Query& selecao = selecionarMDFe();
  if (!verificaSelecaoReenviarEmailMDFe(selecao, false)) return;
  if (ui::MessageDlg("Deseja reenviar o email da MDFe?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  RichProgresso->Clear();
  HabilitaBotoes(false, false);
  gerenciaReenvioEmailsMDFe(selecao, false);
  RemarcaMDFeProcessados(selecao);
}

bool TF_eDoc_Frame::verificaSelecaoExportaXMLMDFe(db::DataSet& selecao) {
  std::string lista;
  int n = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++n;
    const std::string s = selecao.FieldByName("SITUACAO_MDFE").AsString();
    if (s.rfind("A", 0) != 0 && s.rfind("C", 0) != 0) lista += (lista.empty() ? "" : ",") + Numero(selecao);
  }
  selecao.First();
  if (!lista.empty()) {
    Aviso("O(s) MDFe(s) " + lista +
          " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou "
          "Cancelados! ");
    return false;
  }
  if (n == 0) {
    Aviso("Atenção! Selecione uma MDFe para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::exportarXmlMDFeFacade() {
  db::Query& selecao = selecionarMDFe();
  if (!verificaSelecaoExportaXMLMDFe(selecao)) return;
  if (ui::MessageDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  ui::FolderDialog pasta(this, "siSelecionaPasta");
  if (!pasta.Execute() || pasta.Directory.empty()) return;
  RichProgresso->Clear();
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
      exibirLog("Recuperando XML", clLogPreto);
      try {
        const std::string xml = XmlMDFeExportacao(chave, selecao.FieldByName("ARQUIVO_MDFE").AsString());
        validaException(xml);
        GravaArquivoTexto(pasta.Directory + "/" + chave + ".xml", xml);
      } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        ui::MessageDlg(texto, ui::mtError, ui::mbOK);
        HabilitaBotoes(true, false);
        throw std::runtime_error(texto);
      }
    }
    exibirLog("", clLogVerde);
    exibirLog("Xml gerado com Sucesso no caminho: " + pasta.Directory, clLogVerde);
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

void TF_eDoc_Frame::previewMDFe() {
  HabilitaBotoes(false, false);
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  db::Query& selecao = selecionarMDFe();
  if (selecao.IsEmpty()) {
    Aviso("Nenhum Documento Selecionado para ser Impresso!");
    return;
  }
  std::vector<std::string> pdfs;
  std::string fora;
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      const std::string s = selecao.FieldByName("SITUACAO_MDFE").AsString();
      if (s != "E" && s != "A" && s != "C" && selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
        fora += (fora.empty() ? "" : ", ") + Numero(selecao);
        continue;
      }
      const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
      const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
      PdfMDFe(chave, selecao.FieldByName("ARQUIVO_MDFE").AsString(), arquivo);
      pdfs.push_back(arquivo);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
    return;
  }
  const std::string aviso =
      "Os Documentos " + fora + " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
  if (pdfs.empty()) {
    Aviso(aviso);
    return;
  }
  if (!fora.empty()) Aviso(aviso + "\r" + "OS outros Documentos Selecionados foram impressos!");
  try {
    const std::string nome =
        "MDFe" + QDateTime::currentDateTime().toString("ddMMyyyyhhmmss").toStdString() + ".pdf";
    AbreArquivo(JuntaPdfs(pdfs, nome));
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

void TF_eDoc_Frame::btnObservacaoMDFeClick(ui::Component*) {
  db::Query& selecao = selecionarMDFe();
  if (selecao.IsEmpty()) {
    Aviso("Selecione um mdfe para prosseguir!");
    return;
  }
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    if (selecao.FieldByName("SITUACAO_MDFE").AsString() != "D") {
      Aviso("Somente é permitido alterar observações de MDFe em digitaçao!");
      selecao.First();
      return;
    }
  selecao.First();
  Q_Observacoes.Close();
  Q_Observacoes.ParamByName("ID_NOTA_FISCAL").SetAsFloat(0);
  Q_Observacoes.ParamByName("ID_CTE").SetAsFloat(0);
  Q_Observacoes.ParamByName("ID_MDFE").SetAsFloat(selecao.FieldByName("ID_MDFE").AsFloat());
  Q_Observacoes.Open();
  EditaObservacoes("D");
}

// --- driver inclusion (both managers, through the document-manager service) ---------------------------

db::Value TF_eDoc_Frame::pesquisarCondutor() {
  return PesquisaGlobal5(&LibraryApplication()).Open(edoc_sql::kPesquisaCondutor, 1, 3, 1, pgWordSearch, "");
}

void TF_eDoc_Frame::btnInserirCondutorClick(ui::Component*) {
  const db::Value codigo = pesquisarCondutor();
  if (codigo.IsNull()) return;
  inserirCondutorMDFe(codigo);
}

void TF_eDoc_Frame::inserirCondutorMDFe(const db::Value& codigo) {
  db::Query condutor(&DataModule_Library->Database1);
  condutor.SQL().SetText(edoc_sql::kDadosCondutorMDFe);
  condutor.ParamByName("CODIGO").SetValue(codigo);
  condutor.Open();
  exibirLog("Configurando a Inserção do Condutor...", clLogPreto);
  if (condutor.IsEmpty()) {
    exibirLog("Condutor " + codigo.AsString() + "não localizado...", clLogVermelho);
    return;
  }
  db::Query& selecao = selecionarMDFe();
  // The service screen's connection is set up by the page; the native screen's on first use.
  TConexaoManagerEdoc& conexao = ConexaoManager();
  if (conexao.ServerURL().empty()) conexao.ConfiguraConexaoManager(EmpresaTela(), "", "Inserir Condutor");
  db::Database& banco = DataModule_Library->Database1;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    if (selecao.FieldByName("SITUACAO_MDFE").AsString() != "A") {
      Aviso("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!");
      RichProgresso->Clear();
      return;
    }
    const int id = Id(selecao);
    exibirLog("Configurando a Inserção do Condutor...", clLogPreto);
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
      db::Query q(&banco);
      q.SQL().SetText(edoc_sql::kEventoMDFe);
      q.ParamByName("ID_MDFE").SetAsInteger(id);
      q.Open();
      const std::string corpo = "ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() + "&DHEvento=" +
                                q.FieldByName("DATA_HORA_EVENTO").AsString() + q.FieldByName("FUSO_HORARIO").AsString() +
                                "&NumProtocolo=" + q.FieldByName("NUMERO_PROTOCOLO").AsString() +
                                "&SequenciaEvento=1" + "&Documento=ICO" + "&NomeCondutor=" +
                                condutor.FieldByName("NOME").AsString() + "&CPFCondutor=" +
                                condutor.FieldByName("CPF_CNPJ").AsString();
      exibirLog("Carregando dados Condutor...", clLogPreto);
      exibirLog("Recebendo Retorno...", clLogPreto);
      validaException(conexao.Envia("/ManagerAPIWeb/mdfe/inccond", {corpo}));
      banco.Session().ExecuteWith(
          "INSERT INTO TALVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
          "VALUES (:chave, :id, :entidade, :nome, :cpf)",
          {{"chave", ProximaSequencia("TALVO_FIS.SQ_MDFE_MOTORISTA")},
           {"id", id},
           {"entidade", condutor.FieldByName("ID_ENTIDADE").Value()},
           {"nome", condutor.FieldByName("NOME").Value()},
           {"cpf", condutor.FieldByName("CPF_CNPJ").Value()}});
      banco.Commit();
    } catch (const ui::EAbort&) {
      if (banco.InTransaction()) banco.Rollback();
      throw;
    } catch (const std::exception& e) {
      ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
      if (banco.InTransaction()) banco.Rollback();
      throw;
    }
  }
}

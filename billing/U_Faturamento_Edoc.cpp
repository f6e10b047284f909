// The billing screen's hand-overs: billed load lists and manifests to the
// electronic-document manager, one load list to the cargo manifest in the
// database, to the freight platform and to trip monitoring, and the ticked
// invoices' XML or DANFE into a folder.
#include <filesystem>
#include <fstream>

#include "billing/U_Faturamento.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "freight/U_MultiCTe.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/NFe.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace {

// Reads a tick cell whichever type the grid hands back. A nonzero number is ticked; text is ticked
// only when it is exactly "1" or "True", so "true" or empty text counts as unticked. The loops
// over ticked rows in the handlers below all decide through it.
bool Marcado(const db::Value& v) {
  if (v.IsNumber()) return v.AsFloat() != 0;
  const std::string s = v.AsString();
  return s == "1" || s == "True";
}

// Never returns to the caller, so code after a call to it runs only when the check before it
// passed. Handlers that must undo something first, such as re-enabling a dataset's controls, do so
// in their catch blocks.
[[noreturn]] void Aviso(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
  ui::Abort();
}

const char* kSomenteAutorizados = "Para continuar todas as NFes devem estar na situação \"Autorizado\".";

}  // namespace

// Sets up what the handlers below rely on. The queries only get their database and text here; each
// is opened by the handler that needs it, once its input is ready.
void TF_Faturamento::MontaEntregasEdoc() {
  // The SQL has no parameter: it finds the masters in TALVO.CLAUSULA_IN under key 14, so
  // b_eDocClick must fill that list before opening it.
  Q_RomaneioMestre.Name = "Q_RomaneioMestre";
  Q_RomaneioMestre.SetDatabase(&BaseDadosBiblioteca());
  // The children of the load lists already listed: the grid shows only masters.
  Q_RomaneioMestre.SQL().SetText(
      "SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO R "
      " WHERE R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 14) "
      " ORDER BY R.SEQUENCIAL_ROMANEIO");
  Q_ParametrosNFe.Name = "Q_ParametrosNFe";
  Q_ParametrosNFe.SetDatabase(&BaseDadosBiblioteca());
  Q_ParametrosNFe.SQL().SetText("SELECT /*PRG# 4405*/ * FROM TALVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // The manifest columns come from an outer join: a load list without a
  // manifest has none, and ticking its row must still post.
  Q_MDFe.AfterOpen = [](db::DataSet& d) {
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).Required = false;
  };
  siSelecionaPasta = new ui::FolderDialog(this, "siSelecionaPasta");
  siSelecionaPasta->Title = "Selecione a pasta";

  b_edoc->OnClick = ui::Handler(this, &TF_Faturamento::b_eDocClick);
  b_edoc_mdfe->OnClick = ui::Handler(this, &TF_Faturamento::b_eDocMDFeClick);
  b_edoc_mdfe->SetHint("Abrir gerenciador eDoc");
  b_gerar_mdfe->OnClick = ui::Handler(this, &TF_Faturamento::btnGerarMDFeClick);
  b_multi_cte->OnClick = ui::Handler(this, &TF_Faturamento::b_MultiCTeClick);
  b_monitoramento->OnClick = ui::Handler(this, &TF_Faturamento::b_MonitoramentoClick);
  // Both buttons share one export: 0 writes the stored XML, 1 produces the DANFE as a PDF.
  btnXMLConsulta->OnClick = [this](ui::Component*) { ExportaDocumentosConsulta(0); };
  cxButton7->OnClick = [this](ui::Component*) { ExportaDocumentosConsulta(1); };
}

// --- document manager ------------------------------------------------------------------

void TF_Faturamento::b_eDocClick(ui::Component*) {
  if (QuantidadeRomaneiosSelecionados() == 0) Aviso("Selecione um romaneio para continuar.");
  // The inserts below only add to the list, so whatever an earlier click left in it would be
  // handed over too. A refused row aborts halfway and leaves a partial list, which the next click
  // clears here.
  LimpaClausulaIn(14);
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) {
    const ui::GridRecord linha = viewRomaneios->ViewRecord(i);
    if (!Marcado(linha.Value("SELECAO_EDOC"))) continue;
    const std::string situacao = linha.Value("TIPO_ROMANEIO").AsString();
    // One row that is neither "F" nor "I" stops the whole hand-over, before any manager is
    // created.
    if (situacao != "F" && situacao != "I")
      Aviso("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou \"Autorizado\".");
    InsereClausulaIn(14, TVariant::Float(linha.Value("SEQUENCIAL_ROMANEIO").AsFloat()));
  }
  // The children are collected in memory and the query closed before they are inserted, because
  // the query itself selects from list 14. Ticking master 100 with children 101 and 102 leaves
  // 100, 101 and 102 in the list. Only direct children are added, not children of children.
  std::vector<double> filhos;
  Q_RomaneioMestre.Close();
  Q_RomaneioMestre.Open();
  for (Q_RomaneioMestre.First(); !Q_RomaneioMestre.Eof(); Q_RomaneioMestre.Next())
    filhos.push_back(Q_RomaneioMestre.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
  Q_RomaneioMestre.Close();
  for (double filho : filhos) InsereClausulaIn(14, TVariant::Float(filho));

  IImplementsEdoc* gerenciador = nullptr;
  try {
    CriaGerenciadorEdoc(0, gerenciador, Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
    // The billing date typed on the screen has to reach the manager before gerenciarRomaneio
    // starts the work, and is passed only when the parameter is 1.
    if (parametroControleDataFaturamento() == 1)
      gerenciador->parametroControleDataFaturamento(1, db::DateToStr(DezeziDateTimeEdit3_new->Date()),
                                                    static_cast<int>(EmpresaCombo()));
    gerenciador->gerenciarRomaneio();
  } catch (...) {
    // A failure must reset the panel flag just as success does, or it would stay set after the
    // error has been shown.
    gerenciador = nullptr;
    SetexibindoNotasPaineis(0);
    throw;
  }
  gerenciador = nullptr;  // the manager is the library's: only the reference goes
  SetexibindoNotasPaineis(0);
  if (parametroControleDataFaturamento() == 1) AtualizaPainel();
  // A combo value of 0 gives the current company instead. The order search of the expedition tab
  // falls back on the value kept here when its own combo reads 0.
  empresa = EmpresaCombo() == 0 ? static_cast<double>(EmpresaAtual()) : EmpresaCombo();
  AtualizaRomaneiosMantendoPosicao(0);
}

// Follows the same steps as b_eDocClick, but with list 16 and the manifest's id instead of the
// load list's number, and with no children to add.
void TF_Faturamento::b_eDocMDFeClick(ui::Component*) {
  if (QuantidadeMDFeSelecionados() == 0) Aviso("Selecione um romaneio para continuar!");
  LimpaClausulaIn(16);
  for (int i = 0; i < viewMDFe->ViewRecordCount(); ++i) {
    const ui::GridRecord linha = viewMDFe->ViewRecord(i);
    if (!Marcado(linha.Value("SELECAO"))) continue;
    const db::Value id = linha.Value("ID_MDFE");
    // A load list without a manifest has a null id; blank text is treated the same way. The test
    // comes before AsFloat so that neither is turned into a number and put in the list.
    if (id.IsNull() || QString::fromStdString(id.AsString()).trimmed().isEmpty())
      Aviso("Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\".");
    InsereClausulaIn(16, TVariant::Float(id.AsFloat()));
  }
  IImplementsEdoc* gerenciador = nullptr;
  try {
    CriaGerenciadorEdoc(2, gerenciador, Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat());
    gerenciador->gerenciarMDFe();
  } catch (...) {
    gerenciador = nullptr;
    SetexibindoNotasPaineis(0);
    throw;
  }
  gerenciador = nullptr;
  SetexibindoNotasPaineis(0);
  if (parametroControleDataFaturamento() == 1) AtualizaPainel();
}

// --- cargo manifest in the database --------------------------------------------------------

void TF_Faturamento::btnGerarMDFeClick(ui::Component*) {
  // The two count checks let exactly one ticked load list through, since the database routine
  // below is called for a single one.
  const int selecionados = QuantidadeMDFeSelecionados();
  if (selecionados == 0) Aviso("Não foi selecionado um Romaneio para gerar o MDFe.");
  if (selecionados > 1) Aviso("É permitido selecionar apenas 1 romaneio para gerar o MDFe.");
  if (Q_MDFe.Active() && !Q_MDFe.IsEmpty()) {
    // The checks and the database call read the current row of Q_MDFe, which need not be the
    // ticked one. The ticked number is therefore taken from the grid and the dataset moved to it.
    // The loop stops at the first ticked row that has a number.
    db::Value romaneio;
    for (int i = 0; i < viewMDFe->ViewRecordCount() && romaneio.IsNull(); ++i)
      if (Marcado(viewMDFe->ViewRecord(i).Value("SELECAO")))
        romaneio = viewMDFe->ViewRecord(i).Value("SEQUENCIAL_ROMANEIO");
    // Keeps the grid from following the Locate. Each disable needs its matching enable, so the
    // catch below restores the controls when a check or the database call throws, and the normal
    // path does it after the block.
    Q_MDFe.DisableControls();
    try {
      Q_MDFe.Locate("SEQUENCIAL_ROMANEIO", romaneio);
      if (!Q_MDFe.FieldByName("ID_MDFE").IsNull())
        Aviso("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".");
      if (Q_MDFe.FieldByName("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 0) {
        // Issued in the company's name: a carrier with the company's own number must exist.
        db::Query q(&BaseDadosBiblioteca());
        q.SQL().SetText(
            "SELECT /*PRG# 4405*/ T.ID_ENTIDADE, T.RAZAO_SOCIAL, T.CGC "
            "  FROM TALVO_VEN.TRANSPORTADORA T, TALVO_FIS.EMPRESA E "
            " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TALVO.SO_NUMERO(T.CGC) = TALVO.SO_NUMERO(E.CGC)");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
        q.Open();
        // Only the existence of a matching carrier counts; the columns read are not used. The
        // message names the carrier of the load list, not the one searched for.
        if (q.IsEmpty())
          Aviso("Não é possível gerar o MDFe porque a transportadora \"" +
                Q_MDFe.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString() + " - " +
                Q_MDFe.FieldByName("RAZAO_SOCIAL").AsString() +
                "\" está configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma "
                "transportadora com o mesmo CNPJ cadastrado.");
      }
      // Runs only after both checks, because the load list must have no manifest yet and, where
      // the company issues it, a matching carrier.
      db::Query bloco(&BaseDadosBiblioteca());
      bloco.SQL().SetText("BEGIN TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); END;");
      bloco.ParamByName("seq_romaneio").SetValue(Q_MDFe.FieldByName("SEQUENCIAL_ROMANEIO").Value());
      bloco.ExecSQL();
    } catch (...) {
      Q_MDFe.EnableControls();
      throw;
    }
    Q_MDFe.EnableControls();
  }
  ui::MessageDlg("Operação concluída.", ui::mtInformation, ui::mbOK);
  b_executaClick(this);
}

// --- freight platform and trip monitoring ----------------------------------------------------

void TF_Faturamento::b_MultiCTeClick(ui::Component*) {
  const int selecionados = QuantidadeRomaneiosSelecionados();
  if (selecionados == 0) Aviso("Não foi selecionado um romaneio para realizar a integração Multi CTe.");
  if (selecionados > 1) Aviso("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe.");
  // With a single ticked row the loop needs no break: the one assignment it makes is the row
  // wanted.
  ui::GridRecord escolhido;
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i)
    if (Marcado(viewRomaneios->ViewRecord(i).Value("SELECAO_EDOC"))) escolhido = viewRomaneios->ViewRecord(i);
  if (escolhido.Value("TIPO_ROMANEIO").AsString() != "I") Aviso(kSomenteAutorizados);
  // A disabled button ends the click silently, but only after the checks above have had the chance
  // to warn.
  if (!b_multi_cte->Enabled()) return;
  // The hook is tested before it is called, so a program without this function tells the user
  // instead of failing on the call.
  if (!AbreMultiCTe()) {
    FuncaoNaoDisponivel("Multi CTe");
    return;
  }
  AbreMultiCTe()(this, escolhido.Value("SEQUENCIAL_ROMANEIO").AsFloat());
}

void TF_Faturamento::b_MonitoramentoClick(ui::Component*) {
  if (QuantidadeRomaneiosSelecionados() == 0) Aviso("Não foi selecionado um romaneio para realizar o monitoramento.");
  double romaneio = 0;
  // Each ticked row must be "I", even though one number is kept: with 10, 20 and 30 ticked in grid
  // order, all three are checked and 30 is handed over.
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) {
    const ui::GridRecord linha = viewRomaneios->ViewRecord(i);
    if (!Marcado(linha.Value("SELECAO_EDOC"))) continue;
    if (linha.Value("TIPO_ROMANEIO").AsString() != "I") Aviso(kSomenteAutorizados);
    romaneio = linha.Value("SEQUENCIAL_ROMANEIO").AsFloat();  // the last one in the grid is handed over
  }
  if (!b_monitoramento->Enabled()) return;
  if (!AbreMonitoramentoViagens()) {
    FuncaoNaoDisponivel("Monitoramento");
    return;
  }
  TMonitoramentoViagens campos;
  campos.vCodigoEmpresa = static_cast<int>(EmpresaCombo());
  campos.vSequencialRomaneio = romaneio;
  // A closed or empty parameter query gives an empty layout, so neither branch below applies and
  // the remaining fields of the structure keep their defaults.
  const std::string layout =
      Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString() : "";
  // Layout "T" resets the status before the monitoring opens. The condition on 'P' leaves a load
  // list in any other status untouched. Layout "X" changes only how the screen is presented.
  if (layout == "T") {
    db::Query q(&BaseDadosBiblioteca());
    q.SQL().SetText(
        "update talvo_ven.romaneio set status_monitoramento = 0 where status_monitoramento = 'P' and "
        "sequencial_romaneio = :sequencial_romaneio");
    q.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
    q.ExecSQL();
  } else if (layout == "X") {
    campos.vForm = "Faturamento";
    campos.btnCorrigeVisivel = false;
    campos.btnCancelaLeft = 81;
  }
  // The search is clicked again on both paths, since the status may already have been changed by
  // the time the monitoring fails.
  try {
    AbreMonitoramentoViagens()(campos);
  } catch (...) {
    B_Localiza->Click();
    throw;
  }
  B_Localiza->Click();
}

// --- XML and DANFE of the ticked invoices ------------------------------------------------------

void TF_Faturamento::ExportaDocumentosConsulta(int tipo) {
  if (QuantidadeNotasSelecionadas() == 0) Aviso("Selecione ao menos uma nota para continuar.");
  // Cancelling the folder dialog ends here, before any query or grid position is touched.
  if (!siSelecionaPasta->Execute()) return;
  const std::filesystem::path pasta(siSelecionaPasta->Directory);

  const int codigoEmpresa = static_cast<int>(EmpresaCombo());
  std::unique_ptr<fiscal::NFe> nfe = CriaComponenteNFeEmpresa(codigoEmpresa);
  Q_ParametrosNFe.Close();
  Q_ParametrosNFe.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
  Q_ParametrosNFe.Open();
  std::string modelo;
  // The company's own layout wins. With no parameter row, or a null ARQUIVO_RTM, the model is
  // Danfe/retrato.rtm under the component's template folder.
  if (!Q_ParametrosNFe.IsEmpty() && !Q_ParametrosNFe.FieldByName("ARQUIVO_RTM").IsNull())
    modelo = Q_ParametrosNFe.FieldByName("ARQUIVO_RTM").AsString();
  else
    modelo = (std::filesystem::path(nfe->DiretorioTemplates()) / "Danfe" / "retrato.rtm").string();

  const int posicao = Q_ConsultaNFe.RecNo();
  Q_ConsultaNFe.DisableControls();
  // Must run exactly once on each way out, to match the DisableControls above. The position is
  // checked against the record count because setting a record number outside the result would
  // fail.
  auto restaura = [&] {
    if (Q_ConsultaNFe.Active() && posicao > 0 && posicao <= Q_ConsultaNFe.RecordCount())
      Q_ConsultaNFe.SetRecNo(posicao);
    Q_ConsultaNFe.EnableControls();
  };
  try {
    // Each ticked row is exported itself: two invoices may share a number.
    for (int i = 0; i < viewConsultaNFe->ViewRecordCount(); ++i) {
      const ui::GridRecord linha = viewConsultaNFe->ViewRecord(i);
      if (!Marcado(linha.Value("SELECAO_EDOC"))) continue;
      // The access key names the file, so two invoices with the same number do not overwrite each
      // other.
      const std::string chave = linha.Value("CHAVE_ACESSO").AsString();
      db::Query doc(&BaseDadosBiblioteca());
      doc.SQL().SetText("SELECT /*PRG# 4405*/ ARQUIVO_NFE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
      doc.ParamByName("ID_NOTA_FISCAL").SetValue(linha.Value("ID_NOTA_FISCAL"));
      doc.Open();
      const std::string texto = doc.IsEmpty() ? std::string() : doc.Fields(0).AsString();
      if (tipo == 0) {
        const auto arquivo = pasta / (chave + ".xml");
        // Binary mode writes the stored text byte for byte, without newline translation on
        // Windows; an existing file of the same name is replaced.
        std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
        out << texto;
        out.close();
        // The stream reports errors through its state rather than by throwing. It is tested after
        // close because buffered data may only reach the disk then, so a full disk can show up
        // this late.
        if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string());
      } else {
        try {
          nfe->ExportarDanfe("1", texto, modelo, 1, (pasta / (chave + ".pdf")).string());
        } catch (const std::exception& e) {
          // Adds context to the component's error and passes it to the outer catch, which restores
          // the grid. The first failure ends the loop, and files already written stay in the
          // folder.
          throw std::runtime_error(std::string(" Falha ao obter a DANFE da NFe!") + '\r' + e.what());
        }
      }
    }
  } catch (...) {
    restaura();
    throw;
  }
  restaura();
  ui::MessageDlg(tipo == 0 ? "XML(s) exportado(s) com sucesso!" : "Danfe(s) exportado(s) com sucesso!",
                 ui::mtInformation, ui::mbOK);
}

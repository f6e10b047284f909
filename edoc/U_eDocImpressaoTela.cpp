/*
 * Runs the print, preview and certificate actions of a manager screen according to the page shown.
 * Ticked rows become Documento values, an engine created for that one action prints or exports
 * them, and the ids meant for the conference reports pass through scratch keys 5 and 25. Each key
 * is cleared when a run starts and filled before MostraConferencia is called. A received invoice
 * marked as imported leaves this path early and goes through ProcessaDocumentoDestinado, with
 * vTipo saying what to do.
 */
#include "edoc/U_eDocImpressaoTela.h"

#include <QFileInfo>

#include "edoc/U_eDocImpressaoServico.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace edocimpressao {

namespace {

const char* kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

const char* kSqlMDFeSelecionado = R"SQL(
SELECT M.ID_MDFE, M.CODIGO_EMPRESA, M.SERIE, M.NUMERO_MDFE, M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.CHAVE_ACESSO,
       M.ARQUIVO_MDFE
  FROM TALVO_FIS.MDFE M
 WHERE M.ID_MDFE IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1)
 ORDER BY M.SERIE, M.NUMERO_MDFE
)SQL";

// The action buttons off for the action, always on again at its end.
struct Botoes {
  explicit Botoes(TF_eDoc_Frame& f) : f_(f) { f_.HabilitaBotoes(false, false); }
  // The destructor also runs when an abort or an engine failure unwinds the action.
  ~Botoes() { f_.HabilitaBotoes(true, false); }
  TF_eDoc_Frame& f_;
};

// The trip page shares the CT-e path, but just while its tab is visible.
bool PaginaCTe(TF_eDoc_Frame& f) {
  ui::TabSheet* p = f.PageControl1->ActivePage();
  return p == f.TabSheetCTe || (p == f.TabSheetViagem && f.TabSheetViagem->TabVisible());
}

// The order of the tests matters: IMPORTADA is read after the query is known to be open and to
// have a row.
bool NotaImportada(TF_eDoc_Frame& f) {
  return f.vIdentificador == "Ex_F_Nota_Entrada_Novo" && f.Q_NotasDestinadas.Active() &&
         !f.Q_NotasDestinadas.IsEmpty() && f.Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
}

// vTipo has to be set before the call, because DocumentoDestinado chooses between download and
// print by it.
void DestinadoPor(TF_eDoc_Frame& f, const std::string& tipo) {
  f.vTipo = tipo;
  try {
    f.ProcessaDocumentoDestinado();
  } catch (const ui::EAbort&) {
    // Passed on so that an abort stays silent instead of becoming a red log line.
    throw;
  } catch (const std::exception& e) {
    f.exibirLog(e.what(), clLogVermelho);
  }
}

// Reads the rows through `le` in query order. An empty selection warns and aborts, so a caller
// that gets a result has at least one document and may use back().
template <class Leitura>
std::vector<Documento> Documentos(db::Query& selecao, Leitura le) {
  std::vector<Documento> documentos;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) documentos.push_back(le(selecao));
  if (documentos.empty()) {
    ui::MessageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  return documentos;
}

// The ids go in as floating values; a double holds whole numbers exactly up to 2^53.
void Lista(int chave, const std::vector<int64_t>& ids) {
  for (int64_t id : ids) InsereClausulaIn(chave, TVariant::Float(static_cast<double>(id)));
}

Opcoes OpcoesDaTela(const TImpressaoTela& t, bool nfse) {
  Opcoes o;
  o.paginaNFSe = nfse;
  o.impressora = t.impressora;
  o.pastaTemporaria = DiretorioTemporario();
  // The clock is read once per action, and that moment names the merged file.
  o.agora = db::NowLocal();
  return o;
}

void MostraMensagem(const Resultado& r) {
  const Mensagem m = MensagemResultado(r);
  ui::MessageDlg(m.texto, m.aviso ? ui::mtWarning : ui::mtInformation, ui::mbOK);
}

void ImprimeConhecimentosDaPagina(const TImpressaoTela& t, Especie especie) {
  TF_eDoc_Frame& f = t.tela;
  Botoes botoes(f);
  // Declared here because SelecionaMDFe returns a reference to the query it is given; for CT-e it
  // stays unopened and the screen's own selection is used.
  db::Query mdfe(&DataModule_Library->Database1);
  const std::vector<Documento> documentos =
      especie == Especie::MDFe ? Documentos(SelecionaMDFe(f, mdfe), Documento::DaSelecaoMDFe)
                               : Documentos(*f.selecionarCTe(), Documento::DaSelecaoCTe);
  auto motor = t.motor();
  MostraMensagem(ImprimeConhecimentos(documentos, especie, *motor, t.impressora));
}

void ImprimeNotas(const TImpressaoTela& t) {
  TF_eDoc_Frame& f = t.tela;
  const bool nfse = f.PageControl1->ActivePage() == f.TabSheetNFSe;
  // Emptied before the selection is read, so a run that aborts leaves no ids of an earlier one.
  LimpaClausulaIn(5);
  Botoes botoes(f);
  const std::vector<Documento> documentos = Documentos(*f.selecionarNFe(), Documento::DaSelecao);
  if (t.antesDasNotas) t.antesDasNotas();
  auto motor = t.motor();
  const Resultado r = ImprimeDocumentos(documentos, *motor, OpcoesDaTela(t, nfse));
  Lista(5, r.conferencia);
  if (!r.erro.empty()) f.exibirLog("Falha na impressão dos documentos: " + r.erro, clLogVermelho);
  MostraMensagem(r);
  // Comes after Lista, as the report takes its documents from key 5. A run stopped by a failure
  // skips it.
  if (r.erro.empty() && r.imprimeCanceladaNaConferencia)
    MostraConferencia(f, nfse ? Conferencia::NFSe : Conferencia::NFe, true, true);
}

// The preview of the notes of the page (NF-e, or NFS-e without log lines).
void PreviewNotas(const TImpressaoTela& t, bool nfse) {
  // Works in two stages: the exports with the merged PDF, then the conference report for the
  // remaining notes. The inner block ends the first button guard between them, and `documentos` is
  // declared outside it because the second stage still looks at the last note.
  TF_eDoc_Frame& f = t.tela;
  LimpaClausulaIn(5);
  std::vector<Documento> documentos;
  {
    Botoes botoes(f);
    documentos = Documentos(*f.selecionarNFe(), Documento::DaSelecao);
    if (t.antesDasNotas) t.antesDasNotas();
    auto motor = t.motor();
    std::function<void(const std::string&)> log;
    // ProcessMessages lets the screen show each line while the exports go on; the buttons are
    // already off by then.
    if (!nfse)
      log = [&f](const std::string& linha) {
        f.exibirLog(linha, clLogPreto);
        ui::Application::ProcessMessages();
      };
    const Resultado r = PreviewDocumentos(documentos, *motor, OpcoesDaTela(t, nfse), log);
    Lista(5, r.conferencia);
    if (!r.erro.empty()) {
      f.exibirLog("Falha ao gerar os documentos: " + r.erro, clLogVermelho);
      ui::MessageDlg(MensagemResultado(r).texto, ui::mtWarning, ui::mbOK);
    } else if (!r.arquivoJunto.empty()) {
      std::vector<Documento> mostrados;
      // Mostra takes documents, not the merged file, so the selection is filtered again to keep
      // the refused notes out of the window.
      for (const Documento& d : documentos)
        if (ImprimivelNFe(d)) mostrados.push_back(d);
      if (!motor->Mostra(mostrados, nfse ? Especie::NFSe : Especie::NFe, t.impressora)) AbreArquivo(r.arquivoJunto);
    }
    // With nothing for the conference report the preview ends here. Otherwise the report still
    // follows, even after a failed export.
    if (r.conferencia.empty()) return;
  }
  // The last selected note decides for the whole list: if it is cancelled without the stripe, no
  // report is shown, even when earlier notes would qualify.
  if (RecusaConferenciaCancelada(documentos)) {
    ui::MessageDlg("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!", ui::mtWarning,
                   ui::mbOK);
    ui::Abort();
  }
  // The NFS-e report keeps its titles.
  const bool cancelado = !nfse && documentos.back().situacao == "C";
  // The first guard turned the buttons on again at the end of its block, so they go off once more
  // here, and `liga` restores them even if the report throws.
  f.HabilitaBotoes(false, false);
  struct Liga {
    TF_eDoc_Frame& f;
    ~Liga() { f.HabilitaBotoes(true, false); }
  } liga{f};
  MostraConferencia(f, nfse ? Conferencia::NFSe : Conferencia::NFe, cancelado, false);
}

// A function-local static is built on first use, so a factory may be installed even during the
// static initialisation of another unit.
FabricaDialogoCertificado& Certificados() {
  static FabricaDialogoCertificado fabrica;
  return fabrica;
}

}  // namespace

// Carries the ticks from the grid to the database: ticked ids go under key 1 and the query filters
// by that key, so rows come back by series and number, not in grid order. With ids 7 and 9 ticked,
// just those two can return. With no tick the query is empty, and Documentos then warns and
// aborts.
db::Query& SelecionaMDFe(TF_eDoc_Frame& f, db::Query& selecao) {
  LimpaClausulaIn(1);
  ui::GridTableView* grade = f.cxGridDBTVMDFe;
  grade->Flush();
  for (int i = 0; i < grade->ViewRecordCount(); ++i) {
    const ui::GridRecord r = grade->ViewRecord(i);
    if (r.Value("SEL").AsInteger() == 1) InsereClausulaIn(1, TVariant::Float(r.Value("ID_MDFE").AsFloat()));
  }
  selecao.Close();
  selecao.SQL().SetText(kSqlMDFeSelecionado);
  selecao.Open();
  selecao.First();
  return selecao;
}

void ImprimeFacade(const TImpressaoTela& t) {
  TF_eDoc_Frame& f = t.tela;
  // Tested before the page, so an imported note takes precedence whatever tab is active.
  if (NotaImportada(f)) {
    DestinadoPor(f, "Imprimir");
    return;
  }
  // Pages other than MDF-e, CT-e and a visible trip tab fall through to the notes, where
  // ImprimeNotas tells NFS-e from NF-e.
  if (f.PageControl1->ActivePage() == f.TabSheetMDFe)
    ImprimeConhecimentosDaPagina(t, Especie::MDFe);
  else if (PaginaCTe(f))
    ImprimeConhecimentosDaPagina(t, Especie::CTe);
  else
    ImprimeNotas(t);
}

void PreviewFacade(const TImpressaoTela& t) {
  TF_eDoc_Frame& f = t.tela;
  if (NotaImportada(f)) {
    DestinadoPor(f, "Visualizar");
    return;
  }
  // Unlike in ImprimeFacade, a failure of the page's action ends here as a red log line, while an
  // abort still reaches the caller.
  try {
    ui::TabSheet* p = f.PageControl1->ActivePage();
    if (PaginaCTe(f))
      PreviewCTe(t);
    else if (p == f.TabSheetMDFe)
      f.previewMDFe();
    else if (p == f.TabSheetNFSe)
      PreviewNFSe(t);
    else
      PreviewNFe(t);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    f.exibirLog(e.what(), clLogVermelho);
  }
}

void PreviewNFe(const TImpressaoTela& t) { PreviewNotas(t, false); }
void PreviewNFSe(const TImpressaoTela& t) { PreviewNotas(t, true); }

void PreviewCTe(const TImpressaoTela& t) {
  TF_eDoc_Frame& f = t.tela;
  LimpaClausulaIn(5);
  LimpaClausulaIn(25);
  // Declared outside the block because its two lists drive the reports after the engine is gone
  // and the buttons are back on.
  Resultado r;
  {
    Botoes botoes(f);
    const std::vector<Documento> documentos = Documentos(*f.selecionarCTe(), Documento::DaSelecaoCTe);
    auto motor = t.motor();
    r = PreviewConhecimentos(documentos, *motor, OpcoesDaTela(t, false));
    Lista(5, r.conferencia);
    Lista(25, r.conferenciaManual);
    if (!r.erro.empty()) f.exibirLog("Falha ao gerar os documentos: " + r.erro, clLogVermelho);
    else if (!r.arquivoJunto.empty()) AbreArquivo(r.arquivoJunto);
  }
  // Ordinary CT-e come first, those issued by hand second; an empty list skips its own report
  // without affecting the other. The pairs hold pointers, so the lists are not copied.
  for (const auto& [lista, tipo] : {std::pair{&r.conferencia, Conferencia::CTe},
                                    std::pair{&r.conferenciaManual, Conferencia::CTeManual}}) {
    if (lista->empty()) continue;
    f.HabilitaBotoes(false, false);
    struct Liga {
      TF_eDoc_Frame& f;
      ~Liga() { f.HabilitaBotoes(true, false); }
    } liga{f};
    MostraConferencia(f, tipo, false, false);
  }
}

// The documents are not a parameter: callers must have filled the scratch list first. An empty
// list returns false before a window is created or a page printed.
bool MostraConferencia(TF_eDoc_Frame& f, Conferencia tipo, bool cancelado, bool imprime) {
  RelatorioConferencia rel(tipo, cancelado, &f.logosConferencia);
  if (!rel.TemDocumentos()) return false;
  if (imprime) {
    rel.Relatorio.Imprime();
    return true;
  }
  auto* preview = ui::Form::Create<TF_Preview>(&f);
  // Frees the preview window even when Execute throws.
  struct Libera {
    ui::Form* p;
    ~Libera() { ui::Free(p); }
  } libera{preview};
  preview->Execute(rel.Relatorio);
  return true;
}

// Works on the current row of Q_NotasDestinadas; kinds other than NF-e and CT-e return silently.
// Filling just the key and number is enough, since the NF-e and CT-e requests use the key alone
// and the number serves the log. The town can stay empty for the same reason.
void DocumentoDestinado(TF_eDoc_Frame& f, TConexaoManagerEdoc& conexao, const std::string& impressora) {
  db::Query& q = f.Q_NotasDestinadas;
  std::string especie = q.FieldByName("ESPECIE").AsString();
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : especie) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (especie != "NFE" && especie != "CTE") return;
  const bool cte = especie == "CTE";
  Documento d;
  d.chave = q.FieldByName("CHAVE_ACESSO_NFE").AsString();
  d.numero = q.FieldByName("NOTA_ENTRADA").AsString();
  f.exibirLog("Buscando documento eletrônico...", clLogPreto);
  f.exibirLog(std::string(cte ? "Realizando download da CT-e " : "Realizando download da NF-e ") + d.numero + " ...",
              clLogPreto);
  const Especie e = cte ? Especie::CTe : Especie::NFe;
  // True means the answer was an error and is already logged, so the caller just leaves. It has to
  // run before the answer is used as an address.
  auto erroServico = [&](const std::string& retorno) {
    if (!TF_eDoc_Frame::validaExceptionSemRetornarExcecao(retorno)) return false;
    f.exibirLog(retorno, clLogVermelho);
    return true;
  };
  if (f.vTipo == "Visualizar") {
    const std::string endereco = conexao.Consulta(MotorImpressaoServico::CaminhoPdf(d, e, {}));
    if (erroServico(endereco)) return;
    const std::string arquivo = DiretorioTemporario() + d.chave + ".pdf";
    net::DownloadFile(endereco, arquivo);
    f.exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", clLogVerde);
    // In this format "nn" is the minutes, "mm" being the month: at 14:05:09 the name ends in
    // 140509.pdf.
    const std::string junto = JuntaPdfs({arquivo}, std::string(cte ? "Dactes" : "Danfe") +
                                                       db::FormatDateTime("ddmmyyyyhhnnss", db::NowLocal()) + ".pdf");
    AbreArquivo(junto);
  } else if (f.vTipo == "Imprimir") {
    const std::string retorno = conexao.Consulta(MotorImpressaoServico::CaminhoImpressao(d, e, {}, impressora));
    if (erroServico(retorno)) return;
    ui::MessageDlg("Documento impresso na impressora padrão!", ui::mtInformation, ui::mbOK);
  }
}

// The class of the screen decides the connection. A TF_eDoc lends its own with its printer;
// another screen gets one configured for its company that lasts for this call, and an empty
// printer name. If the configuration fails, the action aborts.
void DocumentoDestinado(TF_eDoc_Frame& f) {
  if (auto* servico = dynamic_cast<TF_eDoc*>(&f)) {
    DocumentoDestinado(f, servico->Conexao, servico->ImpressoraDocumentos());
    return;
  }
  TConexaoManagerEdoc conexao;
  if (!conexao.ConfiguraConexaoManager(f.EmpresaTela(), {}, "Atenção")) ui::Abort();
  DocumentoDestinado(f, conexao, {});
}

FabricaDialogoCertificado DefineDialogoCertificado(FabricaDialogoCertificado fabrica) {
  std::swap(Certificados(), fabrica);
  return fabrica;
}

void CertificadosFacade(TF_eDoc_Frame& f) {
  db::Query* selecao = f.selecionarNFe();
  // Runs before the availability test, so a refused or empty selection aborts without the other
  // message. It leaves the query at its end, which is why the loop below starts with First().
  verificaSelecaoAutorizada(*selecao);
  if (!Certificados()) {
    FuncaoNaoDisponivel("Certificados");
    return;
  }
  for (selecao->First(); !selecao->Eof(); selecao->Next()) {
    // A new dialog for each note, released before the next one opens.
    std::unique_ptr<DialogoCertificado> dialogo = Certificados()();
    dialogo->Executa(&f, {static_cast<int>(selecao->FieldByName("CODIGO_EMPRESA").AsInteger()),
                          selecao->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger(),
                          selecao->FieldByName("CIDADE").AsString(), selecao->FieldByName("NOME_EMPRESA").AsString()});
  }
}

}  // namespace edocimpressao

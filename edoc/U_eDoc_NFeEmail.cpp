// E-mail and XML export of NF-e from the manager screen, the steps both
// managers share: the buttons, the selection's checks, the loops, the folder
// chosen and the received documents' export. Each manager mails and fetches
// the XML its own way (the native one through the engine, the service one
// through the document-manager service).
#include <QDir>
#include <QString>
#include <fstream>

#include "edoc/U_eDocImpressaoTela.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Servico.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/sys/PrivateFiles.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

std::string Numero(const db::Field& f) { return db::FormatNumber(f.AsFloat()); }

// The numbers of the notes neither authorised nor cancelled, joined by ",".
std::string NaoAutorizadasNemCanceladas(db::DataSet& selecao, int& notas) {
  // Returns the refused numbers and, through notas, the count of all rows, so a caller can tell an
  // empty selection from one with nothing refused. Notes 10, 11, 12 and 13 in situations "A", "X",
  // "C" and "X" give "11,13" and a count of 4.
  std::string lista;
  notas = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++notas;
    const std::string s = selecao.FieldByName("SITUACAO").AsString();
    if (s != "A" && s != "C") lista += (lista.empty() ? "" : ",") + Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
  }
  // Puts the selection back on its first row, since the loop leaves it past the last one.
  selecao.First();
  return lista;
}

}  // namespace

// The run's private folder (the documents' key files go there, removed when the program ends).
std::string GetNomeDiretorioTemp() { return sys::PrivateFolder() + "/"; }

void GravaArquivoTexto(const std::string& caminho, const std::string& texto) { sys::WriteFileSafely(caminho, texto); }

// --- e-mail ---------------------------------------------------------------------------------------

void TF_eDoc_Frame::btnReenviaClick(ui::Component*) {
  // Returns normally when the selection is refused or the user answers no, so on the Romaneio tab
  // the two steps below run in those cases as well. An exception skips them.
  reenviarEmailFacade();
  if (PageControl1->ActivePage() == TabSheetRomaneio) {
    EnviaEmailTransportadoraRomaneio();
    GeraArquivosExpedicaoRomaneio();
  }
}

void TF_eDoc_Frame::reenviarEmailFacade() {
  // Declared ahead of all the branches, so each return below, and an exception too, gives the
  // buttons back.
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  // The pages with their own resend are tried first and return. Whatever is left, the Romaneio tab
  // included, goes on as NF-e.
  if (PaginaMDFeAtiva()) {
    reenviarEmailMDFeFacade();
    return;
  }
  if (PaginaCTeAtiva()) {
    reenviarEmailFacadeCTe();
    return;
  }
  if (PageControl1->ActivePage() == TabSheetNFSe) {
    gerenciaReenvioemailsNFSe(*selecionarNFe());
    return;
  }
  db::Query* selecao = selecionarNFe();
  if (!verificaSelecaoReenviarEmail(*selecao, false)) return;
  if (ui::MessageDlg("Deseja reenviar o email da nota Fiscal eletrônica?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  RichProgresso->Clear();
  HabilitaBotoes(false, false);
  // Leaves the selection on its first row again, and the bank slips further down are generated
  // from that same selection.
  gerenciaReenvioemails(*selecao, false);
  // NVL covers a null column and the IsNull test below covers a company without a parameter row.
  // In both cases the second question is not asked.
  const db::Value boleto = DataModule_Library->Database1.Session().QueryValue(
      "SELECT NVL(ENVIAR_EMAIL_BOLETO, 0) FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa",
      {{"empresa", EmpresaTela()}});
  if (!boleto.IsNull() && boleto.AsInteger() == 1 &&
      ui::MessageDlg("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?", ui::mtConfirmation,
                     ui::mbYesNo) == ui::mrYes) {
    RichProgresso->Clear();
    HabilitaBotoes(false, false);
    GeraBoletosNotas(*selecao, documentos::opReenviar);
  }
}

bool TF_eDoc_Frame::verificaSelecaoReenviarEmail(db::DataSet& selecao, bool aposAutorizacao) {
  // After an authorisation the notes are judged one by one in gerenciaReenvioemails, against the
  // situation then in the database, so nothing is refused here.
  if (aposAutorizacao) return true;
  int notas = 0;
  const std::string lista = NaoAutorizadasNemCanceladas(selecao, notas);
  // One refused note stops the whole selection. An empty selection also gives an empty list, so it
  // passes this test and is caught by the count below.
  if (!lista.empty()) {
    Aviso("Para a(s) nota(s) " + lista +
          " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas fiscais "
          "Autorizadas ou Canceladas! ");
    return false;
  }
  if (notas == 0) {
    Aviso("Atenção! Selecione uma nota para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::gerenciaReenvioemails(db::DataSet& selecao, bool aposAutorizacao) {
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    // The selection was read before the send, so its own SITUACAO column may be out of date. Notes
    // that did not reach "A" are skipped without a message, and the others are still mailed.
    if (aposAutorizacao) {
      // The situation as the send left it.
      const db::Value s = DataModule_Library->Database1.Session().QueryValue(
          "SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
          {{"id", selecao.FieldByName("ID_NOTA_FISCAL").Value()}});
      if (s.AsString() != "A") continue;
    }
    // Fetched by id for each note instead of being taken from the selection. A null XML does not
    // skip the note: it is passed on as empty text.
    const db::Value xml = DataModule_Library->Database1.Session().QueryValue(
        "SELECT ARQUIVO_NFE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
        {{"id", selecao.FieldByName("ID_NOTA_FISCAL").Value()}});
    EnviaEmailNFe(selecao.FieldByName("CHAVE_ACESSO").AsString(), !aposAutorizacao, xml.IsNull() ? "" : xml.AsString(),
                  static_cast<int>(selecao.FieldByName("CODIGO_EMPRESA").AsInteger()),
                  selecao.FieldByName("NOME_DEST").AsString(), Numero(selecao.FieldByName("NUMERO_DOCUMENTO")),
                  selecao.FieldByName("ID_ENTIDADE_DEST").AsFloat());
  }
  // The caller may go on using the selection, as the resend does for the bank slips.
  selecao.First();
}

// Only addresses of type 'FA' count. DISTINCT keeps an address registered twice from being mailed
// twice, and the ordering makes runs repeatable. With no address the list is empty, and it is for
// the caller to report it.
std::vector<std::string> TF_eDoc_Frame::EmailsDestinatario(double idEntidade) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT DISTINCT EMAIL FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :id_entidade AND TIPO_MAIL = 'FA' "
      "AND EMAIL IS NOT NULL ORDER BY EMAIL");
  q.ParamByName("id_entidade").SetAsFloat(idEntidade);
  q.Open();
  std::vector<std::string> emails;
  for (q.First(); !q.Eof(); q.Next()) emails.push_back(q.Fields(0).AsString());
  return emails;
}

// --- XML export ----------------------------------------------------------------------------------

void TF_eDoc_Frame::btnExportaClick(ui::Component*) { exportarXmlFacade(); }

// The first test sends an imported received document its own way. Active comes first in it, so no
// field is read from a closed query. This path leaves before the guard below exists and therefore
// does not touch the buttons.
void TF_eDoc_Frame::exportarXmlFacade() {
  if (Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty() &&
      Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1 && vIdentificador == "Ex_F_Nota_Entrada_Novo") {
    // ProcessaDocumentoDestinado takes no argument and reads vTipo to choose between exporting and
    // printing, so it must be set before the call. The value stays set afterwards.
    vTipo = "Exportar";
    ProcessaDocumentoDestinado();
    return;
  }
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  if (PaginaMDFeAtiva()) {
    exportarXmlMDFeFacade();
    return;
  }
  if (PaginaCTeAtiva()) {
    exportarXmlFacadeCTe();
    return;
  }
  db::Query* selecao = selecionarNFe();
  if (!verificaSelecaoExportaXml(*selecao)) return;
  if (ui::MessageDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  HabilitaBotoes(false, false);
  ui::FolderDialog pasta(this, "siSelecionaPasta");
  // Cancelling the dialog ends the export without a message, and the guard gives back the buttons
  // switched off just above.
  if (!pasta.Execute() || pasta.Directory.empty()) return;
  try {
    RichProgresso->Clear();
    gerenciaExportacao(*selecao, pasta.Directory);
    exibirLog("", clLogVerde);
    exibirLog("Xml gerado com Sucesso no caminho: " + pasta.Directory, clLogVerde);
  } catch (const ui::EAbort&) {
    // An abort passes on without red lines in the log. This handler has to stay ahead of the
    // general one, because handlers are tried in order.
    throw;
  } catch (const std::exception& e) {
    // Any other error ends here as log lines and goes no further. The notes after the failing one
    // are not exported, while files already written stay in the folder.
    exibirLog(" ", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}

// Applies the resend's rule, but has no exception for a run that follows an authorisation.
bool TF_eDoc_Frame::verificaSelecaoExportaXml(db::DataSet& selecao) {
  int notas = 0;
  const std::string lista = NaoAutorizadasNemCanceladas(selecao, notas);
  if (!lista.empty()) {
    Aviso("A(s) nota(s) " + lista +
          " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou "
          "Canceladas! ");
    return false;
  }
  if (notas == 0) {
    Aviso("Atenção! Selecione uma nota para prosseguir! ");
    return false;
  }
  return true;
}

// Stops at the first note that fails, because ExportaXmlNFe throws. Unlike the resend loop, it
// leaves the selection past its last row.
void TF_eDoc_Frame::gerenciaExportacao(db::DataSet& selecao, const std::string& pasta) {
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    ExportaXmlNFe(selecao.FieldByName("CHAVE_ACESSO").AsString(), pasta, selecao.FieldByName("ID_NOTA_FISCAL").AsFloat());
}

void TF_eDoc_Frame::ExportaXmlNFe(const std::string& chave, const std::string& pasta, double id_nota) {
  exibirLog("Recuperando XML", clLogPreto);
  try {
    // The export's entry method has no branch for service invoices, so the page is tested here,
    // inside the common loop. The return still lies within the try, so their errors are reported
    // in the same way.
    if (PageControl1->ActivePage() == TabSheetNFSe) {
      ExportaXmlNFSe(pasta, id_nota);
      return;
    }
    const std::string xml = XmlNFeExportacao(chave, id_nota);
    // Checked before the file is created, so text that fails the check leaves nothing on disk.
    validaException(xml);
    GravaArquivoTexto(pasta + "/" + chave + ".xml", xml);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // The user sees the failure twice: in this box at once, and in the progress log when
    // exportarXmlFacade catches the exception thrown below with the same text.
    ui::MessageDlg(std::string("Problemas ao exportar XML!\r") + e.what(), ui::mtError, ui::mbOK);
    HabilitaBotoes(true, true);
    throw std::runtime_error(std::string("Problemas ao exportar XML!\r") + e.what());
  }
}

// Takes two requests: the service answers the first with the address of the file, and the second
// downloads it from there.
void TF_eDoc_Frame::ExportaXmlNFSe(const std::string& pasta, double id_nota) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT NF.NUMERO_DOCUMENTO, TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, TALVO.SO_NUMERO(E.CGC) CNPJ, "
      "NF.CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
      "WHERE NF.ID_NOTA_FISCAL = :id");
  q.ParamByName("id").SetAsFloat(id_nota);
  q.Open();
  // Serves as both ends of the requested range and as the file's name, so the three always agree.
  const std::string numero = db::FormatNumber(q.FieldByName("NUMERO_DOCUMENTO").AsFloat());
  const std::string data = q.FieldByName("DATA_EMISSAO").AsString();
  // The range is the note's own number (one note, one file named by it).
  TConexaoManagerEdoc conexao;
  // The connection belongs to this one note and is set up for the note's company, which need not
  // be the one on the screen.
  if (!conexao.ConfiguraConexaoManager(q.FieldByName("CODIGO_EMPRESA").AsFloat(), {}, "Atenção")) ui::Abort();
  const std::string endereco = conexao.Envia(
      "/ManagerAPIWeb/nfse/exportaxml",
      net::CorpoCampos({{"DtInicial", data, true}, {"DtFinal", data, true}, {"NInicial", numero, true},
                        {"NFinal", numero, true}, {"Tipo", "EMISSAO", true}, {"NomeCidade", "TALMIRO", true},
                        {"URL", "1", true}, {"CNPJ", q.FieldByName("CNPJ").AsString(), true}}));
  validaException(endereco);
  net::HttpRequest pedido;
  pedido.method = "GET";
  // Trimmed so that a line break at the end of the reply does not become part of the address.
  pedido.url = QString::fromStdString(endereco).trimmed().toStdString();
  const net::HttpResponse resposta = net::Send(pedido);
  // Only statuses 200 to 299 are accepted. Without this test the body of a 404 answer would be
  // saved as the invoice's XML.
  if (resposta.status < 200 || resposta.status >= 300)
    throw std::runtime_error("Não foi possível baixar o XML da NFSe " + numero + " (" + std::to_string(resposta.status) +
                             ")");
  GravaArquivoTexto(pasta + "/" + numero + ".xml", resposta.body);
}

// Reads the XML stored with the note and ignores the key. A note without XML gives empty text, not
// an error.
std::string TF_eDoc_Frame::XmlNFeExportacao(const std::string& /*chave*/, double id_nota) {
  const db::Value xml = DataModule_Library->Database1.Session().QueryValue(
      "SELECT ARQUIVO_NFE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id_nota}});
  return xml.IsNull() ? std::string() : xml.AsString();
}

void TF_eDoc_Frame::ProcessaDocumentoDestinado() {
  RichProgresso->Clear();
  // Any value of vTipo other than "Exportar" means printing, an empty one included.
  if (vTipo != "Exportar") {
    edocimpressao::DocumentoDestinado(*this);
    return;
  }
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML FROM TALVO_FIS.MDE_XMLNFE WHERE ARQUIVO_XML IS NOT NULL AND "
      "CHAVE = :chave");
  q.ParamByName("chave").SetAsString(Q_NotasDestinadas.FieldByName("CHAVE_ACESSO_NFE").AsString());
  q.Open();
  // The query leaves out rows whose XML is null, so this covers both a key that is not recorded
  // and one recorded without its XML so far.
  if (q.IsEmpty()) {
    exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...", clLogVermelho);
    return;
  }
  ui::SaveDialog salvar(this, "SalvarXMLDFe");
  salvar.Filter = "Xml Files (.xml)|.xml";
  salvar.FileName = q.FieldByName("ARQUIVO_ZIP_NOME").AsString() + ".xml";
  if (!salvar.Execute()) return;
  GravaArquivoTexto(salvar.FileName, q.FieldByName("ARQUIVO_XML").AsString());
  exibirLog("Documento eletrônico salvo na pasta selecionada...", clLogVerde);
}

// --- coupon XML store ----------------------------------------------------------------------

std::string TF_eDoc_Frame::RetiraCDataXml(const std::string& xml) {
  std::string s = xml;
  // The wrapper is cut where it stands, so nothing before it is lost.
  const size_t inicio = QString::fromStdString(s).toUpper().toStdString().find("<![CDATA[<");
  // The search matches ten characters but only nine are erased: the tenth is the angle bracket
  // that opens the XML itself. Requiring it also leaves alone a wrapper that holds plain text.
  if (inicio != std::string::npos) s.erase(inicio, 9);
  // The longer mark must come first, since it ends with the shorter one. The other way round, the
  // short mark would be cut out of it and the delimiter text would stay in the XML. For each mark
  // only the first occurrence is removed.
  for (const char* marca : {"\\\\linedelimiter]]>", "]]>"}) {
    const size_t p = s.find(marca);
    if (p != std::string::npos) s.erase(p, std::string(marca).size());
  }
  return s;
}

void TF_eDoc_Frame::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                                          double id_cupom, db::Connection* pdv) {
  try {
    // A null pdv means the main database's session; otherwise the update runs on the connection
    // the caller passed in.
    db::Connection& c = pdv ? *pdv : DataModule_Library->Database1.Session();
    // One statement sets both columns, so the XML and the reply cannot be left out of step. Only
    // the XML is unwrapped, and the reply is stored as received.
    c.ExecuteWith(
        "UPDATE TALVO_PDV.CUPOM SET XML_SEFAZ = :xml, RETORNO_SEFAZ = :retorno WHERE ID_CUPOM = :id_cupom",
        {{"xml", db::Value(RetiraCDataXml(XMLEnvio_RetornadoSEFAZ))},
         {"retorno", db::Value(RetornoSEFAZ)},
         {"id_cupom", db::Value(id_cupom)}});
  } catch (const std::exception& e) {
    // Only the message survives: callers get a runtime_error whatever the original type was.
    throw std::runtime_error(std::string("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + e.what());
  }
}

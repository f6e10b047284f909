// The native manager's NF-e send: the batch goes through the NF-e engine in
// process (convert, sign, submit as batch "1", query the receipt at once);
// the engine leaves each authorised note as <key>-nfe.xml in its folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

// The authorised note the engine wrote for the key; empty when there is none.
std::string XmlDaPasta(const std::string& pasta, const std::string& chave) {
  // Without this an empty key would make the code look for a file named just "-nfe.xml".
  if (pasta.empty() || chave.empty()) return {};
  const std::filesystem::path arquivo = std::filesystem::path(pasta) / (chave + "-nfe.xml");
  std::error_code ec;
  if (!std::filesystem::exists(arquivo, ec)) return {};
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at line feeds and drops a carriage return before them: "a\r\nb" gives "a" and "b". Blank
// lines in the middle are kept, a final line feed adds no extra line, and empty text gives an
// empty list.
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
  }
  return linhas;
}

}  // namespace

// Entry notes and their returns go in two sends on the purchase-order page.
static bool MisturaEntradaDevolucao(db::Query& selecao) {
  // Walks the whole selection, with type 0 as entry and type 1 as exit; another value counts as
  // neither. Types 0, 0, 1 give true, 0, 0 false, and an empty selection false. The cursor goes
  // back to the first row for the caller.
  bool entrada = false, saida = false;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const int64_t tipo = selecao.FieldByName("TIPO_DOCUMENTO").AsInteger();
    entrada = entrada || tipo == 0;
    saida = saida || tipo == 1;
  }
  selecao.First();
  return entrada && saida;
}

// Sends the selection as one batch. Up to the signature a failure puts the marked notes back and
// goes to the caller; from EnviarNF on nothing is put back, since SEFAZ may already hold the
// batch. retorno ends with the last protocol applied and is left as it came when none was.
void TF_eDoc_Nativo::EnviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) {
  if (PageControl1->ActivePage() == TabSheetOrdemCompra && MisturaEntradaDevolucao(selecao)) {
    ui::MessageDlg("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                   ui::mtError, ui::mbOK);
    // Abort leaves by exception before the first note is marked, so there is nothing to restore.
    ui::Abort();
  }
  exibirLog("Montando lote de envio NFe...", clLogPreto);
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  std::vector<std::string> lote;
  int quantidade = 0;
  std::vector<NotaAntesEnvio> marcadas;
  std::string xml;
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      TNFe nfe;
      nfe.id_nota = static_cast<int>(selecao.FieldByName("ID_NOTA_FISCAL").AsInteger());
      if (selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1) setarFormaEmissaoNota(nfe);
      // The snapshot has to come before the mark, or the note would be restored to "in
      // processing". Adding it to the list first also covers a failure in the marking itself.
      marcadas.push_back(SituacaoAntesEnvio(nfe.id_nota));
      MarcaNFeProcessamento(nfe.id_nota);
      ValidaRegraTransportadora(nfe.id_nota);
      db::Query* lista = DocumentoCorrente();
      // The numbering works on the current document's list when there is one, and on the selection
      // itself when DocumentoCorrente gives null.
      AtualizaNumeracaoNota(selecao, lista ? static_cast<db::DataSet&>(*lista) : selecao);
      MontaTextoNFe(nfe);
      // The notes' lines are strung together in selection order and converted as a single text, so
      // one note that cannot be built or converted holds back the whole batch.
      lote.insert(lote.end(), nfe.NFe.begin(), nfe.NFe.end());
      ++quantidade;
      exibirLog("NFe " + selecao.FieldByName("NUMERO_DOCUMENTO").AsString() + " adicionado ao lote.", clLogPreto);
    }
    xml = spdNFe->AssinarNota(
        spdNFe->ConverterLoteParaXml(TextoTx2(lote), fiscal::lkTXTDataSet, fiscal::pl_009, false));
  } catch (const ui::EAbort&) {
    VoltaNotasNaoEnviadas(marcadas, "envio cancelado.");
    throw;
  } catch (const std::exception& e) {
    // Refused at the desk (text, schema, totals, certificate): nothing was sent.
    VoltaNotasNaoEnviadas(marcadas, e.what());
    throw;
  }
  exibirLog("Enviando Lote...aguardando retorno da SEFAZ", clLogPreto);
  const std::string resposta = spdNFe->EnviarNF("1", xml, false);
  const TRetornoManager envio = LeRetornoEnvio(resposta);
  validaException(resposta);
  exibirLog("Processando retorno...", clLogPreto);
  // quantidade is the number of notes put into the text, and the receipt's reading is told to
  // expect that many.
  const TRetornoRecibo recibo = LeRetornoRecibo(spdNFe->ConsultarRecibo(envio.recibo), quantidade);
  const std::string pasta = spdNFe->GetDiretorioXmlDestinatario();
  // Receipt and XML are stored before the results are looked at. With NUMERO_RECIBO in the row,
  // ResolveNotas can query the batch again later if no result comes now.
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
    if (!envio.recibo.empty()) GravaReciboNFe(id, envio.recibo);
    GravaXmlNFe(id, XmlDaPasta(pasta, selecao.FieldByName("CHAVE_ACESSO").AsString()));
  }
  // The protocols are applied just for status 104. For another one the reason is logged and the
  // notes keep the situation they were sent with.
  if (recibo.cStat != "104") {
    exibirLog(recibo.xMotivo, clLogPreto);
  } else {
    for (const TRetornoManager& protocolo : recibo.protNFe) {
      // Locate does two jobs: it drops a protocol whose key is not in the selection, and it moves
      // the cursor to the note whose id is read below.
      if (protocolo.chaveAcesso.empty() || !selecao.Locate("CHAVE_ACESSO", db::Value(protocolo.chaveAcesso)))
        continue;
      TRetornoManager resultado;
      AjustaRetornoContingencia(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(), protocolo, resultado, false,
                                forma.descricao);
      // The flag is true here and false in EnviarNFeIndividual: it is what lets an EPEC answer
      // lead to a further send of the note alone.
      AplicaSituacaoNFe(resultado, true);
      ExibeRetornoDocumento(resultado, "NFe");
      retorno = resultado;
    }
  }
  EmailsAposAutorizacao(selecao);
}

// Sends one note through the same steps as the batch, but stops early when the batch is not
// received. The unnamed parameter is the key, which is not needed: the text is built from the id
// and the key is read from the protocol.
void TF_eDoc_Nativo::EnviarNFeIndividual(const std::string& id_nota, const std::string&,
                                         TRetornoManager& retorno) {
  // Cleared first, so a caller that gets an empty retorno back knows that no protocol was applied.
  retorno = TRetornoManager();
  const double id = db::StrToFloat(id_nota);
  exibirLog("Envio NFe...", clLogPreto);
  const std::vector<NotaAntesEnvio> marcada{SituacaoAntesEnvio(id)};
  std::string xml;
  try {
    MarcaNFeProcessamento(id);
    TNFe nfe;
    nfe.id_nota = static_cast<int>(id);
    MontaTextoNFe(nfe);
    std::vector<std::string> texto = nfe.NFe;
    // Added after the note's own lines and just in this method; the batch text does not carry it.
    texto.push_back("ignorarmodo=true");
    xml = spdNFe->AssinarNota(
        spdNFe->ConverterLoteParaXml(TextoTx2(texto), fiscal::lkTXTDataSet, fiscal::pl_009, false));
  } catch (const std::exception& e) {
    VoltaNotasNaoEnviadas(marcada, e.what());
    throw;
  }
  exibirLog("Enviando NFe...aguardando retorno da SEFAZ", clLogPreto);
  const std::string resposta = spdNFe->EnviarNF("1", xml, false);
  validaException(resposta);
  const TRetornoManager envio = LeRetornoEnvio(resposta);
  exibirLog("Processando retorno...", clLogPreto);
  // Without status 103 there is no receipt to query. The answer is shown through a local object,
  // and retorno stays empty.
  if (envio.situacao != "103") {
    // Not received: the note stays in processing, for the resolution.
    TRetornoManager naoRecebido;
    naoRecebido.codigoRetorno = envio.situacao;
    naoRecebido.descricaoRetorno = envio.descricaoRetorno.empty() ? envio.descricaoSituacao : envio.descricaoRetorno;
    ExibeRetornoDocumento(naoRecebido, "NFe");
    return;
  }
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  TRetornoRecibo recibo = LeRetornoRecibo(spdNFe->ConsultarRecibo(envio.recibo), 1);
  const std::string pasta = spdNFe->GetDiretorioXmlDestinatario();
  for (TRetornoManager& protocolo : recibo.protNFe) {
    // An entry with neither key nor status holds no answer. One with a status but no key still
    // goes on: XmlDaPasta gives empty text for it, so no XML is stored, and the status is applied
    // to id.
    if (protocolo.chaveAcesso.empty() && protocolo.situacao.empty()) continue;
    if (!envio.recibo.empty()) GravaReciboNFe(id, envio.recibo);
    const std::string xmlNota = XmlDaPasta(pasta, protocolo.chaveAcesso);
    if (!xmlNota.empty()) {
      GravaXmlNFe(id, xmlNota);
      // The loop variable is not const because of this line: the note's XML travels inside the
      // protocol into the adjustment below.
      protocolo.XML = Linhas(xmlNota);
    }
    TRetornoManager resultado;
    AjustaRetornoContingencia(id, protocolo, resultado, false, forma.descricao);
    // Sent alone already: a further EPEC answer is not sent once more.
    AplicaSituacaoNFe(resultado, false);
    ExibeRetornoDocumento(resultado, "NFe");
    retorno = resultado;
  }
}

// Turns a raw reply into the result to apply: the common completion first, then the contingency
// adjustment on top of it. retorno is read while resultado is being filled, so callers pass two
// different objects.
void TF_eDoc_Nativo::AjustaRetornoContingencia(double id_nota, const TRetornoManager& retorno,
                                               TRetornoManager& resultado, bool, const std::string& modo) {
  try {
    // Decided from the description SEFAZ sent, taken from retorno and not from the completed
    // resultado.
    const bool contingencia = ContingenciaRegistrada(modo, retorno.descricaoSituacao);
    CompletaRetornoNFe(retorno, resultado, id_nota);
    AjustaResultadoContingencia(resultado, contingencia, modo);
  } catch (const std::exception& e) {
    // The prefix tells the user that the trouble lies with this note; the original message follows
    // it.
    throw std::runtime_error(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                             e.what());
  }
}

// Queries one key and fills retorno with the completed answer. An exception from the query itself
// goes to the caller, while a reply that cannot be parsed is searched by its tags. Without cStat
// in it, the completion gets an empty reading.
void TF_eDoc_Nativo::ConsultaNFeChave(const std::string& chave, TRetornoManager& retorno, double id_nota) {
  const std::string resposta = spdNFe->ConsultarNF(chave);
  TRetornoManager lido;
  try {
    lido = LeRetornoConsulta(resposta);
  } catch (const std::exception&) {
    // Not readable as XML: the tags are looked for in the text itself.
    if (resposta.find("cStat") != std::string::npos) {
      lido.situacao = TextoEntreMarcadores(resposta, "<cStat", "</cStat");
      lido.protocolo = TextoEntreMarcadores(resposta, "<nProt", "</nProt");
      lido.chaveAcesso = TextoEntreMarcadores(resposta, "<chNFe", "</chNFe");
      lido.descricaoSituacao = TextoEntreMarcadores(resposta, "<xMotivo", "</xMotivo");
    }
  }
  // Cleared so that nothing the caller had in it mixes with the new answer.
  retorno = TRetornoManager();
  CompletaRetornoNFe(lido, retorno, id_nota);
}

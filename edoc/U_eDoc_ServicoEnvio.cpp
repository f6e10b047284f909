// The service manager's NF-e send: the batch text goes to the document-manager
// service under a batch number of its own, and the batch's result comes back
// as delimited lines, one per note.
#include <QString>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_NFeEnvio.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Value.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

// Builds NF-e texts, posts them to the service in a batch or one at a time, and turns the answers
// into TRetornoManager records applied to the notes. A number drawn from a sequence goes out with
// the text and serves as the filter that finds the results, so the two must be the same. Notes are
// marked as processing while the text is built, and a batch restores them if that fails. The
// positional line reader here also serves the CT-e, MDF-e and NFS-e pages, so its column order
// binds their queries too.
constexpr const char* kCamposLote =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario&Visao=TspdNFe&Filtro=lote=";
// Has no XML column, unlike the batch list, so a record read by key comes without XML and
// AposAutorizarNFe requests it separately.
constexpr const char* kCamposChave =
    "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,"
    "nprotcanc&Filtro=chave=";

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

std::vector<std::string> LinhasNaoVazias(const std::string& texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = texto.size();
    const std::string linha = texto.substr(inicio, fim - inicio);
    if (!Apara(linha).empty()) linhas.push_back(linha);
    inicio = fim + 1;
  }
  return linhas;
}

// The fields of a line cut at each delimiter.
std::vector<std::string> Campos(const std::string& linha, const std::string& delimitador) {
  std::vector<std::string> campos;
  // Without a delimiter the line cannot be cut, and searching for an empty string would match at
  // the same place without end.
  if (delimitador.empty()) return {linha};
  size_t inicio = 0;
  for (;;) {
    const size_t p = linha.find(delimitador, inicio);
    if (p == std::string::npos) {
      campos.push_back(linha.substr(inicio));
      return campos;
    }
    campos.push_back(linha.substr(inicio, p - inicio));
    inicio = p + delimitador.size();
  }
}

// The batch readers find the key between the first two "|", whatever the delimiter.
std::string ChaveDaLinha(const std::string& linha) {
  // "77|KEY|100" gives "KEY". With fewer than two bars the answer is empty, and the batch loop
  // skips the line.
  const size_t a = linha.find('|');
  if (a == std::string::npos) return {};
  const size_t b = linha.find('|', a + 1);
  return b == std::string::npos ? std::string() : linha.substr(a + 1, b - a - 1);
}

// True when the selection holds both document types 0 and 1. It walks all the rows and returns to
// the first, so the caller's cursor position is not kept.
bool MisturaEntradaDevolucao(db::Query& selecao) {
  bool entrada = false, saida = false;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const int64_t tipo = selecao.FieldByName("TIPO_DOCUMENTO").AsInteger();
    entrada = entrada || tipo == 0;
    saida = saida || tipo == 1;
  }
  selecao.First();
  return entrada && saida;
}

}  // namespace

std::string NumeracaoAutomaticaManager(TConexaoManagerEdoc& conexao, const std::string& tipo) {
  // Pairs the kind with its path in the service's address. The comparison is exact, so the kind
  // must come in capitals, and one not in the table makes no request.
  static const char* const tipos[][2] = {{"NFCE", "nfce"}, {"NFE", "nfe"}, {"MDFE", "mdfe"}, {"CTE", "cte"}};
  for (const auto& t : tipos)
    if (tipo == t[0])
      return net::ValorConfiguracao(conexao.Consulta(std::string("/ManagerAPIWeb/") + t[1] + "/modo", "GetConfig=1"),
                                    "NumeroAutomatico");
  return {};
}

// Adds the batch number line and returns the number; the caller must keep it, since the results
// are later asked for by it.
std::string TF_eDoc::NumeroLoteManager(std::vector<std::string>& linhas) {
  const std::string lote = db::FormatNumber(ProximaSequencia("TALVO_NFE.SQ_NUMERO_LOTE"));
  linhas.push_back("NumLote=" + lote);
  return lote;
}

// Sends the selected notes as one batch and applies the result line by line. `retorno` receives
// the last result applied and stays untouched when no line matches a selected note. An error in
// one line is raised and leaves the lines after it unprocessed.
void TF_eDoc::EnviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) {
  if (Apara(NumeracaoAutomaticaManager(Conexao, "NFE")) == "1")
    throw std::runtime_error(
        "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática ativa no "
        "ManagerEdoc.");
  // Checked on the purchase order page alone, and before a batch number is drawn or a note is
  // marked.
  if (PageControl1->ActivePage() == TabSheetOrdemCompra && MisturaEntradaDevolucao(selecao)) {
    ui::MessageDlg("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  exibirLog("Montando lote de envio NFe...", clLogPreto);
  std::vector<std::string> lote;
  const std::string numeroLote = NumeroLoteManager(lote);
  lote.push_back("Formato=tx2");
  std::vector<NotaAntesEnvio> marcadas;
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      TNFe nfe;
      nfe.id_nota = static_cast<int>(selecao.FieldByName("ID_NOTA_FISCAL").AsInteger());
      if (selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1) setarFormaEmissaoNota(nfe);
      // The situation must be saved before the note is marked, or the restore would put back
      // "processing". The note is listed before its text is built, so one that is refused is
      // restored too: if the third note fails, all three go back.
      marcadas.push_back(SituacaoAntesEnvio(nfe.id_nota));
      MarcaNFeProcessamento(nfe.id_nota);
      ValidaRegraTransportadora(nfe.id_nota);
      // The numbering update also takes the list shown on the page; where there is none, the
      // selection stands in for it.
      db::Query* lista = DocumentoCorrente();
      AtualizaNumeracaoNota(selecao, lista ? static_cast<db::DataSet&>(*lista) : selecao);
      MontaTextoNFe(nfe);
      lote.insert(lote.end(), nfe.NFe.begin(), nfe.NFe.end());
      exibirLog("NFe " + selecao.FieldByName("NUMERO_DOCUMENTO").AsString() + " adicionado ao lote.", clLogPreto);
    }
  } catch (const std::exception& e) {
    // The text is made at the desk: a refusal there sends nothing.
    VoltaNotasNaoEnviadas(marcadas, e.what());
    throw;
  }
  exibirLog("Enviando Lote...aguardando retorno da SEFAZ", clLogPreto);
  // From here on an error no longer restores the notes, as the service may already have the batch.
  validaException(Conexao.Envia("/ManagerAPIWeb/nfe/envia", net::CorpoCampos({{"arquivo", TextoTx2(lote), true}})));
  exibirLog("Processando retorno...", clLogPreto);
  const std::string resultadoLote = Conexao.Consulta("/ManagerAPIWeb/nfe/consulta", kCamposLote + numeroLote);
  validaException(resultadoLote);
  for (const std::string& linha : LinhasNaoVazias(resultadoLote)) {
    const std::string chave = ChaveDaLinha(linha);
    // Places the selection on the note of this line, whose id is read below. Lines without a key,
    // or with the key of a note not selected, are ignored.
    if (chave.empty() || !selecao.Locate("CHAVE_ACESSO", db::Value(chave))) continue;
    TFormaEmissao forma;
    LeFormaEmissaoNFe(forma);
    TRetornoManager resultado;
    AjustaRetornoContingencia(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(), chave, resultado, false,
                              forma.descricao, linha);
    AplicaSituacaoNFe(resultado, true);
    ExibeRetornoDocumento(resultado, "NFe");
    retorno = resultado;
  }
}

// Sends one note as a batch of its own and answers through `retorno`, which is cleared first, so
// it stays blank if the service returns no line. Errors are raised to the caller, and the mark of
// processing is not taken back here.
void TF_eDoc::EnviarNFeIndividual(const std::string& id_nota, const std::string& chave, TRetornoManager& retorno) {
  retorno = TRetornoManager();
  const double id = db::StrToFloat(id_nota);
  exibirLog("Envio NFe...", clLogPreto);
  std::vector<std::string> texto;
  const std::string numeroLote = NumeroLoteManager(texto);
  texto.push_back("Formato=tx2");
  MarcaNFeProcessamento(id);
  TNFe nfe;
  nfe.id_nota = static_cast<int>(id);
  MontaTextoNFe(nfe);
  texto.insert(texto.end(), nfe.NFe.begin(), nfe.NFe.end());
  // Added after the note's text and sent by this method alone; the batch send has no such line.
  texto.push_back("ignorarmodo=true");
  exibirLog("Enviando NFe...aguardando retorno da SEFAZ", clLogPreto);
  validaException(Conexao.Envia("/ManagerAPIWeb/nfe/envia", net::CorpoCampos({{"arquivo", TextoTx2(texto), true}})));
  exibirLog("Processando retorno...", clLogPreto);
  const std::string resultadoLote = Conexao.Consulta("/ManagerAPIWeb/nfe/consulta", kCamposLote + numeroLote);
  validaException(resultadoLote);
  const std::vector<std::string> linhas = LinhasNaoVazias(resultadoLote);
  if (linhas.empty()) return;
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  // The batch holds a single note, so the first line is taken as its result without comparing
  // keys.
  AjustaRetornoContingencia(id, chave, retorno, false, forma.descricao, linhas.front());
  AplicaSituacaoNFe(retorno, false);
  ExibeRetornoDocumento(retorno, "NFe");
}

// Fills the result either from a fresh query by key or from the line given, then adjusts it for
// contingency. The contingency test reads `linha` in both cases, so a caller asking for the query
// must still pass the line.
void TF_eDoc::AjustaRetornoContingencia(double id_nota, const std::string& chave, TRetornoManager& resultado,
                                        bool daConsulta, const std::string& modo, const std::string& linha) {
  try {
    const bool contingencia = ContingenciaRegistrada(modo, linha);
    if (daConsulta)
      ConsultaNFeChave(chave, resultado, id_nota);
    else
      LeRetornoLinhaManager(linha, resultado, id_nota);
    AjustaResultadoContingencia(resultado, contingencia, modo);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                             e.what());
  }
}

// Reads one delimited line into a new record, by position. Columns the line lacks become empty
// strings, so an empty line gives a record with little more than the id. It depends on the active
// page: columns 12 and 13 are the closing date and protocol for an MDF-e, and the processed XML
// otherwise.
void TF_eDoc::LeRetornoLinhaManager(const std::string& linha, TRetornoManager& r, double id_nota) {
  try {
    const std::string delim = Conexao.delimitador().empty() ? std::string("|") : Conexao.delimitador();
    const std::vector<std::string> c = Campos(linha, delim);
    auto campo = [&](size_t i) { return i < c.size() ? c[i] : std::string(); };
    r = TRetornoManager();
    r.id_documento = id_nota;
    r.protocolo = campo(0);
    r.chaveAcesso = campo(1);
    const std::string& chave = r.chaveAcesso;
    r.digitoChaveAcesso = chave.empty() ? std::string() : chave.substr(chave.size() - 1);
    // The emission form is the 35th character of the access key and the model the 21st and 22nd.
    // The length tests keep a short or empty key from reading past its end and leave these fields
    // empty instead.
    r.formaEmissao = chave.size() > 34 ? chave.substr(34, 1) : std::string();
    r.modeloDocumento = chave.size() > 21 ? chave.substr(20, 2) : std::string();
    // Only model 55, the NF-e, can be EPEC: a CT-e key, model 57, gives false even with emission
    // form 4.
    r.EPEC = r.modeloDocumento == "55" && (linha.find(" EPEC ") != std::string::npos || r.formaEmissao == "4");
    r.codigoRetorno = campo(2);
    r.descricaoRetorno = campo(3);
    const std::string palavra = campo(4);
    r.eMailEnviado = campo(5);
    r.destinatariosEmail = campo(6);
    r.dataCancelamento = campo(7);
    r.dataAutorizacao = campo(8);
    r.numero_documento = campo(9);
    r.serie_documento = campo(10);
    r.protocoloCancelamento = campo(11);
    const bool mdfe = PaginaMDFeAtiva();
    if (mdfe) {
      r.dataEncerramento = campo(12);
      r.protocoloEncerramento = campo(13);
    } else if (c.size() > 12) {
      // The XML may itself contain the delimiter, so all the pieces from column 12 on are joined
      // again: a line cut into 15 fields has 12, 13 and 14 put back with the two delimiters
      // between them.
      std::string resto = c[12];
      for (size_t i = 13; i < c.size(); ++i) resto += delim + c[i];
      if (!Apara(resto).empty()) r.xmlDestinatario = extrairXmlProcessado(resto, false);
    }
    // Needs the description and the EPEC flag as well as the service's word, so it comes after
    // them.
    r.situacao = SituacaoPalavraManager(palavra, r.descricaoRetorno, r.EPEC, mdfe);
    r.descricaoSituacao =
        PageControl1->ActivePage() == TabSheetNFSe ? r.situacao : DescricaoSituacaoNFe(r.situacao);
  } catch (const std::exception& e) {
    throw std::runtime_error(
        std::string("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") + e.what());
  }
}

// A reply without lines is read as an empty line, so the record comes back with an empty key
// instead of raising; an error answer does raise.
void TF_eDoc::ConsultaNFeChave(const std::string& chave, TRetornoManager& retorno, double id_nota) {
  const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/nfe/consulta", kCamposChave + chave);
  validaException(resposta);
  const std::vector<std::string> linhas = LinhasNaoVazias(resposta);
  LeRetornoLinhaManager(linhas.empty() ? std::string() : linhas.front(), retorno, id_nota);
}

// Any failure is raised, a note the service does not find included, whereas descartarCTeServico
// accepts that case for a CT-e.
void TF_eDoc::DescartaNFeManager(const std::string& chave) {
  try {
    validaException(Conexao.Envia("/ManagerAPIWeb/nfe/descarta", net::CorpoCampos({{"chaveNota", chave, true}})));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao descartar NFe do Manager e-Doc!") + e.what());
  }
}

void TF_eDoc::OpcoesTextoNFe(OpcoesTx2NFe& opcoes) {
  opcoes.servico = true;
  // Before the status was read the service names the environment ("P" when it names none).
  if (Apara(opcoes.ambiente).empty()) opcoes.ambiente = AmbienteNotaTecnica();
  // The first entry of the list is no printer of the service's.
  if (CheckUtilizaImpressaoEdoc->Checked() && ComboBoxImpressoras->ItemIndex() > 0)
    opcoes.impressora = ComboBoxImpressoras->Text();
}

// Stores the authorised note's XML, taken from the result when the batch line carried it and
// otherwise requested by key. A failed request is logged and nothing is stored, and the caller
// goes on as usual.
void TF_eDoc::AposAutorizarNFe(const TRetornoManager& retorno) {
  std::string xml = retorno.xmlDestinatario;
  if (xml.empty()) {
    // Without the XML the note is authorised all the same; a later resolve fetches it.
    try {
      const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/nfe/xml", "ChaveNota=" + retorno.chaveAcesso);
      validaException(resposta);
      xml = resposta;
    } catch (const std::exception& e) {
      exibirLog(std::string(" Falha ao obter o XML da NFe!\r") + e.what(), clLogVermelho);
      return;
    }
  }
  GravaXmlNFe(retorno.id_documento, xml);
}

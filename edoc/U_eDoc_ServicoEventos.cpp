// The service manager's cancellation, resolve and discard through the
// document-manager service.
#include <QString>

#include <memory>

#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDoc.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"

namespace {

std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The text after the `n`-th delimiter (the whole text when it has fewer).
std::string AposDelimitadores(std::string texto, const std::string& d, int n) {
  // Each pass drops the text up to and including one delimiter. With "|" and n = 2, "a|b|c|d"
  // becomes "b|c|d" and then "c|d".
  for (int i = 0; i < n; ++i) {
    const size_t p = texto.find(d);
    // Running out of delimiters ends the cutting early, and what the earlier passes left is
    // returned: "a|b" with n = 2 gives "b".
    if (p == std::string::npos) break;
    texto = texto.substr(p + d.size());
  }
  return texto;
}

}  // namespace

TF_eDocCancelamentoComum* TF_eDoc::CriaDialogoCancelamento() { return new TF_eDocCancelamento(this, this); }

// The cancellation reply supplies only the message shown to the user. The situation comes from a
// fresh query of the key, so the result reflects what the service reports after the request and
// not the wording of its reply.
TRetornoManager TF_eDoc::validaRetornoCancelamento(const std::string& retorno, const std::string& chave,
                                                   double id_nota) {
  // An empty delimiter would match at position 0 and cut nothing, so "|" stands in for it.
  const std::string d = delimitador.empty() ? std::string("|") : delimitador;
  vMensagemRetorno = AposDelimitadores(retorno, d, 2);
  TRetornoManager r;
  ConsultaNFeChave(chave, r, id_nota);
  return r;
}

// Each failure here, a refused query included, ends as empty text, so callers must accept a
// cancellation without its XML.
std::string TF_eDoc::ConsultaXmlCancelamentoDestinatario(const std::string& chave) {
  try {
    const std::string resposta = Conexao.Consulta(
        "/ManagerAPIWeb/nfe/consulta", "limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" + chave);
    validaException(resposta);
    // The XML starts after the first 9 characters of the reply. A reply of 9 characters or fewer
    // counts as having none.
    std::string xml = resposta.size() > 9 ? resposta.substr(9) : std::string();
    const size_t fim = xml.find("</procCancNFe>");
    // The 14 is the length of "</procCancNFe>", so the closing tag stays in and whatever follows
    // it is dropped. A text without that tag is taken as incomplete and gives nothing.
    return fim == std::string::npos ? std::string() : xml.substr(0, fim + 14);
  } catch (const std::exception&) {
    // Without the document the cancellation is recorded all the same.
    return {};
  }
}

// `xml` is written only for an NF-e whose query reports "C". In the other cases the caller's text
// is left as it was.
TRetornoManager TF_eDoc::EventoCancelamentoNFe(double id_nota, const std::string& chave, std::string& xml) {
  // The open tab decides the kind of document, and with it the request body, the address and how
  // the result is read.
  const bool nfse = PageControl1->ActivePage() == TabSheetNFSe;
  const std::string cnpj = Conexao.IdHTTP1.Cnpj(), grupo = Conexao.IdHTTP1.Grupo();
  std::vector<std::string> corpo;
  if (nfse) {
    const std::string cidade = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                   ? Q_Parametros.FieldByName("CIDADE").AsString()
                                   : std::string();
    // Series and number are read from the current row of Q_cancelamento, so it must be standing on
    // the note named by `id_nota`.
    corpo = net::CorpoCampos({{"NomeCidade", cidade, true},
                              {"SerieRPS", Q_cancelamento.FieldByName("SERIE").AsString(), true},
                              {"NumRPS", Q_cancelamento.FieldByName("NUMERO_DOCUMENTO").AsString(), true},
                              {"IDIntegracao", db::FormatNumber(id_nota), true},
                              {"CNPJ", cnpj, true},
                              {"Grupo", grupo, true}});
  } else {
    corpo = {net::LinhaJunta({{"ChaveNota", chave}, {"Justificativa", Cancelamento().justificativa}})};
    for (const std::string& l : net::CorpoCampos({{"CNPJ", cnpj, true}, {"Grupo", grupo, true}})) corpo.push_back(l);
  }
  exibirLog("Carregando dados Cancelamento...", clLogPreto);
  exibirLog("Recebendo Retorno...", clLogPreto);
  const std::string resposta =
      Conexao.Envia(nfse ? "/ManagerAPIWeb/nfse/cancela" : "/ManagerAPIWeb/nfe/cancela", corpo);
  // A refusal has to leave by exception here, because the NFS-e branch below declares the note
  // cancelled without checking anything further.
  validaException(resposta);
  TRetornoManager r = validaRetornoCancelamento(resposta, chave, id_nota);
  if (nfse) {
    // For an NFS-e the accepted request itself counts as the cancellation. The queried situation
    // and message are overwritten, the date is the server's current one and no protocol is kept.
    r.situacao = "C";
    r.protocoloCancelamento.clear();
    r.dataCancelamento = db::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
    vMensagemRetorno = "Cancelamento de NFSe feito com sucesso!";
  } else if (r.situacao == "C") {
    xml = ConsultaXmlCancelamentoDestinatario(chave);
  }
  return r;
}

// Queries the note first, asks for a resolve only if it is still unsettled, then applies the
// result. Failures are logged in red and not passed on, so ResolveNotas goes on to its next note.
// Only an EAbort leaves the method and stops that loop.
void TF_eDoc::ResolveNFeRetorno(double id_nota, const std::string& chave) {
  try {
    exibirLog("Consultando NFe ...", clLogPreto);
    TRetornoManager r;
    ConsultaNFeChave(chave, r, id_nota);
    const std::string s = r.situacao;
    // These situations, the empty one included, still need the resolve request. For example, a
    // note that comes back as "C" skips the block and is applied as queried.
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
      exibirLog("Setando parâmetros ...", clLogPreto);
      exibirLog("Resolvendo NFe...", clLogPreto);
      const std::string resposta =
          Conexao.Envia("/ManagerAPIWeb/nfe/resolve", net::CorpoCampos({{"chaveNota", chave, true}}));
      try {
        validaException(resposta);
      } catch (const std::exception& e) {
        const std::string texto = e.what();
        // An authorised note stays so, and the service keeps it.
        if (MantemNFeAutorizada(id_nota, texto)) return;
        // A note the service does not know, or an expired certificate, is not forgotten at the service.
        if (texto.find("EspdManNFeHandleNotFoundException") == std::string::npos &&
            Maiusc(texto).find("CERTIFICADO VENCIDO") == std::string::npos) {
          DescartaNFeManager(chave);
          GravaFormaEmissaoNota(static_cast<int>(id_nota), 1);
        }
        // Reached whether or not the note was discarded, so it returns to editing in both cases.
        // The rethrow then skips the processing below and lets the outer handler log the reason.
        MarcaNFeDigitacao(id_nota);
        throw;
      }
      AjustaRetornoContingencia(id_nota, chave, r, true, "", resposta);
    }
    exibirLog("Processando retorno...", clLogPreto);
    AplicaSituacaoNFe(r, false);
    ExibeRetornoDocumento(r, "NFe");
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

void TF_eDoc::ResolveNotas(db::DataSet& notas) {
  if (!ValidaResolve(notas)) return;
  // The data set is walked from its first row whatever row it was on, and is left at the end.
  for (notas.First(); !notas.Eof(); notas.Next()) {
    const double id = notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
    const std::string chave = notas.FieldByName("CHAVE_ACESSO").AsString();
    // Without an access key there is nothing to look up at the service, so the note is only put
    // back to editing locally.
    if (!chave.empty()) {
      ResolveNFeRetorno(id, chave);
    } else {
      exibirLog("Resolvendo NFe...", clLogPreto);
      MarcaNFeDigitacao(id);
      exibirLog("NFe Resolvida!!", clLogPreto);
    }
    exibirLog("", clLogPreto);
  }
}

void TF_eDoc::InutilizarFacadeCTe() {
  // ShowModal returns once the dialog is closed, and the pointer then destroys it, also when an
  // exception passes through.
  std::unique_ptr<TF_Inutilizacao_CTe> dialogo(new TF_Inutilizacao_CTe(this));
  dialogo->ShowModal();
}

std::string TF_eDoc::XmlNFeExportacao(const std::string& chave, double) {
  const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/nfe/xml", "ChaveNota=" + chave);
  validaException(resposta);
  return resposta;
}

// Sends one message per address of the recipient. The try surrounds the whole loop, so the first
// failure ends it: with three addresses and an error on the second, the first was sent and the
// third is not attempted.
void TF_eDoc::EnviaEmailNFe(const std::string& chave, bool, const std::string&, int, const std::string& nome,
                            const std::string& numero, double idEntidade) {
  try {
    exibirLog("Configurando envio de email...", clLogPreto);
    exibirLog("Carregando parâmetros...", clLogPreto);
    const std::vector<std::string> emails = EmailsDestinatario(idEntidade);
    // This is only a notice. The loop below then has nothing to go through and no exception is
    // raised.
    if (emails.empty())
      exibirLog("Não  existe email cadastrado para destinatário: " + nome + ", nota :" + numero, clLogVermelho);
    for (const std::string& email : emails) {
      const auto corpo = net::CorpoEmpacotado({{"EmailDestinatario", email},
                                               {"ChaveNota", chave},
                                               {"EmailCCo", ""},
                                               {"EmailCC", ""},
                                               {"Assunto", "NOTA FISCAL ELETRÔNICA : " + numero},
                                               {"Texto", "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"},
                                               {"AnexaPDF", "1"}});
      exibirLog("Enviando email...", clLogPreto);
      const std::string resposta = Conexao.Envia("/ManagerAPIWeb/nfe/email", corpo);
      exibirLog("Recuperando retorno...", clLogPreto);
      validaException(resposta);
      exibirLog(resposta + "! Nota: " + numero + " ! Destinatário :" + nome, clLogVerde);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    HabilitaBotoes(true, true);
    exibirLog(e.what(), clLogVermelho);
  }
}

/*
 * Gives a signed document to the NF-e held as authorised without one, in either of two ways that
 * start from the same list of notes. One builds each note, signs and sends it through its
 * company's engine, polls the receipt, checks the protocol and stores the XML file the engine
 * wrote. The other copies the stored result from a second database, inside one transaction. A
 * failure raises at once: the sending way stops at that note, the copying way undoes the notes
 * before it.
 */
#include "edoc/U_eDoc_AutorizaGravadas.h"

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "platform/db/Connection.h"
#include "platform/fiscal/NFe.h"

namespace {

// An element's own name, without its namespace prefix.
std::string Nome(const pugi::xml_node& x) {
  // "ns2:infProt" gives "infProt" and a name without a colon stays as it is, so the lookups below
  // work whatever prefix the reply uses.
  const std::string s = x.name();
  const auto p = s.find(':');
  return p == std::string::npos ? s : s.substr(p + 1);
}

// The text of the first element `nome` under `no`.
std::string Valor(const pugi::xml_node& no, const char* nome) {
  // The search goes down through the descendants in document order and the first match wins at
  // whatever depth. A reply can hold a cStat for the batch and another for the note, so the caller
  // picks the level by the node it passes. No match gives "".
  const pugi::xml_node n = no.find_node([nome](const pugi::xml_node& x) { return Nome(x) == nome; });
  return n ? n.text().get() : std::string();
}

// Loading replaces what the document held, which lets the polling loop reuse one document for each
// reply.
void Le(pugi::xml_document& d, const std::string& xml, const std::string& oque) {
  if (!d.load_string(xml.c_str())) throw std::runtime_error("Resposta ilegível da SEFAZ (" + oque + ")");
}

// The authority's receipt on this machine's clock (the firm's); empty when there is none.
std::string DataHora(const std::string& iso) { return iso.size() < 19 ? std::string() : FormataDataHoraRetorno(iso); }

}  // namespace

// Null model and type count as 55 and 1. The NVL around the two document columns matters too: a
// null compared with NOT LIKE is neither true nor false, so without it the notes with no document
// at all would drop out. A signature in either column takes a note off the list, so a run repeated
// after a failure goes on with the notes that remain.
std::vector<int> NotasAutorizadasSemAssinatura(db::Connection& c) {
  std::vector<int> ids;
  auto st = c.Prepare(
      "SELECT NF.ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL NF"
      " WHERE NF.SITUACAO = 'A' AND NVL(NF.MODELO_DOCUMENTO, '55') = '55' AND NVL(NF.TIPO_DOCUMENTO, 1) = 1"
      "   AND NF.SEQUENCIAL_NOTA_SAIDA IS NOT NULL"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA ="
      "                   NF.SEQUENCIAL_NOTA_SAIDA AND NS.ESPECIE = 'NFSE')"
      "   AND NVL(NF.XML_NFE, ' ') NOT LIKE '%<Signature%' AND NVL(NF.ARQUIVO_NFE, ' ') NOT LIKE '%<Signature%'"
      " ORDER BY NF.ID_NOTA_FISCAL");
  while (st.Step()) ids.push_back(static_cast<int>(st.Column(0).AsInteger()));
  return ids;
}

int AutorizaNotasGravadas(db::Connection& c) {
  // One engine per company, made at its first note and kept until the end of the run.
  std::map<int, std::unique_ptr<fiscal::NFe>> motores;
  int autorizadas = 0;
  for (const int id : NotasAutorizadasSemAssinatura(c)) {
    const std::string numero = "NF-e " + std::to_string(id);
    const int empresa = static_cast<int>(
        c.QueryValue("SELECT CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}})
            .AsInteger());
    // The map inserts a null pointer for a company not seen yet, which is what the next test looks
    // for.
    auto& motor = motores[empresa];
    if (!motor) motor = CriaComponenteNFeEmpresa(empresa);
    TNFe nfe;
    nfe.id_nota = id;
    MontaTx2NFe(nfe);
    std::string texto;
    for (const std::string& l : nfe.NFe) texto += l + "\n";
    const std::string xml = motor->AssinarNota(motor->ConverterLoteParaXml(texto));
    // The batch holds this one note, so its first key is the note's; the key also names the XML
    // file read further down.
    const std::string chave = motor->ChavesDoUltimoLote().front();
    pugi::xml_document envio;
    Le(envio, motor->EnviarNF(std::to_string(id), xml), numero);
    const std::string recibo = Valor(envio, "nRec");
    // Without a receipt number there is nothing to poll, so the code and reason of the reply go
    // into the error.
    if (recibo.empty())
      throw std::runtime_error(numero + " não foi recebida: " + Valor(envio, "cStat") + " " + Valor(envio, "xMotivo"));
    pugi::xml_document retorno;
    // At most 51 queries with 50 pauses of 100 ms, about 5 seconds of waiting besides the calls
    // themselves. If the last reply still says 105 the loop ends and the protocol check below
    // decides.
    for (int tentativa = 0;; ++tentativa) {
      Le(retorno, motor->ConsultarRecibo(recibo), numero);
      if (Valor(retorno, "cStat") != "105" || tentativa == 50) break;  // 105: batch still in processing
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The batch status and the note's status are different things: a processed batch (104) can
    // hold a rejected note. Only cStat 100 inside infProt counts as authorised.
    const pugi::xml_node prot = retorno.find_node([](const pugi::xml_node& x) { return Nome(x) == "infProt"; });
    if (!prot || Valor(prot, "cStat") != "100") {
      // With no protocol in the reply the reason is taken from the whole document, which gives the
      // batch's own status.
      pugi::xml_node onde = prot;
      if (!onde) onde = retorno;
      throw std::runtime_error(numero + " não foi autorizada: " + Valor(onde, "cStat") + " " + Valor(onde, "xMotivo"));
    }
    const std::string arquivo = motor->GetDiretorioXmlDestinatario() + "/" + chave + "-nfe.xml";
    std::ifstream f(arquivo, std::ios::binary);
    if (!f) throw std::runtime_error(numero + ": o XML autorizado não foi gravado em " + arquivo);
    const std::string nfeProc((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Both document columns take the same text through the one parameter :x. SITUACAO is left
    // alone, since the listed notes already hold "A".
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :k, PROTOCOLO = :p, NUMERO_RECIBO = :r, "
                  "DATA_AUTORIZACAO = TO_DATE(:d, 'DD/MM/YYYY HH24:MI:SS'), XML_NFE = :x, ARQUIVO_NFE = :x "
                  "WHERE ID_NOTA_FISCAL = :i",
                  {{"k", chave},
                   {"p", Valor(prot, "nProt")},
                   {"r", recibo},
                   {"d", DataHora(Valor(prot, "dhRecbto"))},
                   {"x", nfeProc},
                   {"i", id}});
    ++autorizadas;
  }
  return autorizadas;
}

int CopiaNotasAutorizadas(db::Connection& origem, db::Connection& destino) {
  const std::vector<int> ids = NotasAutorizadasSemAssinatura(destino);
  // Leaves before a transaction is opened when there is nothing to copy.
  if (ids.empty()) return 0;
  destino.StartTransaction();
  try {
    for (const int id : ids) {
      // The signature is the condition here, not SITUACAO, which is why a note cancelled in
      // `origem` still gives its document.
      auto st = origem.Prepare(
          "SELECT CHAVE_ACESSO, PROTOCOLO, NUMERO_RECIBO, DATA_AUTORIZACAO, DATA_EMISSAO, XML_NFE, ARQUIVO_NFE"
          "  FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i AND XML_NFE LIKE '%<Signature%'");
      st.Bind("i", id);
      if (!st.Step())
        throw std::runtime_error("NF-e " + std::to_string(id) + " não está assinada em " + origem.Path());
      // Unlike the sending way, ARQUIVO_NFE comes from its own column and the issue date is copied
      // as well, so that it agrees with the signed XML.
      destino.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :k, PROTOCOLO = :p, NUMERO_RECIBO = :r, "
                          "DATA_AUTORIZACAO = :a, DATA_EMISSAO = :e, XML_NFE = :x, ARQUIVO_NFE = :q "
                          "WHERE ID_NOTA_FISCAL = :i",
                          {{"k", st.Column(0)},
                           {"p", st.Column(1)},
                           {"r", st.Column(2)},
                           {"a", st.Column(3)},
                           {"e", st.Column(4)},
                           {"x", st.Column(5)},
                           {"q", st.Column(6)},
                           {"i", id}});
    }
    destino.Commit();
  } catch (...) {
    // Takes back the notes already updated in this call before the error goes up.
    destino.Rollback();
    throw;
  }
  return static_cast<int>(ids.size());
}

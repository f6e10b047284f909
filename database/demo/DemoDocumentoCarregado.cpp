/*
 * Takes the text of one processed NF-e or CT-e, checks it and files it in two tables: a summary
 * row and the XML itself, both under the 44-digit access key. Parsing and the refusals come first,
 * outside the transaction, so a rejected document has touched no table. The small helpers turn XML
 * text into digits, a date value and a status word, and an empty status is what marks a document
 * as unprocessed. After that a single transaction either inserts the summary or refreshes the one
 * already there, then writes the XML row anew.
 */
#include "database/demo/DemoDocumentoCarregado.h"

#include <pugixml.hpp>

#include <QDate>
#include <QString>
#include <QTime>

#include <stdexcept>

#include "platform/db/Connection.h"
#include "database/packages/XmlPorNome.h"
#include "platform/db/DelphiDate.h"

namespace database {

namespace {

// Used on keys and taxpayer numbers alike: "12.118.785/0001-80" becomes "12118785000180", and the
// letters before an access key in the Id attribute drop out.
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

using xml::Filho;
using xml::Procura;

// "2026-12-20T10:00:00-04:00" (or a date alone, as a 2.00 layout's dEmi): the document's own local time.
db::Value Momento(const std::string& texto) {
  const QString t = QString::fromStdString(texto);
  const QDate dia = QDate::fromString(t.left(10), Qt::ISODate);
  // An absent or malformed date becomes a null, so the document is still stored without one.
  if (!dia.isValid()) return db::Value();
  // A time is read only when the text reaches the seconds: characters 11 to 18 give "10:00:00",
  // and the offset after them is ignored, without conversion.
  const QTime hora = t.size() >= 19 ? QTime::fromString(t.mid(11, 8), Qt::ISODate) : QTime(0, 0);
  return db::Value(db::EncodeDateTime({dia.year(), dia.month(), dia.day(), hora.isValid() ? hora.hour() : 0,
                                       hora.isValid() ? hora.minute() : 0, hora.isValid() ? hora.second() : 0, 0}));
}

// Any other code, or none, yields an empty string, which the caller treats as a missing protocol
// and refuses.
std::string Situacao(const std::string& cStat) {
  if (cStat == "100" || cStat == "150") return "AUTORIZADA";
  if (cStat == "101" || cStat == "151" || cStat == "135" || cStat == "155") return "CANCELADA";
  if (cStat == "110" || cStat == "205" || cStat == "301" || cStat == "302" || cStat == "303") return "DENEGADA";
  return {};
}

}  // namespace

// cnpjEmpresa must come as bare digits, because it is compared with text already reduced by
// Digitos.
std::string ArmazenaDocumentoCarregado(db::Connection& c, const std::string& cnpjEmpresa, const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str())) throw std::runtime_error("O arquivo não é um XML legível.");
  const pugi::xml_node raiz = doc.document_element();
  pugi::xml_node inf = Procura(raiz, "infNFe");
  // Anything without an infNFe counts as a CT-e for the moment; if infCte is missing too, the key
  // test below refuses it.
  const bool cte = !inf;
  if (cte) inf = Procura(raiz, "infCte");
  const std::string chave = Digitos(inf.attribute("Id").value());
  if (!inf || chave.size() != 44)
    throw std::runtime_error("O arquivo não é uma NF-e nem um CT-e com chave de acesso (atributo Id).");
  const pugi::xml_node prot = Procura(raiz, "infProt");
  // A missing protocol and a status outside the known groups both end as an empty string and share
  // one error message.
  const std::string situacao = prot ? Situacao(Filho(prot, "cStat")) : std::string();
  if (situacao.empty())
    throw std::runtime_error("O documento " + chave +
                             " não traz o protocolo da SEFAZ: carregue o XML processado (com o protocolo de autorização).");
  const pugi::xml_node emitente = Procura(inf, "emit"), ide = Procura(inf, "ide");
  if (!cte) {
    // An NF-e belongs to its recipient: the store files it under the recipient's CNPJ only.
    const pugi::xml_node dest = Procura(inf, "dest");
    // The CPF is read only to word the refusal: a recipient that has one is named by it, before
    // its CNPJ is considered.
    const std::string cnpj = Digitos(Filho(dest, "CNPJ")), cpf = Digitos(Filho(dest, "CPF"));
    if (cnpj != cnpjEmpresa)
      throw std::runtime_error("O documento " + chave + " não é destinado à empresa (CNPJ " + cnpjEmpresa + "): " +
                               (!cpf.empty()    ? "o destinatário é o CPF " + cpf
                                : !cnpj.empty() ? "o destinatário é o CNPJ " + cnpj
                                                : "o documento não tem destinatário") +
                               ".");
  }
  // When several companies share the CNPJ, the lowest company code wins.
  const db::Value empresa = c.QueryValue(
      "SELECT MIN(CODIGO_EMPRESA) FROM TALVO_FIS.EMPRESA WHERE TALVO.SO_NUMERO(CGC) = :cnpj", {{"cnpj", cnpjEmpresa}});
  if (empresa.IsNull()) throw std::runtime_error("Nenhuma empresa tem o CNPJ " + cnpjEmpresa + ".");
  const std::string numero = Filho(ide, cte ? "nCT" : "nNF");
  const std::string emissao = Filho(ide, "dhEmi").empty() ? Filho(ide, "dEmi") : Filho(ide, "dhEmi");
  // A CT-e's value is the price of the transport service, an NF-e's the invoice total.
  const std::string valor =
      cte ? Filho(Procura(inf, "vPrest"), "vTPrest") : Filho(Procura(Procura(inf, "total"), "ICMSTot"), "vNF");
  const std::string cnpjEmitente = Digitos(Filho(emitente, "CNPJ").empty() ? Filho(emitente, "CPF") : Filho(emitente, "CNPJ"));
  const std::string nome = Filho(emitente, "xNome");
  const db::Value momento = Momento(emissao);
  // Absent number, name and value are stored as nulls and not as empty text. The name is cut at
  // 100 bytes, in which an accented UTF-8 letter counts as two.
  const db::Params campos{{"k", chave},
                          {"e", empresa},
                          {"n", numero.empty() ? db::Value() : db::Value(numero)},
                          {"cnpj", cnpjEmitente},
                          {"nome", nome.empty() ? db::Value() : db::Value(nome.substr(0, 100))},
                          db::Param{"d", momento, true},
                          {"v", valor.empty() ? db::Value() : db::Value(valor)},
                          {"serie", Filho(ide, "serie")},
                          {"tipo", cte ? "CTE" : "NFE"},
                          {"sit", situacao}};
  c.StartTransaction();
  try {
    const db::Value id = c.QueryValue(
        "SELECT MIN(ID_MDECONSULTARETORNO) FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k", {{"k", chave}});
    // Holds the existing row's id or the new one, so the XML insert after the branch serves both
    // cases.
    db::Value idLinha = id;
    if (id.IsNull()) {
      idLinha = db::Value(c.NextVal("TALVO_FIS.SQ_MDECONSULTARETORNO"));
      db::Params p = campos;
      p.push_back({"id", idLinha});
      c.ExecuteWith(
          "INSERT INTO TALVO_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA, NNF, CNPJ_EMITENTE, NOME_EMITENTE, DATA_EMISSAO,"
          " VALOR_NF, ARQUIVO_XML_INVALIDO, ID_MDECONSULTARETORNO, SERIE, DHEMI, VALOR_TOTAL, TIPO_CONSULTA, SITUACAO_NFE,"
          " XML_DOWNLOAD, XML_EXPORTADO, CIENCIAOPERACAO_CONFIRMADA, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO,"
          " DATA_HORA_CRIACAO) VALUES (:k, :e, :n, :cnpj, :nome, :d, :v, 0, :id, :serie, :d, :v, :tipo, :sit, 'S', 'N',"
          " 'N', 'S', 0, SYSDATE)",
          p);
    } else {
      // A repeated load changes the status and file flags only; number, issuer, dates and value
      // stay as first stored. A note loaded as AUTORIZADA and later with a cancellation status
      // turns CANCELADA here.
      c.ExecuteWith("UPDATE TALVO_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = :sit, XML_DOWNLOAD = 'S',"
                    " ARQUIVO_XML_INVALIDO = 0 WHERE CHAVE = :k",
                    {{"sit", situacao}, {"k", chave}});
      // The old XML goes first, so the shared insert below leaves one XML row for the key.
      c.ExecuteWith("DELETE FROM TALVO_FIS.MDE_XMLNFE WHERE CHAVE = :k", {{"k", chave}});
    }
    c.ExecuteWith("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML, ID_MDECONSULTARETORNO)"
                  " VALUES (:k, :z, :x, :id)",
                  {{"k", chave}, {"z", chave + ".zip"}, {"x", xml}, {"id", idLinha}});
    c.Commit();
  } catch (...) {
    // Undoes the summary row as well when the XML insert fails, then passes the same exception on
    // to the caller.
    c.Rollback();
    throw;
  }
  return chave;
}

}  // namespace database

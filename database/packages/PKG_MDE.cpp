// TALVO_FIS.PKG_MDE: the recipient's side of the documents the tax authority addressed to the
// company (database/packages/README.md, "Documents received").
//   CAMPO_CTE(xml, campo), VALOR_CTE(xml): the emitter's CNPJ ("CNPJ") or name ("XNOME") and the
//     service's total of a stored CT-e (cteProc/CTe/infCte in the CT-e namespace); null when the
//     text is no such document.
//   FN_SITUACAO_CHAVE(empresa, tipo, chave): "cStat|xMotivo|SITUATION", the situation asked of the
//     tax authority now (NF-e protocol query, CT-e query) with the company's engine.
//   MANIFESTO_MDE_INDIVIDUAL(tipo, especie, chave, empresa, justificativa): the recipient's event
//     signed with the company's certificate; the reply is written to the key's history row.
//   PR_EXPORTA_XML(empresa, especie, dhemi, nnf, chave, nsu, handle): the request for the XML, kept
//     for the outside process that fills MDE_XMLNFE.
#include <pugixml.hpp>

#include <QFileInfo>
#include <QString>

#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "database/packages/XmlPorNome.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/NFe.h"
#include "platform/sys/Settings.h"

namespace database::packages {

namespace {

const char* const kNamespaceCte = "http://www.portalfiscal.inf.br/cte";

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
std::string Maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// A code bound as a number ("1.0") reads as its digits.
std::string Codigo(const db::Value& v) {
  std::string s = Texto(v);
  if (const auto p = s.find('.'); p != std::string::npos && s.find_first_not_of('0', p + 1) == std::string::npos)
    s.erase(p);
  return Maiusculas(QString::fromStdString(s).trimmed().toStdString());
}

// The element of the CT-e namespace under `pai` (any prefix).
pugi::xml_node ElementoCte(pugi::xml_node pai, const char* nome) {
  for (pugi::xml_node n : pai.children()) {
    if (n.type() != pugi::node_element) continue;
    const std::string qn = n.name();
    const auto dois = qn.find(':');
    const std::string local = dois == std::string::npos ? qn : qn.substr(dois + 1);
    if (local != nome) continue;
    const std::string prefixo = dois == std::string::npos ? "xmlns" : "xmlns:" + qn.substr(0, dois);
    for (pugi::xml_node a = n; a; a = a.parent())
      if (pugi::xml_attribute ns = a.attribute(prefixo.c_str())) {
        if (std::string(ns.value()) == kNamespaceCte) return n;
        break;
      }
  }
  return {};
}

// The three fields of a stored CT-e; empty when the text is not a processed CT-e.
std::map<std::string, std::string> CamposCte(const std::string& xml) {
  pugi::xml_document d;
  if (xml.empty() || !d.load_string(xml.c_str())) return {};
  pugi::xml_node inf = ElementoCte(ElementoCte(ElementoCte(d, "cteProc"), "CTe"), "infCte");
  if (!inf) return {};
  return {{"CNPJ", ElementoCte(ElementoCte(inf, "emit"), "CNPJ").text().get()},
          {"XNOME", ElementoCte(ElementoCte(inf, "emit"), "xNome").text().get()},
          {"VTPREST", ElementoCte(ElementoCte(inf, "vPrest"), "vTPrest").text().get()}};
}

db::Value CampoCte(const std::vector<db::Value>& a) {
  const auto campos = CamposCte(Texto(Arg(a, 0)));
  const auto it = campos.find(Codigo(Arg(a, 1)));
  return it == campos.end() || it->second.empty() ? db::Value() : db::Value(it->second);
}

db::Value ValorCte(const std::vector<db::Value>& a) {
  const auto campos = CamposCte(Texto(Arg(a, 0)));
  const auto it = campos.find("VTPREST");
  if (it == campos.end() || it->second.empty()) return db::Value();
  // The layout writes the value with a point and no grouping.
  double v = 0;
  if (it->second.find_first_not_of("0123456789.") != std::string::npos || !db::TryStrToFloat(it->second, v))
    return db::Value();
  return db::Value(v);
}

// The company's engine: the settings file of the fiscal engines' folder, the company's number,
// state and certificate (TALVO_NFE.PARAMETROS); the password is the database's or the file's.
template <class Motor>
std::unique_ptr<Motor> MotorEmpresa(db::Connection& c, const db::Value& empresa, const char* arquivo) {
  const std::filesystem::path ini = std::filesystem::path(sys::FiscalSettingsDir()) / arquivo;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ini, ec))
    throw std::runtime_error(std::string("Arquivo de configuração ") + arquivo + " não encontrado");
  auto m = std::make_unique<Motor>();
  m->LoadConfig(ini.string());
  const auto p = LinhasPacote(c,
                              "SELECT E.CGC, E.UF, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO"
                              "  FROM TALVO_FIS.EMPRESA E LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                              " WHERE E.CODIGO_EMPRESA = :e",
                              {{"e", empresa}});
  if (p.empty()) throw std::runtime_error("Empresa " + Texto(empresa) + " não encontrada");
  m->setCNPJ(Digitos(Texto(p.front().at("CGC"))));
  m->setUF(Texto(p.front().at("UF")));
  if (!Texto(p.front().at("CAMINHO_CERTIFICADO")).empty())
    m->setCaminhoCertificado(Texto(p.front().at("CAMINHO_CERTIFICADO")));
  if (!Texto(p.front().at("SENHA_CERTIFICADO")).empty()) m->setSenhaCertificado(Texto(p.front().at("SENHA_CERTIFICADO")));
  return m;
}

using xml::Filho;
using xml::Procura;

// cStat and xMotivo of the reply: the event's (or the query's) own when it has one, else the batch's.
std::pair<std::string, std::string> Situacao(const std::string& resposta, const char* elemento, std::string* nProt) {
  pugi::xml_document d;
  if (!d.load_string(resposta.c_str())) throw std::runtime_error("Resposta da SEFAZ ilegível");
  pugi::xml_node raiz = d.document_element();
  pugi::xml_node inf = elemento ? Procura(raiz, elemento) : pugi::xml_node();
  pugi::xml_node de = inf ? inf : raiz;
  if (nProt) *nProt = Filho(de, "nProt");
  return {Filho(de, "cStat"), Filho(de, "xMotivo")};
}

db::Value SituacaoChave(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = Arg(a, 0);
  const std::string tipo = Codigo(Arg(a, 1));
  const std::string chave = Digitos(Texto(Arg(a, 2)));
  if (chave.size() != 44) return db::Value("EXCEPTION|Chave de acesso inválida: são 44 dígitos.|ERRO");
  try {
    std::string resposta;
    if (tipo == "CTE")
      resposta = MotorEmpresa<fiscal::CTe>(c, empresa, "cteConfig.ini")->ConsultarCT(chave);
    else
      resposta = MotorEmpresa<fiscal::NFe>(c, empresa, "nfeConfig.ini")->ConsultarNF(chave);
    const auto [cStat, xMotivo] = Situacao(resposta, nullptr, nullptr);
    static const std::map<std::string, std::string> situacoes = {
        {"100", "AUTORIZADA"}, {"150", "AUTORIZADA"}, {"101", "CANCELADA"}, {"151", "CANCELADA"},
        {"135", "CANCELADA"},  {"155", "CANCELADA"},  {"110", "DENEGADA"},  {"205", "DENEGADA"},
        {"301", "DENEGADA"},   {"302", "DENEGADA"},   {"303", "DENEGADA"},  {"217", "NÃO LOCALIZADA"}};
    const auto it = situacoes.find(cStat);
    return db::Value(cStat + "|" + xMotivo + "|" + (it == situacoes.end() ? "REJEITADA" : it->second));
  } catch (const std::exception& e) {
    return db::Value(std::string("EXCEPTION|") + e.what() + "|ERRO");
  }
}

// The recipient's events by the intake's code: NF-e 1 confirmation, 2 awareness, 3 unknown
// operation, 4 not carried out (and their two-letter forms); CT-e X the disagreement.
std::string CodigoEvento(const std::string& especie, const std::string& tipo) {
  if (especie == "CTE") return tipo == "X" ? "610110" : "";
  static const std::map<std::string, std::string> nfe = {{"1", "210200"}, {"CO", "210200"}, {"2", "210210"},
                                                         {"CC", "210210"}, {"3", "210220"}, {"DO", "210220"},
                                                         {"4", "210240"}, {"OR", "210240"}};
  const auto it = nfe.find(tipo);
  return it == nfe.end() ? "" : it->second;
}

db::Value Manifesto(db::Connection& c, const std::vector<db::Value>& a) {
  const std::string tipo = Codigo(Arg(a, 0));
  const std::string especie = Codigo(Arg(a, 1)).empty() ? "NFE" : Codigo(Arg(a, 1));
  const std::string chave = Digitos(Texto(Arg(a, 2)));
  const db::Value empresa = Arg(a, 3);
  std::string justificativa = QString::fromStdString(Texto(Arg(a, 4))).trimmed().toStdString();
  if (Texto(Arg(a, 2)).empty() || chave.size() != 44 || chave != QString::fromStdString(Texto(Arg(a, 2))).trimmed().toStdString())
    db::RaiseApplicationError(20001, "Chave de acesso inválida: " + Texto(Arg(a, 2)));
  std::string retorno, protocolo;
  bool registrado = false;
  const std::string evento = CodigoEvento(especie, tipo);
  try {
    if (evento.empty())
      throw std::runtime_error("Evento \"" + tipo + "\" não permitido para " + (especie == "CTE" ? "CT-e" : "NF-e"));
    std::string resposta;
    // The event's own answer (retEvento/infEvento, retEventoCTe/infEvento), else the batch's.
    const char* elemento = "infEvento";
    if (especie == "CTE") {
      resposta = MotorEmpresa<fiscal::CTe>(c, empresa, "cteConfig.ini")->RegistrarDesacordo(chave, justificativa);
    } else {
      resposta = MotorEmpresa<fiscal::NFe>(c, empresa, "nfeConfig.ini")->ManifestarDestinatario(chave, evento, justificativa);
    }
    const auto [cStat, xMotivo] = Situacao(resposta, elemento, &protocolo);
    if (cStat == "135" || cStat == "136") {
      retorno = "AUTORIZADA," + cStat + "," + xMotivo;
      registrado = true;
    } else if (cStat == "573" || cStat == "631") {
      retorno = "Duplicidade de evento," + cStat + "," + xMotivo;
      registrado = true;
    } else {
      retorno = "REJEITADA," + cStat + "," + xMotivo;
    }
  } catch (const std::exception& e) {
    retorno = std::string("EXCEPTION,") + e.what();
  }
  if (retorno.size() > 512) retorno = QString::fromStdString(retorno).left(512).toStdString();
  if (justificativa.size() > 255) justificativa = QString::fromStdString(justificativa).left(255).toStdString();
  c.ExecuteWith(
      "INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, USUARIO,"
      " PROTOCOLO, JUSTIFICATIVA, WEBSERVICE_RETORNO) VALUES (:id, :k, :e, SYSDATE, USER, :p, :j, :r)",
      {{"id", ChaveLivre(c, "TALVO_NFE.SQ_HISTORICO_MANIFESTO", "TALVO_NFE.HISTORICO_MANIFESTO", "ID_HISTORICO_MANIFESTO")},
       {"k", chave}, {"e", tipo}, {"p", protocolo.empty() ? db::Value() : db::Value(protocolo)},
       {"j", justificativa.empty() ? db::Value() : db::Value(justificativa)}, {"r", retorno}});
  if (registrado)
    c.ExecuteWith("UPDATE TALVO_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S' WHERE CHAVE = :k",
                  {{"k", chave}});
  return db::Value();
}

db::Value ExportaXml(db::Connection& c, const std::vector<db::Value>& a) {
  const std::string chave = Digitos(Texto(Arg(a, 4)));
  if (chave.size() != 44) db::RaiseApplicationError(20001, "Chave de acesso inválida: " + Texto(Arg(a, 4)));
  // One pending request per key: asking again renews it.
  db::Params p{{"e", Arg(a, 0)}, {"t", Codigo(Arg(a, 1))}, db::Param{"d", Arg(a, 2), true},
                     {"n", Texto(Arg(a, 3))}, {"k", chave}, {"s", Texto(Arg(a, 5))}, {"h", Texto(Arg(a, 6))}};
  const db::Value pendente = c.QueryValue(
      "SELECT MIN(ID_MDE_SOLICITACAO_XML) FROM TALVO_FIS.MDE_SOLICITACAO_XML WHERE CHAVE = :k AND ATENDIDA = 'N'",
      {{"k", chave}});
  if (!pendente.IsNull()) {
    c.ExecuteWith("UPDATE TALVO_FIS.MDE_SOLICITACAO_XML SET DATA_SOLICITACAO = SYSDATE, USUARIO = USER, NSU = :s,"
                  " HANDLE = :h WHERE ID_MDE_SOLICITACAO_XML = :id",
                  {{"s", Texto(Arg(a, 5))}, {"h", Texto(Arg(a, 6))}, {"id", pendente}});
    return db::Value();
  }
  p.push_back({"id", ChaveLivre(c, "TALVO_FIS.SQ_MDE_SOLICITACAO_XML", "TALVO_FIS.MDE_SOLICITACAO_XML",
                                "ID_MDE_SOLICITACAO_XML")});
  c.ExecuteWith(
      "INSERT INTO TALVO_FIS.MDE_SOLICITACAO_XML (ID_MDE_SOLICITACAO_XML, CODIGO_EMPRESA, TIPO_CONSULTA, DHEMI, NNF,"
      " CHAVE, NSU, HANDLE, DATA_SOLICITACAO, USUARIO, ATENDIDA) VALUES (:id, :e, :t, :d, :n, :k, :s, :h, SYSDATE, USER, 'N')",
      p);
  return db::Value();
}

}  // namespace

void RegisterPkgMde() {
  db::RegisterRoutine("TALVO_FIS.PKG_MDE.CAMPO_CTE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return CampoCte(a); });
  db::RegisterRoutine("TALVO_FIS.PKG_MDE.VALOR_CTE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return ValorCte(a); });
  db::RegisterRoutine("TALVO_FIS.PKG_MDE.FN_SITUACAO_CHAVE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return SituacaoChave(c, a); });
  db::RegisterRoutine("TALVO_FIS.PKG_MDE.MANIFESTO_MDE_INDIVIDUAL", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Manifesto(c, a); });
  db::RegisterRoutine("TALVO_FIS.PKG_MDE.PR_EXPORTA_XML", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ExportaXml(c, a); });
}

}  // namespace database::packages

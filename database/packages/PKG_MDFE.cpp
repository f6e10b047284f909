// TALVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO, DESCRICAO_FORMA_EMISSAO and
// DESCRICAO_TIPO_EMITENTE give the texts of a manifest's codes (null when unknown).
// TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(sequencial_romaneio, tipo): bills
// the cargo manifest of a billed load list: its manifest in typing ("D", model
// 58, normal emission) carries the value and gross weight of the load list's
// invoices (cancelled ones aside). A load list whose manifest is still in
// typing gets it updated; one without gets a new one (number from the
// company's last manifest, drawn with the manifests' table locked up to the
// end of the caller's transaction, so two desks never draw one number twice;
// the number's unique key refuses any other writer). Refused for an unknown
// load list, one without invoices, or one whose manifest already left typing.
#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

#include <map>
#include <string>

namespace database::packages {

namespace {

db::Value FaturarMdfeRomaneio(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = a.empty() ? db::Value() : a[0];
  const auto r = LinhasPacote(c, "SELECT CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                              {{"r", romaneio}});
  if (r.empty()) db::RaiseApplicationError(20001, "Romaneio " + romaneio.AsString() + " não encontrado.");
  const db::Value empresa = r.front().at("CODIGO_EMPRESA");
  const auto totais = LinhasPacote(
      c,
      "SELECT COUNT(*) NOTAS, NVL(SUM(NS.VALOR_TOTAL), 0) VALOR, NVL(SUM(NS.PESO_BRUTO), 0) PESO"
      "  FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :r AND NVL(NS.SITUACAO, 'G') <> 'C'",
      {{"r", romaneio}});
  if (totais.front().at("NOTAS").AsInteger() == 0)
    db::RaiseApplicationError(20001, "O Romaneio " + romaneio.AsString() + " não possui notas fiscais para o MDF-e.");
  const auto mdfe = LinhasPacote(
      c,
      "SELECT ID_MDFE, SITUACAO_MDFE FROM TALVO_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_MDFE, 'D') <> 'C'",
      {{"r", romaneio}});
  const db::Params valores{{"r", romaneio}, {"e", empresa}, {"v", totais.front().at("VALOR")},
                           {"p", totais.front().at("PESO")}};
  if (mdfe.empty()) {
    c.Execute("LOCK TABLE TALVO_FIS.MDFE IN EXCLUSIVE MODE");
    db::Params p = valores;
    p.push_back({"id", ChaveLivre(c, "TALVO_FIS.SQ_MDFE", "TALVO_FIS.MDFE", "ID_MDFE")});
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, MODELO_CODIGO_DOCUMENTO,"
        " SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA)"
        " VALUES (:id, :e, :r,"
        " (SELECT NVL(MAX(NUMERO_MDFE), 0) + 1 FROM TALVO_FIS.MDFE"
        "   WHERE CODIGO_EMPRESA = :e AND COALESCE(MODELO_CODIGO_DOCUMENTO, '58') = '58' AND SERIE = '1'),"
        " '1', '58', 'D', 1,"
        " SYSDATE, :v, :p)",
        p);
    return db::Value();
  }
  if (mdfe.front().at("SITUACAO_MDFE").AsString() != "D" && !mdfe.front().at("SITUACAO_MDFE").IsNull())
    db::RaiseApplicationError(20001, "O MDF-e do Romaneio " + romaneio.AsString() + " já foi transmitido.");
  db::Params p = valores;
  p.push_back({"id", mdfe.front().at("ID_MDFE")});
  c.ExecuteWith("UPDATE TALVO_FIS.MDFE SET TOTAL_VALOR_MERCADORIA_TRANSP = :v, TOTAL_PESO_BRUTO_CARGA = :p WHERE ID_MDFE = :id", p);
  return db::Value();
}

// The texts of a manifest's codes, as the manager's list shows them.
const std::map<std::string, std::string>& SituacoesMDFe() {
  static const std::map<std::string, std::string> m{{"D", "Em Digitação"}, {"P", "Em Processamento"},
                                                    {"A", "Autorizado"},   {"E", "Encerrado"},
                                                    {"C", "Cancelado"},    {"G", "Denegado"}};
  return m;
}

db::Value Descricao(const std::vector<db::Value>& a, const std::map<std::string, std::string>& textos) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  std::string codigo = a[0].AsString();
  // A number bound as 1.0 reads as "1".
  if (const auto ponto = codigo.find('.'); ponto != std::string::npos && codigo.find_first_not_of('0', ponto + 1) ==
                                                                            std::string::npos)
    codigo.erase(ponto);
  const auto it = textos.find(codigo);
  return it == textos.end() ? db::Value() : db::Value(it->second);
}

}  // namespace

void RegisterPkgMdfe() {
  db::RegisterRoutine("TALVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return Descricao(a, SituacoesMDFe()); });
  db::RegisterRoutine("TALVO_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        static const std::map<std::string, std::string> m{{"1", "Normal"}, {"2", "Contingência"}};
                        return Descricao(a, m);
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        static const std::map<std::string, std::string> m{
                            {"1", "Prestador de serviço de transporte"},
                            {"2", "Transportador de Carga Própria"},
                            {"3", "Prestador de serviço de transporte que emitirá CT-e Globalizado"}};
                        return Descricao(a, m);
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return FaturarMdfeRomaneio(c, a); });
}

}  // namespace database::packages

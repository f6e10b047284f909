// The registry's documents as the entity register saves them: its CNPJ and CPF fields are edited
// through the configuration's masks, which keep their literals ("12.118.785/0001-80",
// "123.456.789-09"). The demo's parts write their entities' numbers as digits for brevity; this
// last step stores them in the register's form, so every screen and lookup meets the demo's
// documents as it meets those a clerk typed. Foreign documents (person kind "E") and numbers of
// another length stay as written.
#include <utility>
#include <vector>

#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"

namespace database::demo {

namespace {

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The mask of the configuration with the literals inserted into the digits given.
std::string ComLiterais(const std::string& mascara, const std::string& digitos) {
  std::string m = mascara;
  const auto semi = m.find(';');
  if (semi != std::string::npos && semi + 1 < m.size()) m[semi + 1] = '0';
  else m += ";0;_";
  return db::FormatMaskText(m, digitos);
}

}  // namespace

void SeedDocumentosCadastro(db::Connection& c) {
  std::string cnpj = c.QueryValue("SELECT MAX(MASCARA_CNPJ) FROM TALVO.CONFIG_TALVO").AsString();
  std::string cpf = c.QueryValue("SELECT MAX(MASCARA_CPF) FROM TALVO.CONFIG_TALVO").AsString();
  if (cnpj.empty()) cnpj = "00.000.000/0000-00;1;_";
  if (cpf.empty()) cpf = "000.000.000-00;1;_";
  // Table, document column, the column of its person kind (empty: by the number's length alone).
  const struct {
    const char* tabela;
    const char* coluna;
    const char* tipo;
  } campos[] = {
      {"TALVO_VEN.ENTIDADE", "CPF_CNPJ", "TIPO_ENTIDADE"},
      {"TALVO_FIN.CLIENTE", "CGC", "TIPO_PESSOA"},
      {"TALVO_FIN.CLIENTE", "CGC_MATRIZ", ""},
      {"TALVO_MAT.FORNECEDOR", "CGC", "TIPO_PESSOA"},
      {"TALVO_MAT.FORNECEDOR", "CGC_MATRIZ", ""},
      {"TALVO_VEN.TRANSPORTADORA", "CGC", ""},
      {"TALVO_FIN.REPRESENTANTE", "CGC_CPF", "TIPO_PESSOA"},
      {"TALVO_PEC.PECUARISTA", "CPF_CNPJ", "TIPO_PESSOA"},
      {"TALVO_PEC.PECUARISTA", "CNPJ", ""},
  };
  for (const auto& campo : campos) {
    const std::string tabela = campo.tabela, coluna = campo.coluna, tipo = campo.tipo;
    std::vector<std::pair<std::string, std::string>> trocas;
    auto q = c.Prepare("SELECT DISTINCT " + coluna + ", " + (tipo.empty() ? std::string("NULL") : tipo) + " FROM " +
                       tabela + " WHERE " + coluna + " IS NOT NULL");
    while (q.Step()) {
      const std::string numero = q.Column(0).AsString();
      const std::string pessoa = q.Column(1).AsString();
      if (pessoa == "E" || !SoDigitos(numero)) continue;
      if (numero.size() == 14 && pessoa != "F") trocas.emplace_back(numero, ComLiterais(cnpj, numero));
      else if (numero.size() == 11 && pessoa != "J") trocas.emplace_back(numero, ComLiterais(cpf, numero));
    }
    for (const auto& [antigo, novo] : trocas)
      c.ExecuteWith("UPDATE " + tabela + " SET " + coluna + " = :novo WHERE " + coluna + " = :antigo" +
                        (tipo.empty() ? std::string() : " AND (" + tipo + " IS NULL OR " + tipo + " <> 'E')"),
                    {{"novo", novo}, {"antigo", antigo}});
  }
}

}  // namespace database::demo

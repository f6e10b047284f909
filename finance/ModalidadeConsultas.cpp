/*
 * Looks up the codes held on the modality row and writes the name or description that goes with
 * each back into the same row, or clears it. The bank and INSS exits read database tables, while
 * the two constant lists are turned into SELECT texts over DUAL, each built once and shared by
 * later callers. The CitiBank name lookup queries that same branch text, so the list shown and the
 * name found come from the same rows. The exits change the row in place, and only the bank exit
 * tells its caller of a refusal, by returning false.
 */
#include "finance/ModalidadeConsultas.h"

#include <QString>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

struct CodigoGps {
  int codigo;
  const char* descricao;
  const char* tipo;  // 1 DEBCAD, 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 benefit, 9 collection title
};
// The order of the rows here is free, because the query built from them sorts by kind. UNION ALL
// removes no duplicates, so a row entered twice would also show twice.
const CodigoGps kCodigosGps[] = {
    {1201, "Contribuinte Individual - DEBCAD (preenchimento exclusivo pelo INSS)", "1"},
    {3204, "Débito - DEBCAD (preenchimento exclusivo pelo INSS)", "1"},
    {4006, "Pagamento de Parcelamento - DEBCAD", "1"},
    {6440, "Recolhimento de Débito - DEBCAD", "1"},
    {6009, "Recolhimento - Número de Referência", "2"},
    {6106, "Recolhimento - Número de Referência", "2"},
    {6203, "Recolhimento - Número de Referência", "2"},
    {6300, "Recolhimento - Número de Referência", "2"},
    {8001, "Recolhimento - Número de Referência", "2"},
    {8109, "Recolhimento - Número de Referência", "2"},
    {8133, "Recolhimento - Número de Referência", "2"},
    {8141, "Recolhimento - Número de Referência", "2"},
    {8150, "Recolhimento - Número de Referência", "2"},
    {8168, "Recolhimento - Número de Referência", "2"},
    {8176, "Recolhimento - Número de Referência", "2"},
    {8206, "Recolhimento - Número de Referência", "2"},
    {8257, "Recolhimento - Número de Referência", "2"},
    {2003, "Empresas Optantes pelo SIMPLES - CNPJ", "3"},
    {2011, "Empresas Optantes pelo SIMPLES - CNPJ - Recolhimento exclusivo para Outras Entidades", "3"},
    {2020, "Empresas Optantes pelo SIMPLES - CNPJ - Contribuição retida sobre NF/Fatura", "3"},
    {2100, "Empresas em Geral CNPJ", "3"},
    {2119, "Empresas em Geral CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI etc.)", "3"},
    {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {2402, "Órgãos do Poder Público - CNPJ", "3"},
    {2437, "Órgãos do Poder Público - CNPJ - Recolhimento sobre aquisição de produto rural do Produtor Rural Pessoa Física", "3"},
    {2445, "Órgãos do Poder Público - CNPJ - Recolhimento sobre contratação de Transportador Rodoviário Autônomo", "3"},
    {2500, "Recolhimento sobre Receita Bruta de Espetáculos Desportivos e Patrocínio - CNPJ", "3"},
    {2607, "Recolhimento sobre Comercialização de Produto Rural - CNPJ", "3"},
    {2615, "Recolhimento sobre Comercialização de Produto Rural - CNPJ - Recolhimento exclusivo para o SENAR", "3"},
    {2631, "Contribuição retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ", "3"},
    {2640, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (uso exclusivo do Órgão do Poder Público)", "3"},
    {2909, "Reclamatória Trabalhista - CNPJ", "3"},
    {2917, "Recolhimento - CNPJ", "3"},
    {3000, "Recolhimento - CNPJ", "3"},
    {4103, "Recolhimento - CNPJ", "3"},
    {4316, "Recolhimento - CNPJ", "3"},
    {5037, "Recolhimento - CNPJ", "3"},
    {5045, "Recolhimento - CNPJ", "3"},
    {5053, "Recolhimento - CNPJ", "3"},
    {5061, "Recolhimento - CNPJ", "3"},
    {5088, "Recolhimento - CNPJ", "3"},
    {5096, "Recolhimento - CNPJ", "3"},
    {5100, "Recolhimento - CNPJ", "3"},
    {5118, "Recolhimento - CNPJ", "3"},
    {5126, "Recolhimento - CNPJ", "3"},
    {5134, "Recolhimento - CNPJ", "3"},
    {6408, "Recolhimento - CNPJ", "3"},
    {2208, "Empresas em Geral - CEI", "6"},
    {2216, "Empresas em Geral - CEI - Recolhimento exclusivo para Outras Entidades", "6"},
    {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {2429, "Órgãos do Poder Público - CEI", "6"},
    {2658, "Contribuição retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI", "6"},
    {2682, "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CEI (uso exclusivo do Órgão do Poder Público)", "6"},
    {2704, "Recolhimento sobre Comercialização de Produto Rural - CEI", "6"},
    {2712, "Recolhimento sobre Comercialização de Produto Rural - CEI - Recolhimento exclusivo para o SENAR", "6"},
    {2801, "Recolhimento - CEI", "6"},
    {2810, "Recolhimento - CEI", "6"},
    {3107, "Recolhimento - CEI", "6"},
    {6432, "Recolhimento - CEI", "6"},
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {1406, "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1457, "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {6467, "Recolhimento - NIT/PIS/PASEP", "7"},
    {6459, "Recolhimento - NB (Número do Benefício)", "8"},
    {9008, "Recolhimento - NB (Número do Benefício)", "8"},
    {9016, "Recolhimento - NB (Número do Benefício)", "8"},
    {4200, "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
    {4308, "Pagamento de Parcelamento - Número do Título de Cobrança", "9"},
};

// The codes are text because their leading zeros count: "001" is a branch, "1" is not.
const std::pair<const char*, const char*> kFiliaisCitiBank[] = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"}};

// A text constant of the lists (none holds a quote; doubled all the same).
std::string Literal(const std::string& s) {
  // Wraps the text in quotes and doubles the inner ones, so D'Oeste becomes 'D''Oeste'.
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// A text of blanks counts as empty, the same as a null.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }
// A bank that is not found and one without a name both come back as an empty text, so callers
// cannot tell them apart.
std::string NomeBanco(const db::Value& codigo) {
  const db::Value v = BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", codigo);
  return v.IsNull() ? std::string() : v.AsString();
}

}  // namespace

// The text is assembled on the first call and kept in a static, so the returned reference stays
// valid for the rest of the program. Each table row becomes one SELECT, the code as a number and
// the kind as text: 6467 gives SELECT 6467 "Código", ..., '7' "Tipo documento" FROM DUAL.
const std::string& SqlTipoDocUnb() {
  static const std::string sql = [] {
    std::string s;
    for (const CodigoGps& c : kCodigosGps) {
      // An empty text marks the first row, which opens the statement; the following ones are
      // joined to it by UNION ALL.
      s += s.empty() ? "SELECT /*PRG #6018 */ " : " UNION ALL SELECT ";
      s += std::to_string(c.codigo) + " \"Código\", " + Literal(c.descricao) + " \"Descrição\", " + Literal(c.tipo) +
           " \"Tipo documento\" FROM DUAL";
    }
    // Column 3 is the identifier kind. Codes of the same kind have no guaranteed order among
    // themselves.
    return s + " ORDER BY 3";
  }();
  return sql;
}

// Built once like the INSS list, but without an ORDER BY, because the text is also nested as a
// subquery in the branch name lookup.
const std::string& SqlFilialCitiBank() {
  static const std::string sql = [] {
    std::string s;
    for (const auto& [codigo, filial] : kFiliaisCitiBank) {
      s += s.empty() ? "SELECT /*PRG #6018 */ " : " UNION ALL SELECT ";
      s += Literal(codigo) + " \"Código\", " + Literal(filial) + " \"Filial\" FROM DUAL";
    }
    return s;
  }();
  return sql;
}

bool SaidaBancoFavorecido(db::DataSet& m, PaginaBancoFavorecido pagina, const std::string& texto) {
  db::Field& banco = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
  db::Field& nome = m.FieldByName("BANCO_CREDITO");
  switch (pagina) {
    case PaginaBancoFavorecido::Estrita: {
      // The typed text only decides whether the field was left blank; the lookup below uses the
      // code stored on the row. A blank exit is accepted and keeps the name as it was.
      if (QString::fromStdString(texto).trimmed().isEmpty()) return true;
      // A null code is not looked up. It ends as a null name and is refused like an unknown bank.
      const db::Value v = banco.IsNull() ? db::Value() : BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", banco.Value());
      if (v.IsNull()) {
        ui::MessageDlg("Banco do Fornecedor não Localizado! Por favor, verifique!", ui::mtError, ui::mbOK);
        // Only the name is cleared; the refused code stays on the row for the user to correct.
        nome.Clear();
        return false;
      }
      nome.SetValue(v);
      return true;
    }
    case PaginaBancoFavorecido::Quieta:
    case PaginaBancoFavorecido::QuietaHsbc:
      // A null or 0 code leaves the old name in place here, whereas the plain quiet page writes an
      // empty name for a null code.
      if (pagina == PaginaBancoFavorecido::QuietaHsbc && (banco.IsNull() || banco.AsFloat() == 0)) return true;
      nome.SetAsString(banco.IsNull() ? std::string() : NomeBanco(banco.Value()));
      return true;
    default: break;
  }
  // Stays empty for a null code as well as for an unknown bank, and the Bradesco test at the end
  // relies on that.
  std::string achado;
  if (!banco.IsNull()) {
    achado = NomeBanco(banco.Value());
    nome.SetAsString(achado);
  } else if (pagina != PaginaBancoFavorecido::BancoDoBrasil) {
    nome.Clear();
  }
  // Runs after the name is set and whatever the lookup found: code 1 alone is enough to empty the
  // clearing channel.
  if (pagina == PaginaBancoFavorecido::BancoDoBrasil && !banco.IsNull() && banco.AsFloat() == 1)
    m.FieldByName("CODIGO_COMPENSACAO").Clear();
  // An empty code is reported too, not just an unknown one, since both leave the found name empty.
  if (pagina == PaginaBancoFavorecido::Bradesco240 && achado.empty()) {
    ui::MessageDlg("Banco não encontrado. Verifique!", ui::mtError, ui::mbOK);
    return false;
  }
  return true;
}

void SaidaCodigoPagamentoInss(db::DataSet& m, bool informa) {
  const db::Field& codigo = m.FieldByName("CODIGO_PARAMETRO_PAG_INSS");
  // The blank test comes first so that a null or blank code is never read as a number. An empty or
  // 0 code leaves id and description unchanged.
  if (Vazio(codigo) || codigo.AsFloat() == 0) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, SUBSTR(DESCRICAO, 1, 250) DESCRICAO"
      " FROM TALVO_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :CODIGO");
  q.ParamByName("CODIGO").SetAsInteger(static_cast<int64_t>(codigo.AsFloat()));
  q.Open();
  db::Field& id = m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS");
  db::Field& descricao = m.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS");
  // Only the first row is used if the code appears more than once in the table. The id and the
  // description come from that same row, so they stay a pair.
  if (!q.IsEmpty()) {
    id.SetValue(q.Fields(0).Value());
    descricao.SetValue(q.Fields(1).Value());
    return;
  }
  // Cleared before the mode is tested, so no mode leaves the description of an earlier code beside
  // one that was not found.
  descricao.Clear();
  if (!informa) return;
  ui::MessageDlg("Atenção! \rCódigo de Pagamento não localizado!", ui::mtError, ui::mbOK);
  id.Clear();
}

std::string NomeFilialCitiBank(const db::Value& codigo) {
  if (codigo.IsNull() || QString::fromStdString(codigo.AsString()).trimmed().isEmpty()) return {};
  db::Query q(&DataModule_Library->Database1);
  // The quoted column names must match the aliases in the list's text exactly, accents included.
  // The code is compared as text and is not trimmed, so "001" finds SÃO PAULO while "1" finds
  // nothing.
  q.SQL().SetText("SELECT F.\"Filial\" FROM (" + SqlFilialCitiBank() + ") F WHERE F.\"Código\" = :CODIGO");
  q.ParamByName("CODIGO").SetAsString(codigo.AsString());
  q.Open();
  return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

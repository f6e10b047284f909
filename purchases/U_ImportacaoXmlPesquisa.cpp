/*
 * Turns the state of an XML import screen into the SQL of a lookup, opens the shared search dialog
 * on it and hands back the chosen code as text. EntradaDe copies what the lookups need out of the
 * model, MontaPesquisa picks the statement of a kind and AbrePesquisa shows it; pesquisaCampo and
 * pesquisaCodigo run the three in that order. CfopPermitido checks a given CFOP by adding its
 * conditions to the same kNaturezas text the CFOP list uses. The screens are told apart by
 * geracaoV2 and legado; both false means the NF-e 4.00 screen.
 */
#include "purchases/U_ImportacaoXmlPesquisa.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {
namespace {

// A number the screen holds as text (a material, a category): null when it is not one, so the lookup
// then finds nothing instead of running on a guess.
db::Value Numero(const std::string& texto) {
  long long n = 0;
  if (!db::TryStrToInt(Apara(texto), n)) return db::Value();
  return db::Value(static_cast<int64_t>(n));
}

// Callers take a null result to mean that no row matched, so the existence tests select the
// constant 1 or the very code being compared, which cannot be null in a matching row.
db::Value Primeiro(db::Database& base, const std::string& sql, const db::Params& p) {
  return base.Handle()->QueryValue(sql, p);
}

// Ends inside the WHERE clause on purpose: callers append " AND ..." conditions and then " ORDER
// BY 1". Whatever is appended must start with a space.
constexpr const char* kNaturezas =
    "SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\""
    "  FROM TALVO_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'E'";

// Three sources are tried in order: the materials of the chosen purchase orders, the plain list of
// the NF-e 3.10 and legacy screens, and the list with product codes, optionally narrowed by an
// occurrence report. Usable orders win over the other two on every screen.
Pesquisa Material(const EntradaPesquisa& e) {
  // Purchase orders chosen: their materials first, then every free material with no order.
  db::Params p;
  std::string ordens;
  for (const std::string& linha : e.ordensCompra) {
    // A line without a slash, or with a half that is not a number, is skipped. When no line is
    // usable, ordens stays empty and the lists further down apply.
    const auto barra = linha.find('/');
    if (barra == std::string::npos) continue;
    const db::Value ano = Numero(linha.substr(0, barra)), numero = Numero(linha.substr(barra + 1));
    if (ano.IsNull() || numero.IsNull()) continue;
    // Each accepted line adds two parameters, so half the size numbers the pairs without gaps even
    // after skipped lines. The first accepted line, say 2020/15, gives :ano0 = 2020 and :numero0 =
    // 15; the next one uses :ano1 and :numero1.
    const std::string i = std::to_string(p.size() / 2);
    ordens += std::string(ordens.empty() ? "" : " OR ") + "(IC.ANO_ORDEM_COMPRA = :ano" + i +
              " AND IC.NUMERO_ORDEM_COMPRA = :numero" + i + ")";
    p.push_back({"ano" + i, ano});
    p.push_back({"numero" + i, numero});
  }
  if (!ordens.empty()) {
    // The second half repeats the materials with a null order, so a material of a chosen order is
    // listed in both. Showing the orders first relies on the database sorting nulls last in column
    // 2. The brackets around ordens keep the SITUACAO test applied to every OR term.
    return {"SELECT M.CODIGO_MATERIAL \"Código\","
            "       SUBSTR(IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\","
            "       M.NOME \"Descrição\""
            "  FROM TALVO_MAT.ITEM_COMPRA IC JOIN TALVO_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
            " WHERE M.SITUACAO = 'D' AND (" +
                ordens +
                ")"
                " UNION ALL"
                " SELECT M.CODIGO_MATERIAL, NULL, M.NOME FROM TALVO_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'"
                " ORDER BY 2, 1",
            p, 2};
  }
  if (e.geracaoV2 || e.legado) {
    return {"SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\""
            "  FROM TALVO_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D' ORDER BY 1",
            {}, 2};
  }
  std::string sql =
      "SELECT M.CODIGO_MATERIAL \"Código Material\", M.CODIGO_PRODUTO_IMPORTACAO \"Código Produto\","
      "       M.NOME \"Descrição\""
      "  FROM TALVO_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'";
  // Only the NF-e 4.00 screen gets this far. Without a chosen report the id stays 0 and the list
  // is not narrowed.
  if (e.solicita_boletim_ocorrencia == 1 && e.idBoletimOcorrencia > 0) {
    // Only the materials of the chosen occurrence report's items.
    sql += " AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
           "   JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
           "  WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :boletim)";
    // Added only together with the condition above, so that the parameters match the placeholders
    // in the statement.
    p.push_back({"boletim", db::Value(e.idBoletimOcorrencia)});
  }
  // Description is the third column here because of the extra product code, hence the search
  // column 3 instead of 2.
  return {sql + " ORDER BY 1", p, 3};
}

// The general list's condition after kNaturezas: the natures inside or outside the state, or none
// (every entry nature) when the category lets a carrier of another state serve the company's.
struct CondicaoCfop {
  // Either empty or a fragment that begins with " AND", ready to follow kNaturezas; params carries
  // the values for its placeholders.
  std::string sql;
  db::Params params;
};
// Reads the two states first, then decides in order: the interstate exception lifts the
// restriction, otherwise equal states give 'DE' and the rest 'FE'.
CondicaoCfop CondicaoGeralCfop(const EntradaPesquisa& e, const db::Value& fornecedor, db::Database& base) {
  const db::Value ufFornecedor = Primeiro(base, "SELECT UF FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f",
                                          {{"f", fornecedor.IsNull() ? db::Value(0) : fornecedor}});
  const db::Value ufEmpresa =
      Primeiro(base, "SELECT UF FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e", {{"e", db::Value(e.CodigoEmpresa)}});
  // The exception needs the flag and a row for the recipient's state and the entry category. A
  // category that is not a number becomes null, matches no row and leaves the restriction in
  // place.
  if (!e.geracaoV2 && !e.legado && e.vPermiteTrasporteInterestadual == 1) {
    const bool livre = !Primeiro(base, "SELECT 1 FROM TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP"
                                 " WHERE UF = :uf AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria",
                                 {{"uf", db::Value(e.UfDestinatario)}, {"categoria", Numero(e.categoriaEntrada)}})
                            .IsNull();
    if (livre) return {};
  }
  // A missing state on either side counts as outside the state: SP with SP gives 'DE', while SP
  // with MG, or SP with an unregistered supplier, gives 'FE'.
  const bool mesmoEstado = !ufFornecedor.IsNull() && !ufEmpresa.IsNull() && ufFornecedor.AsString() == ufEmpresa.AsString();
  return {" AND N.TIPO_NATUREZA = :tipo", {{"tipo", db::Value(mesmoEstado ? "DE" : "FE")}}};
}

// The rule taken from the item's CFOP comes first; the general condition by state is used only
// when there is no rule.
Pesquisa Cfop(const EntradaPesquisa& e, db::Database& base) {
  // The legacy list compares the state of the supplier registered with the emitter's CNPJ, whatever
  // the item's CFOP.
  const db::Value fornecedor = FornecedorCfop(e, base, !e.geracaoV2 && !e.legado);
  // An empty rule has ExisteRegraNFE false, which sends the legacy screen to the general list.
  const RegraCfop regra = e.legado ? RegraCfop{} : defineRegraCFOP(e);
  // The rule's statement is already complete, with its ORDER BY and no placeholders, so nothing is
  // appended or bound.
  if (regra.ExisteRegraNFE) return {regra.SQLRegraCFOPNFE, {}, 2};
  CondicaoCfop c = CondicaoGeralCfop(e, fornecedor, base);
  return {std::string(kNaturezas) + c.sql + " ORDER BY 1", c.params, 2};
}

// Works in two steps: finds the account and counts its cost objects, then lists the active cost
// objects linked to the current user, narrowed to the account's own when the count calls for it.
Pesquisa ObjetoCusto(const EntradaPesquisa& e, db::Database& base) {
  // The account of the distribution row in the company (or in the company it is a branch of).
  auto st = base.Handle()->Prepare(
      "SELECT CC.CODIGO_CONTA_CONTABIL,"
      "       (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"
      "         WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO"
      "  FROM TALVO_FIS.CONTA_CONTABIL CC"
      " WHERE CC.CONTA = :conta"
      "   AND (CC.CODIGO_EMPRESA = :empresa"
      "        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
      "                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))"
      " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  st.BindAll({{"conta", db::Value(Apara(e.CodigoContaContabil))}, {"empresa", db::Value(e.CodigoEmpresa)}});
  db::Value conta;
  int64_t objetos = 0;
  // Only the first row is read, so the lowest account code wins when both the company and its
  // parent have the account. With no row, objetos stays 0 and the list depends on the user alone.
  if (st.Step()) {
    conta = st.Column(0);
    objetos = st.Column(1).IsNull() ? 0 : st.Column(1).AsInteger();
  }
  db::Params p{{"usuario", db::Value(UsuarioAtual())}};
  std::string sql =
      "SELECT OC.CODIGO_OBJETO_CUSTO \"Código\", OC.DESCRICAO \"Descrição\""
      "  FROM TALVO_GER.OBJETO_CUSTO OC"
      " WHERE OC.ATIVO = 1"
      "   AND OC.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO OCF"
      "         JOIN TALVO_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE FU.USERNAME = :usuario)";
  // Two or more linked cost objects narrow the list; with none or one, the user's whole list is
  // shown.
  if (objetos > 1) {
    sql += " AND OC.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
           "  WHERE CO.CODIGO_CONTA_CONTABIL = :conta_contabil)";
    p.push_back({"conta_contabil", conta});
  }
  return {sql + " ORDER BY 1", p, 2};
}

// The accounts a material's group allows (three sets, joined without repeats).
constexpr const char* kContas =
    "SELECT EM.CODIGO_EMPENHO \"Conta Contábil\", EM.DESCRICAO \"Descrição\""
    "  FROM TALVO_MAT.MATERIAL M"
    "  JOIN TALVO_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
    "  JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = G.CODIGO_EMPENHO"
    "  JOIN TALVO_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO"
    " WHERE M.CODIGO_MATERIAL = :material AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0"
    "   AND GE.TIPO IN ('D', 'I') AND EM.ATIVO = 1"
    " UNION"
    " SELECT EM.CODIGO_EMPENHO, EM.DESCRICAO"
    "  FROM TALVO_MAT.MATERIAL M"
    "  JOIN TALVO_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
    "  JOIN TALVO_MAT.GRUPO_OBJETO_EMPENHO GOE ON GOE.CODIGO_FAMILIA = G.CODIGO_FAMILIA"
    "   AND GOE.CODIGO_GRUPO = G.CODIGO_GRUPO"
    "  JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = GOE.CODIGO_EMPENHO"
    "  JOIN TALVO_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO"
    " WHERE M.CODIGO_MATERIAL = :material AND G.CODIGO_EMPENHO IS NULL"
    "   AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND GE.TIPO IN ('D', 'I') AND EM.ATIVO = 1"
    " UNION"
    " SELECT EM.CODIGO_EMPENHO, EM.DESCRICAO"
    "  FROM TALVO_MAT.MATERIAL M"
    "  JOIN TALVO_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO,"
    "       TALVO_GER.EMPENHO EM"
    "  JOIN TALVO_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO"
    " WHERE M.CODIGO_MATERIAL = :material AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1"
    "   AND GE.TIPO IN ('D', 'I') AND EM.ATIVO = 1"
    " ORDER BY 1";

}  // namespace

// Derives the rule from the first digit of CfopDe alone: "5102" gives inicio "1" and a list of
// natures LIKE '1%'. A blank CFOP or another first digit returns with ExisteRegraNFE false, and
// callers then fall back on the general condition.
RegraCfop defineRegraCFOP(const EntradaPesquisa& e) {
  RegraCfop r;
  if (!e.nfe && !e.geracaoV2) return r;
  const std::string cfop = Apara(e.CfopDe);
  const char digito = cfop.empty() ? '\0' : cfop[0];
  const char* inicio = digito == '5' ? "1" : digito == '6' ? "2" : digito == '7' ? "3" : nullptr;
  if (!inicio) return r;
  r.ExisteRegraNFE = true;
  r.inicio = inicio;
  // The prefix written into the text is one of the three literals above, not text from the screen,
  // so the statement needs no parameters.
  r.SQLRegraCFOPNFE = std::string(kNaturezas) + " AND N.CODIGO_NATUREZA_OPERACAO LIKE '" + inicio + "%' ORDER BY 1";
  return r;
}

// Both sides are compared as digits only, so punctuation in the stored or received number does not
// matter. The ordering puts the lowest code first when several suppliers share the number.
db::Value FornecedorCfop(const EntradaPesquisa& e, db::Database& base, bool porEntidade) {
  const db::Params p{{"cnpj", db::Value(SomenteNumeros(e.CNPJEmitente))}};
  if (porEntidade)
    return Primeiro(base, "SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
                    "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE TALVO.SO_NUMERO(E.CPF_CNPJ) = :cnpj"
                    " ORDER BY F.CODIGO_FORNECEDOR",
                    p);
  return Primeiro(base, "SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F WHERE TALVO.SO_NUMERO(F.CGC) = :cnpj"
                  " ORDER BY F.CODIGO_FORNECEDOR",
                  p);
}

// Asks the database for this one code under the same conditions as a list, instead of loading the
// list and searching it. The caller supplies the rule and the supplier; the supplier matters only
// when there is no rule.
bool CfopPermitido(const EntradaPesquisa& e, const RegraCfop& regra, const db::Value& fornecedor,
                   const std::string& cfop, db::Database& base) {
  CondicaoCfop c;
  if (regra.ExisteRegraNFE) {
    c.sql = " AND N.CODIGO_NATUREZA_OPERACAO LIKE :inicio";
    c.params.push_back({"inicio", db::Value(regra.inicio + "%")});
  } else {
    c = CondicaoGeralCfop(e, fornecedor, base);
  }
  // Added after either branch, since the condition may already carry its own parameter or none.
  c.params.push_back({"cfop", db::Value(cfop)});
  return !Primeiro(base, std::string(kNaturezas) + c.sql + " AND N.CODIGO_NATUREZA_OPERACAO = :cfop", c.params).IsNull();
}

std::optional<Pesquisa> MontaPesquisa(int tipo, const EntradaPesquisa& e, db::Database& base) {
  if (e.legado && (tipo < 0 || tipo > 7)) return std::nullopt;
  // Shared by kinds 5, 7, 8 and 10. When the row has no numeric material this is null, and an
  // equality with null matches nothing, so those lookups come up empty.
  const db::Value material = Numero(e.ProdutoPara);
  switch (tipo) {
    case 0:
      return Material(e);
    case 1:
      return Cfop(e, base);
    case 2:
      return Pesquisa{"SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\""
                      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA ORDER BY 1",
                      {}, 2};
    case 3:
      return Pesquisa{"SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\""
                      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY 1",
                      {}, 2};
    case 4:
      return Pesquisa{"SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\""
                      "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1",
                      {}, 2};
    case 5:
      // EXISTS keeps one line per warehouse, however many stock records it has for the material.
      return Pesquisa{"SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\""
                      "  FROM TALVO_MAT.V_ALMOXARIFADO A"
                      " WHERE A.CODIGO_EMPRESA = :empresa"
                      "   AND EXISTS (SELECT 1 FROM TALVO_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
                      "                  AND E.CODIGO_MATERIAL = :material)"
                      " ORDER BY 1",
                      {{"empresa", db::Value(e.CodigoEmpresa)}, {"material", material}}, 2};
    case 6:
      return Pesquisa{"SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\""
                      "  FROM TALVO_MAT.FORNECEDOR ORDER BY 1",
                      {}, 2};
    case 7:
      return Pesquisa{"SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\""
                      "  FROM TALVO_MAT.UNIDADE_MEDIDA U"
                      " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM TALVO_MAT.CONVERSAO_UNIDADE C"
                      "                                    WHERE C.CODIGO_MATERIAL = :material)"
                      " ORDER BY 1",
                      {{"material", material}}, 2};
    case 8:
      // kContas brings its own ORDER BY, and the single entry serves all three uses of :material.
      return Pesquisa{kContas, {{"material", material}}, 2};
    case 9:
      return ObjetoCusto(e, base);
    case 10:
      if (e.geracaoV2) return std::nullopt;
      // Customer and supplier are matched through the entity they share. DISTINCT is needed
      // because a note with several items of the material would otherwise repeat. The list is
      // sorted by the exit date, column 2.
      return Pesquisa{"SELECT DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\""
                      "  FROM TALVO_MAT.NOTA_SAIDA NS"
                      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
                      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
                      "  JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE"
                      "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                      "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                      " WHERE NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1"
                      "   AND F.CODIGO_FORNECEDOR = :fornecedor AND P.CODIGO_MATERIAL = :material"
                      " ORDER BY 2",
                      {{"fornecedor", db::Value(e.codigo_fornecedor)}, {"material", material}}, 2};
    default:
      return std::nullopt;
  }
}

// A null from the dialog becomes an empty string, the same result the callers give for a kind
// without a statement, so an empty string means only that nothing was chosen.
std::string AbrePesquisa(const Pesquisa& p, ui::Application* app) {
  const db::Value v = PesquisaGlobal5(app).Open(p.sql, 1, p.campoPadrao, 3, pgWordSearch, "", p.params);
  return v.IsNull() ? std::string() : v.AsString();
}

// A number of a working table as the text a lookup reads (a whole number without decimals).
static std::string TextoNumero(const db::Value& v) {
  if (v.IsNull()) return {};
  // Text is returned untouched, so a code such as "0012" keeps its leading zeros.
  if (v.IsText()) return v.AsString();
  const double d = v.AsFloat();
  // A whole 12.0 becomes "12", which Numero can read back as an integer; 12.5 keeps the text of
  // the value itself.
  return d == std::floor(d) ? std::to_string(static_cast<long long>(d)) : v.AsString();
}

// What the lookups read of the model: the current item and distribution rows and the header.
static EntradaPesquisa EntradaDe(ImportacaoXml& m) {
  EntradaPesquisa e;
  e.geracaoV2 = m.GeracaoTela() == ImportacaoXml::Geracao::V2;
  e.legado = m.GeracaoTela() == ImportacaoXml::Geracao::V1;
  // TipoDocumentoXML decides when it is filled; otherwise nEspecie does, and its spelling is "NFE"
  // in capitals.
  e.nfe = m.TipoDocumentoXML.empty() ? m.nEspecie == "NFE" : m.TipoDocumentoXML == "NFe";
  // Fields are read only when there is a current row; with no items both texts stay empty, so
  // there is no material and no CFOP rule.
  if (!m.RxMemoryData.IsEmpty()) {
    e.ProdutoPara = m.RxMemoryData.FieldByName("ProdutoPara").AsString();
    e.CfopDe = m.RxMemoryData.FieldByName("CfopDe").AsString();
  }
  e.ordensCompra = m.Memo_OrdemCompra;
  e.solicita_boletim_ocorrencia = m.solicita_boletim_ocorrencia;
  if (!e.geracaoV2 && !m.RxMemoryBO.IsEmpty())
    e.idBoletimOcorrencia = m.RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
  e.CNPJEmitente = m.CNPJEmitente;
  e.CodigoEmpresa = m.CodigoEmpresa;
  e.codigo_fornecedor = m.codigo_fornecedor;
  e.vPermiteTrasporteInterestadual = m.vPermiteTrasporteInterestadual;
  e.UfDestinatario = m.UfDestinatario;
  e.categoriaEntrada = TextoNumero(db::Value(m.edt_CategoriaEntrada));
  if (!m.RxMDistribuicaoCusto.IsEmpty())
    e.CodigoContaContabil = TextoNumero(m.RxMDistribuicaoCusto.FieldByName("CodigoContaContabil").Value());
  return e;
}

std::string ImportacaoXml::pesquisaCampo(int tipo) {
  EntradaPesquisa e = EntradaDe(*this);
  // Refreshes the model's own ExisteRegraNFE and SQLRegraCFOPNFE. The statement opened below does
  // not read them: MontaPesquisa works the rule out again from e.
  if (tipo == 1) montaRegraCFOP();
  const std::optional<Pesquisa> p = MontaPesquisa(tipo, e, Base());
  if (!p) return {};
  return AbrePesquisa(*p, &LibraryApplication());
}

// The legacy screen's code lookups (executaPesquisa: result column 1, word search on the second column).
std::string ImportacaoXml::pesquisaCodigo(int indice) {
  if (indice < 0 || indice > 7) return {};
  EntradaPesquisa e = EntradaDe(*this);
  // Forces the legacy choices whatever screen the model reports: kind 0 without the product code
  // column, kind 1 by state alone.
  e.legado = true;
  std::optional<Pesquisa> p = MontaPesquisa(indice, e, Base());
  if (!p) return {};
  p->campoPadrao = 2;
  return AbrePesquisa(*p, &LibraryApplication());
}

}  // namespace compras

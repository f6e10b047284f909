// An item row's material data: name and units, conversion factor and quantities, warehouse and
// direct application, and the cost split of a direct application over the purchase orders.
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

constexpr const char* kMaterialNaoExiste = "Material não existe ou está bloqueado!";

bool EhV3(const ImportacaoXml& m) { return m.GeracaoTela() == ImportacaoXml::Geracao::V3; }

// The material code a row holds, as the number the tables key on; a text that is none is refused.
db::Value CodigoMaterial(const std::string& texto) {
  const std::string t = Apara(texto);
  long long n = 0;
  if (!db::TryStrToInt(t, n)) throw db::ConversionError("\"" + t + "\" não é um código de material válido.");
  return db::Value(static_cast<int64_t>(n));
}

// A material code read as a whole number, a text that is none counting as 0 (the distribution's rule).
double NumeroOuZero(const std::string& texto) {
  long long n = 0;
  return db::TryStrToInt(Apara(texto), n) ? static_cast<double>(n) : 0;
}

bool HaOrdensListadas(const ImportacaoXml& m) {
  for (const std::string& l : m.Memo_OrdemCompra)
    if (!Apara(l).empty()) return true;
  return false;
}

// The listed orders (lines year "/" number) as a condition on the year and number columns of alias,
// every value bound; a line that names no order matches nothing, no line matches no order.
std::string CondicaoOrdens(const std::vector<std::string>& linhas, const std::string& alias, db::Params& p) {
  std::string c;
  for (const std::string& linha : linhas) {
    const auto barra = linha.find('/');
    long long ano = 0, numero = 0;
    if (barra == std::string::npos || !db::TryStrToInt(Apara(linha.substr(0, barra)), ano) ||
        !db::TryStrToInt(Apara(linha.substr(barra + 1)), numero))
      continue;
    const std::string i = std::to_string(p.size());
    c += std::string(c.empty() ? "" : " OR ") + "(" + alias + ".ANO_ORDEM_COMPRA = :oc_ano" + i + " AND " + alias +
         ".NUMERO_ORDEM_COMPRA = :oc_numero" + i + ")";
    p.push_back({"oc_ano" + i, db::Value(static_cast<int64_t>(ano))});
    p.push_back({"oc_numero" + i, db::Value(static_cast<int64_t>(numero))});
  }
  return c.empty() ? std::string("1 = 0") : "(" + c + ")";
}

// Opens q on sql; the statements of one routine share a list of values, each takes those it names.
void Abre(db::Query& q, const std::string& sql, const db::Params& p) {
  q.Close();
  q.SQL().Clear();
  q.SQL().Add(sql);
  for (const db::Param& v : p)
    if (db::QueryParam* qp = q.Params().FindParam(v.name)) qp->SetValue(v.value);
  q.Open();
}

void EmEdicao(db::DataSet& d) {
  if (d.State() == db::DataSetState::Browse) d.Edit();
}

void PostaSeEditando(db::DataSet& d) {
  if (d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert) d.Post();
}

// Which routine asks for the warehouse: they read it from different warehouse tables.
enum class Rotina { TrocaMaterial, Revalidacao };

// The material's name and units; the unit is the XML unit when the material converts it, else its own.
// No row: the material does not exist, is blocked, or (restricted) is on no item of the report.
bool DadosMaterial(db::Query& q, const db::Value& material, const std::string& unidadeXml,
                   double boletimOcorrencia) {
  std::string sql =
      "SELECT M.NOME, M.UNIDADE_MEDIDA_PRINCIPAL,"
      "       NVL((SELECT MIN(C.UNIDADE_MEDIDA_CONVERSAO) FROM TALVO_MAT.CONVERSAO_UNIDADE C"
      "              JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO"
      "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = :unidade),"
      "           M.UNIDADE_MEDIDA_PRINCIPAL) CODIGO_UNIDADE_MEDIDA"
      "  FROM TALVO_MAT.V_MATERIAL M"
      " WHERE M.CODIGO_MATERIAL = :material AND M.SITUACAO = 'D'";
  db::Params p{{"unidade", db::Value(unidadeXml)}, {"material", material}};
  if (boletimOcorrencia > 0) {
    sql += " AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
           "   JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
           "  WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :boletim)";
    p.push_back({"boletim", db::Value(boletimOcorrencia)});
  }
  Abre(q, sql, p);
  return !q.IsEmpty();
}

// The warehouse and direct application of a material (the first query that applies decides).
struct Destino {
  db::Value almoxarifado;
  db::Value aplicacaoDireta;
  bool achou = false;
};

Destino DestinoMaterial(ImportacaoXml& m, const db::Value& material, Rotina rotina) {
  const bool v3 = EhV3(m);
  db::Params p{{"material", material}, {"empresa", db::Value(m.CodigoEmpresa)}};
  db::Query q(&m.Base());
  q.Name = "Q_Almoxarifado";
  const auto le = [&](const std::string& sql) {
    Abre(q, sql, p);
    Destino d;
    if (!q.IsEmpty()) {
      d.achou = true;
      d.aplicacaoDireta = q.FieldByName("APLICACAO_DIRETA").Value();
      d.almoxarifado = q.FieldByName("CODIGO_ALMOXARIFADO").Value();
    }
    return d;
  };
  if (HaOrdensListadas(m)) {
    const std::string ordens = CondicaoOrdens(m.Memo_OrdemCompra, "IC", p);
    if (m.ordemCompraDireta != 0) {
      // The order item says how it is applied; the material's warehouse must be the company's.
      const bool daOrdem = rotina == Rotina::Revalidacao && v3;  // the order's company, not the warehouse's
      const bool visao = (rotina == Rotina::TrocaMaterial) != v3;
      std::string sql =
          "SELECT CASE WHEN IC.TIPO_APLICACAO = 'A' THEN 1 WHEN IC.TIPO_APLICACAO = 'E' THEN 0"
          "            ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,"
          "       M.CODIGO_ALMOXARIFADO"
          "  FROM TALVO_MAT.ITEM_COMPRA IC"
          "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
          "  JOIN " +
          std::string(visao ? "TALVO_MAT.V_ALMOXARIFADO" : "TALVO_MAT.ALMOXARIFADO") +
          " A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO";
      if (daOrdem)
        sql += "  JOIN TALVO_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA"
               "   AND OC.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA";
      sql += " WHERE IC.CODIGO_MATERIAL = :material AND " + ordens + " AND " +
             (daOrdem ? "OC.CODIGO_EMPRESA" : "A.CODIGO_EMPRESA") + " = :empresa ORDER BY IC.ID_ITEM_COMPRA";
      return le(sql);
    }
    // A listed item bought for a request of type 2 is applied directly, the request's warehouse first.
    return le(
        "SELECT CASE WHEN IC.ID_ITEM_COMPRA IS NULL THEN M.APLICACAO_DIRETA WHEN SC.TIPO = 2 THEN 1 ELSE 0 END"
        "         APLICACAO_DIRETA,"
        "       NVL(SC.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO"
        "  FROM TALVO_MAT.MATERIAL M"
        "  LEFT JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND " +
        ordens +
        "  LEFT JOIN TALVO_MAT.SOLICITACAO_COMPRA SC ON SC.ID_ITEM_COMPRA = IC.ID_ITEM_COMPRA"
        " WHERE M.CODIGO_MATERIAL = :material ORDER BY IC.ID_ITEM_COMPRA, SC.ID_SOLICITACAO_COMPRA");
  }
  const bool visao = !(rotina == Rotina::Revalidacao && !v3);
  Destino d = le(std::string("SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO FROM TALVO_MAT.MATERIAL M JOIN ") +
                 (visao ? "TALVO_MAT.V_ALMOXARIFADO" : "TALVO_MAT.ALMOXARIFADO") +
                 " A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"
                 " WHERE M.CODIGO_MATERIAL = :material AND A.CODIGO_EMPRESA = :empresa");
  if (d.achou) return d;
  // The material's warehouse is another company's: the first warehouse of the company that stocks it.
  return le(
      "SELECT M.APLICACAO_DIRETA,"
      "       NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM TALVO_MAT.ESTOQUE E"
      "              JOIN TALVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"
      "             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
      "               AND (A.CODIGO_EMPRESA = :empresa OR A.CODIGO_EMPRESA IS NULL)),"
      "           M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO"
      "  FROM TALVO_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :material");
}

// Steps 3 to 8 of a material change on the current row, the material data query open on its row.
void AplicaDadosMaterial(ImportacaoXml& m, db::Query& dados, Rotina rotina) {
  db::MemTable& t = m.RxMemoryData;
  EmEdicao(t);
  ImportacaoXml::PoeTexto(t.FieldByName("DescricaoProdutoPara"), dados.FieldByName("NOME").AsString());
  t.FieldByName("UnidadeEstoque").SetAsString(dados.FieldByName("UNIDADE_MEDIDA_PRINCIPAL").AsString());
  t.FieldByName("UnidadeMaterial").SetAsString(dados.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
  const std::string material = t.FieldByName("ProdutoPara").AsString();
  const std::string unidade = t.FieldByName("UnidadeMaterial").AsString();
  if (!material.empty() && !unidade.empty()) m.AtualizaFatorConversao(material, unidade);
  m.verificaOrdemCompraDireta();
  const Destino d = DestinoMaterial(m, CodigoMaterial(material), rotina);
  EmEdicao(t);
  t.FieldByName("CodigoAlmoxarifado").SetValue(d.achou ? d.almoxarifado : db::Value(0));
  t.FieldByName("AplicacaoDireta").SetValue(d.achou ? d.aplicacaoDireta : db::Value(0));
  t.Post();
  m.AtualizaFatorConversao(material, t.FieldByName("UnidadeMedida").AsString());
}

// A code the database holds as a number, as the working tables keep it (no decimals).
std::string Inteiro(db::Field& f) { return db::FormatFloat("0", f.AsFloat()); }

double Valor(db::DataSet& d, const char* campo) {
  db::Field* f = d.FindField(campo);
  return f ? f->AsFloat() : 0;
}

// The panel of the current item: its distribution shown, filtered on its material, when it is of
// direct application.
void MostraDistribuicaoDoItem(ImportacaoXml& m) {
  db::MemTable& t = m.RxMemoryData;
  const bool direta = !t.IsEmpty() && t.FieldByName("AplicacaoDireta").AsInteger() == 1;
  if (direta) {
    const std::string material = t.FieldByName("ProdutoPara").AsString();
    // The NF-e 3.10 screen builds the filter from the code as it is: one that is no number fails.
    m.FiltroDistribuicaoMaterial = EhV3(m) ? NumeroOuZero(material) : CodigoMaterial(material).AsFloat();
    m.FiltroDistribuicaoAtivo = true;
  }
  m.GBDistribuicao_Visible = direta;
  if (m.DistribuicaoAlterada) m.DistribuicaoAlterada();
}

}  // namespace

bool ImportacaoXml::PassaFiltroDistribuicao(const db::Value& produtoPara) const {
  if (!FiltroDistribuicaoAtivo) return true;
  return NumeroOuZero(produtoPara.IsNull() ? std::string() : produtoPara.AsString()) == FiltroDistribuicaoMaterial;
}

void ImportacaoXml::verificaOrdemCompraDireta() {
  ordemCompraDireta = 0;
  db::Params p;
  const std::string ordens = CondicaoOrdens(Memo_OrdemCompra, "OC", p);
  if (p.empty()) return;
  db::Query q(base_);
  q.Name = "Q_OrdemCompraDireta";
  Abre(q, "SELECT OC.DIRETA FROM TALVO_MAT.ORDEM_COMPRA OC WHERE " + ordens, p);
  if (!q.IsEmpty() && q.FieldByName("DIRETA").AsInteger() == 1) ordemCompraDireta = 1;
}

void ImportacaoXml::rxmDataProdutoChange() {
  db::MemTable& t = RxMemoryData;
  const std::string material = t.FieldByName("ProdutoPara").AsString();
  if (material.empty()) return;
  const bool v3 = EhV3(*this);
  const std::string unidade = t.FieldByName("UnidadeMedida").AsString();
  db::Query q(base_);
  q.Name = "Q_Material";
  if (!DadosMaterial(q, CodigoMaterial(material), v3 ? Maiusculas(unidade) : unidade, 0)) {
    if (!v3) Informacao(nNF + " - " + kMaterialNaoExiste, "Material");
    EmEdicao(t);
    t.FieldByName("ProdutoPara").SetAsString("");
    t.FieldByName("DescricaoProdutoPara").SetAsString("");
    PostaSeEditando(t);
    if (v3) throw std::runtime_error(kMaterialNaoExiste);
    return;
  }
  AplicaDadosMaterial(*this, q, Rotina::TrocaMaterial);
}

void ImportacaoXml::carregaDadosMaterial() {
  db::MemTable& t = RxMemoryData;
  const std::string codigo = Apara(t.FieldByName("ProdutoPara").AsString());
  if (codigo.empty()) return;
  // A code that is no number names no material: the same refusal as an unknown one.
  long long numero = 0;
  db::Query q(base_);
  q.Name = "Q_Material";
  const db::Value material(static_cast<int64_t>(db::TryStrToInt(codigo, numero) ? numero : 0));
  if (numero != 0)
    Abre(q,
         "SELECT NOME, CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.V_MATERIAL"
         " WHERE CODIGO_MATERIAL = :material AND SITUACAO = 'D'",
         {{"material", material}});
  if (numero == 0 || q.IsEmpty()) {
    Informacao(kMaterialNaoExiste, "Material");
    EmEdicao(t);
    t.FieldByName("ProdutoPara").SetAsString("");
    t.FieldByName("DescricaoProdutoPara").SetAsString("");
    PostaSeEditando(t);
    return;
  }
  EmEdicao(t);
  PoeTexto(t.FieldByName("DescricaoProdutoPara"), q.FieldByName("NOME").AsString());
  PoeTexto(t.FieldByName("UnidadeMaterial"), q.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
  verificaOrdemCompraDireta();
  const Destino d = DestinoMaterial(*this, material, Rotina::TrocaMaterial);
  EmEdicao(t);
  const auto ouZero = [&](const db::Value& v) { return d.achou && !v.IsNull() ? v : db::Value(0); };
  t.FieldByName("CodigoAlmoxarifado").SetValue(ouZero(d.almoxarifado));
  t.FieldByName("AplicacaoDireta").SetValue(ouZero(d.aplicacaoDireta));
  t.Post();
  AtualizaFatorConversao(codigo, t.FieldByName("UnidadeMedida").AsString());
}

void ImportacaoXml::revalidaMateriais() {
  db::MemTable& t = RxMemoryData;
  if (t.IsEmpty() || t.FieldByName("ProdutoPara").AsString().empty()) return;
  const bool v3 = EhV3(*this);
  PostaSeEditando(t);
  const int inicio = t.RecNo();
  // The occurrence report the lookups restrict the materials to (NF-e 4.00 screen).
  double boletim = 0;
  if (v3 && solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty())
    boletim = RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
  db::Query q(base_);
  q.Name = "Q_Material";
  for (int linha = 1; linha <= t.RecordCount(); ++linha) {
    t.SetRecNo(linha);
    const std::string material = t.FieldByName("ProdutoPara").AsString();
    if (material.empty()) continue;
    if (!DadosMaterial(q, CodigoMaterial(material), t.FieldByName("UnidadeMedida").AsString(), boletim)) {
      if (v3 && ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(kMaterialNaoExiste);
      Informacao(v3 ? std::string(kMaterialNaoExiste) : nNF + " - " + kMaterialNaoExiste, "Material");
      t.Edit();
      t.FieldByName("ProdutoPara").SetAsString("");
      t.FieldByName("DescricaoProdutoPara").SetAsString("");
      PostaSeEditando(t);
      continue;
    }
    AplicaDadosMaterial(*this, q, Rotina::Revalidacao);
    t.SetRecNo(linha);
    if (t.FieldByName("AplicacaoDireta").AsInteger() == 1 && (v3 || !RxMemoryOrdemCompra.IsEmpty()))
      geraRateioOrdemCompra(CodigoMaterial(t.FieldByName("ProdutoPara").AsString()).AsFloat());
  }
  if (inicio >= 1 && inicio <= t.RecordCount()) t.SetRecNo(inicio);
}

void ImportacaoXml::AtualizaFatorConversao(const std::string& CodigoMaterial_, const std::string& UnidadeDANFE) {
  db::Query q(base_);
  q.Name = "Q_FatorConversao";
  Abre(q,
       "SELECT FATOR_CONVERSAO FROM TALVO_MAT.V_CONVERSAO_UNIDADE"
       " WHERE CODIGO_MATERIAL = :material AND UNIDADE_MEDIDA_CONVERSAO = :unidade",
       {{"material", CodigoMaterial(CodigoMaterial_)},
        {"unidade", db::Value(EhV3(*this) ? Maiusculas(UnidadeDANFE) : UnidadeDANFE)}});
  db::Value fator = q.IsEmpty() ? db::Value() : q.FieldByName("FATOR_CONVERSAO").Value();
  // The material's own unit converts by 1 without a row of its own.
  if (q.IsEmpty() && UnidadeDoMaterial(CodigoMaterial(CodigoMaterial_), UnidadeDANFE)) fator = db::Value(1.0);
  if (fator.IsNull() && q.IsEmpty()) return;
  db::MemTable& t = RxMemoryData;
  EmEdicao(t);
  t.FieldByName("FatorConversao").SetValue(fator);
  if (t.State() == db::DataSetState::Edit) t.Post();
}

bool ImportacaoXml::UnidadeDoMaterial(const db::Value& material, const std::string& unidade) {
  if (material.IsNull() || Apara(unidade).empty()) return false;
  const db::Value propria = base_->Handle()->QueryValue(
      "SELECT CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material", {{"material", material}});
  return !propria.IsNull() && Maiusculas(Apara(propria.AsString())) == Maiusculas(Apara(unidade));
}

void ImportacaoXml::geraRateioOrdemCompra(double codigoMaterial) {
  db::MemTable& d = RxMDistribuicaoCusto;
  FiltroDistribuicaoMaterial = codigoMaterial;
  FiltroDistribuicaoAtivo = true;
  if (DistribuicaoAlterada) DistribuicaoAlterada();
  // A material's split is made once.
  for (d.First(); !d.Eof(); d.Next())
    if (PassaFiltroDistribuicao(d.FieldByName("ProdutoPara").Value())) return;

  AbreRateioCusto(codigoMaterial, false);
  AcrescentaRateioCusto(false);
  Q_RateioCusto.Close();
}

void ImportacaoXml::AbreRateioCusto(double codigoMaterial, bool direta) {
  db::Params p{{"material", db::Value(codigoMaterial)}};
  const std::string ordens = CondicaoOrdens(Memo_OrdemCompra, "IC", p);
  if (direta) {
    // A direct order's items carry their own cost lines.
    Abre(Q_RateioCusto,
         "SELECT IC.CODIGO_MATERIAL, CU.CODIGO_EMPENHO, EM.DESCRICAO DESCRICAO_EMPENHO, CU.CODIGO_OBJETO_CUSTO,"
         "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(CU.VALOR) VALOR_TOTAL"
         "  FROM TALVO_MAT.ITEM_COMPRA_CUSTO CU"
         "  JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.ID_ITEM_COMPRA = CU.ID_ITEM_COMPRA"
         "  LEFT JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CU.CODIGO_EMPENHO"
         "  LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = CU.CODIGO_OBJETO_CUSTO"
         " WHERE IC.CODIGO_MATERIAL = :material AND " +
             ordens +
             " GROUP BY IC.CODIGO_MATERIAL, CU.CODIGO_EMPENHO, EM.DESCRICAO, CU.CODIGO_OBJETO_CUSTO, OC.DESCRICAO"
             " ORDER BY CU.CODIGO_EMPENHO, CU.CODIGO_OBJETO_CUSTO",
         p);
    return;
  }
  Abre(Q_RateioCusto,
       "SELECT IC.CODIGO_MATERIAL, SC.CODIGO_EMPENHO, EM.DESCRICAO DESCRICAO_EMPENHO, SC.CODIGO_OBJETO_CUSTO,"
       "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, SUM(IC.VALOR_TOTAL) VALOR_TOTAL"
       "  FROM TALVO_MAT.ITEM_COMPRA IC"
       "  LEFT JOIN TALVO_MAT.SOLICITACAO_COMPRA SC ON SC.ID_ITEM_COMPRA = IC.ID_ITEM_COMPRA"
       "  LEFT JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = SC.CODIGO_EMPENHO"
       "  LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = SC.CODIGO_OBJETO_CUSTO"
       " WHERE IC.CODIGO_MATERIAL = :material AND " +
           ordens +
           " GROUP BY IC.CODIGO_MATERIAL, SC.CODIGO_EMPENHO, EM.DESCRICAO, SC.CODIGO_OBJETO_CUSTO, OC.DESCRICAO"
           " ORDER BY SC.CODIGO_EMPENHO, SC.CODIGO_OBJETO_CUSTO",
       p);
}

void ImportacaoXml::AcrescentaRateioCusto(bool padrao) {
  db::MemTable& d = RxMDistribuicaoCusto;
  db::MemTable& item = RxMemoryData;
  // Each group's share of the material's total over the listed orders.
  double total = 0;
  for (Q_RateioCusto.First(); !Q_RateioCusto.Eof(); Q_RateioCusto.Next())
    total += Q_RateioCusto.FieldByName("VALOR_TOTAL").AsFloat();
  const bool v3 = EhV3(*this);
  const auto r = [](double v) { return ArredondaDecimais(2, v); };
  for (Q_RateioCusto.First(); !Q_RateioCusto.Eof(); Q_RateioCusto.Next()) {
    const double rateio = total == 0 ? 0 : Q_RateioCusto.FieldByName("VALOR_TOTAL").AsFloat() / total;
    d.Append();
    try {
      d.FieldByName("Valor").SetAsFloat(0);
      if (padrao) d.FieldByName("Padrao").SetAsInteger(1);
      d.FieldByName("id_item").SetValue(item.FieldByName("id_item").Value());
      d.FieldByName("ProdutoPara").SetAsString(Inteiro(Q_RateioCusto.FieldByName("CODIGO_MATERIAL")));
      d.FieldByName("CodigoAlmoxarifado").SetValue(item.FieldByName("CodigoAlmoxarifado").Value());
      d.FieldByName("CodigoContaContabil").SetValue(Q_RateioCusto.FieldByName("CODIGO_EMPENHO").Value());
      PoeTexto(d.FieldByName("ContaContabil"), Q_RateioCusto.FieldByName("DESCRICAO_EMPENHO").AsString());
      if (Q_RateioCusto.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat() > 0)
        d.FieldByName("CodigoObjetoCusto").SetAsString(Inteiro(Q_RateioCusto.FieldByName("CODIGO_OBJETO_CUSTO")));
      PoeTexto(d.FieldByName("ObjetoCusto"), Q_RateioCusto.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString());
      // Each term to cents before the sum: the groups may add up to a cent off the item's value.
      double valor = r(rateio * Valor(item, "ProdutoValor")) - r(rateio * Valor(item, "DescontoItem")) +
                     r(rateio * Valor(item, "DespesasAcessorias")) + r(rateio * Valor(item, "ValorFrete"));
      if (v3) valor += r(rateio * Valor(item, "ValorIPI")) + r(rateio * Valor(item, "VALOR_ICMS_ST_RETIDO"));
      d.FieldByName("Valor").SetAsFloat(r(valor));
      d.Post();
    } catch (...) {
      // A refused account, cost object or value leaves no half-made row behind.
      if (d.State() == db::DataSetState::Insert) d.Cancel();
      throw;
    }
  }
}

void ImportacaoXml::validaUnidadeMedida(const std::string& unidade_medida) {
  const bool v3 = EhV3(*this);
  const db::Value existe = base_->Handle()->QueryValue(
      "SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :unidade",
      {{"unidade", db::Value(v3 ? Maiusculas(unidade_medida) : unidade_medida)}});
  if (!existe.IsNull()) return;
  const std::string texto = "Unidade de Medida informada não existe! Por Favor verifique!";
  if (v3) throw std::runtime_error(texto);
  // The NF-e 3.10 screen names the document; the legacy one does not.
  Informacao(Politica().legado ? texto : nNF + " - " + texto, "Nota Entrada");
  ui::Abort();
}

double ImportacaoXml::retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida,
                                 const std::string& unidade) {
  if (calcula_qtd != 0) return qtdeConvertida;
  db::Query q(base_);
  q.Name = "Q_FatorConversaoCompra";
  Abre(q, "SELECT TALVO_MAT.F_FATOR_CONVERSAO_COMPRA(:material, :unidade) FATOR_CONVERSAO FROM DUAL",
       {{"material", db::Value(codigoMaterial)}, {"unidade", db::Value(unidade)}});
  return q.FieldByName("FATOR_CONVERSAO").AsFloat() * produtoQtde;
}

void ImportacaoXml::MaterialEscolhido(const std::string& codigo) {
  db::MemTable& t = RxMemoryData;
  if (codigo.empty() || t.IsEmpty()) return;
  const bool v3 = EhV3(*this);
  EmEdicao(t);
  t.FieldByName("ProdutoPara").SetAsString(codigo);  // the field's checks and the material change
  // A material the change refused (blocked, unknown) leaves the row without one: nothing follows.
  if (t.FieldByName("ProdutoPara").AsString().empty()) return;
  AvisaUnidadeDoDocumento(codigo);
  const db::Value material = CodigoMaterial(codigo);
  const db::Value direta = base_->Handle()->QueryValue(
      "SELECT APLICACAO_DIRETA FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material", {{"material", material}});
  EmEdicao(t);
  t.FieldByName("AplicacaoDireta").SetValue(direta);
  if (t.FieldByName("AplicacaoDireta").AsInteger() == 0 && !RxMemoryOrdemCompra.IsEmpty()) {
    // Bought for a request of type 2 behind one of the listed orders of this supplier.
    db::Params p{{"material", material}, {"fornecedor", db::Value(codFornec)}};
    const std::string ordens = CondicaoOrdens(Memo_OrdemCompra, "OC", p);
    const db::Value solicitada = base_->Handle()->QueryValue(
        "SELECT 1 FROM TALVO_MAT.SOLICITACAO_COMPRA SC"
        "  JOIN TALVO_MAT.ORDEM_COMPRA OC ON OC.NUMERO_PROCESSO = SC.NUMERO_PROCESSO"
        "   AND OC.ANO_PROCESSO = SC.ANO_PROCESSO"
        " WHERE SC.TIPO = 2 AND SC.CODIGO_MATERIAL = :material AND OC.CODIGO_FORNECEDOR = :fornecedor AND " +
            ordens,
        p);
    if (!solicitada.IsNull()) t.FieldByName("AplicacaoDireta").SetAsInteger(1);
  }
  if (t.FieldByName("AplicacaoDireta").AsInteger() == 1) {
    if (!v3 && RxMemoryOrdemCompra.IsEmpty() && HaOrdensListadas(*this)) {
      // The NF-e 3.10 screen keeps its orders in the memo only: the list takes them for the split.
      for (const std::string& linha : Memo_OrdemCompra) {
        RxMemoryOrdemCompra.Append();
        PoeTexto(RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA"), linha);
        RxMemoryOrdemCompra.Post();
      }
    }
    if (!v3 || !RxMemoryOrdemCompra.IsEmpty()) geraRateioOrdemCompra(material.AsFloat());
  }
  MostraDistribuicaoDoItem(*this);
}

void ImportacaoXml::UnidadeMaterialEscolhida(const std::string& unidade) {
  db::MemTable& t = RxMemoryData;
  if (unidade.empty() || t.IsEmpty()) return;
  EmEdicao(t);
  t.FieldByName("UnidadeMaterial").SetAsString(unidade);
  const std::string material = t.FieldByName("ProdutoPara").AsString();
  if (!material.empty() && !t.FieldByName("UnidadeMaterial").AsString().empty())
    AtualizaFatorConversao(material, t.FieldByName("UnidadeMaterial").AsString());
  PostaSeEditando(t);
}

void ImportacaoXml::ProdutoParaPropertiesValidate(const std::string& texto) {
  // Typing a material re-reads every row's material data as the rows stand.
  if (texto.empty()) return;
  revalidaMateriais();
  AvisaUnidadeDoDocumento(texto);
}

void ImportacaoXml::AvisaUnidadeDoDocumento(const std::string& codigo) {
  db::MemTable& t = RxMemoryData;
  if (t.IsEmpty()) return;
  const std::string unidade = Maiusculas(Apara(t.FieldByName("UnidadeMedida").AsString()));
  long long numero = 0;
  if (unidade.empty() || !db::TryStrToInt(Apara(codigo), numero) || numero <= 0) return;
  const db::Value material(static_cast<int64_t>(numero));
  const db::Value propria = base_->Handle()->QueryValue(
      "SELECT CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material", {{"material", material}});
  if (propria.IsNull() || Maiusculas(Apara(propria.AsString())) == unidade) return;  // unknown: its own check says so
  const db::Value converte = base_->Handle()->QueryValue(
      "SELECT 1 FROM TALVO_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :material"
      " AND UPPER(UNIDADE_MEDIDA_CONVERSAO) = :unidade",
      {{"material", material}, {"unidade", db::Value(unidade)}});
  if (!converte.IsNull()) return;
  Informacao("A unidade " + unidade + " do documento não é a do material " + Apara(codigo) + " (" +
                 Apara(propria.AsString()) + ") e o material não tem conversão para ela: a quantidade entraria sem" +
                 " conversão (fator 1). Cadastre a conversão do material ou informe outro material.",
             "Atenção");
}

void ImportacaoXml::RxMemoryDataAfterScroll() { MostraDistribuicaoDoItem(*this); }

void ImportacaoXml::LigaEventosMaterial() {
  db::MemTable& t = RxMemoryData;
  const bool v3 = EhV3(*this);
  const bool v1 = Politica().legado;
  t.FieldByName("ProdutoPara").OnChange = [this, v1](db::Field&) {
    if (v1)
      carregaDadosMaterial();
    else
      rxmDataProdutoChange();
  };
  if (v3) {
    t.FieldByName("ProdutoPara").OnValidate = [this](db::Field& f) {
      const std::string codigo = f.AsString();
      if (codigo.empty()) return;
      const db::Value direta = base_->Handle()->QueryValue(
          "SELECT APLICACAO_DIRETA FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material",
          {{"material", CodigoMaterial(codigo)}});
      RxMemoryData.FieldByName("AplicacaoDireta").SetValue(direta.IsNull() ? db::Value(0) : direta);
      MostraDistribuicaoDoItem(*this);
    };
    t.FieldByName("UnidadeMaterial").OnValidate = [this](db::Field& f) {
      // Only a unit given is checked: a material without a stock unit leaves the column empty.
      if (f.AsString().empty()) return;
      db::MemTable& d = RxMemoryData;
      long long material = 0;
      const bool numero = db::TryStrToInt(Apara(d.FieldByName("ProdutoPara").AsString()), material);
      const db::Value existe =
          numero ? base_->Handle()->QueryValue(
                       "SELECT 1 FROM TALVO_MAT.CONVERSAO_UNIDADE"
                       " WHERE CODIGO_MATERIAL = :material AND UNIDADE_MEDIDA_CONVERSAO = :unidade",
                       {{"material", db::Value(static_cast<int64_t>(material))}, {"unidade", db::Value(f.AsString())}})
                 : db::Value();
      if (!existe.IsNull() || (numero && UnidadeDoMaterial(db::Value(static_cast<int64_t>(material)), f.AsString())))
        return;
      Informacao("Unidade de Medida não cadastrada para este material!", "Atenção");
      ui::Abort();
    };
  }
  t.FieldByName("FatorConversao").OnChange = [this, v1](db::Field& f) {
    if (f.IsNull()) return;
    db::MemTable& d = RxMemoryData;
    EmEdicao(d);
    const double quantidade = d.FieldByName("ProdutoQtde").AsFloat();
    if (v1) {
      // The legacy screen rounds half away from zero, in decimal (0.5 x 1.001 gives 0.501).
      d.FieldByName("QuantidadeConvertida").SetAsFloat(db::DecimalRound(f.AsFloat() * quantidade, 3));
    } else {
      d.FieldByName("QuantidadeCompra").SetAsFloat(quantidade);
      d.FieldByName("QuantidadeConvertida").SetAsFloat(ArredondaDecimais(3, f.AsFloat() * quantidade));
    }
    PostaSeEditando(d);
  };
  if (v1) return;  // the legacy screen has no cost distribution to follow the rows
  db::DataSet::Event anterior = t.AfterScroll;
  t.AfterScroll = [this, anterior](db::DataSet& d) {
    if (anterior) anterior(d);
    RxMemoryDataAfterScroll();
  };
}

}  // namespace compras

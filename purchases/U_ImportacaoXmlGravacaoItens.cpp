// The save's items: the item lines grouped into the invoice's items, then one item row each with
// its IPI, ICMS, ICMS-ST and PIS/COFINS values and credits. Both screens share the grouping and the
// item row; what differs between them is in the table of columns and in the few tests on v3.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Fiscal.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Events.h"
#include "purchases/U_CreditoCfopSql.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlGravacaoItens.h"

namespace compras {

namespace {

constexpr const char* kSemQuantidade =
    "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
    "esteja preenchida! Por Favor Verifique os itens!";

using itens::Limpo;
using itens::Numero;
using itens::R2;
using itens::TresCaracteres;

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

std::string Maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// One item line as the grouping reads it, by field name in any case (fields absent on a generation
// read as empty).
struct Linha {
  std::string produto;
  double sequencialNotaSaida = 0;
  bool marcado = false;
  std::map<std::string, db::Value> v;  // by upper-case name
  db::Value V(const std::string& nome) const {
    auto i = v.find(Maiusculas(nome));
    return i == v.end() ? db::Value() : i->second;
  }
  double N(const std::string& nome) const {
    const db::Value x = V(nome);
    return x.IsNull() ? 0 : x.AsFloat();
  }
  std::string S(const std::string& nome) const {
    const db::Value x = V(nome);
    return x.IsNull() ? std::string() : x.AsString();
  }
};

constexpr const char* kTaxas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};
constexpr const char* kSomados[] = {"BaseCalculoIcmsST", "ValorIcmsST",    "BaseCalculoIPI",    "ValorIPI",
                                    "BaseCalculoPIS",    "BaseCalculoCofins", "ValorPIS",        "ValorCofins",
                                    "BaseCalculoIcms",   "ValorIcms",      "DescontoItem",      "DespesasAcessorias",
                                    "ValorFrete"};
constexpr const char* kRetidoSomados[] = {"BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"};
constexpr const char* kUnidades[] = {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"};
constexpr const char* kParaDaLinha[] = {"CfopPara", "IcmsPara", "CofinsPara", "IpiPara"};
constexpr const char* kRegras[] = {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI",
                                   "id_parametro_imp_ent_PISCOFINS"};

// The columns of the item row, in the order of the statement; v3 / v2: whether that screen's
// statement gives the column (a column not given stays null).
struct ColunaItem {
  const char* nome;
  bool v3;
  bool v2;
};
constexpr ColunaItem kColunasItem[] = {
    {"CODIGO_ALMOXARIFADO", true, true},
    {"CODIGO_MATERIAL", true, true},
    {"SEQUENCIAL_NOTA_ENTRADA", true, true},
    {"QUANTIDADE", true, true},
    {"QUANTIDADE_UND", true, true},  // V3 the converted quantity, V2 retornaQtd
    {"QUANTIDADE_CONVERSAO", true, true},
    {"VALOR_UNITARIO", true, true},
    {"VALOR_MERCADORIA", true, true},
    {"VALOR_TOTAL", true, true},  // V3 with the IPI, V2 without
    {"VALOR_UNITARIO_ITEM", true, true},
    {"IPI", true, true},
    {"VALOR_IPI", true, true},
    {"CREDITA_IPI", true, true},
    {"ALIQUOTA_IPI_NFE", true, true},
    {"BASE_CALCULO_IPI", true, true},
    {"VALOR_IPI_NFE", true, true},
    {"ICMS", true, true},
    {"ALIQUOTA_ICMS_NFE", true, true},
    {"VALOR_ICMS_NFE", true, true},
    {"CREDITA_ICMS", true, true},
    {"CREDITA_ICMS_ST", true, true},
    {"BASE_CALCULO_ICMS", true, true},
    {"CREDITA_PIS", true, true},
    {"CREDITA_COFINS", true, true},
    {"ALIQUOTA_PIS", true, true},
    {"ALIQUOTA_COFINS", true, true},
    {"ALIQUOTA_PERCENTUAL_PIS", true, true},
    {"ALIQUOTA_PERCENTUAL_COFINS", true, true},
    {"VALOR_PIS_NFE", true, true},
    {"VALOR_COFINS_NFE", true, true},
    {"BASE_CALCULO_PIS", true, true},
    {"BASE_CALCULO_COFINS", true, true},
    {"PERCENTUAL_DESCONTO", true, true},
    {"PERCENTUAL_ACRESCIMO", true, true},
    {"VALOR_DESCONTO", true, true},
    {"VALOR_ACRESCIMO", true, true},
    {"PERCENTUAL_DESCONTO_ITEM", true, true},
    {"DESCONTO_NOTA", true, true},
    {"ACRESCIMO_NOTA", true, true},
    {"VALOR_DESCONTO_ITEM", true, true},
    {"CODIGO_UNIDADE_MEDIDA", true, true},
    {"UNIDADE_ENTRADA", true, true},
    {"REDUCAO_ICMS", true, true},
    {"ALIQUOTA_REDUCAO_ICMS_ST", true, true},
    {"SEQUENCIAL_ITEM_ENTRADA", true, true},
    {"APLICACAO_DIRETA", true, true},
    {"CODIGO_NATUREZA_OPERACAO", true, true},
    {"CODIGO_SITUACAO_TRIBUTARIA", true, true},
    {"SITUACAO_TRIBUTARIA_ICMS", false, true},  // V2 the ICMS situation again
    {"BASE_CALCULO_ICMS_ST", true, true},
    {"ALIQUOTA_ICMS_ST", true, true},
    {"VALOR_ICMS_ST", true, true},
    {"SITUACAO_TRIBUTARIA_IPI", true, true},
    {"SITUACAO_TRIBUTARIA_PIS", true, true},
    {"SITUACAO_TRIBUTARIA_COFINS", true, true},
    {"VALOR_FRETE", true, true},
    {"DESPESAS_ACESSORIAS", true, true},
    {"CODIGO_TIPO_CREDITO", true, true},
    {"CODIGO_BASE_CREDITO", true, true},
    {"CREDITO_PRESUMIDO_PIS_COFINS", true, true},
    {"BASE_CALCULO_ISS", true, true},
    {"ALIQUOTA_ISS", true, true},
    {"VALOR_ISS", true, true},
    {"TRIBUTACAO_ALTERADA_MANUAL", true, true},
    {"NUMERO_PARCELA_CIAP_BEM", true, true},
    {"VALOR_ORIGINAL_CIAP_BEM", true, true},
    {"DESPESAS_ADUANEIRAS", true, true},
    {"BASE_CALCULO_IMPORTACAO", true, true},
    {"VALOR_IMPOSTO_IMPORTACAO", true, true},
    {"IOF", true, true},
    {"DESTACA_IPI_BASE_CALCULO_ICMS", true, true},  // V3 the material's, V2 0
    {"LIBERADO_VALOR_ICMS_NFE", true, true},
    {"LIBERADO_VALOR_IPI_NFE", true, true},
    {"LIBERADO_VALOR_PIS_NFE", true, true},
    {"LIBERADO_VALOR_COFINS_NFE", true, true},
    {"LIBERADO_VALOR_ISS", true, true},
    {"ID_PARAMETRO_IMP_ENT_ICMS", true, true},
    {"ID_PARAMETRO_IMP_ENT_IPI", true, true},
    {"ID_PARAMETRO_IMP_ENT_PISCOFINS", true, true},
    // V3 only: the remittance invoice, the boxes and the ICMS-ST retained earlier.
    {"SEQUENCIAL_NOTA_SAIDA", true, false},
    {"QUANTIDADE_CAIXA", true, false},
    {"BASE_CALCULO_ICMS_ST_RETIDO", true, false},
    {"ALIQUOTA_ICMS_ST_RETIDO", true, false},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", true, false},
    {"FORMATO_ICMS_ST_RETIDO", true, false},
    {"VALOR_ICMS_ST_RETIDO", true, false},
};

int64_t Centavos(double v) { return std::llround(db::DecimalRound(v, 2) * 100); }

double DoDocumento(const std::string& texto) {
  double v = 0;
  return !texto.empty() && db::TryStrToFloat(texto, v) ? v : 0;
}

std::string Reais(int64_t centavos) { return db::FormatFloat("#,##0.00", static_cast<double>(centavos) / 100); }

// The document's freight when its lines carry none (a supplier that writes it in the total only):
// spread over the lines by their value, in cents, the last line taking what is left, so that the
// invoice's items carry the freight its total counts.
void RateiaFrete(std::vector<Linha>& linhas, double freteDocumento) {
  const int64_t total = Centavos(freteDocumento);
  int64_t nasLinhas = 0, base = 0;
  for (const Linha& l : linhas) {
    nasLinhas += Centavos(l.N("ValorFrete"));
    base += Centavos(l.N("ProdutoValor"));
  }
  if (total <= 0 || nasLinhas != 0 || base <= 0 || linhas.empty()) return;
  int64_t dado = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    const int64_t parte = i + 1 == linhas.size() ? total - dado : total * Centavos(linhas[i].N("ProdutoValor")) / base;
    dado += parte;
    linhas[i].v["VALORFRETE"] = db::Value(static_cast<double>(parte) / 100);
  }
}

// Two rates agree when both are empty or zero, or equal to the fourth decimal.
bool MesmaTaxa(const db::Value& a, const db::Value& b) {
  const double x = a.IsNull() ? 0 : a.AsFloat(), y = b.IsNull() ? 0 : b.AsFloat();
  return db::DecimalRound(x, 4) == db::DecimalRound(y, 4);
}

using Situacao = SituacaoItem;
using Tabela = FiscalDosItens::Tabela;

constexpr const char* kSituacaoSql[] = {
    "SELECT CODIGO_TIPO_TRIBUTACAO, 0, 0 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :codigo",
    "SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, 0 FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
    " WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo",
    "SELECT CODIGO_TIPO_TRIBUTACAO, 0, TRIBUTADO_ALIQUOTA_ZERO FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
    " WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo"};

}  // namespace

namespace itens {

double Numero(const db::Field& f) {
  if (f.IsNull()) return 0;
  if (f.IsNumeric()) return f.AsFloat();
  double v = 0;
  return db::TryStrToFloat(f.AsString(), v) ? v : 0;
}

double R2(double v) { return ArredondaDecimais(2, db::RoundSignificant(v)); }
double Limpo(double v) { return db::RoundSignificant(v); }

std::string TresCaracteres(const std::string& codigo) {
  return codigo.size() >= 3 ? codigo : std::string(3 - codigo.size(), '0') + codigo;
}

}  // namespace itens

FiscalDosItens::FiscalDosItens(db::Database* base) : qSituacao_(base), qCredito_(base) {
  qSituacao_.Name = "Q_SituacaoItem";
  qCredito_.Name = "Q_CreditoCfop";
  qCredito_.SQL().SetText("SELECT" CFOP_CREDITO_PIS_COFINS);
}

SituacaoItem FiscalDosItens::Situacao(Tabela tabela, const std::string& codigo) {
  const int t = static_cast<int>(tabela);
  auto& cache = situacoes_[t];
  auto i = cache.find(codigo);
  if (i != cache.end()) return i->second;
  qSituacao_.Close();
  qSituacao_.SQL().SetText(kSituacaoSql[t]);
  qSituacao_.ParamByName("codigo").SetAsString(codigo);
  qSituacao_.Open();
  SituacaoItem s;
  if (!qSituacao_.IsEmpty()) {
    s.existe = true;
    s.tipo = static_cast<int>(qSituacao_.Fields(0).AsInteger());
    s.substituicao = static_cast<int>(qSituacao_.Fields(1).AsInteger());
    s.aliquotaZero = static_cast<int>(qSituacao_.Fields(2).AsInteger());
  }
  qSituacao_.Close();
  return cache[codigo] = s;
}

std::pair<db::Value, db::Value> FiscalDosItens::Credito(const std::string& cfop) {
  auto i = creditos_.find(cfop);
  if (i != creditos_.end()) return i->second;
  qCredito_.Close();
  qCredito_.ParamByName("CODIGO_NATUREZA_OPERACAO").SetAsString(cfop);
  qCredito_.Open();
  std::pair<db::Value, db::Value> r;
  if (!qCredito_.IsEmpty())
    r = {qCredito_.FieldByName("CODIGO_TIPO_CREDITO").Value(), qCredito_.FieldByName("CODIGO_BASE_CREDITO").Value()};
  qCredito_.Close();
  return creditos_[cfop] = r;
}

std::string InsereItemEntradaSql(bool v3) {
  std::string colunas, valores;
  for (const ColunaItem& c : kColunasItem) {
    if (!(v3 ? c.v3 : c.v2)) continue;
    colunas += (colunas.empty() ? "" : ", ") + std::string(c.nome);
    valores += (valores.empty() ? ":" : ", :") + std::string(c.nome);
  }
  return "INSERT INTO TALVO_MAT.ITEM_ENTRADA (" + colunas + ") VALUES (" + valores + ")";
}

bool ImportacaoXml::Marcado(const db::Field& f) {
  if (f.IsNull()) return false;
  const std::string t = Maiusculas(f.AsString());
  if (t == "TRUE" || t == "T" || t == "S") return true;
  double v = 0;
  return db::TryStrToFloat(t, v) && v != 0;
}

void ImportacaoXml::AgrupaItens() {
  const bool v3 = geracao_ == Geracao::V3;
  const bool cte = TipoDocumentoXML == "CTe";
  db::MemTable& itens = RxMemoryData;
  db::MemTable& aux = RxMemoryDataAux;
  if (itens.State() == db::DataSetState::Edit || itens.State() == db::DataSetState::Insert) itens.Post();

  // The lines in the order of the grid's sort on "ProdutoPara; AgruparMaterial": by material, the
  // unmarked lines of a material before its marked ones, the grid's order kept otherwise. The
  // grid itself keeps the clerk's order.
  std::vector<Linha> linhas;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    Linha l;
    for (int i = 0; i < itens.FieldCount(); ++i) {
      db::Field& f = itens.Fields(i);
      l.v[Maiusculas(f.FieldName())] = f.Value();
    }
    l.produto = Texto(itens.FieldByName("ProdutoPara"));
    l.marcado = itens.FindField("AgruparMaterial") && Marcado(itens.FieldByName("AgruparMaterial"));
    l.sequencialNotaSaida = v3 ? l.N("SequencialNotaSaida") : 0;
    linhas.push_back(std::move(l));
  }
  if (!cte) RateiaFrete(linhas, DoDocumento(ValorFrete));

  // An NF-e's lines of one material under different codes (CFOP, ICMS, IPI, PIS/COFINS) are
  // different items: one item keeps one tax situation, marked lines too. A marked line without
  // codes joins the material's last item.
  const auto semCodigos = [](const Linha& l) {
    for (const char* n : kParaDaLinha)
      if (!l.S(n).empty()) return false;
    return true;
  };
  const auto avulsa = [&](const Linha& l) { return !cte && l.marcado && semCodigos(l); };
  const auto situacao = [cte](const Linha& l) {
    if (cte) return std::string();
    std::string s;
    for (const char* n : kParaDaLinha) s += l.S(n) + '\x1f';
    return s;
  };
  std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) {
    if (a.produto != b.produto) return a.produto < b.produto;
    if (avulsa(a) != avulsa(b)) return !avulsa(a);
    if (!avulsa(a) && situacao(a) != situacao(b)) return situacao(a) < situacao(b);
    return !a.marcado && b.marcado;
  });

  const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                         q_CategoriaEntrada.FindField("DEVOLUCAO") &&
                         q_CategoriaEntrada.FieldByName("DEVOLUCAO").AsInteger() != 0;
  const bool complemento = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           q_CategoriaEntrada.FindField("NOTA_COMPLEMENTO") &&
                           q_CategoriaEntrada.FieldByName("NOTA_COMPLEMENTO").AsInteger() != 0;
  // The 3.10 screen asks the quantity of a return too; the 4.00 screen not.
  const bool exigeQuantidade = !complemento && !(v3 && devolucao);

  if (aux.State() != db::DataSetState::Browse && aux.Active()) aux.Cancel();
  aux.EmptyTable();
  btnVisualizaRegrasImpostos_Visible = vImpostoEntradaAutomatico;
  const auto poe = [&aux](const char* nome, const db::Value& valor) {
    if (db::Field* f = aux.FindField(nome)) f->SetValue(valor);
  };

  for (size_t inicio = 0; inicio < linhas.size();) {
    size_t fim = inicio;
    while (fim < linhas.size() && linhas[fim].produto == linhas[inicio].produto &&
           linhas[fim].sequencialNotaSaida == linhas[inicio].sequencialNotaSaida &&
           (avulsa(linhas[fim]) || situacao(linhas[fim]) == situacao(linhas[inicio])))
      ++fim;
    const Linha& primeira = linhas[inicio];
    if (exigeQuantidade && !primeira.marcado && primeira.N("QuantidadeConvertida") == 0) {
      if (v3) throw std::runtime_error(kSemQuantidade);
      Informacao(nNF + " - " + kSemQuantidade, "Informação");
      ui::Abort();
    }

    aux.Append();
    for (const char* n : {"id_item", "ProdutoPara", "DescricaoProdutoPara", "FatorConversao", "QuantidadeCompra",
                          "AplicacaoDireta", "QtdeCxPc"})
      poe(n, primeira.V(n));
    if (vImpostoEntradaAutomatico)
      for (const char* n : kRegras) poe(n, primeira.V(n));
    if (v3 && vRealizaApontamentoRetornoNotaRemessa == 1) poe("SequencialNotaSaida", primeira.V("SequencialNotaSaida"));

    double valor = 0, quantidade = 0, convertida = 0;
    // The unit the item is in: its first summed line's. Lines in another unit (1 CX of 500 beside
    // 1000 UN) join it by their quantity in the material's unit, never by their own count.
    bool unidadeTomada = false, unidadesMistas = false;
    std::string unidadeItem;
    double fatorItem = 0;
    std::map<std::string, double> soma;
    bool retidoInformado[2] = {false, false};
    std::map<std::string, db::Value> taxas;
    for (const char* n : kTaxas) taxas[n] = primeira.V(n);
    db::Value reducao, aliquotaRetido, reducaoRetido, formatoRetido;
    for (size_t i = inicio; i < fim; ++i) {
      const Linha& l = linhas[i];
      valor = Limpo(valor + l.N("ProdutoValor"));
      db::Value almoxarifado;
      bool tomaAlmoxarifado = false;
      if (l.marcado) {
        quantidade = l.N("ProdutoQtde");
        convertida = l.N("QuantidadeConvertida");
        if (l.N("CodigoAlmoxarifado") > 0) {
          almoxarifado = l.V("CodigoAlmoxarifado");
          tomaAlmoxarifado = true;
        }
        for (const char* n : kUnidades)
          if (!l.S(n).empty()) poe(n, l.V(n));
        // The item's codes are its lines' own: a material of marked lines only carries them too.
        for (const char* n : kParaDaLinha)
          if (!l.S(n).empty()) poe(n, l.V(n));
      } else {
        quantidade = Limpo(quantidade + l.N("ProdutoQtde"));
        convertida = Limpo(convertida + l.N("QuantidadeConvertida"));
        almoxarifado = l.V("CodigoAlmoxarifado");
        tomaAlmoxarifado = true;
        if (!unidadeTomada) {
          for (const char* n : kUnidades) poe(n, l.V(n));
          unidadeItem = l.S("UnidadeMedida") + '\x1f' + l.S("UnidadeMaterial");
          fatorItem = l.N("FatorConversao");
          unidadeTomada = true;
        } else if (l.S("UnidadeMedida") + '\x1f' + l.S("UnidadeMaterial") != unidadeItem ||
                   l.N("FatorConversao") != fatorItem) {
          unidadesMistas = true;
        }
        for (const char* n : kParaDaLinha) poe(n, l.V(n));
      }
      if (tomaAlmoxarifado) {
        poe("CodigoAlmoxarifado", almoxarifado);
        UltimoAlmoxarifado = almoxarifado.IsNull() ? 0 : almoxarifado.AsFloat();
      }
      // An NF-e item keeps a rate its lines agree on; lines of different rates leave it empty,
      // so the item carries the lines' summed values instead of one line's rate over the whole.
      if (!cte)
        for (const char* n : kTaxas)
          if (i > inicio && !MesmaTaxa(taxas[n], l.V(n))) taxas[n] = db::Value();
      reducao = l.V("ReducaoIcms");
      aliquotaRetido = l.V("ALIQUOTA_ICMS_ST_RETIDO");
      reducaoRetido = l.V("ALIQUOTA_RED_ICMS_ST_RETIDO");
      formatoRetido = l.V("FORMATO_ICMS_ST_RETIDO");
      for (const char* n : kSomados) soma[n] = Limpo(soma[n] + l.N(n));
      for (int r = 0; r < 2; ++r) {
        if (l.V(kRetidoSomados[r]).IsNull()) continue;
        retidoInformado[r] = true;
        soma[kRetidoSomados[r]] = Limpo(soma[kRetidoSomados[r]] + l.N(kRetidoSomados[r]));
      }
    }

    // Mixed units: the quantity in the first line's unit, from the material's quantity.
    if (unidadesMistas && convertida > 0) quantidade = fatorItem > 0 ? Limpo(convertida / fatorItem) : convertida;
    poe("ProdutoValor", db::Value(valor));
    poe("ProdutoQtde", db::Value(quantidade));
    // An item of several lines keeps the taxes the document gives its lines, added up.
    poe("LinhasAgrupadas", db::Value(static_cast<int64_t>(fim - inicio)));
    // Both screens add up the quantity in the material's unit: two lines of 10 and 5 enter 15.
    poe("QuantidadeConvertida", db::Value(convertida));
    for (const char* n : kTaxas) poe(n, taxas[n]);
    poe("ReducaoIcms", reducao);
    for (const char* n : kSomados) poe(n, db::Value(soma[n]));
    if (v3) {
      poe("ALIQUOTA_ICMS_ST_RETIDO", aliquotaRetido);
      poe("ALIQUOTA_RED_ICMS_ST_RETIDO", reducaoRetido);
      for (int r = 0; r < 2; ++r)
        poe(kRetidoSomados[r], retidoInformado[r] ? db::Value(soma[kRetidoSomados[r]]) : db::Value());
      if (vImpostoEntradaAutomatico) poe("FORMATO_ICMS_ST_RETIDO", formatoRetido);
      else poe("FORMATO_ICMS_ST_RETIDO", soma["ValorIcmsST"] > 0 ? db::Value(1.0) : db::Value());
      const double aliquotaPis = taxas["AliquotaPis"].IsNull() ? 0 : taxas["AliquotaPis"].AsFloat();
      const double aliquotaCofins = taxas["AliquotaCofins"].IsNull() ? 0 : taxas["AliquotaCofins"].AsFloat();
      if (soma["ValorPIS"] == 0 && aliquotaPis > 0)
        poe("ValorPIS", db::Value(Limpo(aliquotaPis * soma["BaseCalculoPIS"] / 100)));
      if (soma["ValorCofins"] == 0 && aliquotaCofins > 0)
        poe("ValorCofins", db::Value(Limpo(aliquotaCofins * soma["BaseCalculoCofins"] / 100)));
    }
    poe("ProdutoUnitario", db::Value(quantidade > 0 ? Limpo(valor / quantidade) : 0.0));
    aux.Post();
    inicio = fim;
  }
}

void ImportacaoXml::InsereItens(double notaEntrada) {
  const bool v3 = geracao_ == Geracao::V3;
  const bool cte = TipoDocumentoXML == "CTe";
  const bool automatico = vImpostoEntradaAutomatico;
  double totalNota = 0;  // the header's VALOR_TOTAL: the bases of a CT-e's items
  if (!db::TryStrToFloat(ValorTotal, totalNota)) totalNota = 0;
  db::Connection& c = *base_->Handle();

  FiscalDosItens fiscal(base_);

  db::Query q(base_);
  q.Name = "Q_InsereItemNota";
  q.SQL().SetText(InsereItemEntradaSql(v3));
  const auto poe = [&q](const char* coluna, const db::Value& valor) {
    if (db::QueryParam* p = q.Params().FindParam(coluna)) p->SetValue(valor);
  };
  const auto num = [](double v) { return db::Value(v); };
  const auto nulo = [](const db::Value& v) { return v.IsNull() || v.AsString().empty() ? db::Value() : v; };

  std::set<std::string> unidadesValidas;
  db::MemTable& it = RxMemoryDataAux;
  for (it.First(); !it.Eof(); it.Next()) {
    const auto F = [&it](const char* n) -> db::Field& { return it.FieldByName(n); };
    const auto N = [&it](const char* n) { return it.FindField(n) ? Numero(it.FieldByName(n)) : 0.0; };
    const auto T = [&it](const char* n) { return it.FindField(n) ? Texto(it.FieldByName(n)) : std::string(); };
    const auto escreve = [&it](const char* n, double v) {
      if (it.State() == db::DataSetState::Browse) it.Edit();
      it.FieldByName(n).SetAsFloat(v);
    };

    // 1. The item's key, its warehouse allowed for the material, its unit known.
    const double sequencial = ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA");
    const double material = N("ProdutoPara");
    if (!verificaAlmoxarifadoMaterial(N("CodigoAlmoxarifado"), material)) ui::Abort();
    const std::string unidade = T("UnidadeMaterial");
    if (unidadesValidas.insert(unidade).second) validaUnidadeMedida(unidade);  // once per unit and save

    // 2. Quantities and values.
    const double conv = N("QuantidadeConvertida");
    const double produtoValor = N("ProdutoValor"), desconto = N("DescontoItem");
    const double despesas = N("DespesasAcessorias"), frete = N("ValorFrete");
    const double liquido = Limpo(produtoValor - desconto);
    const double baseItem = Limpo(R2(produtoValor) - R2(desconto) + R2(despesas) + R2(frete));
    const double valorIpiDocumento = N("ValorIPI");

    // The IPI and ICMS situations by their code of three characters; a table that keeps the code as
    // the clerk wrote it ("03") is read by that too.
    const auto padronizada = [&fiscal](Tabela tabela, const std::string& codigo) {
      const Situacao s = fiscal.Situacao(tabela, TresCaracteres(codigo));
      return s.existe || TresCaracteres(codigo) == codigo ? s : fiscal.Situacao(tabela, codigo);
    };
    const Situacao sIpi = padronizada(Tabela::Ipi, T("IpiPara"));
    const Situacao sIcms = padronizada(Tabela::Icms, T("IcmsPara"));
    const Situacao sPis = fiscal.Situacao(Tabela::PisCofins, T("CofinsPara"));

    // The 3.10 screen's automatic entry taxes: the item-tax calculator's ICMS base and value are the
    // item's (the item is its own invoice: its discount and expenses are its whole share).
    if (!v3 && automatico) {
      double aliquota = N("AliquotaIcms"), reducao = N("ReducaoIcms"), base = N("BaseCalculoIcms");
      double valorIcms = N("ValorIcms"), descontoItem = 0, despesasItem = 0;
      CalculaImpostosItemEntrada(aliquota, reducao, base, desconto, liquido, produtoValor, despesas, frete, 0,
                                 sIcms.existe ? sIcms.tipo : 1, 0, descontoItem, despesasItem, valorIcms, 1, 1,
                                 notaEntrada, sequencial, 0, 0, 0, db::Value(desconto), 0, 0);
      escreve("BaseCalculoIcms", base);
      escreve("ValorIcms", valorIcms);
    }

    // 3. IPI: credited unless the situation on file is not taxed (type other than 1).
    const double aliquotaIpi = N("AliquotaIPI");
    double baseIpi = 0, aliquotaIpiNfe = 0;
    const bool creditaIpi = !(sIpi.existe && sIpi.tipo != 1);
    if (creditaIpi) {
      aliquotaIpiNfe = aliquotaIpi;
      if (cte) {
        baseIpi = totalNota;
      } else {
        if (N("BaseCalculoIPI") == 0) escreve("BaseCalculoIPI", baseItem);
        baseIpi = N("BaseCalculoIPI");
      }
    }
    // A tax the entry computes is in cents, as the invoice stores it (on every back-end alike).
    // An item of several lines keeps the sum of the document's values for them (the rate over the
    // summed base may miss it by a cent); one line, or lines that gave none, get base × rate.
    const bool agrupado = it.FindField("LinhasAgrupadas") && N("LinhasAgrupadas") > 1;
    const auto calcula = [&](const char* valor) { return !(agrupado && N(valor) != 0); };
    if (aliquotaIpiNfe > 0 && calcula("ValorIPI")) escreve("ValorIPI", R2(baseIpi * aliquotaIpiNfe / 100));
    const double valorIpiNfe = N("ValorIPI");

    // 4. ICMS: credited unless the situation on file is not taxed; ICMS-ST by its substitution flag.
    const bool creditaIcms = !(sIcms.existe && sIcms.tipo != 1);
    const bool creditaIcmsSt = sIcms.existe && sIcms.substituicao == 1;
    double baseIcms = 0;
    if (cte) {
      baseIcms = totalNota;
    } else {
      if (N("BaseCalculoIcms") == 0) escreve("BaseCalculoIcms", baseItem);
      baseIcms = N("BaseCalculoIcms");
    }

    // 5. PIS/COFINS: credited unless the situation on file is not taxed or taxed at rate zero.
    const bool creditaPis = !(sPis.existe && (sPis.tipo != 1 || sPis.aliquotaZero == 1));
    if (!cte) {
      if (N("BaseCalculoPIS") == 0) escreve("BaseCalculoPIS", baseItem);
      if (N("BaseCalculoCofins") == 0) escreve("BaseCalculoCofins", baseItem);
    }
    const double basePis = N("BaseCalculoPIS"), baseCofins = N("BaseCalculoCofins");
    const double aliquotaPis = creditaPis ? N("AliquotaPis") : 0, aliquotaCofins = creditaPis ? N("AliquotaCofins") : 0;
    if (aliquotaPis > 0 && calcula("ValorPIS")) escreve("ValorPIS", R2(basePis * aliquotaPis / 100));
    if (aliquotaCofins > 0 && calcula("ValorCofins")) escreve("ValorCofins", R2(baseCofins * aliquotaCofins / 100));
    if (it.State() != db::DataSetState::Browse) it.Post();
    if (!v3 && (creditaIpi || creditaIcms || creditaIcmsSt || creditaPis)) geraCustoMedio = true;

    // 6. The row.
    poe("CODIGO_ALMOXARIFADO", nulo(F("CodigoAlmoxarifado").Value()));
    poe("CODIGO_MATERIAL", num(material));
    poe("SEQUENCIAL_NOTA_ENTRADA", num(notaEntrada));
    if (v3) {
      poe("QUANTIDADE", num(conv > 0 ? conv : 0));
      poe("QUANTIDADE_UND", num(conv > 0 ? conv : 0));
      poe("QUANTIDADE_CONVERSAO", num(conv > 0 ? N("ProdutoQtde") : 0));
      poe("VALOR_TOTAL", num(valorIpiDocumento > 0 ? Limpo(liquido + valorIpiDocumento) : liquido));
    } else {
      poe("QUANTIDADE", num(conv));
      poe("QUANTIDADE_UND", num(retornaQtd(material, N("ProdutoQtde"), conv, unidade)));
      poe("QUANTIDADE_CONVERSAO", num(N("ProdutoQtde")));
      poe("VALOR_TOTAL", num(liquido));
    }
    poe("VALOR_UNITARIO", num(conv > 0 ? produtoValor / conv : produtoValor));
    poe("VALOR_MERCADORIA", num(liquido));
    poe("VALOR_UNITARIO_ITEM", num(N("ProdutoUnitario")));
    poe("IPI", num(aliquotaIpi));
    poe("VALOR_IPI", num(valorIpiDocumento));
    poe("CREDITA_IPI", num(creditaIpi ? 1 : 0));
    poe("ALIQUOTA_IPI_NFE", num(aliquotaIpiNfe));
    poe("BASE_CALCULO_IPI", num(baseIpi));
    poe("VALOR_IPI_NFE", num(valorIpiNfe));
    poe("ICMS", num(creditaIcms ? N("AliquotaIcms") : 0));
    poe("ALIQUOTA_ICMS_NFE", num(creditaIcms ? N("AliquotaIcms") : 0));
    poe("VALOR_ICMS_NFE", num(creditaIcms ? N("ValorIcms") : 0));
    poe("CREDITA_ICMS", num(creditaIcms ? 1 : 0));
    poe("CREDITA_ICMS_ST", num(creditaIcmsSt ? 1 : 0));
    poe("BASE_CALCULO_ICMS", num(baseIcms));
    poe("CREDITA_PIS", num(creditaPis ? 1 : 0));
    poe("CREDITA_COFINS", num(creditaPis ? 1 : 0));
    poe("ALIQUOTA_PIS", num(aliquotaPis));
    poe("ALIQUOTA_COFINS", num(aliquotaCofins));
    poe("ALIQUOTA_PERCENTUAL_PIS", num(aliquotaPis));
    poe("ALIQUOTA_PERCENTUAL_COFINS", num(aliquotaCofins));
    poe("VALOR_PIS_NFE", num(creditaPis ? N("ValorPIS") : 0));
    poe("VALOR_COFINS_NFE", num(creditaPis ? N("ValorCofins") : 0));
    poe("BASE_CALCULO_PIS", num(basePis));
    poe("BASE_CALCULO_COFINS", num(baseCofins));
    for (const char* n : {"PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO",
                          "PERCENTUAL_DESCONTO_ITEM", "DESCONTO_NOTA", "ACRESCIMO_NOTA", "CREDITO_PRESUMIDO_PIS_COFINS",
                          "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "TRIBUTACAO_ALTERADA_MANUAL",
                          "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "DESPESAS_ADUANEIRAS",
                          "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "IOF"})
      poe(n, num(0));
    poe("VALOR_DESCONTO_ITEM", num(desconto));
    poe("CODIGO_UNIDADE_MEDIDA", nulo(db::Value(unidade)));
    poe("UNIDADE_ENTRADA", nulo(db::Value(T("UnidadeEstoque"))));
    poe("REDUCAO_ICMS", num(N("ReducaoIcms")));
    poe("ALIQUOTA_REDUCAO_ICMS_ST", num(N("ReducaoIcms")));
    poe("SEQUENCIAL_ITEM_ENTRADA", num(sequencial));
    poe("APLICACAO_DIRETA", F("AplicacaoDireta").Value());
    const std::string cfop = T("CfopPara");
    poe("CODIGO_NATUREZA_OPERACAO", nulo(db::Value(cfop)));
    poe("CODIGO_SITUACAO_TRIBUTARIA", nulo(db::Value(T("IcmsPara"))));
    poe("SITUACAO_TRIBUTARIA_ICMS", nulo(db::Value(T("IcmsPara"))));
    poe("BASE_CALCULO_ICMS_ST", num(N("BaseCalculoIcmsST")));
    poe("ALIQUOTA_ICMS_ST", num(N("AliquotaIcmsST")));
    poe("VALOR_ICMS_ST", num(N("ValorIcmsST")));
    poe("SITUACAO_TRIBUTARIA_IPI", nulo(db::Value(T("IpiPara"))));
    poe("SITUACAO_TRIBUTARIA_PIS", nulo(db::Value(T("CofinsPara"))));
    poe("SITUACAO_TRIBUTARIA_COFINS", nulo(db::Value(T("CofinsPara"))));
    poe("VALOR_FRETE", num(frete));
    poe("DESPESAS_ACESSORIAS", num(despesas));
    const auto cred = fiscal.Credito(cfop);
    poe("CODIGO_TIPO_CREDITO", cred.first);
    poe("CODIGO_BASE_CREDITO", cred.second);
    db::Value destaca(0.0);
    if (v3) {
      destaca = c.QueryValue("SELECT DESTACA_IPI_BASE_CALCULO_ICMS FROM TALVO_MAT.V_MATERIAL WHERE CODIGO_MATERIAL = :material",
                             {{"material", num(material)}});
    }
    poe("DESTACA_IPI_BASE_CALCULO_ICMS", destaca);
    for (const char* n : {"LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE",
                          "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS"})
      poe(n, num(automatico ? 0 : 1));
    poe("ID_PARAMETRO_IMP_ENT_ICMS", automatico ? nulo(F("id_parametro_imp_ent_ICMS").Value()) : db::Value());
    poe("ID_PARAMETRO_IMP_ENT_IPI", automatico ? nulo(F("id_parametro_imp_ent_IPI").Value()) : db::Value());
    poe("ID_PARAMETRO_IMP_ENT_PISCOFINS", automatico ? nulo(F("id_parametro_imp_ent_PISCOFINS").Value()) : db::Value());
    if (v3) {
      const double saida = N("SequencialNotaSaida");
      poe("SEQUENCIAL_NOTA_SAIDA", vRealizaApontamentoRetornoNotaRemessa == 1 && saida != 0 ? num(saida) : db::Value());
      poe("QUANTIDADE_CAIXA", nulo(F("QtdeCxPc").Value()));
      for (const char* n : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                            "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
        poe(n, nulo(F(n).Value()));
    }
    q.ExecSQL();

    // 7. A CT-e's item teaches its import parameters from the values just written, under the
    // description of its own component (the grid stands on the item's first line).
    if (cte) {
      const db::Value linha = F("id_item").Value();
      if (!linha.IsNull()) RxMemoryData.Locate("id_item", linha);
      gravaParametrosCte(q);
    }
  }
}

void ImportacaoXml::VerificaTotaisItens() {
  if (TipoDocumentoXML == "CTe") return;
  int64_t frete = 0;
  db::MemTable& it = RxMemoryDataAux;
  for (it.First(); !it.Eof(); it.Next()) frete += Centavos(Numero(it.FieldByName("ValorFrete")));
  const int64_t freteNota = Centavos(DoDocumento(ValorFrete));
  if (frete == freteNota) return;
  throw std::runtime_error("O frete dos itens, " + Reais(frete) + ", não confere com o frete do documento, " +
                           Reais(freteNota) + ": o valor da nota ficaria diferente do documento (" +
                           Reais(Centavos(DoDocumento(ValorTotal))) + ").");
}

}  // namespace compras

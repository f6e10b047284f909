// The legacy screen's save: item lines merged by material, then one item row each with its taxes.
#include <map>
#include <string>
#include <utility>

#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlGravacaoItens.h"

namespace compras {

namespace {

constexpr const char* kSemQuantidade =
    "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
    "esteja preenchida! Por Favor Verifique os itens!";

// What the merged row takes from the first grid row of its material.
constexpr const char* kDaPrimeira[] = {"ProdutoPara",   "DescricaoProdutoPara", "CfopPara",      "IcmsPara",
                                       "IpiPara",       "CofinsPara",           "UnidadeMedida", "UnidadeMaterial",
                                       "FatorConversao", "CodigoAlmoxarifado",  "AplicacaoDireta",
                                       // the component's own codes, which a CT-e's learned parameters read
                                       "ProdutoDe", "ProdutoDescricao", "CfopDe", "IcmsDe", "IpiDe", "CofinsDe"};
// What it adds up over the material's rows.
constexpr const char* kSomados[] = {"ProdutoValor",      "ProdutoQtde",       "QuantidadeConvertida", "DescontoItem",
                                    "DespesasAcessorias", "ValorFrete",       "BaseCalculoIcms",      "ValorIcms",
                                    "BaseCalculoIcmsST", "ValorIcmsST",       "BaseCalculoIPI",       "ValorIPI",
                                    "BaseCalculoPIS",    "BaseCalculoCofins", "ValorPIS",             "ValorCofins"};
// Its rates: the last row's for an NF-e, the first row's for a CT-e.
constexpr const char* kTaxas[] = {"AliquotaIcms", "AliquotaIcmsST", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"};

using itens::Limpo;
using itens::Numero;
using itens::R2;
using itens::TresCaracteres;

// A tax situation of the firm's tables; existe false when the code is not on file.
using Situacao = SituacaoItem;
using Tabela = FiscalDosItens::Tabela;

}  // namespace

void ImportacaoXml::AgrupaItensV1() {
  const bool cte = TipoDocumentoXML == "CTe";
  const bool complemento = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           q_CategoriaEntrada.FindField("NOTA_COMPLEMENTO") &&
                           q_CategoriaEntrada.FieldByName("NOTA_COMPLEMENTO").AsInteger() != 0;
  db::MemTable& itens = RxMemoryData;
  db::MemTable& aux = RxMemoryDataAux;
  if (itens.State() == db::DataSetState::Edit || itens.State() == db::DataSetState::Insert) itens.Post();
  if (aux.Active() && aux.State() != db::DataSetState::Browse) aux.Cancel();
  aux.EmptyTable();

  const auto poe = [&aux](const char* nome, const db::Value& v) {
    if (db::Field* f = aux.FindField(nome)) f->SetValue(v);
  };
  // The rows in the table's order (sorted by the save); a material runs while ProdutoPara, read as
  // a number, stays the same.
  bool aberto = false;
  double material = 0;
  std::map<std::string, double> soma;
  const auto fecha = [&] {
    for (const char* n : kSomados) poe(n, db::Value(soma[n]));
    const double quantidade = soma["ProdutoQtde"];
    poe("ProdutoUnitario", db::Value(quantidade > 0 ? Limpo(soma["ProdutoValor"] / quantidade) : 0.0));
    aux.Post();
    aberto = false;
  };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const double deste = Numero(itens.FieldByName("ProdutoPara"));
    if (aberto && deste != material) fecha();
    if (!aberto) {
      // Only the first row of a material is asked its quantity; 0 passes on a complement invoice.
      const db::Field& convertida = itens.FieldByName("QuantidadeConvertida");
      if (convertida.IsNull() || (Numero(convertida) == 0 && !complemento)) {
        Informacao(kSemQuantidade, "Informação");
        ui::Abort();
      }
      material = deste;
      soma.clear();
      aux.Append();
      for (const char* n : kDaPrimeira)
        if (db::Field* f = itens.FindField(n)) poe(n, f->Value());
      if (cte)
        for (const char* n : kTaxas) poe(n, itens.FieldByName(n).Value());
      aberto = true;
    }
    for (const char* n : kSomados) soma[n] = Limpo(soma[n] + Numero(itens.FieldByName(n)));
    if (!cte)
      for (const char* n : kTaxas) poe(n, itens.FieldByName(n).Value());
    poe("ReducaoIcms", itens.FieldByName("ReducaoIcms").Value());
  }
  if (aberto) fecha();
  aux.First();
}

void ImportacaoXml::InsereItensV1(double notaEntrada) {
  const bool cte = TipoDocumentoXML == "CTe";

  // The firm's situations and the CFOPs' credits, read once per code and save.
  FiscalDosItens fiscal(base_);

  db::Query q(base_);
  q.Name = "Q_InsereItemNota";
  q.SQL().SetText(InsereItemEntradaSql(false));
  const auto poe = [&q](const char* coluna, const db::Value& v) {
    if (db::QueryParam* p = q.Params().FindParam(coluna)) p->SetValue(v);
  };
  const auto num = [](double v) { return db::Value(v); };
  const auto texto = [](const db::Value& v) { return v.IsNull() || v.AsString().empty() ? db::Value() : v; };

  db::MemTable& it = RxMemoryDataAux;
  for (it.First(); !it.Eof(); it.Next()) {
    const auto N = [&it](const char* n) { return Numero(it.FieldByName(n)); };
    const auto T = [&it](const char* n) {
      const db::Field& f = it.FieldByName(n);
      return f.IsNull() ? std::string() : f.AsString();
    };

    // a-d. Key, material, warehouse allowed, direct application, unit known.
    const double sequencial = ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA");
    const double material = N("ProdutoPara");
    if (!verificaAlmoxarifadoMaterial(N("CodigoAlmoxarifado"), material)) ui::Abort();
    const bool direta = N("AplicacaoDireta") == 1;
    if (direta) AplicacaoDiretaGravadaV1 = true;
    const std::string unidade = T("UnidadeMaterial");
    validaUnidadeMedida(unidade);

    // e. Quantities and values.
    const double valor = N("ProdutoValor"), desconto = N("DescontoItem");
    const double despesas = N("DespesasAcessorias"), frete = N("ValorFrete");
    const double convertida = N("QuantidadeConvertida");
    const double liquido = Limpo(valor - desconto);
    const double baseArredondada = Limpo(R2(valor) - R2(desconto) + R2(despesas) + R2(frete));
    const auto base = [&](const char* campo) { return N(campo) == 0 ? baseArredondada : N(campo); };

    // f. IPI: cost when its situation on file is not taxed, otherwise credited.
    const Situacao sIpi = fiscal.Situacao(Tabela::Ipi, TresCaracteres(T("IpiPara")));
    const bool creditaIpi = !(sIpi.existe && sIpi.tipo != 1);
    double baseIpi = creditaIpi ? base("BaseCalculoIPI") : 0;
    // g. ICMS: credited unless its situation on file is not taxed; ICMS-ST by its substitution flag.
    const Situacao sIcms = fiscal.Situacao(Tabela::Icms, TresCaracteres(T("IcmsPara")));
    const bool creditaIcms = !(sIcms.existe && sIcms.tipo != 1);
    const bool creditaIcmsSt = sIcms.existe && sIcms.substituicao == 1;
    double baseIcms = base("BaseCalculoIcms");
    double baseIcmsSt = N("BaseCalculoIcmsST");
    // h. PIS/COFINS: credited when taxed and not at rate zero, or when the code is not on file.
    const Situacao sPis = fiscal.Situacao(Tabela::PisCofins, T("CofinsPara"));
    const bool creditaPis = !sPis.existe || (sPis.tipo == 1 && sPis.aliquotaZero != 1);
    double basePis = base("BaseCalculoPIS"), baseCofins = base("BaseCalculoCofins");
    if (creditaIpi || creditaIcms || creditaIcmsSt || creditaPis) geraCustoMedio = true;

    // j. A base still 0 (a value that rounds away) is the value less discount, but only for a tax
    // the item credits: an IPI that is cost keeps no base, nor the ST of an item without ST.
    const auto ultimoRecurso = [liquido](double& b, bool credita) {
      if (b == 0 && credita) b = liquido;
    };
    ultimoRecurso(basePis, creditaPis);
    ultimoRecurso(baseCofins, creditaPis);
    ultimoRecurso(baseIcms, creditaIcms);
    ultimoRecurso(baseIcmsSt, creditaIcmsSt);
    ultimoRecurso(baseIpi, creditaIpi);
    // A credited tax with its rate and no value (a CT-e component mapped by its import parameter
    // takes the rates only) is worked out on the base, so the credit is not lost and the item row
    // passes the item checks the average-cost step posts it through.
    const auto valorCreditado = [&N](const char* valor, const char* aliquota, double b, bool credita) {
      const double v = N(valor);
      return credita && v == 0 && N(aliquota) > 0 ? R2(b * N(aliquota) / 100) : v;
    };
    const double valorIcms = valorCreditado("ValorIcms", "AliquotaIcms", baseIcms, creditaIcms);
    const double valorPis = valorCreditado("ValorPIS", "AliquotaPis", basePis, creditaPis);
    const double valorCofins = valorCreditado("ValorCofins", "AliquotaCofins", baseCofins, creditaPis);

    // k. The row.
    poe("SEQUENCIAL_ITEM_ENTRADA", num(sequencial));
    poe("SEQUENCIAL_NOTA_ENTRADA", num(notaEntrada));
    poe("CODIGO_MATERIAL", num(material));
    poe("CODIGO_ALMOXARIFADO", texto(it.FieldByName("CodigoAlmoxarifado").Value()));
    poe("APLICACAO_DIRETA", it.FieldByName("AplicacaoDireta").Value());
    poe("CODIGO_UNIDADE_MEDIDA", texto(db::Value(unidade)));
    poe("UNIDADE_ENTRADA", texto(db::Value(unidade)));
    poe("QUANTIDADE", num(convertida));
    poe("QUANTIDADE_UND", num(convertida));
    poe("QUANTIDADE_CONVERSAO", num(N("ProdutoQtde")));
    poe("VALOR_MERCADORIA", num(liquido));
    poe("VALOR_TOTAL", num(liquido));
    poe("VALOR_UNITARIO", num(convertida > 0 ? valor / convertida : valor));
    poe("VALOR_UNITARIO_ITEM", num(N("ProdutoUnitario")));
    poe("VALOR_DESCONTO_ITEM", num(desconto));
    poe("DESPESAS_ACESSORIAS", num(despesas));
    poe("VALOR_FRETE", num(frete));
    const std::string cfop = T("CfopPara");
    poe("CODIGO_NATUREZA_OPERACAO", texto(db::Value(cfop)));
    poe("CODIGO_SITUACAO_TRIBUTARIA", texto(db::Value(T("IcmsPara"))));
    poe("SITUACAO_TRIBUTARIA_ICMS", texto(db::Value(T("IcmsPara"))));
    poe("SITUACAO_TRIBUTARIA_IPI", texto(db::Value(T("IpiPara"))));
    poe("SITUACAO_TRIBUTARIA_PIS", texto(db::Value(T("CofinsPara"))));
    poe("SITUACAO_TRIBUTARIA_COFINS", texto(db::Value(T("CofinsPara"))));
    poe("IPI", num(N("AliquotaIPI")));
    poe("VALOR_IPI_NFE", num(N("ValorIPI")));
    poe("VALOR_IPI", num(creditaIpi ? 0 : N("ValorIPI")));
    poe("CREDITA_IPI", num(creditaIpi ? 1 : 0));
    poe("ALIQUOTA_IPI_NFE", num(creditaIpi ? N("AliquotaIPI") : 0));
    poe("BASE_CALCULO_IPI", num(baseIpi));
    poe("ICMS", num(creditaIcms ? N("AliquotaIcms") : 0));
    poe("ALIQUOTA_ICMS_NFE", num(creditaIcms ? N("AliquotaIcms") : 0));
    poe("VALOR_ICMS_NFE", num(creditaIcms ? valorIcms : 0));
    poe("CREDITA_ICMS", num(creditaIcms ? 1 : 0));
    poe("CREDITA_ICMS_ST", num(creditaIcmsSt ? 1 : 0));
    poe("BASE_CALCULO_ICMS", num(baseIcms));
    poe("REDUCAO_ICMS", num(N("ReducaoIcms")));
    poe("ALIQUOTA_REDUCAO_ICMS_ST", num(N("ReducaoIcms")));
    poe("BASE_CALCULO_ICMS_ST", num(baseIcmsSt));
    poe("ALIQUOTA_ICMS_ST", num(N("AliquotaIcmsST")));
    poe("VALOR_ICMS_ST", num(N("ValorIcmsST")));
    poe("ALIQUOTA_PIS", num(creditaPis ? N("AliquotaPis") : 0));
    poe("ALIQUOTA_PERCENTUAL_PIS", num(creditaPis ? N("AliquotaPis") : 0));
    poe("VALOR_PIS_NFE", num(creditaPis ? valorPis : 0));
    poe("ALIQUOTA_COFINS", num(creditaPis ? N("AliquotaCofins") : 0));
    poe("ALIQUOTA_PERCENTUAL_COFINS", num(creditaPis ? N("AliquotaCofins") : 0));
    poe("VALOR_COFINS_NFE", num(creditaPis ? valorCofins : 0));
    poe("CREDITA_PIS", num(creditaPis ? 1 : 0));
    poe("CREDITA_COFINS", num(creditaPis ? 1 : 0));
    poe("BASE_CALCULO_PIS", num(basePis));
    poe("BASE_CALCULO_COFINS", num(baseCofins));
    const auto cred = fiscal.Credito(cfop);
    poe("CODIGO_TIPO_CREDITO", cred.first);
    poe("CODIGO_BASE_CREDITO", cred.second);
    for (const char* n : {"DESCONTO_NOTA", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO",
                          "VALOR_ACRESCIMO", "PERCENTUAL_DESCONTO_ITEM", "ACRESCIMO_NOTA", "CREDITO_PRESUMIDO_PIS_COFINS",
                          "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "TRIBUTACAO_ALTERADA_MANUAL",
                          "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "DESTACA_IPI_BASE_CALCULO_ICMS",
                          "DESPESAS_ADUANEIRAS", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "IOF"})
      poe(n, num(0));
    for (const char* n : {"LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE",
                          "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS"})
      poe(n, num(1));
    for (const char* n : {"ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS"})
      poe(n, db::Value());
    q.ExecSQL();

    // l. A CT-e's component teaches its import parameters from the values just written, the grid
    // standing on the component's first row.
    if (cte) {
      RxMemoryData.Locate("ProdutoPara", it.FieldByName("ProdutoPara").Value());
      gravaParametrosCte(q);
    }
    // m. A direct-application item's cost split, the merged table standing on it.
    if (direta) InsereCustoItemV1(notaEntrada);
  }
}

}  // namespace compras

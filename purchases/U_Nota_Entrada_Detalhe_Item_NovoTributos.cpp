/*
 * Turns the three situation codes of an item into amounts on its row. verifica_situacao looks up
 * what the codes mean, then rewrites the ICMS, ST, IPI, PIS/COFINS and ISS fields in that order,
 * because the later bases use the expenses and discount that the ICMS step settles. The item row
 * is the shared state: steps read their inputs from it and write results back, so a value stored
 * early is read again further down. The injunction adjustment has to fall between the plain
 * PIS/COFINS bases and the values taken from them.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoTributos.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Fiscal.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"

namespace {

// Asked for on each call, so no connection is kept here; DataModule_Library and its handle must
// exist before any routine below runs.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// A null flag therefore reads as off, and a null type as 0, which matches none of the types tested
// below.
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A column the row lacks counts as 0 (the item query joins some flags from other tables).
double Campo(const db::DataSet& d, const char* nome) {
  const db::Field* f = d.FindField(nome);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}
// Unlike Campo, this counts on the column being in the row. A bool passed as the value is stored
// as 1 or 0, which is how the credit flags are written.
void Poe(db::DataSet& d, const char* nome, double valor) { d.FieldByName(nome).SetAsFloat(valor); }
// Tax values in cents, as the ICMS value and the electronic invoice carry them.
double Centavos(double v) { return ArredondaDecimais(2, v); }

// Everything starts at 0 or empty, so an ICMS or PIS/COFINS code without a row behaves as untaxed:
// its type stays 0 and the tests for 1 fail.
struct Situacoes {
  int tipoIcms = 0, substituicao = 0, tipoReducao = 0, diferimento = 0;
  int tipoIpi = 0, tipoPisCofins = 0, incideCustoMedio = 0;
  std::string tipoNatureza;
};

// The cast drops any fraction, so this is for codes and flags, not for amounts.
int Inteiro(db::Connection& b, const std::string& sql, const db::Params& p) {
  return static_cast<int>(Numero(b.QueryValue(sql, p)));
}

// The codes stay text and are bound as text, so that one like 090 keeps its leading zero in the
// comparison.
Situacoes LeSituacoes(const std::string& icms, const std::string& ipi, const std::string& pisCofins,
                      const db::Value& natureza) {
  db::Connection& b = Base();
  Situacoes s;
  db::Statement q = b.Prepare(
      "select st.codigo_tipo_tributacao, st.substituicao_tributaria, st.codigo_tipo_reducao, st.diferimento "
      "  from talvo_fis.situacao_tributaria st where st.codigo_situacao_tributaria = :situacao_icms");
  q.BindAll({{"situacao_icms", icms}});
  if (q.Step()) {
    s.tipoIcms = static_cast<int>(Numero(q.Column(0)));
    s.substituicao = static_cast<int>(Numero(q.Column(1)));
    s.tipoReducao = static_cast<int>(Numero(q.Column(2)));
    s.diferimento = static_cast<int>(Numero(q.Column(3)));
  }
  s.tipoIpi = Inteiro(b,
                      "select codigo_tipo_tributacao from talvo_fis.situacao_tributaria_ipi "
                      " where codigo_situacao_ipi = :situacao_ipi",
                      {{"situacao_ipi", ipi}});
  db::Statement p = b.Prepare(
      "select stpc.codigo_tipo_tributacao, nvl(stpc.incide_custo_medio, 0) incide_custo_medio "
      "  from talvo_fis.situacao_tributaria_pis_cofins stpc "
      " where stpc.codigo_situacao_pis_cofins = :situacao_pis_cofins");
  p.BindAll({{"situacao_pis_cofins", pisCofins}});
  if (p.Step()) {
    s.tipoPisCofins = static_cast<int>(Numero(p.Column(0)));
    s.incideCustoMedio = static_cast<int>(Numero(p.Column(1)));
  }
  // Without an operation nature tipoNatureza stays empty, and the differential rate then depends
  // on contexto.cteDifal alone.
  if (!natureza.IsNull() && !natureza.AsString().empty()) {
    const db::Value t = b.QueryValue(
        "select tipo_natureza from talvo_mat.natureza_operacao where codigo_natureza_operacao = :codigo",
        {{"codigo", natureza}});
    s.tipoNatureza = t.IsNull() ? "" : t.AsString();
  }
  return s;
}

}  // namespace

// A null category flag fails the comparison with 1 in SQL, so it falls to the else branch and
// counts as not set.
bool BuscaBaseICMS(double sequencialNotaEntrada) {
  return Numero(Base().QueryValue(
             "select case when (c.importacao = 1) or (c.nota_complemento = 1) then 0 else 1 end busca_base_icms "
             "  from talvo_mat.nota_entrada ne, talvo_mat.categoria_nota_entrada c "
             " where c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada "
             "   and ne.sequencial_nota_entrada = :seq_nota_entrada",
             {{"seq_nota_entrada", sequencialNotaEntrada}})) == 1;
}

// The desoneration rate cuts the base, not the ICMS rate: base 1000 at 18 with desoneration 20
// gives 800 * 18% = 144.00 due and 180 - 144 = 36.00 desonerated. Both are rounded from the
// unrounded amount due, so their sum can be a cent away from the rounded full ICMS.
void SeparaIcmsDesonerado(double& valorDevido, double& valorDesonerado, double base, double aliquotaIcms,
                          double aliquotaDesoneracao) {
  const double devido = (base - base * aliquotaDesoneracao / 100) * aliquotaIcms / 100;
  valorDevido = Centavos(devido);
  valorDesonerado = Centavos(base * aliquotaIcms / 100 - devido);
}

int BuscaLiminarExcluirIcmsBasePis(double codigoFornecedor) {
  return Inteiro(Base(),
                 "select nvl(liminar_excluir_icms_base_pis, 0) liminar_excluir_icms_base_pis "
                 "  from talvo_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor",
                 {{"codigo_fornecedor", codigoFornecedor}});
}

void AjustaBasePisCofinsLiminar(db::DataSet& item, const db::DataSet& nota, double mercadoria, double despesas,
                                double desconto, double frete) {
  // For a supplier whose flag is not 1 the bases on the row stay as they stand.
  if (BuscaLiminarExcluirIcmsBasePis(Campo(nota, "CODIGO_FORNECEDOR")) != 1) return;
  double icmsPis = 0, icmsCofins = 0, fundoPis = 0, fundoCofins = 0;
  // The item's flags replace the company's as a set and are not merged with them: an exception
  // with all four at 0 deducts nothing, even where the company deducts.
  if (Campo(item, "POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
    icmsPis = Campo(item, "DEDUZ_ICMS_BASE_PIS");
    icmsCofins = Campo(item, "DEDUZ_ICMS_BASE_COFINS");
    fundoPis = Campo(item, "DEDUZ_FECP_BASE_PIS");
    fundoCofins = Campo(item, "DEDUZ_FECP_BASE_COFINS");
  } else {
    db::Statement q = Base().Prepare(
        "select nvl(e.deduz_icms_pis, 0), nvl(e.deduz_icms_cofins, 0), nvl(e.deduz_fecp_base_pis, 0), "
        "       nvl(e.deduz_fecp_base_cofins, 0) "
        "  from talvo_fis.empresa e where e.codigo_empresa = :codigo_empresa");
    q.BindAll({{"codigo_empresa", Campo(nota, "CODIGO_EMPRESA")}});
    // A company without a row leaves the four flags at 0, so nothing is deducted, yet both bases
    // are still rewritten from the sum below.
    if (q.Step()) {
      icmsPis = Numero(q.Column(0));
      icmsCofins = Numero(q.Column(1));
      fundoPis = Numero(q.Column(2));
      fundoCofins = Numero(q.Column(3));
    }
  }
  // Built from the amounts passed in, not from the bases on the row, so a second call does not
  // deduct twice.
  const double soma = mercadoria + despesas - desconto + frete;
  const double icms = Campo(item, "VALOR_ICMS_DESTACADO_NFE"), fundo = Campo(item, "DIFAL_VALOR_COMBATE_POBREZA");
  // With a sum of 1000, ICMS 180 and fund 20, both flags give 800 and the ICMS flag alone 820. A
  // sum of 100 less 180 would be -80 and is held at 0.
  auto base = [&](double deduzIcms, double deduzFundo) {
    const double b = soma - (deduzIcms == 1 ? icms : 0) - (deduzFundo == 1 ? fundo : 0);
    return b < 0 ? 0 : b;
  };
  Poe(item, "BASE_CALCULO_PIS", base(icmsPis, fundoPis));
  Poe(item, "BASE_CALCULO_COFINS", base(icmsCofins, fundoCofins));
}

void MarcaCreditosSituacao(db::DataSet& item, const db::DataSet& nota, const ContextoTributosItem& contexto,
                           int tipoIcms, int substituicao, int tipoIpi, int tipoPisCofins, int incideCustoMedio) {
  if (contexto.impostoAutomatico) return;
  // All five flags go on the row before Valor_Unitario is called, since it is handed that same
  // row.
  Poe(item, "CREDITA_ICMS", tipoIcms == 1);
  Poe(item, "CREDITA_ICMS_ST", substituicao == 1);
  Poe(item, "CREDITA_IPI", tipoIpi == 1);
  // Both conditions are needed, so a type 3 situation gets PIS/COFINS values in verifica_situacao
  // but no credit here.
  Poe(item, "CREDITA_PIS", tipoPisCofins == 1 && incideCustoMedio == 1);
  Poe(item, "CREDITA_COFINS", tipoPisCofins == 1 && incideCustoMedio == 1);
  Valor_Unitario(item, nota, contexto.solicitaBoletimOcorrencia);  // the credits change the cost
}

// An option that is off leaves its field alone, but later steps still read that field: with
// atualiza_base_ipi off, the IPI value is taken from the base already on the row. Of the context
// only situacaoAlterada is changed.
EstadoTributos verifica_situacao(db::DataSet& item, const db::DataSet& nota, const std::string& situacaoIcms,
                                 const std::string& situacaoIpi, const std::string& situacaoPisCofins,
                                 const OpcoesTributos& opcoes, ContextoTributosItem& contexto) {
  EstadoTributos estado;
  if (!contexto.executa) return estado;
  const db::Field* situacaoNota = nota.FindField("SITUACAO");
  // Returns before the first write, so a closed invoice keeps its stored taxes. An invoice row
  // without this column counts as open.
  if (situacaoNota && situacaoNota->AsString() == "F") return estado;
  estado.calculado = true;
  // Outside Edit and Insert, a taxed situation's reduction is not reset and the desoneration split
  // is skipped.
  const bool editando = item.State() == db::DataSetState::Edit || item.State() == db::DataSetState::Insert;

  // Situation 090 in these two categories may carry a rate although it is not taxed: with 12
  // typed, ICMS becomes 12, while another untaxed situation gets 0.
  const bool especial = (contexto.notaTransferenciaIcms || contexto.regimeEspecial) && situacaoIcms == "090";
  const double aliquotaNaoTributada = especial ? contexto.aliquotaDigitada : 0;
  const Situacoes s =
      LeSituacoes(situacaoIcms, situacaoIpi, situacaoPisCofins, item.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
  estado.difal = s.tipoNatureza == "FE" || contexto.cteDifal;

  // Rate and reduction.
  if (!contexto.impostoAutomatico) {
    // A taxed situation keeps its rate. Its reduction is unlocked if the situation has a reduction
    // type, and otherwise reset.
    if (s.tipoIcms != 1) {
      Poe(item, "ICMS", aliquotaNaoTributada);
      Poe(item, "REDUCAO_ICMS", 0);
    } else if (s.tipoReducao != 0) {
      estado.reducao = true;
    } else if (editando) {
      Poe(item, "REDUCAO_ICMS", 0);
    }
  }

  // ICMS-ST with credit, or the ST withheld earlier.
  if (s.substituicao == 1) {
    // The ST group that does not apply is emptied. The format is cleared to null, which Campo
    // reads as 0 and so as neither format 1 nor 2.
    estado.stComCredito = true;
    item.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
    for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
      Poe(item, c, 0);
  } else {
    for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) Poe(item, c, 0);
    const double formato = Campo(item, "FORMATO_ICMS_ST_RETIDO");
    if (formato == 1 || formato == 2) {
      estado.stRetidoDetalhe = true;
      if (Campo(item, "VALOR_ICMS_ST_RETIDO") == 0) Poe(item, "VALOR_ICMS_ST", 0);
    }
  }

  estado.diferimento = s.diferimento == 1;
  // Must come before the ICMS calculation, which receives ICMS_DIFERIDO as an input.
  if (!estado.diferimento) Poe(item, "ICMS_DIFERIDO", 0);

  const double mercadoria = Campo(item, "VALOR_MERCADORIA"), frete = Campo(item, "VALOR_FRETE");
  double despesas = 0, desconto = 0;
  // With CREDITO_CIAP set the ICMS calculation is skipped and both locals stay 0, so the bases
  // below hold no expenses or discount.
  if (Campo(nota, "CREDITO_CIAP") == 0) {
    // These locals take the row's amounts into CalculaImpostosItemEntrada and bring its results
    // back; the row changes only in the writes after the call.
    double aliquota = Campo(item, "ICMS"), reducao = Campo(item, "REDUCAO_ICMS");
    double base = Campo(item, "BASE_CALCULO_ICMS"), valor = Campo(item, "VALOR_ICMS_NFE");
    despesas = Campo(item, "DESPESAS_ACESSORIAS");
    desconto = Campo(item, "DESCONTO_NOTA");
    const double descontosNota = contexto.descontoNotaHabilitado ? Campo(nota, "DESCONTOS") : 0;
    // The unit price becomes a total for the converted quantity: 12 at 3.50 gives 42.00. Without a
    // price above 0, 0 is passed.
    const double pauta = Campo(item, "VALOR_UNITARIO_PAUTA") > 0
                             ? Redonda(Campo(item, "QUANTIDADE_CONVERSAO") * Campo(item, "VALOR_UNITARIO_PAUTA"), 2)
                             : 0;
    // Kept as a field so that a null discount is passed on as null and not as a discount of 0.
    const db::Field& descontoItem = item.FieldByName("VALOR_DESCONTO_ITEM");
    // An import's or a complement's category keeps a base already typed, and
    // its value is that base's, never one of a base that is not shown.
    const bool mantemBase = base != 0 && !BuscaBaseICMS(Campo(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    CalculaImpostosItemEntrada(
        aliquota, reducao, base, descontosNota, mercadoria, Campo(nota, "TOTAL_PRODUTOS") + Campo(nota, "VALOR_SERVICO"),
        Campo(nota, "DESPESAS_ACESSORIAS"), frete,
        Campo(item, "DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? Campo(item, "VALOR_IPI") : 0,
        static_cast<int>(Campo(item, "CODIGO_TIPO_TRIBUTACAO")), 1, desconto, despesas, valor,
        opcoes.atualiza_base && !mantemBase ? 1 : 0, 1,
        Campo(nota, "SEQUENCIAL_NOTA_ENTRADA"), Campo(item, "SEQUENCIAL_ITEM_ENTRADA"),
        static_cast<int>(Campo(item, "NAO_CONSIDERA_DESCONTO")), especial ? 1 : 0, Campo(item, "ICMS_DIFERIDO"),
        descontoItem.IsNull() ? db::Value() : descontoItem.Value(), static_cast<int>(Campo(item, "MODALIDADE_ICMS")),
        pauta);
    Poe(item, "ICMS", aliquota);
    Poe(item, "REDUCAO_ICMS", reducao);
    Poe(item, "BASE_CALCULO_ICMS", base);
    // With the option off, the row keeps its own ICMS value while rate, base, expenses and
    // discount are still stored.
    if (opcoes.atualiza_valor_imposto) Poe(item, "VALOR_ICMS_NFE", valor);
    Poe(item, "DESPESAS_ACESSORIAS", despesas);
    Poe(item, "DESCONTO_NOTA", desconto);
    Poe(item, "CODIGO_TIPO_TRIBUTACAO", s.tipoIcms);
    // The bases below use these amounts as the row now holds them.
    despesas = Campo(item, "DESPESAS_ACESSORIAS");
    desconto = Campo(item, "DESCONTO_NOTA");
  }
  // Serves the IPI and ISS bases; PIS/COFINS subtract the discount regardless. Merchandise 1000,
  // expenses 50, discount 100 and freight 30 give an IPI base of 980, or 1080 with the flag set.
  const double descontoImpostos = Campo(item, "NAO_CONSIDERA_DESCONTO") == 1 ? 0 : desconto;

  // IPI: an untaxed situation keeps the IPI amount in its base.
  if (s.tipoIpi != 1) {
    Poe(item, "IPI", 0);
    if (opcoes.atualiza_base_ipi)
      Poe(item, "BASE_CALCULO_IPI", mercadoria + despesas - descontoImpostos + Campo(item, "VALOR_IPI") + frete);
    if (opcoes.atualiza_valor_ipi) Poe(item, "VALOR_IPI_NFE", 0);
  } else {
    if (opcoes.atualiza_base_ipi) Poe(item, "BASE_CALCULO_IPI", mercadoria + despesas - descontoImpostos + frete);
    // Read back from the row, so it must follow the base: 980 at 10 gives 98.00.
    if (opcoes.atualiza_valor_ipi) Poe(item, "VALOR_IPI_NFE", Centavos(Campo(item, "BASE_CALCULO_IPI") * Campo(item, "IPI") / 100));
  }

  // PIS/COFINS: a complement's bases stay as they are.
  if (opcoes.atualiza_base_pis_cofins && Campo(nota, "CATEGORIA_NOTA_COMPLEMENTO") == 0) {
    Poe(item, "BASE_CALCULO_PIS", mercadoria + despesas - desconto + frete);
    Poe(item, "BASE_CALCULO_COFINS", mercadoria + despesas - desconto + frete);
  }
  // After the plain bases, which would otherwise overwrite the deduction, and before the values,
  // which must be taken from the reduced bases.
  if (Campo(item, "VALOR_ICMS_DESTACADO_NFE") > 0) AjustaBasePisCofinsLiminar(item, nota, mercadoria, despesas, desconto, frete);
  if (s.tipoPisCofins == 1 || s.tipoPisCofins == 3) {
    if (opcoes.atualiza_valor_pis)
      Poe(item, "VALOR_PIS_NFE",
          Centavos(Campo(item, "BASE_CALCULO_PIS") * Campo(item, "ALIQUOTA_PERCENTUAL_PIS") / 100));
    if (opcoes.atualiza_valor_cofins) {
      // With no ICMS shown, COFINS takes over the PIS base, even one typed by hand. With it, the
      // bases may differ, since each tax has its own deduction flags.
      if (Campo(item, "VALOR_ICMS_DESTACADO_NFE") == 0) Poe(item, "BASE_CALCULO_COFINS", Campo(item, "BASE_CALCULO_PIS"));
      Poe(item, "VALOR_COFINS_NFE",
          Centavos(Campo(item, "BASE_CALCULO_COFINS") * Campo(item, "ALIQUOTA_PERCENTUAL_COFINS") / 100));
    }
  } else {
    // Rates and values go to 0, but the two bases stay on the row.
    for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
      Poe(item, c, 0);
  }

  // Freight is left out here, unlike in the other bases: 1000 + 50 - 100 = 950, which at 5 gives
  // 47.50.
  if (opcoes.atualiza_base_iss) Poe(item, "BASE_CALCULO_ISS", mercadoria + despesas - descontoImpostos);
  if (opcoes.atualiza_valor_iss)
    Poe(item, "VALOR_ISS", Centavos(Campo(item, "BASE_CALCULO_ISS") * Campo(item, "ALIQUOTA_ISS") / 100));

  if (contexto.situacaoAlterada) {
    MarcaCreditosSituacao(item, nota, contexto, s.tipoIcms, s.substituicao, s.tipoIpi, s.tipoPisCofins,
                          s.incideCustoMedio);
    // Cleared so that the next recomputation does not reset credit boxes changed in the meantime;
    // in automatic mode it is cleared too, though no box was set.
    contexto.situacaoAlterada = false;
  }

  // Last, because it replaces the full VALOR_ICMS_NFE with the part due, worked out from the rate
  // and base the steps above left on the row.
  if (opcoes.atualiza_valor_desoneracao && contexto.regimeEspecial && editando) {
    const double aliquotaDesoneracao = Campo(item, "ALIQUOTA_DESONERACAO");
    if (aliquotaDesoneracao > 0) {
      SeparaIcmsDesonerado(estado.valorIcms, estado.valorDesonerado, Campo(item, "BASE_CALCULO_ICMS"),
                           Campo(item, "ICMS"), aliquotaDesoneracao);
      Poe(item, "VALOR_ICMS_NFE", estado.valorIcms);
      Poe(item, "VALOR_DESONERACAO", estado.valorDesonerado);
    } else if (Campo(item, "VALOR_DESONERACAO") > 0) {
      Poe(item, "VALOR_DESONERACAO", 0);
    }
  }
  return estado;
}

// The item screen's inputs as the clerk leaves them: the material (unknown, blocked, without
// warehouse, the warehouse found, the cost discount, batches, a service) and the automatic
// entry-tax rules it applies, the supplier's code of a material, the value and tax exits with the
// release switches each withdraws, the switches themselves, the CFOP against the invoice's states,
// the PIS/COFINS defaults and credit rate, the invoice's discount field and the database routines
// behind the material.
#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_RegraImpostoEntrada.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoEntradas.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

class NotaEntradaItemEntradas : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma'),"
        " ('SC', 'Saco 50 kg'), ('DS', 'Dose'), ('UN', 'Unidade')");
    // 7 soy meal bought in sacks, stocked in 501; 8 a vaccine with batches; 9 blocked; 10 without any
    // warehouse; 11 a service.
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE, SITUACAO, CODIGO_UNIDADE_COMPRA, CODIGO_ALMOXARIFADO) VALUES"
        " (7, 'Farelo de soja', 'Farelo de soja', 'M', 'KG', 'N', 'D', 'SC', NULL),"
        " (8, 'Vacina contra aftosa', 'Vacina contra aftosa', 'M', 'DS', 'S', 'D', NULL, NULL),"
        " (9, 'Sal mineral', 'Sal mineral', 'M', 'KG', 'N', 'B', NULL, 502),"
        " (10, 'Arame liso', 'Arame liso', 'M', 'UN', 'N', 'D', NULL, NULL),"
        " (11, 'Frete de animais', 'Frete de animais', 'S', 'UN', 'N', 'D', NULL, 501)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 7, 'SC', 50), (2, 7, 'KG', 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 7, 'BV-FS50')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1), (502, 'Depósito de Rações', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (502, 7, 0), (501, 7, 1),"
        " (501, 8, 1), (502, 9, 1), (501, 11, 1)");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DESCONTO_AUTOMATICO_CUSTO, PERCENTUAL_DESCONTO_CUSTO)"
        " VALUES (1, 1, 2.5)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('000', 'Tributada integralmente', 1, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'Entrada com crédito', 'E', 1), ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO,"
        " ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) VALUES"
        " ('50', 'Com direito a crédito', 'E', 1, 1, 1.65, 0.65, 7.6, 3.00), ('70', 'Sem incidência', 'E', 2, 0, 0, 0, 0, 0)");
    // CFOPs within the state, from another one and from abroad, each with its credit base and type;
    // 1556 has none.
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E'), ('2101', 'Compra de outro estado', 'FE', 'E'),"
        " ('3101', 'Compra do exterior', 'EI', 'E'), ('1556', 'Compra de material de uso', 'DE', 'E')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES"
        " ('01', 'Aquisição de bens para revenda'), ('02', 'Aquisição de bens utilizados como insumo')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES"
        " ('101', 'Alíquota básica'), ('102', 'Alíquotas diferenciadas')");
    for (const char* cfop : {"1101", "2101", "3101"}) {
      Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES"
          " (:c, '02'), (:c, '01')", {{"c", cfop}});
      Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (:c, '101')",
          {{"c", cfop}});
    }
  }
  void TearDown() override {
    session->Trace = nullptr;
    MostraRegraNaoLocalizada() = aviso_;
    NotaEntradaFixture::TearDown();
  }

  // Invoice 1 of supplier 10 (MS) with item 1: 2 sacks of soy meal at 500 in 501, all taxed.
  void Nota() {
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, IPI, SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_PERCENTUAL_PIS,"
        " ALIQUOTA_PERCENTUAL_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
        " VALUES (1, 1, 7, 501, 2, 'SC', 100, 500, 1000, 1000, '000', 1, 18, 1000, 180, '00', 10, '50', 1.65, 7.6,"
        " 1000, 2, '1101', 'C')");
  }
  void AbreCabecalho() {
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  void Modifica(const std::function<void(Tela&)>& acao) {
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      acao(static_cast<Tela&>(f));
      return ui::mrCancel;
    });
    Tela& t = *F_Nota_Entrada_Detalhe_Item_Novo;
    t.AlteraRegistro(D().Q_Item_Entrada);
  }
  // A new item, the handler acting on it; nothing is stored.
  void NovoItem(const std::function<void(Tela&)>& acao) {
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      auto& t = static_cast<Tela&>(f);
      acao(t);
      t.MainTable->Cancel();
      return ui::mrCancel;
    });
    D().b_add_itemClick(D().b_add_item);
  }
  static void Descarta(Tela& t) {
    t.MainTable->CancelUpdates();
    if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
  }
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  static double F(Tela& t, const char* campo) {
    const db::Field& f = t.MainTable->FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
  }
  static std::string S(Tela& t, const char* campo) {
    const db::Field& f = t.MainTable->FieldByName(campo);
    return f.IsNull() ? "" : f.AsString();
  }
  // Enters the input, gives its field the value and leaves it, as the clerk types it.
  static void Digita(Tela& t, ui::DBEdit* e, const char* campo, const db::Value& v) {
    t.ValorEnter(e);
    Poe(t, campo, v);
    e->Refresh();
    e->OnExit(e);
  }

  AvisoRegraNaoLocalizada aviso_ = MostraRegraNaoLocalizada();
};

TEST_F(NotaEntradaItemEntradas, ThePurchaseUnitAndTheBlockCheckRoutines) {
  Nota();
  const auto unidade = [this](int material) {
    const db::Value v = Valor("SELECT TALVO_MAT.F_UNIDADE_COMPRA(1, :m) FROM DUAL", {{"m", material}});
    return v.IsNull() ? std::string("(nula)") : v.AsString();
  };
  EXPECT_EQ(unidade(7), "SC") << "the material's purchase unit";
  EXPECT_EQ(unidade(8), "(nula)") << "neither an order nor a purchase unit";
  // An order delivered on the invoice buys it by the kilo: its unit wins.
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_EMPRESA,"
      " CODIGO_FORNECEDOR) VALUES (1, 40, 2026, 1, 10)");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA,"
      " QUANTIDADE) VALUES (1, 1, 1, 100)");
  Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
      " APROVADO, CODIGO_UNIDADE_MEDIDA) VALUES (1, 40, 2026, 7, 1, 'KG'), (2, 40, 2026, 8, 1, 'DS')");
  EXPECT_EQ(unidade(7), "KG");
  EXPECT_EQ(unidade(8), "DS");
  EXPECT_EQ(Valor("SELECT TALVO_MAT.F_UNIDADE_COMPRA(2, 7) FROM DUAL").AsString(), "SC") << "another invoice";

  // Stock units in one unit of the purchase: the material's conversion, else 1.
  const struct {
    int material;
    const char* unidade;
    double fator;
  } fatores[] = {{7, "SC", 50}, {7, "KG", 1}, {7, "DS", 1}, {8, "SC", 1}};
  for (const auto& f : fatores)
    EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_MAT.F_FATOR_CONVERSAO_COMPRA(:m, :u) FROM DUAL",
                           {{"m", f.material}, {"u", f.unidade}})
                         .AsFloat(),
                     f.fator)
        << f.material << f.unidade;

  const struct {
    int codigo;
    const char* tipo;
    int bloqueado;
  } casos[] = {{9, "M", 1}, {7, "M", 0}, {9, "C", 0}, {999, "M", 0}};
  for (const auto& c : casos)
    EXPECT_EQ(Valor("SELECT TALVO.VERIFICA_BLOQUEIO(:c, :t) FROM DUAL", {{"c", c.codigo}, {"t", c.tipo}}).AsInteger(),
              c.bloqueado)
        << c.codigo << c.tipo;
}

TEST_F(NotaEntradaItemEntradas, TheMaterialExitChecksTheMaterialAndBringsItsData) {
  Nota();
  AbreCabecalho();
  NovoItem([&](Tela& t) {
    const auto material = [&](const db::Value& codigo) {
      for (const char* c : {"CODIGO_UNIDADE_MEDIDA", "CODIGO_ALMOXARIFADO", "PERCENTUAL_DESCONTO", "APLICACAO_DIRETA"})
        t.MainTable->FieldByName(c).Clear();
      Poe(t, "CODIGO_MATERIAL", codigo);
      t.DBEdit1->Refresh();
      t.DBEdit1Exit(t.DBEdit1);
    };
    // Unknown and without warehouse: refused, the exit stops.
    Espera("Código Informado não é um material cadastrado!");
    EXPECT_THROW(material(db::Value(999)), ui::EAbort);
    Espera("Este material não possui almoxarifado !");
    EXPECT_THROW(material(db::Value(10)), ui::EAbort);
    EXPECT_TRUE(t.MainTable->FieldByName("CODIGO_ALMOXARIFADO").IsNull());

    // Soy meal: its name and stock unit, bought in sacks (its purchase unit), received in the
    // company's lowest warehouse with active stock (501; 502 is inactive for it), the company's
    // automatic cost discount.
    material(db::Value(7));
    EXPECT_EQ(S(t, "NOME_MATERIAL"), "Farelo de soja");
    EXPECT_EQ(S(t, "UNIDADE_ENTRADA"), "KG");
    EXPECT_EQ(S(t, "CODIGO_UNIDADE_MEDIDA"), "SC");
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 501);
    EXPECT_EQ(S(t, "NOME_ALMOXARIFADO"), "Almoxarifado Central");
    EXPECT_EQ(F(t, "PERCENTUAL_DESCONTO"), 2.5);
    // The units it converts into, by their codes.
    ASSERT_EQ(t.DBLookupComboBox1->List().size(), 2u);
    EXPECT_EQ(t.DBLookupComboBox1->List()[0].key + " " + t.DBLookupComboBox1->List()[1].key, "KG SC");
    EXPECT_FALSE(t.TabLoteValidade->TabVisible());
    // 3 sacks are 150 kg in stock; by the kilo, 3 kg.
    Digita(t, t.DBEdit13, "QUANTIDADE_CONVERSAO", db::Value(3));
    EXPECT_DOUBLE_EQ(F(t, "QUANTIDADE_UND"), 150);
    Poe(t, "CODIGO_UNIDADE_MEDIDA", db::Value("KG"));
    t.DBEdit13Exit(t.DBEdit13);
    EXPECT_DOUBLE_EQ(F(t, "QUANTIDADE_UND"), 3);

    // Blocked: said, and taken with its own warehouse.
    Espera("Código informado pertence a um material Bloqueado, verifique!");
    material(db::Value(9));
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 502);
    EXPECT_EQ(S(t, "CODIGO_UNIDADE_MEDIDA"), "KG") << "no purchase unit: the stock unit";

    // A product under PIS/COFINS substitution gets no cost discount.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL,"
        " CODIGO_UNIDADE_MEDIDA, SUBSTITUICAO_PIS_COFINS) VALUES (1, '7001', 'Farelo de soja', 7, 'KG', 1)");
    material(db::Value(7));
    EXPECT_EQ(F(t, "PERCENTUAL_DESCONTO"), 0);

    // A good that came back on a return report is named as it was sold: by its billing description,
    // by its export one when the report's order went in a container; the report left, by its name.
    Sql("UPDATE TALVO_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'FARELO SOJA 46%', DESCRICAO_EXPORTACAO = 'SOYBEAN MEAL'");
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, OPERACAO,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (41, 900, 'I', 1)");
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (410, 41, 1, 3)");
    const auto boletins = [&] {
      D().Q_BO.Close();
      D().Q_BO.Open();
    };
    boletins();
    material(db::Value(7));
    EXPECT_EQ(S(t, "NOME_MATERIAL"), "FARELO SOJA 46%");
    Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (5, 900, 'MSKU1')");
    material(db::Value(7));
    EXPECT_EQ(S(t, "NOME_MATERIAL"), "SOYBEAN MEAL");
    Sql("DELETE FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV");
    boletins();
    material(db::Value(7));
    EXPECT_EQ(S(t, "NOME_MATERIAL"), "Farelo de soja");
    Sql("DELETE FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM");
    Sql("DELETE FROM TALVO_VEN.CONTAINER");

    // Batches open the batch tab; a service is bought for direct application.
    material(db::Value(8));
    EXPECT_TRUE(t.TabLoteValidade->TabVisible());
    EXPECT_EQ(S(t, "UTILIZA_LOTE_VALIDADE"), "S");
    // The exit ends by recomputing the rate difference from the origin and internal rates.
    Poe(t, "ALIQUOTA_ICMS_INTERNO", db::Value(18.0));
    Poe(t, "ALIQUOTA_ESTADO_ORIGEM", db::Value(12.0));
    Poe(t, "DIFERENCIAL_ALIQUOTA", db::Value(0.0));
    material(db::Value(11));
    EXPECT_EQ(F(t, "DIFERENCIAL_ALIQUOTA"), 6);
    EXPECT_EQ(F(t, "APLICACAO_DIRETA"), 1);
    EXPECT_FALSE(t.cbTipoAplicacao->Enabled());

    // A company abroad takes the material's IVA data, or is told they are missing and goes on.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value());  // the last item's CFOP the new item took
    Espera("ATENÇÃO! \rO Produto informado 7 - Farelo de soja\r não possui Parametros IVA cadastrado para o mesmo! "
           "Por favor, verifique!");
    material(db::Value(7));
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 501) << "the exit goes on";
    EXPECT_EQ(S(t, "CODIGO_NATUREZA_OPERACAO"), "");
    Sql("UPDATE TALVO_MAT.MATERIAL SET IVA_CODIGO_CFOP = '1101', IVA_RUBRO = '000', IVA_INCISO = 'a', IVA_CAIXA = '14',"
        " IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = 7");
    material(db::Value(7));
    EXPECT_EQ(S(t, "CODIGO_NATUREZA_OPERACAO"), "1101");
    EXPECT_EQ(S(t, "CODIGO_SITUACAO_TRIBUTARIA"), "000");
    EXPECT_EQ(S(t, "IVA_INCISO"), "a");
    EXPECT_EQ(F(t, "ICMS"), 10);
    // The IVA item's exit ran (its description read) and every IVA input is locked.
    EXPECT_FALSE(t.MainTable->FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull());
    for (ui::Control* c : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEditRubro, t.B_Rubro,
                                                              t.DBEditInciso, t.DBEditCasilla, t.DBEditBaseIVA,
                                                              t.DBEditAliquotaIVA, t.DBEditImpostoIVA})
      EXPECT_FALSE(c->Enabled()) << c->Name();
  });
}

// On a category of ICMS transfers, situation 090 opens the rate and the base without the situation
// check and keeps the book observation off; elsewhere it is checked as any other.
TEST_F(NotaEntradaItemEntradas, SituationNinetyOfATransferCategoryOpensRateAndBase) {
  Nota();
  Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
      " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('090', 'Outras', 9, 0, 0, 0)");
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    t.DBEdit4->SetEnabled(false);
    t.DBEdit_BaseIcms->SetEnabled(false);
    t.ValorEnter(t.DBEdit20);
    Poe(t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value("090"));
    t.DBEdit20Exit(t.DBEdit20);
    EXPECT_TRUE(t.DBEdit4->Enabled());
    EXPECT_TRUE(t.DBEdit_BaseIcms->Enabled());
    EXPECT_FALSE(t.dbCheckImprimeObsLivros->Enabled());
    EXPECT_EQ(S(t, "DESCRICAO_SITUACAO_TRIBUTARIA"), "Outras");
    EXPECT_EQ(F(t, "CODIGO_TIPO_TRIBUTACAO"), 9);
    Descarta(t);
  });
}

// With the supplier's codes in use, the lookup lists every material with this supplier's own code
// (another supplier's code is not shown) and its situation; the one chosen takes the material's exit.
TEST_F(NotaEntradaItemEntradas, TheMaterialLookupListsThisSuppliersCodesAndTakesTheChosenOne) {
  Nota();
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_MATERIAL_FORNECEDOR = 1");
  Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
      " CODIGO_MATERIAL_FORNECEDOR) VALUES (2, 99, 8, 'OUTRO-8')");
  AbreCabecalho();
  NovoItem([&](Tela& t) {
    std::map<int, std::string> codigos, situacoes;
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& f) {
      db::DataSet& ds = static_cast<TF_PesquisaGlobal&>(f).Query;
      for (ds.First(); !ds.Eof(); ds.Next()) {
        const int m = ds.FieldByName("Código").AsInteger();
        codigos[m] += ds.FieldByName("Código Fornecedor").IsNull() ? "-" : ds.FieldByName("Código Fornecedor").AsString();
        situacoes[m] = ds.FieldByName("Situação").AsString();
      }
      // A word of the name narrows the list.
      auto& pesquisa = static_cast<TF_PesquisaGlobal&>(f);
      pesquisa.Word_Search->SetText("soja");
      pesquisa.B_PesquisaClick(nullptr);
      EXPECT_EQ(ds.RecordCount(), 1);
      EXPECT_TRUE(ds.Locate("Código", db::Value(7)));
      return ui::mrOk;
    });
    t.b_fornecedorClick(t.b_fornecedor);
    EXPECT_EQ(codigos, (std::map<int, std::string>{{7, "BV-FS50"}, {8, "-"}, {9, "-"}, {10, "-"}, {11, "-"}}));
    EXPECT_EQ(situacoes[9], "Bloqueado");
    EXPECT_EQ(situacoes[7], "Desbloqueado");
    EXPECT_EQ(F(t, "CODIGO_MATERIAL"), 7);
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 501) << "the material's exit ran";
  });
}

TEST_F(NotaEntradaItemEntradas, TheAutomaticRulesFillAndLockTheTaxesOfATypedOrSupplierCodedMaterial) {
  Nota();
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", db::Value(hoje - 30), true}});
  // The rules of the invoice's category for any product of a supplier from MS: ICMS, IPI and PIS/COFINS.
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_ICMS,"
      " CREDITA_ICMS_ST) VALUES (31, 1, 'MS', 'MS', '1101', '000', 12, 1, 0)");
  // The same keys for another origin: never applies to this supplier.
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA)"
      " VALUES (39, 1, 'SP', 'MS', '2101', '020', 7)");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI) VALUES (32, 1, '03', 0, 0)");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS,"
      " CREDITA_PIS, CREDITA_COFINS) VALUES (33, 1, '02', '101', '50', 1.65, 7.6, 1, 1)");
  int buscas = 0;  // the ICMS rule searches sent
  session->Trace = [&](std::string_view sql) {
    if (sql.find("PARAMETRO_IMP_ENT_ICMS") != std::string_view::npos && sql.find("NIVEL_REGRA") != std::string_view::npos)
      ++buscas;
  };
  bool faltaIcms = false, faltaIpi = false, faltaPis = false;
  int avisos = 0;
  MostraRegraNaoLocalizada() = [&](ui::Component*, bool icms, bool ipi, bool pis) {
    ++avisos;
    faltaIcms = icms, faltaIpi = ipi, faltaPis = pis;
  };
  AbreCabecalho();
  NovoItem([&](Tela& t) {
    const auto confere = [&](const char* como) {
      EXPECT_EQ(S(t, "CODIGO_NATUREZA_OPERACAO"), "1101") << como;
      EXPECT_EQ(S(t, "CODIGO_BASE_CREDITO"), "02") << como << ": the rule's base, not the CFOP's smallest";
      EXPECT_EQ(S(t, "CODIGO_SITUACAO_TRIBUTARIA"), "000") << como;
      EXPECT_EQ(F(t, "ICMS"), 12) << como;
      EXPECT_EQ(F(t, "ID_PARAMETRO_IMP_ENT_ICMS"), 31) << como;
      EXPECT_EQ(F(t, "ID_PARAMETRO_IMP_ENT_IPI"), 32) << como;
      EXPECT_EQ(F(t, "ID_PARAMETRO_IMP_ENT_PISCOFINS"), 33) << como;
      EXPECT_EQ(F(t, "CREDITA_ICMS"), 1) << como;
      EXPECT_EQ(F(t, "CREDITA_ICMS_ST"), 0) << como;
      EXPECT_EQ(F(t, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6) << como;
      EXPECT_EQ(F(t, "CREDITA_PIS"), 1) << como;
      // What the rules set is locked; the IPI rate the rule leaves at 0 stays open.
      for (ui::Control* c : std::initializer_list<ui::Control*>{t.DBEdit18, t.b_cfop, t.DBEdit20, t.DBEdit4, t.cbIcms,
                                                                t.DBEdit38, t.DBEdit51, t.DBEdit53, t.cbPis})
        EXPECT_FALSE(c->Enabled()) << como << " " << c->Name();
      EXPECT_EQ(S(t, "SITUACAO_TRIBUTARIA_IPI"), "03") << como;
      EXPECT_TRUE(t.btnVisualizaRegrasImpostos->Visible()) << como;
    };
    Poe(t, "CODIGO_MATERIAL", db::Value(7));
    t.DBEdit1Exit(t.DBEdit1);
    EXPECT_EQ(buscas, 1);
    confere("typed");

    // Chosen by the supplier's code: the same exit, so the same warehouse check and rules.
    t.MainTable->Cancel();
    t.MainTable->Insert();
    t.Edit1->SetFocus();  // the clerk goes to "Código Fabricante", types the code and leaves it
    buscas = 1;
    t.Edit1->SetText("BV-FS50");
    t.SetActiveControl(t.DBEdit3);
    EXPECT_EQ(F(t, "CODIGO_MATERIAL"), 7);
    EXPECT_EQ(S(t, "CODIGO_MATERIAL_FORNECEDOR"), "BV-FS50");
    EXPECT_EQ(F(t, "CODIGO_ALMOXARIFADO"), 501);
    EXPECT_EQ(buscas, 2);
    confere("by the supplier's code");
    t.Edit1->SetText("XX-1");
    Espera("Código Material Fornecedor não Cadastrado !");
    t.Edit1Exit(t.Edit1);
    t.SetActiveControl(nullptr);
    EXPECT_EQ(F(t, "CODIGO_MATERIAL"), 7);

    // The IPI rule missing: the clerk is told that one only, and the taxes wait for it, cleared.
    Sql("DELETE FROM TALVO_FIS.PARAMETRO_IMP_ENT_IPI");
    t.DBEdit1Exit(t.DBEdit1);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(faltaIcms);
    EXPECT_TRUE(faltaIpi);
    EXPECT_FALSE(faltaPis);
    EXPECT_EQ(S(t, "CODIGO_NATUREZA_OPERACAO"), "");
    EXPECT_EQ(S(t, "SITUACAO_TRIBUTARIA_PIS"), "");
    EXPECT_FALSE(t.DBEdit18->Enabled());
    EXPECT_FALSE(t.DBEdit53->Enabled());

    // A search that fails: its error is shown, the taxes are cleared and the exit stops.
    // A search that fails: the database's error is shown, not taken for a missing rule; the taxes
    // are cleared and the exit stops.
    Sql("DROP TABLE TALVO_FIS.PARAMETRO_IMP_ENT_ICMS");
    std::string erro;
    try {
      RetornaRegraICMS(module_.Database1, 1, "MS", "MS", 0, 0, 0, hoje);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    ASSERT_FALSE(erro.empty());
    Espera("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: \r" + erro);
    EXPECT_THROW(t.DBEdit1Exit(t.DBEdit1), ui::EAbort);
    EXPECT_EQ(S(t, "CODIGO_SITUACAO_TRIBUTARIA"), "");
    EXPECT_EQ(avisos, 1);
  });
}

// Each value or tax input left with a changed value withdraws the releases of the values it feeds,
// and only those; left unchanged it withdraws none.
TEST_F(NotaEntradaItemEntradas, EachExitWithdrawsTheReleasesOfWhatItFeeds) {
  Nota();
  // A category with a special regime keeps the desoneration release of an item without motive.
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    ui::CheckBox* const caixas[] = {t.chkLiberadaBaseICMS, t.chkLiberadoICMS, t.chkLiberadoIPI,
                                    t.chkLiberadoPIS,      t.chkLiberadoCOFINS, t.chkLiberadoISS,
                                    t.chkLiberadaValorDesoneracao};
    const char* const nomes[] = {"base", "icms", "ipi", "pis", "cofins", "iss", "desoneracao"};
    enum { B = 1, I = 2, P = 4, PI = 8, CO = 16, IS = 32, DE = 64, SEIS = 63, TODAS = 127 };
    t.DBEdit46->SetEnabled(true);
    t.DBEdit46->SetReadOnly(false);
    const struct {
      ui::DBEdit* edit;
      const char* campo;
      double valor;
      int retiradas;
    } casos[] = {
        {t.DBEdit4, "ICMS", 12, I},
        {t.DBEdit16, "REDUCAO_ICMS", 10, I},
        {t.DBEdit_BaseIcms, "BASE_CALCULO_ICMS", 900, I | PI | CO},
        {t.DBEdit5, "IPI", 5, P},
        {t.DBEdit_BaseIpi, "BASE_CALCULO_IPI", 800, P},
        {t.DBEdit_BasePis, "BASE_CALCULO_PIS", 700, PI | CO},
        {t.DBEdit_BaseCofins, "BASE_CALCULO_COFINS", 650, CO},
        {t.DBEdit53, "ALIQUOTA_PERCENTUAL_PIS", 0.65, PI},
        {t.DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS", 3, CO},
        {t.DBEdit_BaseIss, "BASE_CALCULO_ISS", 900, IS},
        {t.DBEdit_AliquotaIss, "ALIQUOTA_ISS", 3, IS},
        {t.DBEdit46, "VALOR_FRETE", 40, SEIS},
        {t.DBEdit3, "VALOR_UNITARIO_ITEM", 510, TODAS},
        {t.DBEdit13, "QUANTIDADE_CONVERSAO", 3, SEIS},
        {t.DBEdit14, "VALOR_MERCADORIA", 1600, SEIS},
        {t.DBEdit15, "VALOR_IPI", 30, B | I | P},
        {t.Edt_AliquotaDesoneracao, "ALIQUOTA_DESONERACAO", 7, DE},
    };
    for (const auto& c : casos) {
      for (bool muda : {false, true}) {
        // Every switch released (ISS needs its base and rate).
        Poe(t, "BASE_CALCULO_ISS", db::Value(1000));
        Poe(t, "ALIQUOTA_ISS", db::Value(2));
        for (ui::CheckBox* x : caixas) x->SetChecked(true);
        for (int i = 0; i < 7; ++i) ASSERT_TRUE(caixas[i]->Checked()) << c.campo << " " << nomes[i];
        Digita(t, c.edit, c.campo, muda ? db::Value(c.valor) : t.MainTable->FieldByName(c.campo).Value());
        for (int i = 0; i < 7; ++i)
          EXPECT_EQ(caixas[i]->Checked(), !(muda && (c.retiradas & (1 << i))))
              << c.campo << (muda ? " changed: " : " unchanged: ") << nomes[i];
      }
    }
    // A new rate locks the desoneration value again even when its switch was already off.
    t.chkLiberadaValorDesoneracao->SetChecked(false);
    t.Edt_ValorDesoneracao->SetReadOnly(false);
    Digita(t, t.Edt_AliquotaDesoneracao, "ALIQUOTA_DESONERACAO", db::Value(9));
    EXPECT_TRUE(t.Edt_ValorDesoneracao->ReadOnly());
    Descarta(t);
  });
}

// Without releases, a new unit value carries through the merchandise value to the ICMS base and value.
TEST_F(NotaEntradaItemEntradas, ANewUnitValueRecomputesTheItemAndItsIcms) {
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    Digita(t, t.DBEdit3, "VALOR_UNITARIO_ITEM", db::Value(510));
    EXPECT_DOUBLE_EQ(F(t, "VALOR_MERCADORIA"), 1020);
    EXPECT_DOUBLE_EQ(F(t, "BASE_CALCULO_ICMS"), 1020);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_NFE"), 183.6);
    Descarta(t);
  });
}

TEST_F(NotaEntradaItemEntradas, AReleasedValueStaysUntilItsReleaseIsWithdrawn) {
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    t.chkLiberadoICMS->SetChecked(true);
    EXPECT_EQ(F(t, "LIBERADO_VALOR_ICMS_NFE"), 1);
    EXPECT_FALSE(t.DBEdit_ValorIcms->ReadOnly());
    const auto fonte = [](ui::DBEdit* e) { return e->Widget()->palette().color(QPalette::Active, QPalette::Text); };
    EXPECT_EQ(fonte(t.DBEdit_ValorIcms), QColor(Qt::black)) << "released: black";
    Digita(t, t.DBEdit_ValorIcms, "VALOR_ICMS_NFE", db::Value(150.55));
    // The deferral's exit recomputes the ICMS, but not a released value.
    Digita(t, t.edtIcmsDiferido, "ICMS_DIFERIDO", db::Value(0));
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_NFE"), 150.55);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_DESTACADO_NFE"), 150.55) << "a taxed situation shows its ICMS on the document";
    // A new rate withdraws the release: the value is computed again, and locked.
    Digita(t, t.DBEdit4, "ICMS", db::Value(12));
    EXPECT_FALSE(t.chkLiberadoICMS->Checked());
    EXPECT_EQ(F(t, "LIBERADO_VALOR_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_NFE"), 120);
    EXPECT_TRUE(t.DBEdit_ValorIcms->ReadOnly());
    EXPECT_EQ(fonte(t.DBEdit_ValorIcms), QColor(128, 128, 128)) << "locked: grey";

    // Without an ICMS situation, or an ISS base, the release cannot stay.
    Poe(t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value());
    t.chkLiberadoICMS->SetChecked(true);
    EXPECT_FALSE(t.chkLiberadoICMS->Checked());
    EXPECT_TRUE(t.DBEdit_ValorIcms->ReadOnly());
    Poe(t, "BASE_CALCULO_ISS", db::Value(0));
    t.chkLiberadoISS->SetChecked(true);
    EXPECT_FALSE(t.chkLiberadoISS->Checked());
    EXPECT_EQ(F(t, "LIBERADO_VALOR_ISS"), 0);
    EXPECT_TRUE(t.DBEdit_ValorIss->ReadOnly());
    Descarta(t);
  });
}

TEST_F(NotaEntradaItemEntradas, TheCfopMustSuitTheStatesOfTheInvoiceAndHaveItsCredits) {
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    const std::string dentro = "Não pode utilizar este CFOP, pois não é de Dentro do Estado!",
                      exterior = "Não pode utilizar esta CFOP, pois não é Exportação/Importação !",
                      fora = "Não pode utilizar este CFOP, pois não é Fora do Estado!";
    const struct {
      const char* uf;
      const char* cfop;
      std::string erro;
    } casos[] = {{"MS", "1101", ""},    {"MS", "2101", dentro}, {"MS", "3101", dentro},
                 {"SP", "2101", ""},    {"SP", "1101", fora},   {"SP", "3101", fora},
                 {"EX", "3101", ""},    {"EX", "2101", exterior}};
    for (const auto& c : casos) {
      Q().FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString(c.uf);
      t.ValorEnter(t.DBEdit18);
      Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value(c.cfop));
      if (c.erro.empty()) {
        t.DBEdit18Exit(t.DBEdit18);
        EXPECT_EQ(S(t, "DESCRICAO_NATUREZA_OPERACAO").empty(), false) << c.uf << c.cfop;
      } else {
        Espera(c.erro);
        EXPECT_THROW(t.DBEdit18Exit(t.DBEdit18), ui::EAbort) << c.uf << c.cfop;
      }
    }
    // A new CFOP takes its smallest credit base and type; the same CFOP again keeps what was typed.
    Q().FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString("MS");
    t.ValorEnter(t.DBEdit18);
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("1101"));
    t.DBEdit18Exit(t.DBEdit18);
    EXPECT_EQ(S(t, "CODIGO_BASE_CREDITO"), "01");
    Poe(t, "CODIGO_BASE_CREDITO", db::Value("02"));
    t.ValorEnter(t.DBEdit18);
    t.DBEdit18Exit(t.DBEdit18);
    EXPECT_EQ(S(t, "CODIGO_BASE_CREDITO"), "02");
    // A freight invoice skips the state check.
    Q().FieldByName("eh_frete").SetAsFloat(1);
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("2101"));
    t.DBEdit18Exit(t.DBEdit18);
    EXPECT_EQ(S(t, "CODIGO_NATUREZA_OPERACAO"), "2101");
    Q().FieldByName("eh_frete").SetAsFloat(0);
    // Without credit parameters: refused, the base and type emptied.
    Poe(t, "CODIGO_NATUREZA_OPERACAO", db::Value("1556"));
    Espera("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, "
           "para o CFOP 1556! Por favor, verifique!");
    EXPECT_THROW(t.DBEdit18Exit(t.DBEdit18), ui::EAbort);
    EXPECT_EQ(S(t, "CODIGO_BASE_CREDITO"), "");
    EXPECT_EQ(S(t, "CODIGO_TIPO_CREDITO"), "");
    Descarta(t);
  });
}

TEST_F(NotaEntradaItemEntradas, APisCofinsSituationBringsTheCompanysDefaultRates) {
  Nota();
  const struct {
    int incidencia;  // 1 non-cumulative, 2 cumulative
    double pis, cofins;
  } casos[] = {{1, 1.65, 7.6}, {2, 0.65, 3.00}};
  for (const auto& c : casos) {
    Sql("UPDATE TALVO_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = :i WHERE CODIGO_EMPRESA = 1", {{"i", c.incidencia}});
    Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_PIS = '70', ALIQUOTA_PERCENTUAL_PIS = 0,"
        " ALIQUOTA_PERCENTUAL_COFINS = 0");
    if (lista) ui::Free(lista);
    lista = nullptr;
    AbreCabecalho();
    Modifica([&](Tela& t) {
      t.ValorEnter(t.DBEdit51);
      Poe(t, "SITUACAO_TRIBUTARIA_PIS", db::Value("50"));
      t.DBEdit51Exit(t.DBEdit51);
      EXPECT_DOUBLE_EQ(F(t, "ALIQUOTA_PERCENTUAL_PIS"), c.pis) << c.incidencia;
      EXPECT_DOUBLE_EQ(F(t, "ALIQUOTA_PERCENTUAL_COFINS"), c.cofins) << c.incidencia;
      EXPECT_EQ(F(t, "CREDITA_PIS"), 1);
      EXPECT_EQ(S(t, "SITUACAO_TRIBUTARIA_COFINS"), "50");
      // The same situation again keeps the rates typed.
      Poe(t, "ALIQUOTA_PERCENTUAL_PIS", db::Value(1.2));
      t.ValorEnter(t.DBEdit51);
      t.DBEdit51Exit(t.DBEdit51);
      EXPECT_DOUBLE_EQ(F(t, "ALIQUOTA_PERCENTUAL_PIS"), 1.2);
      Descarta(t);
    });
  }
}

TEST_F(NotaEntradaItemEntradas, ThePisCofinsCreditRateOfTheCfopByThePresumedCredit) {
  Nota();
  Sql("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO,"
      " ALIQUOTA, CODIGO_EMPRESA) VALUES (1, '1101', 3, 1.65, NULL), (2, '1101', 4, 7.6, 1), (3, '1101', 4, 9.9, 2)");
  AbreCabecalho();
  db::DataSet& item = D().Q_Item_Entrada;
  EXPECT_DOUBLE_EQ(BuscaAliquotaPisCofins(item, 3) * 100, 1.65) << "a rate without company serves every company";
  EXPECT_DOUBLE_EQ(BuscaAliquotaPisCofins(item, 4) * 100, 7.6) << "the company's own row";
  Sql("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO,"
      " ALIQUOTA, CODIGO_EMPRESA) VALUES (4, '1101', 3, 1.2, 1)");
  EXPECT_DOUBLE_EQ(BuscaAliquotaPisCofins(item, 3) * 100, 1.2) << "the company's own row before the one without company";
  Sql("DELETE FROM TALVO_MAT.OBSERVACAO_IMPOSTO WHERE ID_OBSERVACAO_IMPOSTO = 4");
  Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CREDITO_PRESUMIDO_PIS_COFINS)"
      " VALUES (5, '23040010', 50)");
  Sql("UPDATE TALVO_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 5 WHERE CODIGO_MATERIAL = 7");
  EXPECT_DOUBLE_EQ(BuscaAliquotaPisCofins(item, 3) * 100, 0.825) << "a presumed credit of 50 %";
  Sql("DELETE FROM TALVO_MAT.OBSERVACAO_IMPOSTO");
  EXPECT_EQ(BuscaAliquotaPisCofins(item, 3), 0) << "no rate for the CFOP";
  // A failing reading is no rate of 0: the credit would vanish unseen.
  Sql("DROP TABLE TALVO_MAT.OBSERVACAO_IMPOSTO");
  EXPECT_THROW(BuscaAliquotaPisCofins(item, 3), std::exception);
}

TEST_F(NotaEntradaItemEntradas, AnItemDiscountTakesOverTheInvoiceDiscountUntilItIsDeleted) {
  Nota();
  AbreCabecalho();
  EXPECT_TRUE(D().DBEdit8->Enabled());
  Modifica([&](Tela& t) {
    Digita(t, t.DBEdit17, "VALOR_DESCONTO_ITEM", db::Value(10.0));
    EXPECT_FALSE(D().DBEdit8->Enabled());
    EXPECT_DOUBLE_EQ(C("DESCONTOS").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_MERCADORIA"), 990);
    Descarta(t);
  });
  // Stored with its discount, the item is deleted: the invoice's discount is free again, at 0.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_DESCONTO_ITEM = 10");
  D().AbreItens();
  D().MarcaDesmarcaItens(1);
  Espera("Deseja excluir todos os registros selecionados?", ui::mrYes);
  D().b_exclui_itemClick(D().b_exclui_item);
  EXPECT_TRUE(D().DBEdit8->Enabled());
  EXPECT_DOUBLE_EQ(C("DESCONTOS").AsFloat(), 0);
}

}  // namespace
}  // namespace nota_entrada_teste

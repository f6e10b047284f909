// The item screen's asset tab and its CIAP panel on a category kept by the asset control: the
// inputs by operation, the depreciation by the category's rate, the assets registered and refreshed
// when the item is saved (every unit, codes settled by the save), a return from repair copying its
// asset, the model lookup bound to the brand, the location split's limit, and CIAP instalments
// generated, checked and removed. Pictures of the tab and of the CIAP page.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

class NotaEntradaItemBem : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A', ESTOQUE = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE) VALUES (9, 'Balança rodoviária', 'Balança rodoviária', 'M', 'UN', 'N')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 9, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('000', 'Tributada integralmente', 1, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1551', 'Compra de bem para o ativo imobilizado', 'E', 'E')");
    // The asset register: categories of 12.5 % and of no fixed rate, two brands with their models,
    // cost objects and places; company 1's asset 40 of another invoice.
    Sql("INSERT INTO TALVO_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, VIDA_UTIL)"
        " VALUES (1, 'Máquinas e equipamentos', 1, 12.5, 8), (2, 'Ferramentas', 1, 0, 0), (3, 'Terrenos', 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (11, 1, 'Toledo'),"
        " (12, 2, 'Filizola')");
    Sql("INSERT INTO TALVO_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES"
        " (21, 1, 11, 'Rodoviária 80 t'), (22, 2, 11, 'Plataforma 3 t'), (23, 1, 12, 'Balança de gancho')");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'Abate', 1),"
        " (20, 'Expedição', 1)");
    Sql("INSERT INTO TALVO_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (1, 'Pátio de pesagem', 20)");
    BalancaDeGancho();
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  }
  // Company 1's asset 40, a hook scale that went for repair.
  void BalancaDeGancho() {
    Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO, COMPLEMENTO,"
        " ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, NUMERO_SERIE, VALOR_BASE_DEPRECIACAO, VIDA_UTIL, TAXA_DEPRECIACAO,"
        " VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL) VALUES (90040, 40, 1, 900,"
        " 'BALANÇA DE GANCHO', 'Câmara 2', 1, 12, 23, 'FZ-778', 3000, 8, 12.5, 750, 20, 1, 'Marta Quevedo')");
  }

  // Invoice 1 with item 1: 3 road scales at 500 each.
  void Nota() {
    Insere({.seq = 1, .situacao = "A", .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1500, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0");
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS,"
        " BASE_CALCULO_ICMS, VALOR_ICMS_NFE,"
        " SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
        " VALUES (1, 1, 9, 501, 3, 'UN', 3, 500, 1500, 1500, 500, '000', 1, 18, 1500, 270, '03', '70', '1551', 'C')");
    // The three units placed on a cost object, so closing asks nothing.
    Sql("INSERT INTO TALVO_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO,"
        " QUANTIDADE) VALUES (TALVO_FIS.SQ_LOCALIZACAO_BEM.NEXTVAL, 1, 10, 3)");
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
    ASSERT_FALSE(D().Q_Item_Entrada.IsEmpty());
    F_Nota_Entrada_Detalhe_Item_Novo->AlteraRegistro(D().Q_Item_Entrada);
  }
  static void Descarta(Tela& t) {
    t.MainTable->CancelUpdates();
    if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
  }
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  static double F(Tela& t, const char* campo) { return t.MainTable->FieldByName(campo).AsFloat(); }
  std::string Codigos() {
    std::string r;
    auto st = session->Prepare("SELECT CODIGO_BEM, DESCRICAO FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1"
                               " ORDER BY CODIGO_BEM");
    while (st.Step()) r += (r.empty() ? "" : "; ") + st.Column(0).AsString() + " " + st.Column(1).AsString();
    return r;
  }
};

// The inputs by the category's operation: an acquisition and a transfer register assets from an
// initial code, with series and CIAP; a return from repair picks its asset and its place.
TEST_F(NotaEntradaItemBem, TheTabFollowsTheCategorysOperation) {
  const struct {
    const char* operacao;
    bool codigoInicial, codigoBem, acumulada, ciap, objetoCusto;
  } casos[] = {{"A", true, false, false, true, false}, {"T", true, false, true, true, false},
               {"R", false, true, true, false, true}};
  Nota();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.operacao);
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OPERACAO_CONTROLE_PATRIMONIAL = :o", {{"o", c.operacao}});
    AbreCabecalho();
    Modifica([&](Tela& t) {
      EXPECT_TRUE(t.TabSheet1->TabVisible());
      EXPECT_EQ(t.DBEdit34->Visible(), c.codigoInicial);
      EXPECT_EQ(t.DBEdit29->Visible(), c.codigoBem);
      EXPECT_EQ(t.DBEdit32->Visible(), c.acumulada);
      EXPECT_EQ(t.PnlPatrimonioCiap->Visible(), c.ciap);
      EXPECT_EQ(t.tsSeriePlaca->TabVisible(), c.ciap);
      EXPECT_EQ(t.DBEdit23->Enabled(), c.objetoCusto);
      EXPECT_EQ(t.DBEdit21->ReadOnly(), !c.codigoInicial);
      Descarta(t);
    });
    Q().Cancel();
    ui::Free(lista);
    lista = nullptr;
  }
}

// A category of 12.5 % gives a useful life of 8 years and locks both; one without a fixed rate
// leaves them typed (a rate of 0 typed gives 0 years); one without depreciation hides the page.
TEST_F(NotaEntradaItemBem, TheCategorysRateGivesTheUsefulLife) {
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    const struct {
      int categoria;
      bool pagina, livres;
      double taxa, vida;
    } casos[] = {{1, true, false, 12.5, 8}, {2, true, true, 0, 0}, {3, false, true, 0, 0}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.categoria);
      Poe(t, "TAXA_DEPRECIACAO_BEM", db::Value());
      Poe(t, "VIDA_UTIL_BEM", db::Value());
      Poe(t, "ID_CATEGORIA_BEM", db::Value(c.categoria));
      t.DBEdit22->Refresh();
      t.DBEdit22Exit(t.DBEdit22);
      EXPECT_EQ(t.TabSheet4->TabVisible(), c.pagina);
      if (!c.pagina) continue;
      EXPECT_EQ(t.DBEdit27->Enabled(), c.livres);
      EXPECT_EQ(t.DBEdit31->Enabled(), c.livres);
      EXPECT_EQ(F(t, "TAXA_DEPRECIACAO_BEM"), c.taxa);
      EXPECT_EQ(F(t, "VIDA_UTIL_BEM"), c.vida);
    }
    EXPECT_EQ(t.MainTable->FieldByName("DESC_CATEGORIA").AsString(), "Terrenos");
    Poe(t, "TAXA_DEPRECIACAO_BEM", db::Value(20));
    t.DBEdit31Exit(t.DBEdit31);
    EXPECT_EQ(F(t, "VIDA_UTIL_BEM"), 5);
    Poe(t, "TAXA_DEPRECIACAO_BEM", db::Value(0));
    t.DBEdit31Exit(t.DBEdit31);
    EXPECT_EQ(F(t, "VIDA_UTIL_BEM"), 0);
    Descarta(t);
  });
}

// Saving the item registers one asset per unit from the initial code; a code another asset of the
// company holds is refused when left; a later change of the item reaches every unit.
TEST_F(NotaEntradaItemBem, SavingTheItemRegistersAndRefreshesEveryAsset) {
  Nota();
  AbreCabecalho();
  // Another company's asset 60: the proposal is the highest code of all companies plus one.
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (90060, 60, 2, 'TRATOR')");
  Modifica([&](Tela& t) {
    t.DBEdit34Enter(t.DBEdit34);
    EXPECT_EQ(F(t, "CODIGO_BEM_INICIAL"), 61) << "the highest of all companies + 1 proposed";
    Poe(t, "CODIGO_BEM_INICIAL", db::Value(40));
    t.DBEdit34->Refresh();
    Espera("O Código do Bem informado já existe! Por favor verifique");
    EXPECT_THROW(t.DBEdit34Exit(t.DBEdit34), ui::EAbort);
    Poe(t, "CODIGO_BEM_INICIAL", db::Value(100));
    t.DBEdit34->Refresh();
    Poe(t, "DESCRICAO_BEM", db::Value("BALANÇA RODOVIÁRIA"));
    Poe(t, "ID_CATEGORIA_BEM", db::Value(1));
    t.DBEdit22Exit(t.DBEdit22);
    Poe(t, "CODIGO_MARCA_BEM", db::Value(1));
    t.DBEdit25Exit(t.DBEdit25);
    Poe(t, "CODIGO_MODELO_BEM", db::Value(1));
    t.DBEdit24Exit(t.DBEdit24);
    EXPECT_EQ(t.MainTable->FieldByName("DESC_MODELO_BEM").AsString(), "Rodoviária 80 t");
    t.Grava();
    EXPECT_EQ(Codigos(), "100 BALANÇA RODOVIÁRIA; 101 BALANÇA RODOVIÁRIA; 102 BALANÇA RODOVIÁRIA");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1 AND ID_MARCA_BEM = 11"
                    " AND ID_MODELO_BEM = 21 AND VIDA_UTIL = 8 AND TAXA_DEPRECIACAO = 12.5 AND VALOR_AQUISICAO = 500"),
              3);
    // The series page lists a row per unit with its asset.
    t.pcPatrimonio->SetActivePage(t.tsSeriePlaca);
    t.pcPatrimonioChange(t.pcPatrimonio);
    EXPECT_EQ(t.Q_SeriePlaca.RecordCount(), 3);
    EXPECT_EQ(t.Q_SeriePlaca.FieldByName("CODIGO_BEM").AsInteger(), 100);
    // Edited later: every asset takes the new description and responsible person.
    if (t.MainTable->State() == db::DataSetState::Browse) t.MainTable->Edit();
    Poe(t, "DESCRICAO_BEM", db::Value("BALANÇA RODOVIÁRIA 80 T"));
    Poe(t, "RESPONSAVEL_BEM", db::Value("Marta Quevedo"));
    t.Grava();
    EXPECT_EQ(Codigos(), "100 BALANÇA RODOVIÁRIA 80 T; 101 BALANÇA RODOVIÁRIA 80 T; 102 BALANÇA RODOVIÁRIA 80 T");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE RESPONSAVEL = 'Marta Quevedo'"), 4);
  });
}

// Two items typed with the same proposed code get different codes when saved: the code is settled
// by the save, and the row shows the code taken.
TEST_F(NotaEntradaItemBem, TheSaveSettlesAProposedCodeAnotherItemTook) {
  Nota();
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, DESCRICAO_BEM,"
      " CODIGO_BEM_INICIAL) VALUES (2, 1, 9, 501, 2, 2, 500, 1000, 'NOTEBOOK', 41)");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    t.DBEdit34Enter(t.DBEdit34);
    EXPECT_EQ(F(t, "CODIGO_BEM_INICIAL"), 41);
    // The other item is saved first and takes 41 and 42.
    Sql("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_BEM_ITEM(2); END;");
    Poe(t, "DESCRICAO_BEM", db::Value("BALANÇA"));
    t.Grava();
    EXPECT_EQ(Codigos(), "43 BALANÇA; 44 BALANÇA; 45 BALANÇA");
    EXPECT_EQ(F(t, "CODIGO_BEM_INICIAL"), 43);
    EXPECT_EQ(Valor("SELECT CODIGO_BEM_INICIAL FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 1").AsInteger(), 43);
  });
}

// A return from repair: the asset chosen fills every asset column of the item, brand and model
// descriptions included; the aggregate asset's code cleared clears its id and description.
TEST_F(NotaEntradaItemBem, AReturnFromRepairCopiesItsAsset) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OPERACAO_CONTROLE_PATRIMONIAL = 'R'");
  // Company 2 holds an asset of the same code, stored before company 1's: the invoice's company 1
  // gives the asset.
  Sql("DELETE FROM TALVO_FIS.BEM WHERE ID_BEM = 90040");
  Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, COMPLEMENTO, NUMERO_SERIE) VALUES"
      " (40, 40, 2, 'TRATOR DE ESTEIRA', 'Fazenda Uruguai', 'UY-1')");
  BalancaDeGancho();
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    Poe(t, "CODIGO_BEM", db::Value(40));
    t.DBEdit29Exit(t.DBEdit29);
    const struct {
      const char* campo;
      const char* valor;
    } esperados[] = {{"DESCRICAO_BEM", "BALANÇA DE GANCHO"}, {"ID_BEM", "90040"}, {"COMPLEMENTO_BEM", "Câmara 2"},
                     {"DESC_CATEGORIA", "Máquinas e equipamentos"}, {"CODIGO_MARCA_BEM", "2"},
                     {"DESC_MARCA_BEM", "Filizola"}, {"CODIGO_MODELO_BEM", "1"}, {"DESC_MODELO_BEM", "Balança de gancho"},
                     {"NUMERO_SERIE_BEM", "FZ-778"}, {"VIDA_UTIL_BEM", "8"}, {"VALOR_DEPRECIACAO_ACUMULADA", "750"},
                     {"CODIGO_OBJETO_CUSTO_BEM", "20"}, {"DESC_OBJETO_CUSTO", "Expedição"},
                     {"DESC_LOCAL", "Pátio de pesagem"}, {"RESPONSAVEL_BEM", "Marta Quevedo"}};
    for (const auto& e : esperados) EXPECT_EQ(t.MainTable->FieldByName(e.campo).AsString(), e.valor) << e.campo;
    Poe(t, "CODIGO_AGREGADO", db::Value(40));
    t.DBEdit35Exit(t.DBEdit35);
    EXPECT_EQ(F(t, "ID_AGREGADO"), 90040);
    EXPECT_EQ(t.MainTable->FieldByName("DESC_AGREGADO").AsString(), "BALANÇA DE GANCHO");
    Poe(t, "CODIGO_AGREGADO", db::Value());
    t.DBEdit35Exit(t.DBEdit35);
    EXPECT_TRUE(t.MainTable->FieldByName("ID_AGREGADO").IsNull());
    EXPECT_TRUE(t.MainTable->FieldByName("DESC_AGREGADO").IsNull());
    Descarta(t);
  });
}

// The model lookup lists the models of the item's brand, bound; without a brand it is empty, and a
// model code is only looked up in its brand.
TEST_F(NotaEntradaItemBem, TheModelLookupIsBoundToTheBrand) {
  Nota();
  AbreCabecalho();
  std::vector<int> linhas;
  dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& form) {
    auto& f = static_cast<TF_PesquisaGlobal2&>(form);
    linhas.push_back(f.Query.RecordCount());
    EXPECT_EQ(f.Query.SQL().Text().find("11"), std::string::npos) << "the brand is never statement text";
    return ui::mrCancel;
  });
  Modifica([&](Tela& t) {
    t.SpeedButton4->SetEnabled(true);
    t.SpeedButton4Click(t.SpeedButton4);
    Poe(t, "CODIGO_MARCA_BEM", db::Value(1));
    t.DBEdit25Exit(t.DBEdit25);
    EXPECT_EQ(F(t, "ID_MARCA_BEM"), 11);
    t.SpeedButton4Click(t.SpeedButton4);
    Poe(t, "CODIGO_MODELO_BEM", db::Value(1));
    t.DBEdit24Exit(t.DBEdit24);
    EXPECT_EQ(F(t, "ID_MODELO_BEM"), 21) << "model 1 of Toledo, not of Filizola";
    Descarta(t);
  });
  EXPECT_EQ(linhas, (std::vector<int>{0, 2}));
}

// The location split: 3 + 2 units on an item of 3 is refused with its message.
TEST_F(NotaEntradaItemBem, TheLocationSplitCannotPassTheQuantity) {
  Nota();
  Sql("DELETE FROM TALVO_FIS.LOCALIZACAO_BEM");
  AbreCabecalho();
  Modifica([&](Tela& t) {
    t.b_AdicionaHistoricoClick(t.b_AdicionaHistorico);
    t.Q_Localizacao_Bem.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(db::Value(10));
    t.Q_Localizacao_Bem.FieldByName("QUANTIDADE").SetValue(db::Value(2));
    t.Q_Localizacao_Bem.Post();
    EXPECT_EQ(t.qtde_objeto, 2);
    t.b_AdicionaHistoricoClick(t.b_AdicionaHistorico);
    t.Q_Localizacao_Bem.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(db::Value(20));
    t.Q_Localizacao_Bem.FieldByName("QUANTIDADE").SetValue(db::Value(2));
    Espera("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ");
    t.Q_Localizacao_Bem.Post();
    EXPECT_EQ(t.qtde_objeto, 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.LOCALIZACAO_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1"), 2);
    Descarta(t);
    Espera("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a quantidade "
           "Compra do Item da Nota! Deseja continuar?",
           ui::mrYes);
  });
}

// CIAP on an acquisition: the checks of "Gerar Parcelas", 90.00 in 48 instalments of cents adding
// to 90.00 dated from the entry month, the instalment check passing; switching CIAP off removes
// them and writes the item without credit. Pictures of the tab and of the CIAP page.
TEST_F(NotaEntradaItemBem, CiapInstalmentsAreGeneratedCheckedAndRemoved) {
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    Poe(t, "DESCRICAO_BEM", db::Value("BALANÇA RODOVIÁRIA"));
    Poe(t, "ID_CATEGORIA_BEM", db::Value(1));
    t.DBEdit22Exit(t.DBEdit22);
    Poe(t, "CODIGO_MARCA_BEM", db::Value(1));
    t.DBEdit25Exit(t.DBEdit25);
    Poe(t, "CODIGO_MODELO_BEM", db::Value(1));
    t.DBEdit24Exit(t.DBEdit24);
    Poe(t, "GERAR_CIAP_BEM", db::Value(1));
    t.cbGerarCIAPClick(t.cbGerarCIAP);
    EXPECT_TRUE(t.bGerarParcelas->Visible());
    EXPECT_FALSE(t.cbNumeroParcela->Visible()) << "an acquisition has 48";
    EXPECT_EQ(F(t, "NUMERO_PARCELA_CIAP_BEM"), 48);
    Espera("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!");
    EXPECT_THROW(t.bGerarParcelasClick(t.bGerarParcelas), ui::EAbort);
    // A credit not below the unit value is refused by the quiet write.
    Poe(t, "VALOR_BASE_CIAP_BEM", db::Value(500));
    Espera("ATENÇÃO! O valor ICMS unitário do CIAP 500,00 (Aba Patrimônio) deve ser menor que o valor unitário do item "
           "500,00");
    EXPECT_THROW(t.bGerarParcelasClick(t.bGerarParcelas), ui::EAbort);
    Poe(t, "VALOR_BASE_CIAP_BEM", db::Value(90));
    t.DBValorCreditoExit(t.DBValorCredito);
    EXPECT_EQ(F(t, "VALOR_ORIGINAL_CIAP_BEM"), 90);
    t.bGerarParcelasClick(t.bGerarParcelas);
    EXPECT_EQ(t.Q_CiapBem.RecordCount(), 48);
    EXPECT_DOUBLE_EQ(t.Q_CiapBem.FieldByName("TOTAL_PARCELAS").AsFloat(), 90);
    // The grid shows the third decimal, as its footer does (the package stores whole cents).
    EXPECT_EQ(t.cxgCiap->Columns()[3]->CellText(t.cxgCiap->RecordOfViewRow(0)), "R$ 1,870");
    EXPECT_EQ(t.cxgCiap->FooterTextOfColumn(t.cxgCiap->Columns()[3]), "R$ 90,000");
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = 1")
                         .AsFloat(),
                     90);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1 AND VALOR_BASE_CIAP = 90"), 3);
    const db::DateParts entrada = db::DecodeDateTime(hoje);
    EXPECT_EQ(t.Q_CiapBem.FieldByName("MES").AsString(), (entrada.month < 10 ? "0" : "") + std::to_string(entrada.month));
    EXPECT_TRUE(t.validaSomaParcelaCIAPBem());

    t.PageControl1->SetActivePage(t.TabSheet1);
    t.pcPatrimonio->SetActivePage(t.TabSheet4);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-patrimonio").empty());
    t.pcPatrimonio->SetActivePage(t.tsCiap);
    t.pcPatrimonioChange(t.pcPatrimonio);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&t, "TF_Nota_Entrada_Detalhe_Item_Novo-ciap").empty());

    // Switched off: the instalments go and the item keeps no credit.
    if (t.MainTable->State() == db::DataSetState::Browse) t.MainTable->Edit();
    t.cbGerarCIAP->SetChecked(false);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP"), 0);
    EXPECT_EQ(Valor("SELECT VALOR_BASE_CIAP_BEM FROM TALVO_MAT.ITEM_ENTRADA").AsFloat(), 0);
    EXPECT_EQ(Valor("SELECT GERAR_CIAP_BEM FROM TALVO_MAT.ITEM_ENTRADA").AsFloat(), 0);
    EXPECT_FALSE(t.DBValorCredito->Visible());
  });
}

// A transfer: the count is chosen (the instalment value proposed from it) and the instalments add
// up to the credit; no count chosen is refused.
TEST_F(NotaEntradaItemBem, ATransferChoosesItsInstalments) {
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET OPERACAO_CONTROLE_PATRIMONIAL = 'T'");
  Nota();
  AbreCabecalho();
  Modifica([&](Tela& t) {
    Poe(t, "DESCRICAO_BEM", db::Value("BALANÇA RODOVIÁRIA"));
    Poe(t, "GERAR_CIAP_BEM", db::Value(1));
    t.cbGerarCIAPClick(t.cbGerarCIAP);
    EXPECT_TRUE(t.cbNumeroParcela->Visible());
    EXPECT_TRUE(t.MainTable->FieldByName("NUMERO_PARCELA_CIAP_BEM").IsNull());
    Poe(t, "VALOR_BASE_CIAP_BEM", db::Value(100));
    t.DBValorCreditoExit(t.DBValorCredito);
    Poe(t, "NUMERO_PARCELA_CIAP_BEM", db::Value());
    Espera("O número de parcelas do CIAP deve ser informado. Por favor verifique!");
    EXPECT_THROW(t.bGerarParcelasClick(t.bGerarParcelas), ui::EAbort);
    t.cbNumeroParcela->PickItem(10);
    EXPECT_EQ(F(t, "NUMERO_PARCELA_CIAP_BEM"), 10);
    EXPECT_DOUBLE_EQ(t.edtValorParcela->Value(), 10);
    t.cbNumeroParcela->PickItem(8);
    EXPECT_DOUBLE_EQ(t.edtValorParcela->Value(), 12.5);
    t.cbNumeroParcela->PickItem(10);
    Poe(t, "VALOR_ORIGINAL_CIAP_BEM", db::Value(150));
    t.bGerarParcelasClick(t.bGerarParcelas);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE VALOR = 10"), 10);
    EXPECT_TRUE(t.validaSomaParcelaCIAPBem());
    EXPECT_FALSE(t.cxgCiap->Columns()[3]->ReadOnly()) << "a transfer's values are edited";
    Descarta(t);
  });
}

}  // namespace
}  // namespace nota_entrada_teste

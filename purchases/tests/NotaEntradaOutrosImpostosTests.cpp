// " Outros Impostos " of the purchase invoice's taxes tab: the tax types offered and saved by
// country, category and freight rule, the retention codes, the base against the invoice's total,
// the value from base and rate and the released value, the read-only invoice, the withholding
// check before payables and the withheld amount, and the payable titles of withheld taxes kept in
// step with their lines; on both back-ends.
#include <gtest/gtest.h>

#include <set>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

namespace nota_entrada_teste {
namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;

class NotaEntradaOutrosImpostos : public NotaEntradaFixture {
public:
  // Company 1 in Brazil (55); category 1 books a debit account, so the group shows. Tax types:
  // 3 PIS, 8, 11 ISS (plain taxes); 20 IRRF withheld, declared (retention code), with a title
  // configured for company 1; 21 CSRF withheld at the fixed 4,65 %, no title configured, not in
  // the financial value; 22 INSS withheld with a cumulative base and no title; 23 only for category
  // 1, 26 only for category 2; 24 not Brazil's; 25 not for purchases.
  void Tipos() {
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTA_DEBITO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA IN (1, 2)");
    Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE,"
        " BASE_CALCULO_CUMULATIVA, TIPO_ALIQUOTA_IMP_RETENCAO, ALIQUOTA_FIXA_IMP_RETENCAO, INCLUIR_DIRF,"
        " PERMITIR_TODAS_CATEGORIAS, GERA_TITULO_PAGAR, CONSIDERA_VALOR_FINANCEIRO) VALUES"
        " (3, 'PIS', 1, 0, 0, NULL, NULL, 0, NULL, 0, 0), (8, 'Tipo 8', 1, 0, 0, NULL, NULL, 0, NULL, 0, 0),"
        " (11, 'ISS', 1, 0, 0, NULL, NULL, 0, NULL, 0, 0),"
        " (20, 'IRRF retido', 1, 1, 0, 'V', NULL, 1, 1, 1, 1),"
        " (21, 'CSRF retido', 1, 1, 0, 'F', 4.65, 0, 1, 1, 0),"
        " (22, 'INSS retido', 1, 1, 1, NULL, NULL, 0, 1, 0, 0),"
        " (23, 'Taxa da categoria 1', 1, 0, 0, NULL, NULL, 0, 0, 0, 0),"
        " (24, 'Imposto de outro país', 1, 0, 0, NULL, NULL, 0, 1, 0, 0),"
        " (25, 'Só de saída', 0, 0, 0, NULL, NULL, 0, 1, 0, 0),"
        " (26, 'Taxa da categoria 2', 1, 0, 0, NULL, NULL, 0, 0, 0, 0)");
    for (int t : {3, 8, 11, 20, 21, 22, 23, 25, 26})
      Sql("INSERT INTO TALVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, :t)", {{"t", t}});
    Sql("INSERT INTO TALVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (2, 24)");
    Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (CODIGO_TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA)"
        " VALUES (23, 1), (26, 2)");
    Sql("INSERT INTO TALVO_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES"
        " (1, 1708, 'Remuneração de serviços profissionais'), (2, 5952, 'Retenção de contribuições')");
    Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_RET_PERMITIDO (CODIGO_TIPO_IMPOSTO, ID_TIPO_RETENCAO_IRRF) VALUES"
        " (20, 1), (21, 2)");
    Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, DIA_VENCIMENTO) VALUES (1, 20, 1, 11, 7, 20)");
  }
  // Invoice 1 (total 100,00) opened for editing on the taxes tab.
  void Abre(const char* situacao = "A", int frete = 0) {
    Tipos();
    Insere({.seq = 1, .situacao = situacao, .chave = Chave(1, 1, hoje)});
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = :f WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1", {{"f", frete}});
    Lista();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    D().MainTable = &Q();
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // Adds one line through the dialog; 'preenche' types it and says whether to save.
  void Adiciona(const std::function<void(Dialogo&, db::DataSet&)>& preenche) {
    dialogs->On("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& form) {
      auto& f = static_cast<Dialogo&>(form);
      preenche(f, *f.MainTable);
      return ui::mrOk;
    });
    D().b_add_tributacaoClick(D().b_add_tributacao);
  }
  // Types the tax type as the clerk does: the code, then leaving the edit.
  static void Tipo(Dialogo& f, db::DataSet& t, int tipo) {
    t.FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(tipo);
    f.DBEdit4Exit(f.DBEdit4);
  }
  // Saves; false when a check refused it (the line stays in the dialog).
  static bool Salva(Dialogo& f) {
    // The edits show what the test put in the fields: leaving the one with the focus writes its text back.
    for (ui::DBEdit* e : {f.DBEdit4, f.DBEdit5, f.DBEdit1, f.DBEdit2, f.DBEdit3}) e->Refresh();
    try {
      f.Grava();
      return true;
    } catch (const ui::EAbort&) {
      return false;
    }
  }
  std::string Linhas() {
    auto st = session->Prepare(
        "SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, DESTACADO, ID_TIPO_RETENCAO_IRRF,"
        " LIBERADO_IMPOSTO_CREDITADO, ORIGEM, CODIGO_TIPO_TRIBUTACAO FROM TALVO_MAT.TRIBUTACAO_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 1 ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA");
    std::string texto;
    while (st.Step()) {
      char linha[160];
      std::snprintf(linha, sizeof linha, "%lld %.2f %.4f %.2f d%lld r%s l%lld %s k%lld\n",
                    static_cast<long long>(st.Column(0).AsInteger()), st.Column(1).AsFloat(), st.Column(2).AsFloat(),
                    st.Column(3).AsFloat(), static_cast<long long>(st.Column(4).AsInteger()),
                    st.Column(5).IsNull() ? "-" : st.Column(5).AsString().c_str(),
                    static_cast<long long>(st.Column(6).AsInteger()), st.Column(7).AsString().c_str(),
                    static_cast<long long>(st.Column(8).AsInteger()));
      texto += linha;
    }
    return texto;
  }
  // The codes the tax-type lookup lists.
  std::set<int> Oferecidos() {
    std::set<int> codigos;
    Adiciona([&](Dialogo& f, db::DataSet&) {
      dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
        auto& p = static_cast<TF_PesquisaGlobal&>(form);
        for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
          codigos.insert(static_cast<int>(p.Query.FieldByName("Código").AsFloat()));
        return ui::mrCancel;
      });
      f.b_impostoClick(f.b_imposto);
      f.Cancela();
    });
    return codigos;
  }
};

// Whatever the lookup offers the save takes, and the other way round: Brazil's types for purchases
// allowed for the category, without the main taxes (a freight invoice may take the ISS).
TEST_F(NotaEntradaOutrosImpostos, TheTypesOfferedAreTheTypesSaved) {
  for (int frete : {0, 1}) {
    SCOPED_TRACE(frete);
    Abre("A", frete);
    ASSERT_TRUE(D().GrOutrosImpostos->Visible());
    const std::set<int> esperados = frete ? std::set<int>{11, 20, 21, 22, 23} : std::set<int>{20, 21, 22, 23};
    EXPECT_EQ(Oferecidos(), esperados);
    std::set<int> gravados;
    for (int tipo : {3, 8, 11, 20, 21, 22, 23, 24, 25, 26}) {
      SCOPED_TRACE(tipo);
      Adiciona([&](Dialogo& f, db::DataSet& t) {
        // A type outside the lookup's rule is still read for its retention panel; its category warns.
        if (tipo == 26) Espera("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                               "Verifique o cadastro de Tipo Imposto!");
        try {
          Tipo(f, t, tipo);
        } catch (const ui::EAbort&) {
        }
        if (tipo == 20) t.FieldByName("CODIGO_RETENCAO").SetAsFloat(1708);
        t.FieldByName("BASE_CALCULO").SetAsFloat(10);
        // The type field keeps the focus after its warning: saving leaves it again, and it stops there.
        if (tipo == 26) Espera("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                               "Verifique o cadastro de Tipo Imposto!");
        else if (!esperados.count(tipo)) Espera("Tipo imposto inválido !");
        if (Salva(f)) gravados.insert(tipo);
        else f.Cancela();
      });
      EXPECT_EQ(messages->Pending(), 0u) << tipo;
    }
    EXPECT_EQ(gravados, esperados);
    Q().Cancel();
    Sql("DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA");
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
    for (const char* t : {"TIPO_IMPOSTO_TITULO", "TIPO_IMPOSTO_RET_PERMITIDO", "TIPO_RETENCAO_IRRF",
                          "TIPO_IMPOSTO_CATEGORIA_ENTRADA", "PAIS_TIPO_IMPOSTO", "TIPO_IMPOSTO"})
      Sql(std::string("DELETE FROM TALVO_FIS.") + t);
  }
}

// Outside Brazil the save takes any of the country's types for purchases; the lookup still leaves out
// the main taxes. The lines shown are all the invoice's typed lines.
TEST_F(NotaEntradaOutrosImpostos, ACompanyAbroadTakesItsCountrysTypes) {
  Tipos();
  Sql("INSERT INTO TALVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (2, 3)");
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 598 WHERE CODIGO_EMPRESA = 1");  // Uruguay
  Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
  Lista();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  D().MainTable = &Q();
  Q().Edit();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(Oferecidos(), std::set<int>{24});
  std::set<int> gravados;
  for (int tipo : {3, 21, 24}) {
    SCOPED_TRACE(tipo);
    Adiciona([&](Dialogo& f, db::DataSet& t) {
      Tipo(f, t, tipo);
      t.FieldByName("BASE_CALCULO").SetAsFloat(10);
      if (tipo == 21) Espera("Tipo imposto inválido !");
      if (Salva(f)) gravados.insert(tipo);
      else f.Cancela();
    });
  }
  EXPECT_EQ(gravados, (std::set<int>{3, 24}));
  EXPECT_EQ(D().Q_Outra_Tributacao.RecordCount(), 2);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// A declared type asks for its retention code: none, 0 or another type's code refused, the allowed
// one stored by its id; a type not declared hides the code and stores none. A withheld tax is not
// printed on the invoice; the lines stay when the item taxes are made again.
TEST_F(NotaEntradaOutrosImpostos, RetentionCodes) {
  Abre();
  Adiciona([&](Dialogo& f, db::DataSet& t) {
    EXPECT_EQ(f.Caption(), "Detalhes Imposto");
    EXPECT_TRUE(f.DBEdit4->Enabled());
    Tipo(f, t, 20);
    EXPECT_TRUE(f.PanelCodigoRetencao->Visible());
    EXPECT_EQ(t.FieldByName("NOME_IMPOSTO").AsString(), "IRRF retido");
    t.FieldByName("BASE_CALCULO").SetAsFloat(100);
    t.FieldByName("ALIQUOTA").SetAsFloat(1.5);
    f.DBEdit2Exit(f.DBEdit2);
    const char* naoLocalizado = "Atenção! Código Retenção não localizado. Por favor verifique.";
    const char* naoPermitido =
        "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!";
    // The code field has the focus: saving leaves it first, and its check stops the save.
    Espera(naoLocalizado);
    EXPECT_FALSE(Salva(f));
    t.FieldByName("CODIGO_RETENCAO").SetAsFloat(0);
    Espera(naoLocalizado);
    EXPECT_THROW(f.DBEdit5Exit(f.DBEdit5), ui::EAbort);
    t.FieldByName("CODIGO_RETENCAO").SetAsFloat(5952);
    Espera(naoPermitido);
    EXPECT_THROW(f.DBEdit5Exit(f.DBEdit5), ui::EAbort);
    Espera(naoPermitido);
    EXPECT_FALSE(Salva(f));
    // The lookup lists the type's own codes.
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
      auto& p = static_cast<TF_PesquisaGlobal&>(form);
      EXPECT_EQ(p.Query.RecordCount(), 1);
      EXPECT_EQ(p.Query.FieldByName("Código Retenção").AsInteger(), 1708);
      return ui::mrOk;
    });
    f.b_CodigoRetencaoClick(f.b_CodigoRetencao);
    EXPECT_EQ(t.FieldByName("DESCRICAO_CODIGO_RETENCAO").AsString(), "Remuneração de serviços profissionais");
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo").empty());
    EXPECT_TRUE(Salva(f));
  });
  // A type not declared: the code typed before is dropped with the panel.
  Adiciona([&](Dialogo& f, db::DataSet& t) {
    t.FieldByName("CODIGO_RETENCAO").SetAsFloat(5952);
    Tipo(f, t, 23);
    EXPECT_FALSE(f.PanelCodigoRetencao->Visible());
    EXPECT_TRUE(t.FieldByName("CODIGO_RETENCAO").IsNull());
    t.FieldByName("BASE_CALCULO").SetAsFloat(40);
    t.FieldByName("ALIQUOTA").SetAsFloat(2);
    f.DBEdit2Exit(f.DBEdit2);
    EXPECT_TRUE(Salva(f));
  });
  const std::string linhas = "20 100.00 1.5000 1.50 d0 r1 l0 M k1\n23 40.00 2.0000 0.80 d1 r- l0 M k1\n";
  EXPECT_EQ(Linhas(), linhas);
  EXPECT_EQ(D().Q_Outra_Tributacao.RecordCount(), 2);
  ASSERT_TRUE(D().Q_Outra_Tributacao.Locate("CODIGO_TIPO_IMPOSTO", db::Value(20)));
  EXPECT_EQ(D().Q_Outra_Tributacao.FieldByName("CODIGO_RETENCAO").AsInteger(), 1708);
  // Items saved again make their tax lines again: the typed ones stay.
  D().GeraTributacaoItens();
  EXPECT_EQ(Linhas(), linhas);
  EXPECT_EQ(messages->Pending(), 0u);
  // The tab as the clerk sees it.
  D().PageControl1->SetActivePage(D().TabSheetImpostos);
  D().resize(1100, 720);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-outros-impostos").empty());
  Q().Cancel();
}

// A base equal to the invoice's total (to the cent) is taken, a cent above refused, unless the
// type's base adds up over invoices.
TEST_F(NotaEntradaOutrosImpostos, TheBaseAgainstTheInvoiceTotal) {
  Abre();
  const struct {
    int tipo;
    double base;
    bool aceita;
  } casos[] = {{23, 100.00, true}, {23, 100.004, true}, {23, 100.01, false}, {22, 150.00, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.base);
    Adiciona([&](Dialogo& f, db::DataSet& t) {
      Tipo(f, t, k.tipo);
      t.FieldByName("BASE_CALCULO").SetAsFloat(k.base);
      if (!k.aceita) {
        Espera("ATENÇÃO: a base de cálculo informada (100,01) está maior que o total da nota (100,00)");
        EXPECT_FALSE(Salva(f));
        f.Cancela();
      } else {
        EXPECT_TRUE(Salva(f));
      }
    });
  }
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA"), 3);
  Q().Cancel();
}

// The fixed rate comes with its type and locks the rate; the value is base × rate in cents; a value
// typed under "Alterar o valor do imposto" is kept while the base and rate stay, and made again
// when either changes.
TEST_F(NotaEntradaOutrosImpostos, TheValueFromBaseAndRateAndTheReleasedValue) {
  Abre();
  Adiciona([&](Dialogo& f, db::DataSet& t) {
    Tipo(f, t, 21);
    EXPECT_DOUBLE_EQ(t.FieldByName("ALIQUOTA").AsFloat(), 4.65);
    EXPECT_FALSE(f.DBEdit2->Enabled());
    const struct {
      double base, valor;
    } contas[] = {{33.33, 1.55}, {10.10, 0.47}, {99.99, 4.65}, {0.01, 0.00}};
    for (const auto& c : contas) {
      t.FieldByName("BASE_CALCULO").SetAsFloat(c.base);
      f.DBEdit1Exit(f.DBEdit1);
      EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(), c.valor) << c.base;
    }
    EXPECT_TRUE(f.DBEdit3->ReadOnly());
    f.chkLiberadoImposto->SetChecked(true);
    EXPECT_FALSE(f.DBEdit3->ReadOnly());
    t.FieldByName("IMPOSTO_CREDITADO").SetAsFloat(0.50);
    f.DBEdit1Exit(f.DBEdit1);  // the base unchanged
    EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(), 0.50);
    EXPECT_TRUE(Salva(f));
  });
  EXPECT_EQ(Linhas(), "21 0.01 4.6500 0.50 d0 r- l1 M k1\n");
  // Changed again: the released value stays until the base changes.
  dialogs->On("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& form) {
    auto& f = static_cast<Dialogo&>(form);
    db::DataSet& t = *f.MainTable;
    EXPECT_FALSE(f.DBEdit4->Enabled());
    EXPECT_FALSE(f.DBEdit2->Enabled());  // a fixed rate stays locked
    EXPECT_TRUE(f.chkLiberadoImposto->Checked());
    f.DBEdit1Exit(f.DBEdit1);
    EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(), 0.50);
    t.FieldByName("BASE_CALCULO").SetAsFloat(50);
    f.DBEdit1Exit(f.DBEdit1);
    EXPECT_FALSE(f.chkLiberadoImposto->Checked());
    EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(), 2.32);  // 2,325: the half to the even cent
    EXPECT_TRUE(Salva(f));
    return ui::mrOk;
  });
  ASSERT_TRUE(D().b_modifica_tributacao->Enabled());
  D().b_modifica_tributacaoClick(D().b_modifica_tributacao);
  EXPECT_EQ(Linhas(), "21 50.00 4.6500 2.32 d0 r- l0 M k1\n");
  // A rate typed on a type without a fixed one also clears the release.
  Adiciona([&](Dialogo& f, db::DataSet& t) {
    Tipo(f, t, 23);
    EXPECT_TRUE(f.DBEdit2->Enabled());
    t.FieldByName("BASE_CALCULO").SetAsFloat(80);
    t.FieldByName("ALIQUOTA").SetAsFloat(3);
    f.DBEdit2Exit(f.DBEdit2);
    f.chkLiberadoImposto->SetChecked(true);
    t.FieldByName("IMPOSTO_CREDITADO").SetAsFloat(9.99);
    t.FieldByName("ALIQUOTA").SetAsFloat(2.5);
    f.DBEdit2Exit(f.DBEdit2);
    EXPECT_FALSE(f.chkLiberadoImposto->Checked());
    EXPECT_DOUBLE_EQ(t.FieldByName("IMPOSTO_CREDITADO").AsFloat(), 2.00);
    f.Cancela();
  });
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// A closed invoice shows its lines read-only and offers no delete; a generated line is neither
// changed nor deleted; a line typed by hand is deleted after the question.
TEST_F(NotaEntradaOutrosImpostos, ClosedInvoicesAndGeneratedLines) {
  Abre();
  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) VALUES"
      " (9001, 1, 22, 1, 100, 11, 11, 'A'), (9002, 1, 23, 1, 50, 2, 1, 'M')");
  D().AbreOutrosImpostos();
  ASSERT_TRUE(D().Q_Outra_Tributacao.Locate("ORIGEM", db::Value("A")));
  EXPECT_FALSE(D().b_modifica_tributacao->Enabled());
  EXPECT_FALSE(D().b_del_tributacao->Enabled());
  ASSERT_TRUE(D().Q_Outra_Tributacao.Locate("ORIGEM", db::Value("M")));
  EXPECT_TRUE(D().b_modifica_tributacao->Enabled());
  EXPECT_TRUE(D().b_del_tributacao->Enabled());
  // Ctrl+Del on the grid (its menu's "Exclui") clicks the delete button; the generated lines are made
  // again from the items with the deletion.
  Espera("Deseja excluir registro?", ui::mrYes);
  EXPECT_TRUE(D().grd_OutrosImpostos->GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ctrl+Del")));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'M'"), 0);
  EXPECT_EQ(messages->Pending(), 0u);

  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) VALUES"
      " (9003, 1, 23, 1, 50, 2, 1, 'M')");
  C("SITUACAO").SetAsString("F");
  D().AbreOutrosImpostos();
  dialogs->On("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& form) {
    auto& f = static_cast<Dialogo&>(form);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f.DBEdit4, f.DBEdit5, f.DBEdit1, f.DBEdit2, f.DBEdit3,
                                                              f.b_imposto, f.b_CodigoRetencao, f.chkLiberadoImposto,
                                                              f.B_Grava, f.B_Novo})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    return ui::mrCancel;
  });
  D().b_modifica_tributacaoClick(D().b_modifica_tributacao);
  Q().Cancel();
}

// Once the supplier has a title on the invoice, the title of a withheld tax follows its line as the
// clerk adds, changes and deletes it.
TEST_F(NotaEntradaOutrosImpostos, ATypedWithholdingCarriesItsTitle) {
  Abre();
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
      " VALOR, DATA_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (501, 1, '1', 10, 98.50, :d, 1)",
      {db::Param{"d", db::Value(db::EncodeDate(2027, 3, 10)), true}});
  const auto titulo = [&] {
    return Valor("SELECT MAX(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL");
  };
  Adiciona([&](Dialogo& f, db::DataSet& t) {
    Tipo(f, t, 20);
    t.FieldByName("CODIGO_RETENCAO").SetAsFloat(1708);
    t.FieldByName("BASE_CALCULO").SetAsFloat(100);
    t.FieldByName("ALIQUOTA").SetAsFloat(1.5);
    f.DBEdit2Exit(f.DBEdit2);
    EXPECT_TRUE(Salva(f));
  });
  EXPECT_DOUBLE_EQ(titulo().AsFloat(), 1.50);
  EXPECT_EQ(Valor("SELECT MAX(CODIGO_FORNECEDOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL")
                .AsInteger(),
            11);
  dialogs->On("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& form) {
    auto& f = static_cast<Dialogo&>(form);
    f.MainTable->FieldByName("BASE_CALCULO").SetAsFloat(60);
    f.DBEdit1Exit(f.DBEdit1);
    EXPECT_TRUE(Salva(f));
    return ui::mrOk;
  });
  D().b_modifica_tributacaoClick(D().b_modifica_tributacao);
  EXPECT_DOUBLE_EQ(titulo().AsFloat(), 0.90);
  Espera("Deseja excluir registro?", ui::mrYes);
  D().b_del_tributacaoClick(D().b_del_tributacao);
  EXPECT_TRUE(titulo().IsNull());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), 1);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// Before payables: every withheld type giving titles needs its title settings for the company, all
// missing ones named at once. The withheld amount the supplier's titles leave out.
TEST_F(NotaEntradaOutrosImpostos, TheWithholdingCheckAndTheWithheldAmount) {
  Abre();
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE,"
      " GERA_TITULO_PAGAR, CONSIDERA_VALOR_FINANCEIRO) VALUES (27, 'PCC retido', 1, 1, 1, 1)");
  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, ORIGEM) VALUES"
      " (9001, 1, 20, 1, 1.50, 'M'), (9002, 1, 21, 1, 4.65, 'M'), (9003, 1, 22, 1, 11.00, 'M'),"
      " (9004, 1, 23, 1, 0.80, 'M'), (9005, 1, 27, 1, 3.00, 'M'), (9006, 1, 21, 1, 1.00, 'M')");
  EsperaCaixa("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n"
              "Tipo Imposto: \n21-CSRF retido\n27-PCC retido",
              "Atenção");
  EXPECT_FALSE(D().Valida_GeracaoTitPagar_ImpostosRetidos(1));
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA,"
      " CODIGO_FORNECEDOR, DIA_VENCIMENTO) VALUES (2, 21, 1, 11, 10), (3, 27, 2, 11, 10)");
  EsperaCaixa("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n"
              "Tipo Imposto: \n27-PCC retido",
              "Atenção");
  EXPECT_FALSE(D().Valida_GeracaoTitPagar_ImpostosRetidos(1));
  Sql("UPDATE TALVO_FIS.TIPO_IMPOSTO_TITULO SET CODIGO_EMPRESA = 1 WHERE ID_TIPO_IMPOSTO_TITULO = 3");
  EXPECT_TRUE(D().Valida_GeracaoTitPagar_ImpostosRetidos(1));
  EXPECT_EQ(messages->Pending(), 0u);
  // 20 and 27 give titles and count; 22 gives none; 21 gives titles outside the financial value; 23 is no withholding.
  EXPECT_DOUBLE_EQ(D().ValorImpostosRetidos(1), 1.50 + 11.00 + 3.00);
  Q().Cancel();
}

// The titles of withheld taxes follow their lines while the supplier has a title on the invoice:
// made by the type's settings, changed with the line, kept once paid, gone with the supplier's last
// title; a line key limits the work to that line.
TEST_F(NotaEntradaOutrosImpostos, WithheldTaxTitlesFollowTheirLines) {
  Tipos();
  Insere({.seq = 1, .numero = 777, .chave = Chave(1, 1, hoje)});
  Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
      " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, ORIGEM) VALUES"
      " (9001, 1, 20, 1, 1.50, 'M'), (9002, 1, 21, 1, 4.65, 'M'), (9003, 1, 22, 1, 11.00, 'M')");
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO_TITULO (ID_TIPO_IMPOSTO_TITULO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA,"
      " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, DIA_VENCIMENTO) VALUES (2, 21, 1, 12, 8, 31)");
  const auto atualiza = [&](db::Value linha) {
    Sql("BEGIN TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO(1, :l, 1); END;", {{"l", linha}});
  };
  const auto titulos = [&]() {
    auto st = session->Prepare(
        "SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA, NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, VALOR,"
        " DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL"
        " ORDER BY SEQUENCIAL_TRIBUTACAO_ENTRADA");
    std::string texto;
    while (st.Step()) {
      const db::DateParts d = db::DecodeDateTime(st.Column(5).AsFloat());
      char linha[160];
      std::snprintf(linha, sizeof linha, "%lld %s f%lld e%lld %.2f %02d/%02d/%d\n",
                    static_cast<long long>(st.Column(0).AsInteger()), st.Column(1).AsString().c_str(),
                    static_cast<long long>(st.Column(2).AsInteger()), static_cast<long long>(st.Column(3).AsInteger()),
                    st.Column(4).AsFloat(), d.day, d.month, d.year);
      texto += linha;
    }
    return texto;
  };
  // No supplier title: nothing withheld yet.
  atualiza(db::Value());
  EXPECT_EQ(titulos(), "");
  const auto fornecedor = [&](int seq, int ano, int mes, int dia) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " VALOR, DATA_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:s, 1, '777', 10, 50, :d, 1)",
        {{"s", seq}, db::Param{"d", db::Value(db::EncodeDate(ano, mes, dia)), true}});
  };
  fornecedor(501, 2027, 1, 25);
  fornecedor(502, 2026, 12, 28);
  atualiza(db::Value());
  // Due the month after the earliest supplier title; the 31st falls on the month's last day.
  EXPECT_EQ(titulos(), "9001 777-20 f11 e7 1.50 20/01/2027\n9002 777-21 f12 e8 4.65 31/01/2027\n");
  // A line changed and the supplier's first title gone: the unpaid titles follow; a paid one stays.
  Sql("UPDATE TALVO_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = 2.00 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA IN (9001, 9002)");
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET VALOR_PAGO = 4.65 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9002");
  Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 502");
  atualiza(db::Value(9001));
  EXPECT_EQ(titulos(), "9001 777-20 f11 e7 2.00 20/02/2027\n9002 777-21 f12 e8 4.65 31/01/2027\n");
  atualiza(db::Value());
  EXPECT_EQ(titulos(), "9001 777-20 f11 e7 2.00 20/02/2027\n9002 777-21 f12 e8 4.65 31/01/2027\n");
  // The line's value gone to 0 and then the supplier's last title: only the paid title remains.
  Sql("UPDATE TALVO_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = 0 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9001");
  atualiza(db::Value(9002));
  EXPECT_EQ(titulos(), "9001 777-20 f11 e7 2.00 20/02/2027\n9002 777-21 f12 e8 4.65 31/01/2027\n");
  Sql("UPDATE TALVO_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = 2.00 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 9001");
  Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 501");
  atualiza(db::Value(0));
  EXPECT_EQ(titulos(), "9002 777-21 f12 e8 4.65 31/01/2027\n");
}

}  // namespace
}  // namespace nota_entrada_teste

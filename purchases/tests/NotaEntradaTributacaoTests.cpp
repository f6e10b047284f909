// The header form's tax lines ("Imp&ostos"): the nature checked against the parties' states,
// "Processar" making the generated lines again and keeping those typed by hand, the hand-line
// dialog and the deletion rules; the export-invoice links of "Invoices" and the import-declaration
// check of an item; on both back-ends.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaTributacao : public NotaEntradaFixture {
public:
  // Invoice 1 of supplier 10 (MS, as company 1) in a category that books taxes, with two items of
  // 1102: one taxed at 12 %, one exempt.
  void Abre(const char* flags = "LIVRO_FISCAL = 1") {
    Sql(std::string("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ") + flags + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1102', 'Compra para comercialização', 'DE', 'E'), ('2102', 'Compra de fora do estado', 'FE', 'E'),"
        " ('3102', 'Compra do exterior', 'EI', 'E'), ('1556', 'Compra de material de uso', 'DE', 'E'),"
        " ('5102', 'Venda de mercadoria', 'DE', 'S')");
    Sql("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
        " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO, CODIGO_EMPRESA) VALUES"
        " (1, '1102', 1, 2, 'Isenção do RICMS, anexo I', NULL), (2, '1102', 1, 3, 'Outras: mercadoria em demonstração', 2),"
        " (3, '1102', 1, 3, 'Outras do ICMS', NULL)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (7, 'SAL MINERAL')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (3, 'Almoxarifado central', 'A', 1, 1)");
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Item(1, "1102", 1000.00, 1000.00, 12, 120.00, 1);
    Item(2, "1102", 250.10, 0, 0, 0, 2);
    Lista();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    D().MainTable = &Q();
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  void Item(int seq, const char* cfop, double valor, double base, double aliquota, double icms, int tipo) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO,"
        " VALOR_TOTAL, VALOR_MERCADORIA, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE, CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (:s, 1, :c, :v, :v, :b, :a, :i, :t, 7, 3)",
        {{"s", seq}, {"c", cfop}, {"v", valor}, {"b", base}, {"a", aliquota}, {"i", icms}, {"t", tipo}});
  }
  // The invoice's stored lines as "tax/nature/kind base value origin", in key order.
  std::string Linhas() {
    auto st = session->Prepare(
        "SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO,"
        " ORIGEM, OBSERVACOES FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"
        " ORDER BY ORIGEM, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO");
    std::string texto;
    while (st.Step()) {
      char linha[200];
      std::snprintf(linha, sizeof linha, "%lld/%s/%lld %.2f %.2f %s%s%s\n",
                    static_cast<long long>(st.Column(0).AsInteger()), st.Column(1).AsString().c_str(),
                    static_cast<long long>(st.Column(2).AsInteger()), st.Column(3).AsFloat(), st.Column(4).AsFloat(),
                    st.Column(5).AsString().c_str(), st.Column(6).IsNull() ? "" : " ",
                    st.Column(6).IsNull() ? "" : st.Column(6).AsString().c_str());
      texto += linha;
    }
    return texto;
  }
  void MostraImpostos() {
    D().PageControl1->SetActivePage(D().TabSheetImpostos);
    D().PageControl1Change(D().PageControl1);
  }
  // The current line of the grid positioned on the line of that origin.
  bool VaiPara(const char* origem) { return D().Q_Grid_Tributacao.Locate("ORIGEM", db::Value(origem)); }
};

// The nature against the parties' states: the three rules in order, none for a freight document or
// a company of country 5860; an unknown nature; each failure reported and marked while the form is
// hidden, the nature still used.
TEST_F(NotaEntradaTributacao, TheNatureAgainstThePartiesStates) {
  Abre();
  const struct {
    const char* uf;  // the other party's state (the company's is MS)
    const char* natureza;
    int frete, pais;
    const char* erro;  // empty: accepted
  } casos[] = {
      {"MS", "1102", 0, 1058, ""},
      {"MS", "2102", 0, 1058, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
      {"MS", "3102", 0, 1058, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
      {"EX", "1102", 0, 1058, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
      {"EX", "3102", 0, 1058, ""},
      {"SP", "1102", 0, 1058, "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
      {"SP", "2102", 0, 1058, ""},
      {"SP", "01102", 1, 1058, ""},  // a freight document: no rule; leading zeros name the same nature
      {"EX", "2102", 0, 5860, ""},   // country 5860: no rule
      {"MS", "9999", 0, 1058, "CFOP inexistente !"},
      {"MS", "0", 0, 1058, "CFOP inexistente !"},
      {"MS", "", 0, 1058, ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.uf) + " " + k.natureza);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = :p", {{"p", k.pais}});
    C("UF_CLIENTE_FORNECEDOR").SetAsString(k.uf);
    C("EH_FRETE").SetAsFloat(k.frete);
    D().encontrouDivergencia = false;
    D().Label32->SetCaption("");
    D().Edit1->SetText(k.natureza);
    if (*k.erro) Espera(k.erro);
    EXPECT_NO_THROW(D().Edit1Exit(D().Edit1));
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(D().encontrouDivergencia, *k.erro != 0);
    const std::string natureza = k.natureza;
    EXPECT_EQ(D().b_gera_tributacao->Enabled(), !natureza.empty() && natureza != "0");
    const bool existe = natureza != "" && natureza != "0" && natureza != "9999";
    EXPECT_EQ(D().Label32->Caption().empty(), !existe);
  }
  // While the form shows, a refused nature keeps the focus and stops there.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 1058");
  C("UF_CLIENTE_FORNECEDOR").SetAsString("SP");
  C("EH_FRETE").SetAsFloat(0);
  D().Show();
  D().PageControl1->SetActivePage(D().TabSheetItens);
  D().PageControl1->SetActivePage(D().TabSheetImpostos);
  ui::Application::ProcessMessages();
  D().Edit1->SetText("1102");
  Espera("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
  EXPECT_THROW(D().Edit1Exit(D().Edit1), ui::EAbort);
  EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheetImpostos);
  D().Hide();
  Q().Cancel();
}

// "Processar" and the tab: generated lines made from the items and made again, the line typed by
// hand (exempt, its standard observation, no tax) kept; a generated line cannot be deleted.
TEST_F(NotaEntradaTributacao, ProcessarKeepsHandLinesAndGeneratedLinesStay) {
  Abre();
  ASSERT_TRUE(D().GrIcmsIpi->Visible());
  MostraImpostos();
  EXPECT_EQ(Linhas(), "1/1102/1 1000.00 120.00 A\n1/1102/2 250.10 0.00 A\n");
  EXPECT_EQ(D().Edit1->Text(), "1102");
  EXPECT_EQ(D().Label32->Caption(), "Compra para comercialização");
  EXPECT_TRUE(D().b_gera_tributacao->Enabled());
  ASSERT_EQ(D().Q_Grid_Tributacao.RecordCount(), 2);
  EXPECT_EQ(D().Q_Grid_Tributacao.FieldByName("TIPO_IMPOSTO").AsString(), "ICMS");
  EXPECT_EQ(D().Q_Grid_Tributacao.FieldByName("BASE_CALCULO").DisplayText(), "1.000,00");
  // The generated lines: not deletable.
  D().Q_Grid_Tributacao.First();
  EXPECT_FALSE(D().b_exclui_tributacao->Enabled());

  // A line by hand: exempt by default, taxed, difference and substitution not offered, no rate nor tax.
  auto* dlg = F_Nota_Entrada_Detalhe_Tributacao_Novo;
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Caption(), "Nota Entrada Tributação Detalhe ");
  dialogs->On("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](ui::Form& form) {
    auto& f = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(form);
    db::DataSet& t = *f.MainTable;
    EXPECT_EQ(t.State(), db::DataSetState::Insert);
    EXPECT_EQ(t.FieldByName("CODIGO_TIPO_IMPOSTO").AsInteger(), 1);
    EXPECT_EQ(t.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("ORIGEM").AsString(), "M");
    EXPECT_TRUE(f.rtipoimposto->Enabled());
    EXPECT_TRUE(f.DBEdit1->Enabled());
    EXPECT_FALSE(f.DBEdit2->Enabled());
    EXPECT_FALSE(f.DBEdit3->Enabled());
    EXPECT_TRUE(f.DBEdit4->Enabled());
    for (int i : {0, 3, 4}) EXPECT_FALSE(f.cx->RadioButton(i)->isEnabled()) << i;
    for (int i : {1, 2}) EXPECT_TRUE(f.cx->RadioButton(i)->isEnabled()) << i;
    t.FieldByName("BASE_CALCULO").SetAsFloat(45.50);
    // Leaving the kind proposes its observation: the company-wide row, not another company's.
    t.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsFloat(3);
    f.cxExit(f.cx);
    EXPECT_EQ(t.FieldByName("OBSERVACOES").AsString(), "Outras do ICMS");
    t.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsFloat(2);
    t.FieldByName("OBSERVACOES").Clear();
    f.DBEdit1->Refresh();
    f.cx->Refresh();
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_Detalhe_Tributacao_Novo").empty());
    f.Grava();
    return ui::mrOk;
  });
  // Ins on the grid (its menu's "Adiciona") clicks the add button.
  EXPECT_TRUE(D().view_Tributacao->GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ins")));
  // Without an observation typed, the standard one of the nature, tax and kind.
  EXPECT_EQ(Linhas(), "1/1102/1 1000.00 120.00 A\n1/1102/2 250.10 0.00 A\n"
                      "1/1102/2 45.50 0.00 M Isenção do RICMS, anexo I\n");
  ASSERT_TRUE(VaiPara("M"));
  EXPECT_TRUE(D().b_exclui_tributacao->Enabled());

  // The items change; "Processar" makes the generated lines again and keeps the hand line.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_ICMS_NFE = 84.00, ICMS = 7, BASE_CALCULO_ICMS = 1200 WHERE SEQUENCIAL_ITEM_ENTRADA = 1");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO,"
      " VALOR_TOTAL, BASE_CALCULO_IPI, IPI, VALOR_IPI, CODIGO_TIPO_TRIBUTACAO) VALUES (3, 1, '1556', 80.05, 80.05, 10, 8.01, 3)");
  D().b_gera_tributacaoClick(D().b_gera_tributacao);
  EXPECT_EQ(Linhas(), "1/1102/1 1200.00 84.00 A\n1/1102/2 250.10 0.00 A\n1/1556/3 80.05 0.00 A\n2/1556/1 80.05 8.01 A\n"
                      "1/1102/2 45.50 0.00 M Isenção do RICMS, anexo I\n");
  // The grid's line of another nature names it; the first line's nature is the tab's.
  ASSERT_TRUE(D().Q_Grid_Tributacao.Locate("TIPO_IMPOSTO", db::Value("IPI")));
  D().view_TributacaoCellClick(D().view_Tributacao);
  EXPECT_EQ(D().Edit1->Text(), "1556");
  EXPECT_EQ(D().Label32->Caption(), "Compra de material de uso");
  EXPECT_FALSE(D().b_exclui_tributacao->Enabled());
  D().resize(1100, 720);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-impostos").empty());

  // The hand line is deleted through the dialog; the generated ones stay.
  ASSERT_TRUE(VaiPara("M"));
  ASSERT_TRUE(D().b_exclui_tributacao->Enabled());
  Espera("Deseja excluir registro?", ui::mrYes);
  EXPECT_TRUE(D().view_Tributacao->GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ctrl+Del")));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'M'"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE ORIGEM = 'A'"), 4);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// Adding without a nature is refused; deleting without lines warns; a freight document's lines,
// new or old, are only shown; a rate typed gives the tax in cents.
TEST_F(NotaEntradaTributacao, RefusalsFreightDocumentsAndTheTaxInCents) {
  Abre("LIVRO_FISCAL = 1, FRETE = 1");
  Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  MostraImpostos();
  EXPECT_EQ(D().Edit1->Text(), "");
  EXPECT_EQ(Linhas(), "");
  Espera("Informe a Natureza de Operação!");
  D().b_adiciona_tributacaoClick(D().b_adiciona_tributacao);
  EXPECT_EQ(Linhas(), "");
  D().b_exclui_tributacao->SetEnabled(true);
  EsperaCaixa("Não existe Tributação gerada para ser removida!", ".:: Advertência ::.");
  EXPECT_THROW(D().b_exclui_tributacaoClick(D().b_exclui_tributacao), ui::EAbort);

  D().Edit1->SetText("1102");
  D().Edit1Exit(D().Edit1);
  ASSERT_EQ(C("EH_FRETE").AsInteger(), 1);
  dialogs->On("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](ui::Form& form) {
    auto& f = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(form);
    EXPECT_FALSE(f.DBEdit1->Enabled());
    EXPECT_FALSE(f.cx->Enabled());
    EXPECT_FALSE(f.rtipoimposto->Enabled());
    // The rate × base / 100 in cents (23.3331 and 1.25625 typed as they come).
    const struct {
      double base, aliquota, imposto;
    } contas[] = {{333.33, 7, 23.33}, {10.05, 12.5, 1.26}, {0.10, 0.5, 0.00}};
    for (const auto& c : contas) {
      f.MainTable->FieldByName("BASE_CALCULO").SetAsFloat(c.base);
      f.MainTable->FieldByName("ALIQUOTA").SetAsFloat(c.aliquota);
      f.DBEdit2Exit(f.DBEdit2);
      EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("IMPOSTO_CREDITADO").AsFloat(), c.imposto) << c.base;
    }
    f.MainTable->FieldByName("BASE_CALCULO").SetAsFloat(12.00);
    f.Grava();
    return ui::mrOk;
  });
  D().b_adiciona_tributacaoClick(D().b_adiciona_tributacao);
  // Not editable, the new line keeps the kind the dialog opened with.
  EXPECT_EQ(Linhas(), "1/1102/1 12.00 0.00 M\n");
  Q().Cancel();
}

// An import invoice's item: the ten values of its declaration, the first missing one named, in
// order; customs expenses of 0 pass, an import base of 0 does not.
TEST_F(NotaEntradaTributacao, ImportDeclarationCheckInItsOrder) {
  Abre("IMPORTACAO = 1");
  db::Query& item = D().Q_Item_Entrada;
  ASSERT_TRUE(item.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(1)));
  item.Edit();
  const auto preenche = [&] {
    item.FieldByName("TIPO_DI").SetAsString("1");
    item.FieldByName("NUMERO_DI").SetAsString("26/0123456-7");
    item.FieldByName("DATA_REGISTRO_DI").SetAsFloat(hoje - 10);
    item.FieldByName("ID_ENTIDADE_EXPORTADOR").SetAsFloat(100);
    item.FieldByName("UF_DESEMBARACO").SetAsString("SP");
    item.FieldByName("LOCAL_DESEMBARACO").SetAsString("Santos");
    item.FieldByName("DATA_DESEMBARACO").SetAsFloat(hoje - 2);
    item.FieldByName("BASE_CALCULO_IMPORTACAO").SetAsFloat(1000);
    item.FieldByName("DESPESAS_ADUANEIRAS").SetAsFloat(0);
    item.FieldByName("IOF").SetAsFloat(0);
  };
  const struct {
    const char* campo;
    const char* mensagem;
    bool valores;
  } campos[] = {
      {"TIPO_DI", "Para nota de importação é necessário informar o Tipo DI!", false},
      {"NUMERO_DI", "Para nota de importação é necessário informar o Número DI!", false},
      {"DATA_REGISTRO_DI", "Para nota de importação é necessário informar a Data Registro DI!", false},
      {"ID_ENTIDADE_EXPORTADOR", "Código do exportador incorreto ou não informado!", false},
      {"UF_DESEMBARACO", "Para nota de importação é necessário informar a UF Desembaraço!", false},
      {"LOCAL_DESEMBARACO", "Para nota de importação é necessário informar o Local Desembaraço!", false},
      {"DATA_DESEMBARACO", "Para nota de importação é necessário informar a Data Desembaraco!", false},
      {"BASE_CALCULO_IMPORTACAO",
       "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!", true},
      {"DESPESAS_ADUANEIRAS", "Para nota de importação é necessário informar o valor de despesas aduaneiras!", true},
      {"IOF", "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!", true},
  };
  auto* f = F_Nota_Entrada_Detalhe_Item_Novo;
  ASSERT_NE(f, nullptr);
  preenche();
  EXPECT_TRUE(D().validaDadosImportacao());
  // Each value missing alone is named; with it and every later one missing, still it first.
  for (size_t i = 0; i < std::size(campos); ++i) {
    SCOPED_TRACE(campos[i].campo);
    preenche();
    item.FieldByName(campos[i].campo).Clear();
    f->PageControl1->SetActivePage(f->TabSheet2);
    Espera(campos[i].mensagem);
    EXPECT_FALSE(D().validaDadosImportacao());
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TS_Importacao);
    EXPECT_EQ(f->PageControl2->ActivePage(), campos[i].valores ? f->TabSheet11 : f->TabSheet3);
    for (size_t j = i; j < std::size(campos); ++j) item.FieldByName(campos[j].campo).Clear();
    Espera(campos[i].mensagem);
    EXPECT_FALSE(D().validaDadosImportacao());
  }
  // The item screen's controls carry the declaration; the one missing takes the focus while it shows.
  preenche();
  f->DBEdit62->Refresh();
  EXPECT_EQ(f->DBEdit62->Text(), "26/0123456-7");
  ui::Form& tela = *f;
  tela.QWidget::show();
  ui::Application::ProcessMessages();
  item.FieldByName("IOF").Clear();
  Espera("Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!");
  EXPECT_FALSE(D().validaDadosImportacao());
  ui::Application::ProcessMessages();
  EXPECT_TRUE(f->DBEdit64->Focused());
  tela.QWidget::hide();
  // Blanks are missing too; an import base of 0 is.
  preenche();
  item.FieldByName("LOCAL_DESEMBARACO").SetAsString("   ");
  Espera("Para nota de importação é necessário informar o Local Desembaraço!");
  EXPECT_FALSE(D().validaDadosImportacao());
  preenche();
  item.FieldByName("BASE_CALCULO_IMPORTACAO").SetAsFloat(0);
  Espera("Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!");
  EXPECT_FALSE(D().validaDadosImportacao());
  EXPECT_EQ(messages->Pending(), 0u);
  item.Cancel();
  Q().Cancel();
}

// "Invoices": links stored at once after the header's save; an export invoice linked twice to one
// purchase invoice refused (to two purchase invoices allowed); the sum above the total reported.
TEST_F(NotaEntradaTributacao, ExportInvoiceLinksOncePerInvoiceAndTheirSum) {
  Sql("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES"
      " (41, 41, 'Carne bovina congelada - Hong Kong', 1), (42, 42, 'Miúdos - Rotterdam', 1)");
  Sql("INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES"
      " (801, 41, 'INV-2026/0801'), (802, 42, 'INV-2026/0802')");
  Abre("UTILIZA_INVOICE = 1");
  Insere({.seq = 2, .chave = Chave(2, 1, hoje)});
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR)"
      " VALUES (TALVO_MAT.SQ_NOTA_ENTRADA_INVOICE.NEXTVAL, 2, 801, 10)");
  ASSERT_TRUE(D().TabInvoice->TabVisible());
  D().PageControl1->SetActivePage(D().TabInvoice);
  int escolhida = 0;
  std::string oferta;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::DataSet& ds = *static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    oferta.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) oferta += ds.FieldByName("Número Invoice").AsString() + ",";
    EXPECT_TRUE(ds.Locate("Código", db::Value(escolhida)));
    return ui::mrOk;
  });
  db::Query& l = D().Q_NotaEntradaInvoice;
  const auto liga = [&](int invoice, double valor) {
    D().SpeedButton4Click(D().SpeedButton4);
    escolhida = invoice;
    D().BuscaInvoiceClick(D().view_NotaEntradaInvoice);
    l.FieldByName("VALOR").SetAsFloat(valor);
    l.Post();
  };
  // Linked to invoice 2 too: allowed here.
  liga(801, 60);
  EXPECT_EQ(oferta, "INV-2026/0801,INV-2026/0802,");
  EXPECT_EQ(l.FieldByName("DESCRICAO").AsString(), "Carne bovina congelada - Hong Kong");
  EXPECT_EQ(l.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND ID_INVOICE = 801"), 1);
  EXPECT_EQ(D().valor_total_invoice.AsFloat(), 60);
  // The same export invoice again: refused, the new row dropped.
  D().SpeedButton4Click(D().SpeedButton4);
  escolhida = 801;
  D().BuscaInvoiceClick(D().view_NotaEntradaInvoice);
  Espera("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !");
  EXPECT_THROW(l.Post(), ui::EAbort);
  EXPECT_EQ(l.RecordCount(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
  // The sum up to the total says nothing; a cent above, it says so (the link is stored all the same).
  liga(802, 40);
  EXPECT_EQ(D().valor_total_invoice.AsFloat(), 100);
  ASSERT_TRUE(l.Locate("ID_INVOICE", db::Value(802)));
  l.Edit();
  l.FieldByName("VALOR").SetAsFloat(40.01);
  Espera("A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ");
  l.Post();
  EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE ID_INVOICE = 802").AsFloat(), 40.01);
  EXPECT_EQ(D().view_NotaEntradaInvoice->FooterText(0), "100,01");
  D().resize(1100, 720);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-invoices").empty());
  // Deleted after the question, at once.
  Espera("Deseja excluir registro?", ui::mrYes);
  ASSERT_TRUE(l.Locate("ID_INVOICE", db::Value(802)));
  D().SpeedButton6Click(D().SpeedButton6);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
  EXPECT_EQ(D().valor_total_invoice.AsFloat(), 60);
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

}  // namespace
}  // namespace nota_entrada_teste

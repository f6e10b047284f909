// The certificate and transit-guide print dialog of one invoiced document: its
// defaults, the page it sets for the configured layout, the dispatch, the
// DIVERSOS and edible rules and the closing blocks the layouts call.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using print::FonteTamanho;
using print::TamanhoLPP;

// Eleven configured names lead through these two wrappers to two recorders. ImprimeLayout looks
// the layout up by the name given here, so that string and the type must match what SetUp
// registers.
void ExportaCertificado(void* a) { ImprimeLayout("TesteCertificado", TipoImpressao::CertificadoSanitario, a); }
void ExportaGuia(void* a) { ImprimeLayout("TesteGuia", TipoImpressao::GuiaTransito, a); }

// The names with an export of this library in the test (the others of the
// geometry table have none).
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_guia_transito_vessaro", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_quarne", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_cordeva", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_lusterna", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_lrw_alimentos", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_zembra_pomarelo", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_guia_transito_outra", TipoImpressao::GuiaTransito, "TesteGuia", &ExportaGuia, nullptr},
    {"ex_impressao_certificado_sanitario_vessaro", TipoImpressao::CertificadoSanitario, "TesteCertificado",
     &ExportaCertificado, nullptr},
    {"ex_impressao_certificado_sanitario_cordeva", TipoImpressao::CertificadoSanitario, "TesteCertificado",
     &ExportaCertificado, nullptr},
    {"ex_impressao_certificado_sanitario_lrw_alimentos", TipoImpressao::CertificadoSanitario, "TesteCertificado",
     &ExportaCertificado, nullptr},
    {"ex_impressao_certificado_sanitario_outro", TipoImpressao::CertificadoSanitario, "TesteCertificado",
     &ExportaCertificado, nullptr},
};

// What a layout found when the dialog called it.
struct Chamada {
  // Which recorder ran: "guia" or "certificado", the word bound to the handler when SetUp
  // registered it.
  std::string tipo;
  int linhas, colunas;
  TamanhoLPP lpp;
  FonteTamanho cpi;
  // Both are read while the layout runs. The job is closed again by the time a test can look, so
  // aberto can't be checked afterwards through the form.
  bool preview, aberto;
  int comestivel;
  // The statement text at the moment of the call, which tells a test which of the report
  // statements was in force.
  std::string sql;
};

// Seeds one invoice with two items, puts recorders in place of the layouts and keeps the dialog
// alive for the test. The recorders note the state of the form, and the test body compares it once
// the click returns.
class RelCertificado : public ladofat::LadoFaturamentoTeste {
protected:
  // The base fixture goes first, since the inserts and module_ below depend on it. Registering the
  // exports before the layouts does no harm: a layout name is looked up when an export runs, not
  // when it is registered.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    // Builds a handler for one kind. It captures the fixture by pointer and tipo as a pointer to a
    // string literal, which outlives the handler; a pointer into a temporary string would not.
    auto grava = [this](const char* tipo) {
      return [this, tipo](void* a) {
        // The argument is the address of a pointer to the form, hence the two dereferences.
        // Casting it straight to F* would read the pointer variable as if it were the form.
        F& f = **static_cast<F**>(a);
        // The values are copied into the record, so a later print that changes RDprint1 leaves
        // earlier entries as they were.
        chamadas.push_back({tipo, f.RDprint1.TamanhoQteLinhas, f.RDprint1.TamanhoQteColunas, f.RDprint1.TamanhoQteLPP,
                            f.RDprint1.FonteTamanhoPadrao, f.RDprint1.OpcoesPreview.Preview, f.RDprint1.Aberto(),
                            f.layout_comestivel, f.Q_Relatorio.SQL().Text()});
        // Puts one word on the page so that the job has content.
        f.RDprint1.Imp(1, 1, tipo);
      };
    };
    RegistraLayoutImpressao("TesteCertificado", TipoImpressao::CertificadoSanitario, grava("certificado"));
    RegistraLayoutImpressao("TesteGuia", TipoImpressao::GuiaTransito, grava("guia"));
    // The two companies differ in SIF, so a test can tell whose number was taken. VIAS_CERTIFICADO
    // is null to bring out the default number of copies. Product 1010 is edible and has a
    // certificate description; 2020 is inedible and has none.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF, ESTABELECIMENTO_ORIGEM)"
             " VALUES (1, 'FRIGORIFICO CORDEVA', 'MS', 'CAMPO GRANDE', '1234', 'FRIGORIFICO CORDEVA')",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (2, 'OUTRA EMPRESA', 'SP', 'SANTOS', '9999')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, SIF_OSTREVA, SIF_CORDEVA, SIF_ZEMBRA, SIF_LUSTERNA)"
             " VALUES ('METODO_A', '111', '222', '333', '444')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, 'B', 4, NULL, 1)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO,"
             " ESPECIE_VOLUMES, COMESTIVEL) VALUES (1, '1010', 'PICANHA', 'CARNE BOVINA RESFRIADA', 'CAIXA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO', 'SACO', 0)",
         })
      Sql(s);
    // The date is a day count from 30 December 1899, so 45000 is 15 March 2023.
    // ClosingBlocksGolden relies on that year being different from its fixed today.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " DATA_EMISSAO) VALUES (500, 1, 4711, 'I', 7, :d)",
        {{"d", 45000.0}});
    // The weights 250.5 and 40 add up to the 290.5 that the report rows show as the total.
    Item(1, 500, "1010", "PICANHA", 10, 250.5);
    Item(2, 500, "", "OSSOS DIVERSOS", 3, 40);  // typed without a product
    module_.SetEmpresa(1);  // the connection's company, whose SIF the dialog proposes
  }
  // The dialog is destroyed while the database and registrations it was built on still exist. The
  // exports and layouts were registered through free functions and not through the fixture, so
  // they are taken out by name here, before the base fixture goes.
  void TearDown() override {
    dialogo.reset();
    for (const auto& e : kExportacoes) RemoveExportacaoImpressao(e.nome);
    RemoveLayoutImpressao("TesteCertificado");
    RemoveLayoutImpressao("TesteGuia");
    LadoFaturamentoTeste::TearDown();
  }

  // An empty produto is stored as null, which makes the item one typed without a product. The unit
  // is KG for every item.
  void Item(int seq, int nota, const std::string& produto, const std::string& descricao, double qtde, double peso) {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
        " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, :n, :p, :d, 'KG', :q, :w)",
        {{"s", seq}, {"n", nota}, {"p", produto.empty() ? db::Value() : db::Value(produto)}, {"d", descricao},
         {"q", qtde}, {"w", peso}});
  }
  // Writes both names in one statement, so a call for one kind also replaces the name of the
  // other. There is no WHERE clause: the tests keep a single configuration row.
  void Configura(const std::string& guia, const std::string& certificado) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g, IMPRIME_CERTIFICADO_INSPECAO = :c",
        {{"g", guia}, {"c", certificado}});
  }
  // Replaces the dialog of the test, so a reference from an earlier call is dangling once this
  // returns. FormShow is called by hand because the form is never shown modally, and the defaults
  // are loaded there.
  F& Dialogo(int64_t nota = 500) {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, nota, "CAMPO GRANDE - MS", "FRIGORIFICO CORDEVA"}));
    dialogo->FormShow(nullptr);
    return *dialogo;
  }
  // Index 0 is the guide and 1 the certificate. The kind is chosen before the click, because a
  // click with no kind chosen is refused.
  void Imprime(F& f, int tipo, bool visualiza = false) {
    f.rgTipoDocumento->SetItemIndex(tipo);
    (visualiza ? f.B_Visualiza : f.B_Imprime)->Click();
  }

  // Owned here and not in the tests, so TearDown can release it before the base fixture.
  std::unique_ptr<F> dialogo;
  std::vector<Chamada> chamadas;
  // Collects the print jobs of the whole test and is not emptied between prints. Tests with
  // several prints compare with a count taken beforehand or look at the last job.
  print::Captura cap;
};

TEST_F(RelCertificado, ShowTakesTheCompanysDefaultsAndTheConnectionCompanysSif) {
  F& f = Dialogo();
  EXPECT_EQ(f.edSerie->Text(), "B");
  EXPECT_EQ(f.edGrau1->Text(), "4");
  // VIAS_CERTIFICADO was seeded as null, so the 3 comes from the dialog and not from the table.
  EXPECT_EQ(f.edVias->Value(), 3);  // null copies: 3
  EXPECT_TRUE(f.EdtSif->Visible());
  EXPECT_EQ(f.EdtSif->Text(), "1234");
  f.rgTipoDocumento->SetItemIndex(1);
  f.edMeioTransporte->SetText("CARRETA");
  f.edNumeroLacre->SetText("L-77");
  f.Memo1->SetText("MERCADORIA MANTIDA A 4 GRAUS");
  // The fields are filled before the picture is taken so that it shows them with content.
  EXPECT_FALSE(Foto(&f, "TF_Rel_Nota_Avulsa_Certificado_Inspecao").empty());
  // The SIF is that of the company set on the connection, not the document's.
  module_.SetEmpresa(2);
  // The same dialog is shown again, which proves that the SIF is read on each show and replaces
  // the 1234 already in the box.
  f.FormShow(nullptr);
  EXPECT_TRUE(f.EdtSif->Visible());
  EXPECT_EQ(f.EdtSif->Text(), "9999");
  // Without a parameters row nothing is proposed and the SIF is not asked for.
  Sql("DELETE FROM TALVO_VEN.PARAMETROS");
  // Showing again must clear the B and the 3 left by the earlier show, not just skip the
  // assignment.
  f.FormShow(nullptr);
  EXPECT_EQ(f.edSerie->Text(), "");
  EXPECT_EQ(f.edVias->Text(), "");
  EXPECT_FALSE(f.EdtSif->Visible());
  EXPECT_EQ(f.EdtSif->Text(), "");
}

TEST_F(RelCertificado, ReportRowsOfTheInvoice) {
  F& f = Dialogo();
  Configura("ex_impressao_guia_transito_vessaro", "");
  Imprime(f, 0);
  db::Query& r = f.Q_Relatorio;
  ASSERT_EQ(r.RecordCount(), 2);
  // Printing may leave the cursor on any row, so the test goes back to the first before reading.
  r.First();
  // The product's certificate description wins over PICANHA, which is both the item's text and the
  // product's ordinary description.
  EXPECT_EQ(r.FieldByName("DESCRICAO").AsString(), "CARNE BOVINA RESFRIADA");
  // The volume kind comes from the product's ESPECIE_VOLUMES, although the item itself carries KG.
  EXPECT_EQ(r.FieldByName("NATUREZA_VOLUME").AsString(), "CAIXA");
  EXPECT_EQ(r.FieldByName("NOTAS").AsString(), "4711");
  EXPECT_EQ(r.FieldByName("CONSIGNATARIO").AsString(), "ACOUGUE CENTRAL");
  EXPECT_EQ(r.FieldByName("DESTINO").AsString(), "SAO PAULO - SP");
  EXPECT_EQ(r.FieldByName("PONTO_EMBARQUE").AsString(), "CAMPO GRANDE - MS");
  // This counts the items and does not add their quantities: 10 and 3 would give 13.
  EXPECT_EQ(r.FieldByName("QUANTIDADE_TOTAL").AsInteger(), 2);
  // The total over both items, 250.5 + 40, is already present on the first row.
  EXPECT_DOUBLE_EQ(r.FieldByName("PESO_TOTAL").AsFloat(), 290.5);
  r.Next();
  // The item without a product keeps its own description and unit.
  EXPECT_EQ(r.FieldByName("DESCRICAO").AsString(), "OSSOS DIVERSOS");
  EXPECT_EQ(r.FieldByName("NATUREZA_VOLUME").AsString(), "KG");
  EXPECT_TRUE(r.FieldByName("PRODUTO").IsNull());
}

TEST_F(RelCertificado, RefusalsBeforeAnyJob) {
  F& f = Dialogo();
  Configura("ex_impressao_guia_transito_vessaro", "ex_impressao_certificado_sanitario_vessaro");
  // The button is clicked directly here, as Imprime would choose a kind first. Every expected
  // message is queued before the click that raises it.
  messages->ExpectDlg("Informe o tipo de Documento para imprimir!", ui::mtInformation, ui::mbOK);
  f.B_Imprime->Click();
  // An invoice not in situation "I" has nothing to print.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
  messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
  // Both layouts are configured and exported, so the refusal can come only from the invoice having
  // no rows.
  Imprime(f, 1);
  EXPECT_TRUE(chamadas.empty());
  EXPECT_TRUE(cap.Trabalhos().empty());
}

// The page each configured name prints on, from a fresh dialog.
TEST_F(RelCertificado, PageOfTheConfiguredLayout) {
  // One configured name with the page expected after printing it. tipo is the index in the radio
  // group.
  struct Caso {
    int tipo;
    const char* nome;
    int linhas, colunas;
    TamanhoLPP lpp;
    FonteTamanho cpi;
    // False for names that are not in kExportacoes. Their page is still checked, since the
    // geometry is set whether or not a layout answers to the name.
    bool exportado;
  };
  const TamanhoLPP L6 = TamanhoLPP::Seis, L8 = TamanhoLPP::Oito;
  const FonteTamanho C17 = FonteTamanho::S17cpp, C20 = FonteTamanho::S20cpp;
  // The upper-case row shows the page of a guide whose name is not recognised: 44 lines by 136
  // columns at 6 lines per inch. A row may change one value alone, as quarne does with 20 cpi, or
  // several, as cordeva does with 64 by 160 at 8 lines per inch.
  const Caso casos[] = {
      {0, "ex_impressao_guia_transito_abrenta_para", 51, 136, L6, C17, false},
      {0, " ex_impressao_guia_transito_vessaro ", 57, 155, L8, C20, true},  // trimmed
      {0, "EX_IMPRESSAO_GUIA_TRANSITO_VESSARO", 44, 136, L6, C17, false},   // exact case: no row, no export
      {0, "ex_impressao_guia_transito_quarne", 44, 136, L6, C20, true},
      {0, "ex_impressao_guia_transito_cordeva", 64, 160, L8, C17, true},
      {0, "ex_impressao_guia_transito_lusterna", 51, 136, L6, C17, true},
      {0, "ex_ImpressaoGuiaTransitopelundo", 48, 133, L6, C17, false},
      {0, "ex_impressao_guia_transito_zembra_pomarelo", 48, 136, L6, C17, true},
      {0, "ex_impressao_guia_transito_outra", 44, 136, L6, C17, true},
      {1, "ex_impressao_certificado_sanitario_gualtero", 51, 142, L6, C17, false},
      {1, "ex_impressao_certificado_sanitario_vessaro", 57, 155, L8, C20, true},
      {1, "ex_impressao_certificado_sanitario_cordeva", 64, 160, L8, C17, true},
      {1, "ex_impressao_certificado_sanitario_lrw_alimentos", 48, 136, L6, C17, true},
      {1, "ex_impressao_certificado_sanitario_outro", 44, 142, L6, C17, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Emptied so that chamadas[0] below belongs to this case.
    chamadas.clear();
    // The name goes to the kind being printed and the other kind gets an empty one, so a dialog
    // that read the wrong column would not find the layout.
    Configura(c.tipo == 0 ? c.nome : "", c.tipo == 1 ? c.nome : "");
    // A new dialog for each case keeps the page of the previous case from hiding a value that was
    // not set.
    F& f = Dialogo();
    if (!c.exportado)
      messages->ExpectDlg(c.tipo == 0 ? "Não foi possível executar a impressão da(s) guia(s) de transito!"
                                      : "Não foi possível executar a impressão do(s) certificado(s) sanitário!",
                          ui::mtError, ui::mbOK);
    // Jobs add up over the loop, so the case is judged by the difference: one more with a layout,
    // none without.
    const size_t trabalhos = cap.Trabalhos().size();
    Imprime(f, c.tipo);
    // A name without a layout prints nothing, not even an empty page.
    EXPECT_EQ(cap.Trabalhos().size() - trabalhos, c.exportado ? 1u : 0u);
    EXPECT_FALSE(f.RDprint1.Aberto());
    // The page settings stay on the printer object after the job is closed, which lets them be
    // checked for names that print nothing too.
    EXPECT_EQ(f.RDprint1.TamanhoQteLinhas, c.linhas);
    EXPECT_EQ(f.RDprint1.TamanhoQteColunas, c.colunas);
    EXPECT_EQ(f.RDprint1.TamanhoQteLPP, c.lpp);
    EXPECT_EQ(f.RDprint1.FonteTamanhoPadrao, c.cpi);
    // ASSERT and not EXPECT, because the block below indexes the first call.
    ASSERT_EQ(chamadas.size(), c.exportado ? 1u : 0u);
    if (c.exportado) {
      EXPECT_TRUE(chamadas[0].aberto);
      // Seen from inside the layout, so the page was set before the dispatch and not after it.
      EXPECT_EQ(chamadas[0].linhas, c.linhas);
      EXPECT_EQ(chamadas[0].tipo, c.tipo == 0 ? "guia" : "certificado");
    }
  }
}

TEST_F(RelCertificado, EveryPrintOfADialogStartsFromTheFormsPage) {
  // The guide is printed first on purpose. Its page, 160 columns at 8 lines per inch, differs from
  // the certificate's in every value checked below, so any leftover would show.
  Configura("ex_impressao_guia_transito_cordeva", "ex_impressao_certificado_sanitario_outro");
  F& f = Dialogo();
  Imprime(f, 0, true);
  Imprime(f, 1);
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[0].colunas, 160);
  EXPECT_TRUE(chamadas[0].preview);
  // The certificate's row sets only the lines: the rest is the form's, not the guide's.
  EXPECT_EQ(chamadas[1].linhas, 44);
  EXPECT_EQ(chamadas[1].colunas, 142);
  EXPECT_EQ(chamadas[1].lpp, TamanhoLPP::Seis);
  // The preview choice belongs to the button pressed, so it must not carry over from the first
  // print either.
  EXPECT_FALSE(chamadas[1].preview);
  // Both jobs went to the printer object, each closed.
  EXPECT_EQ(cap.Trabalhos().size(), 2u);
  EXPECT_FALSE(f.RDprint1.Aberto());
}

TEST_F(RelCertificado, QuarneGuideMakesEveryPrintReadTheAlternativeStatement) {
  // The guide's name is set to quarne but a certificate is printed. The statement therefore
  // depends on what is configured for the guide, not on the kind being printed.
  Configura("ex_impressao_guia_transito_quarne", "ex_impressao_certificado_sanitario_outro");
  F& f = Dialogo();
  Imprime(f, 1);
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_NE(chamadas[0].sql.find("CODIGO_PRODUTO_SIF"), std::string::npos);
  // The alternative statement joins the product code and the SIF with a slash: 1010 and 1234.
  EXPECT_EQ(f.Q_Relatorio.FieldByName("CODIGO_PRODUTO_SIF").AsString(), "1010/1234");
  // FindField answers null for a column the statement does not select, so the absence can be
  // checked without an error.
  EXPECT_EQ(f.Q_Relatorio.FindField("DATA_EMISSAO"), nullptr);
}

TEST_F(RelCertificado, EdibleFormOfTheGuideByTheInvoicesFirstProduct) {
  // This name has no export in kExportacoes, so the first two prints end in the failure message.
  // The edible flag and the page are settled before that and can still be read from the form.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_kxt_beef'");
  const char* falha = "Não foi possível executar a impressão da(s) guia(s) de transito!";
  {
    // The blocks keep each reference from being used after the next Dialogo call has destroyed its
    // form.
    F& f = Dialogo();
    messages->ExpectDlg(falha, ui::mtError, ui::mbOK);
    Imprime(f, 0);
    // Item 1 is product 1010 with COMESTIVEL 1, which selects the page of 63 lines by 140 columns.
    EXPECT_EQ(f.layout_comestivel, 1);
    EXPECT_EQ(f.RDprint1.TamanhoQteLinhas, 63);
    EXPECT_EQ(f.RDprint1.TamanhoQteColunas, 140);
    EXPECT_EQ(f.RDprint1.TamanhoQteLPP, TamanhoLPP::Oito);
  }
  // An inedible first item decides, edible products after it notwithstanding.
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '2020' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  // Item 1 now points to 2020 with COMESTIVEL 0, and this adds an edible product behind it. The
  // answer must be 0 and the page 44 by 136.
  Item(3, 500, "1010", "PICANHA", 1, 1);
  {
    F& f = Dialogo();
    messages->ExpectDlg(falha, ui::mtError, ui::mbOK);
    Imprime(f, 0);
    EXPECT_EQ(f.layout_comestivel, 0);
    EXPECT_EQ(f.RDprint1.TamanhoQteLinhas, 44);
    EXPECT_EQ(f.RDprint1.TamanhoQteColunas, 136);
  }
  // The check reads the document by its key and company: another company's
  // invoice under the same number is not this one.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE)"
      " VALUES (501, 1, 4712, 'I', 7)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE)"
      " VALUES (900, 2, 4712, 'I', 7)");
  Item(4, 501, "", "OSSOS", 1, 1);  // no product: nothing for the check
  // The edible item hangs on the other company's invoice 4712. A check that searched by number
  // alone would find it and go on to print.
  Item(5, 900, "1010", "PICANHA", 1, 1);
  F& f = Dialogo(501);
  const size_t trabalhos = cap.Trabalhos().size();
  // The invoice does have an item, but one without a product cannot settle which form to use, so
  // the dialog refuses as if there were nothing to print.
  messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
  Imprime(f, 0);
  EXPECT_EQ(cap.Trabalhos().size(), trabalhos);
}

TEST_F(RelCertificado, DiversosWhenBothConsigneeAndDestinationDiffer) {
  F& f = Dialogo();
  // Replaces the report statement with two fixed rows: A and X first, then the values bound for
  // the case. The ORDER BY matters because the test relies on which row comes first.
  f.Q_Relatorio.SQL().SetText(
      "SELECT * FROM (SELECT 1 N, 'A' CONSIGNATARIO, 'X' DESTINO FROM DUAL UNION ALL"
      " SELECT 2, :C2, :D2 FROM DUAL) T ORDER BY N");
  struct Caso {
    // The row the check is made on, not the number of rows returned: the statement gives two in
    // every case.
    int linhas;
    const char *consignatario2, *destino2;
    bool diversos;
  } casos[] = {
      {1, "B", "Y", false},  // one row compares with itself
      {2, "B", "Y", true},
      {2, "B", "X", false},
      {2, "A", "Y", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.linhas) + c.consignatario2 + c.destino2);
    // Both flags must be cleared by hand, since ChecouDiversos left set would carry the previous
    // case's decision into this one.
    f.ChecouDiversos = false;
    f.ImprimeDiversos = false;
    // The statement is closed before new values are bound, so that Open runs it again with them.
    f.Q_Relatorio.Close();
    f.Q_Relatorio.ParamByName("C2").SetAsString(c.consignatario2);
    f.Q_Relatorio.ParamByName("D2").SetAsString(c.destino2);
    f.Q_Relatorio.Open();
    // The test records the first row as the starting values. VerificaDiversos then compares the
    // current row with them: B and Y against A and X differ in both and give true, while B and X
    // differ in the consignee alone and give false.
    f.Consignatario_Ini = f.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
    f.Destino_Ini = f.Q_Relatorio.FieldByName("DESTINO").AsString();
    if (c.linhas == 2) f.Q_Relatorio.Next();
    f.VerificaDiversos();
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
    // Taken once: a later row changes the last values, not the decision.
    f.Q_Relatorio.First();
    // Now the current row equals the starting values. In the case that was true, deciding again
    // would turn it to false, so this call shows that the first decision is kept.
    f.VerificaDiversos();
    EXPECT_EQ(f.ImprimeDiversos, c.diversos);
    // The last consignee is back to A, so the second call did refresh the last values while
    // leaving the decision alone.
    EXPECT_EQ(f.Consignatario_Fim, "A");
  }
}

TEST_F(RelCertificado, RemoveCharKeepsTheLength) {
  // Each carriage return and each line feed becomes one space, so the six characters stay six.
  // Blanks at the ends are kept as well, as the last case shows.
  EXPECT_EQ(F::RemoveChar("ab\r\ncd"), "ab  cd");
  EXPECT_EQ(F::RemoveChar("abc\r\n"), "abc  ");
  EXPECT_EQ(F::RemoveChar(" a\nb "), " a b ");
}

// The closing blocks as whole pages: one set of dialog values, each block in
// both billing methods and with the company's flag off and on.
TEST_F(RelCertificado, ClosingBlocksGolden) {
  F& f = Dialogo();
  // Today is fixed so that the golden pages do not change with the day the test runs.
  f.Hoje = [] { return db::EncodeDate(2025, 3, 14); };
  Configura("", "");
  // No print button is pressed in this test, so the report is opened by hand for invoice 500
  // before the blocks are called.
  f.Q_Relatorio.Close();
  f.Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(500);
  f.Q_Relatorio.Open();
  f.edGrau2->SetText("GRAUS");
  f.edVias->SetValue(2);
  f.edMeioTransporte->SetText("CARRETA");
  f.edNumeroLacre->SetText("L-77");
  // Day zero of the date type with a time of 7:45, which leaves just the fraction of a day, about
  // 0.323.
  f.DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
  // The totals are set directly and have nothing to do with the invoice's 290.5. The decimals and
  // the thousands let the golden pages show how a large number is formatted.
  f.Total_Peso = 12345.678;
  f.Total_Quantidade = 321;
  f.Consignatario_Ini = "ACOUGUE CENTRAL";
  struct Caso {
    const char* metodo;
    int flag;
    bool diversos;
    // A pointer to a member function, so that blocks sharing the same signature can run through
    // one loop.
    void (F::*bloco)();
    const char* golden;
  } casos[] = {
      {"METODO_A", 0, false, &F::ImprimeTotaisCertificadoSanitario, "rel-certificado-totais.txt"},
      {"METODO_A", 1, true, &F::ImprimeTotaisCertificadoSanitario, "rel-certificado-totais-dados.txt"},
      {"METODO_C", 0, true, &F::ImprimeTotaisCertificadoSanitario, "rel-certificado-totais-metodo-c.txt"},
      {"METODO_C", 1, false, &F::ImprimeTotaisCertificadoSanitario, "rel-certificado-totais-metodo-c-dados.txt"},
      {"METODO_A", 0, false, &F::ImprimeTotaisCertificadoSanitarioCordeva, "rel-certificado-cordeva.txt"},
      {"METODO_A", 1, true, &F::ImprimeTotaisGuiaTransitoCordeva, "rel-certificado-cordeva-dados.txt"},
      {"METODO_A", 0, true, &F::ImprimeTotaisGuiaTransitoZembra, "rel-guia-zembra.txt"},
      {"METODO_C", 1, false, &F::ImprimeTotaisGuiaTransitoZembra, "rel-guia-zembra-metodo-c-dados.txt"},
      {"METODO_A", 0, false, &F::ImprimeTotaisGuiaTransitoLusterna, "rel-guia-lusterna.txt"},
      {"METODO_A", 1, false, &F::ImprimeTotaisGuiaTransitoLusterna, "rel-guia-lusterna-dados.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :f", {{"f", c.flag}});
    // An open query keeps the flag it read earlier, so it is closed and opened again after the
    // update.
    f.Q_Verifica_Imprime_Dados.Close();
    f.Q_Verifica_Imprime_Dados.Open();
    f.ImprimeDiversos = c.diversos;
    // Every block gets the same 64 by 160 page, whatever layout it belongs to, so the golden files
    // differ only in what the block prints and the case's settings.
    f.RDprint1.TamanhoQteLinhas = 64;
    f.RDprint1.TamanhoQteColunas = 160;
    f.RDprint1.Abrir();
    (f.*c.bloco)();
    // The job is closed before it is compared, and the last captured job is then the one of this
    // case.
    f.RDprint1.Fechar();
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(cap.Trabalhos().back(), std::string("printing/tests/fixtures/") +
                                                                               c.golden));
  }
  // The Lusterna block takes the typed establishment of origin and the invoice's date.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0");
  f.Q_Verifica_Imprime_Dados.Close();
  f.Q_Verifica_Imprime_Dados.Open();
  f.edtEstabelecimentoOrigem->SetText("ENTREPOSTO NORTE");
  f.RDprint1.Abrir();
  f.ImprimeTotaisGuiaTransitoLusterna();
  f.RDprint1.Fechar();
  const print::Trabalho& t = cap.Trabalhos().back();
  const std::string texto = print::TextoGolden(t);
  EXPECT_NE(texto.find("ENTREPOSTO NORTE"), std::string::npos);
  // The invoice's serial 45000 falls in 2023 while Hoje answers 2025, so finding 2023 on the page
  // shows that the invoice's date is printed.
  EXPECT_NE(texto.find(db::FormatDateTime("yyyy", 45000)), std::string::npos);
}

}  // namespace

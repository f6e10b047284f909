// The Fenzolas service invoice on the host's service-invoice screen: its
// pages against a golden file, the body of 24 rows with the header repeated,
// long descriptions and observations, the electronic document marked
// authorised, an empty screen and a failure; and the demo's service invoices
// in the preview (review picture).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Screenshot.h"
#include "printing/TelaNotaServicoAvulsa.h"
#include "printing/U_ImpressaoNotaSaidaAvulsaServicoFenzolas.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// One service row of an invoice. A quantidade of 0 stands for a service without quantity, whose
// value is then preco itself and not the product, which would be zero.
struct Servico {
  std::string descricao;
  double quantidade, preco;
};

// Imprime creates the screen on first use and keeps it in tela_, so a test that needs other
// queries can put its own screen there first. All captured jobs of a test pile up in captura.
class Fenzolas : public NotaSaidaTeste {
protected:
  void TearDown() override {
    // The screen was created on app and on the module's database, so it is freed before the base
    // fixture tears down.
    if (tela_) ui::Free(tela_);
    tela_ = nullptr;
    NotaSaidaTeste::TearDown();
  }

  // A service invoice of company 1 with its electronic document in typing.
  void NotaServico(int chave, int numero, int cliente, const std::vector<Servico>& itens,
                   const db::Value& observacao = db::Value()) {
    // The header total is summed by the same rule as the item values below, so the two agree: 120
    // x 85 + 30 x 42,50 + 350 gives 11.825,00 for invoice 601.
    double total = 0;
    for (const Servico& s : itens) total += s.quantidade ? s.quantidade * s.preco : s.preco;
    // The invoice key also serves as ID_NOTA_FISCAL, which lets Situacao find the electronic
    // document by the invoice's key.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, VALOR_TOTAL, OBSERVACOES_CORPO, ID_NOTA_FISCAL)"
        " VALUES (:k, 1, :n, 'I', :c, '6101', TO_DATE('16/03/2026', 'DD/MM/YYYY'), :t, :o, :k)",
        {{"k", chave}, {"n", numero}, {"c", cliente}, {"t", total}, {"o", observacao}});
    // The document starts as 'D'. The tests tell a marked document from an untouched one by its
    // change to 'A'.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, SITUACAO)"
        " VALUES (:k, 1, :k, 'D')",
        {{"k", chave}});
    // Item keys are derived from the invoice key, 60101 to 60103 for invoice 601. Up to 99 items
    // fit before they would run into the keys of the next invoice.
    int id = chave * 100;
    for (const Servico& s : itens) {
      const double valor = s.quantidade ? s.quantidade * s.preco : s.preco;
      Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
          " QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, DESCRICAO_SERVICO)"
          " VALUES (:id, :k, 3, :q, :p, :v, :v, 5, :v * 0.05, :d)",
          {{"id", ++id}, {"k", chave}, {"q", s.quantidade}, {"p", s.preco}, {"v", valor}, {"d", s.descricao}});
    }
  }
  // This is the state of the electronic document, not the SITUACAO of the invoice row, which is
  // 'I' from the start here.
  std::string Situacao(int chave) {
    return Valor("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(chave))
        .AsString();
  }
  // The host's screen on the invoices, printed through the layout.
  const std::vector<print::Trabalho>& Imprime(const std::vector<double>& chaves) {
    // A second call in the same test reuses the screen, but its printer is new, so each call adds
    // a job. The result holds every job captured so far: callers take back() for the latest, and
    // should not keep a reference to one job across another call, as the vector may grow.
    if (!tela_) tela_ = ui::Form::Create<TF_NotaServicoAvulsa>(app.get(), &module_.Database1);
    tela_->Seleciona(chaves);
    print::ImpressoraMatricial impressora;
    ImprimeNotaSaidaAvulsaServicoFenzolas(tela_, &impressora);
    return captura->Trabalhos();
  }

  TF_NotaServicoAvulsa* tela_ = nullptr;
};

std::string Letras(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(Fenzolas, TheServiceInvoicesPrintInOneJobWithTheirBlocksAndAreMarkedAuthorised) {
  // 601: a text of 200 characters (three rows), one of exactly 168 (two), a service without
  // quantity, an observation of 300 characters; 602 printed after it, on its own page.
  NotaServico(601, 7001, 100,
              {{"ABATE E DESOSSA " + Letras('A', 184), 120, 85},
               {"ARMAZENAGEM " + Letras('B', 156), 30, 42.5},
               {"CLASSIFICACAO DE CARCACAS", 0, 350}},
              db::Value("OBS " + Letras('O', 296)));
  // The keys are selected in reverse, so page order can only come from the stored number.
  NotaServico(602, 7002, 200, {{"ARMAZENAGEM EM CAMARA FRIA", 12, 42.5}});
  const auto& t = Imprime({602, 601});
  ASSERT_EQ(t.size(), 1u) << "one job for the screen";
  ASSERT_EQ(t[0].paginas.size(), 2u);
  EXPECT_EQ(t[0].geometria.linhas, 64);
  EXPECT_EQ(t[0].geometria.colunas, 165);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t[0]), "printing/tests/fixtures/nota-servico-fenzolas.txt"));

  const auto& p = t[0].paginas[0];
  // Texto counts lines from 1 while substr counts characters from 0, so 139 is print column 140.
  EXPECT_EQ(p.Texto(13).substr(139), "7001") << "stored number order: 601 first";
  EXPECT_EQ(p.Texto(18).substr(12, 18), "12.345.678/0001-90");
  // 200 characters: 84, 84 and 32 on three rows, the values on the last.
  EXPECT_EQ(p.Texto(22).substr(30, 16), "ABATE E DESOSSA ");
  // Without a length, substr runs to the end of the row, so the comparison also fails if a value
  // is printed to the right of the text.
  EXPECT_EQ(p.Texto(23).substr(30), Letras('A', 84)) << "no values before the last piece";
  // The text starts at offset 30, so 32 letters and 61 blanks put the unit price at 123, and its
  // 10 characters plus 16 blanks put the item total at 149, the offset checked for the other
  // totals too.
  EXPECT_EQ(p.Texto(24).substr(30), Letras('A', 32) + std::string(61, ' ') + "     85,00" + std::string(16, ' ') +
                                        " 10.200,00");
  // 168 characters: two rows.
  EXPECT_EQ(p.Texto(25).substr(30, 12), "ARMAZENAGEM ");
  EXPECT_EQ(p.Texto(26).substr(30, 84), Letras('B', 84));
  EXPECT_EQ(p.Texto(26).substr(149), "  1.275,00");
  // No quantity: the column stays empty.
  EXPECT_EQ(p.Texto(27).substr(19, 7), std::string(7, ' '));
  EXPECT_EQ(p.Texto(27).substr(30, 25), "CLASSIFICACAO DE CARCACAS");
  // The observation: 140, 140 and 20 characters from row 47.
  EXPECT_EQ(p.Texto(47).substr(1), "OBS " + Letras('O', 136));
  EXPECT_EQ(p.Texto(48).substr(1), Letras('O', 140));
  EXPECT_EQ(p.Texto(49).substr(1), Letras('O', 20));
  EXPECT_EQ(p.Texto(54).substr(149), " 11.825,00");
  EXPECT_EQ(t[0].paginas[1].Texto(13).substr(139), "7002");

  EXPECT_EQ(Situacao(601), "A");
  EXPECT_EQ(Situacao(602), "A");
}

TEST_F(Fenzolas, TwentyFourRowsFillTheBodyAndTheNextStartsAPageWithTheHeaderRepeated) {
  for (int itens : {24, 25}) {
    SCOPED_TRACE(itens);
    const int chave = 610 + itens;
    std::vector<Servico> servicos;
    for (int i = 1; i <= itens; ++i) servicos.push_back({"SERVICO " + std::to_string(i), 1, 10});
    NotaServico(chave, chave, 100, servicos, db::Value("OBSERVACAO"));
    // The capture keeps the job of the first round as well, so the current one is the last.
    const auto& t = Imprime({static_cast<double>(chave)}).back();
    ASSERT_EQ(t.paginas.size(), 2u);
    const auto& p1 = t.paginas[0];
    const auto& p2 = t.paginas[1];
    EXPECT_EQ(p1.Texto(22).substr(30, 9), "SERVICO 1");
    EXPECT_EQ(p1.Texto(45).substr(30, 10), "SERVICO 24");
    EXPECT_EQ(p2.Texto(13).substr(139), std::to_string(chave)) << "the header again";
    EXPECT_EQ(p2.Texto(16).substr(12), "ACOUGUE CENTRAL LTDA");
    if (itens == 25)
      EXPECT_EQ(p2.Texto(22).substr(30, 10), "SERVICO 25");
    else
      EXPECT_TRUE(p2.Texto(22).empty());
    EXPECT_EQ(p2.Texto(47).substr(1, 10), "OBSERVACAO");
    EXPECT_NE(p2.Texto(54).find(db::FormatFloat("###,###,##0.00", itens * 10.0)), std::string::npos);
    EXPECT_TRUE(p1.Texto(54).empty()) << "the totals are on the last page";
  }
}

TEST_F(Fenzolas, ALineBreakInTheObservationStartsAFurtherRowAndTheNextBlockFollowsIt) {
  NotaServico(650, 650, 100, {{"SERVICO", 1, 10}},
              db::Value(Letras('A', 50) + "\r\n" + Letras('B', 98) + Letras('C', 10)));
  const auto& p = Imprime({650}).back().paginas.at(0);
  EXPECT_EQ(p.Texto(47).substr(1), Letras('A', 50));
  EXPECT_EQ(p.Texto(48).substr(1), Letras('B', 88)) << "the rest of the first block of 140";
  EXPECT_EQ(p.Texto(49).substr(1), Letras('B', 10) + Letras('C', 10));
  EXPECT_TRUE(p.Texto(50).empty());
}

TEST_F(Fenzolas, AnEmptyScreenOpensAndClosesAnEmptyJob) {
  // This invoice exists but is not selected, so its unchanged 'D' shows that only selected
  // invoices are marked.
  NotaServico(620, 620, 100, {{"SERVICO", 1, 10}});
  const auto& t = Imprime({});
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(Situacao(620), "D");
}

TEST_F(Fenzolas, APrintedInvoicePrintedAgainStaysAuthorised) {
  NotaServico(630, 630, 100, {{"SERVICO", 1, 10}});
  Imprime({630});
  // Without this change the 'A' of the first printing would still be there, and the test could not
  // tell whether the second one writes it.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 630");
  Imprime({630});
  EXPECT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_EQ(Situacao(630), "A");
}

TEST_F(Fenzolas, AFailureClosesTheJobAndMarksNothing) {
  NotaServico(640, 640, 100, {{"SERVICO", 1, 10}});
  // The screen is built here rather than by Imprime so that its queries can be replaced; keeping
  // it in tela_ leaves the freeing to TearDown.
  tela_ = ui::Form::Create<TF_NotaServicoAvulsa>(app.get(), &module_.Database1);
  // A screen whose item data set lacks a column the layout reads.
  tela_->Q_Item.SQL().SetText("SELECT I.QUANTIDADE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                              " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
  tela_->Seleciona({640});
  print::ImpressoraMatricial impressora;
  // Missing columns print empty; the missing key column of the header is what stops it.
  tela_->Q_Nota.SQL().SetText("SELECT N.NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 640");
  // Seleciona has already run by now, so the exception must come from the layout. The printer is
  // local to the test so that it can still be asked whether it is open after the throw.
  EXPECT_ANY_THROW(ImprimeNotaSaidaAvulsaServicoFenzolas(tela_, &impressora));
  EXPECT_EQ(captura->Trabalhos().size(), 1u) << "the job is closed";
  EXPECT_FALSE(impressora.Aberto());
  EXPECT_EQ(Situacao(640), "D");
}

}  // namespace
}  // namespace nota_saida_teste

namespace {

// The demo's Fenzolas plant (company 16): its two service invoices in the
// preview, as the host shows them, and the review picture of the first page.
class NotaServicoDemo : public DemoSessionTest {};

TEST_F(NotaServicoDemo, TheDemoServiceInvoicesPreviewOnTheFenzolasForm) {
  auto* tela = ui::Form::Create<TF_NotaServicoAvulsa>(app.get(), &module_.Database1);
  // A failing ASSERT returns from the test at once; the guard frees the screen on that path too.
  std::unique_ptr<TF_NotaServicoAvulsa, void (*)(TF_NotaServicoAvulsa*)> guarda(
      tela, [](TF_NotaServicoAvulsa* t) { ui::Free(t); });
  tela->Seleciona({2681, 2682});
  std::vector<print::Trabalho> trabalhos;
  // The hook collects finished jobs in the local vector, and the previous handler is kept to be
  // put back.
  const auto anterior = print::DefineEntrega(
      [&](const print::Trabalho& t, print::ImpressoraMatricial&) { trabalhos.push_back(t); });
  // The set-up is answered here without a dialog: true lets the job go on, with the preview
  // switched on.
  const auto setup = print::DefineDialogoSetup([](print::ImpressoraMatricial& p) {
    p.OpcoesPreview.Preview = true;
    return true;
  });
  print::ImpressoraMatricial impressora;
  ImprimeNotaSaidaAvulsaServicoFenzolas(tela, &impressora);
  // Both hooks are restored before the first ASSERT, which may leave the test early; the delivery
  // hook would otherwise outlive the vector it refers to.
  print::DefineDialogoSetup(setup);
  print::DefineEntrega(anterior);

  ASSERT_EQ(trabalhos.size(), 1u);
  ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
  const auto& p = trabalhos[0].paginas[0];
  EXPECT_NE(p.Texto(13).find("301"), std::string::npos) << p.Texto(13);
  EXPECT_NE(p.Texto(22).find("Abate, esfola"), std::string::npos) << p.Texto(22);
  // The documents are marked although the delivery hook merely collected the job.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (2681, 2682) AND SITUACAO = 'A'")
                .AsInteger(),
            2);

  print::JanelaPreview janela(trabalhos[0], [] {});
  janela.resize(1100, 900);
  janela.Zoom(0.8);
  janela.show();
  // Pending events are handled first so that the window is laid out and painted before it is
  // grabbed.
  ui::Application::ProcessMessages();
  const std::string nome = "nota-servico-fenzolas";
  // The variable only has to be set, whatever its value, for the picture under docs to be
  // overwritten; otherwise it goes to the review path.
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace

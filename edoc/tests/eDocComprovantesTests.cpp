// "Comprovantes" of the managers: the delivery receipts of the ticked invoices
// in breaks of 13 lines and two copies, the refused invoices named while the
// accepted ones still print, the stub list, and every failure shown.
#include <gtest/gtest.h>

#include <QImage>
#include <array>

#include "edoc/U_eDocComprovantes.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/report/Pintura.h"
#include "platform/report/Relatorio.h"

namespace edoc::test {
namespace {

// Checks the cutting of lines without a database. Breaks count from 1, and each one also knows the
// number of the last, which the receipt needs for "Parte 1 de 3".
TEST(ComprovanteQuebras, LinesCutIntoBreaksOfThirteen) {
  struct Caso {
    int linhas;
    std::vector<std::array<int, 4>> quebras;  // quebra, quebra final, inicio, fim
  };
  // 27 lines make 13, 13 and 1. Exactly 13 must not open a second, empty break, while 14 must. An
  // invoice without lines still gets one break, from 1 to 0, which is an empty range.
  const std::vector<Caso> casos = {
      {27, {{1, 3, 1, 13}, {2, 3, 14, 26}, {3, 3, 27, 27}}},
      {13, {{1, 1, 1, 13}}},
      {14, {{1, 2, 1, 13}, {2, 2, 14, 14}}},
      {0, {{1, 1, 1, 0}}},
  };
  for (const Caso& c : casos) {
    std::vector<std::array<int, 4>> r;
    for (const auto& q : comprovante::Quebras({{7, c.linhas}}, 13)) r.push_back({q.quebra, q.quebraFinal, q.inicio, q.fim});
    EXPECT_EQ(r, c.quebras) << c.linhas;
  }
  // Amounts have a point for thousands, a comma for decimals, always two decimal places and a zero
  // before the comma.
  EXPECT_EQ(comprovante::ValorRecibo(1234.5), "1.234,50");
  EXPECT_EQ(comprovante::ValorRecibo(0.07), "0,07");
  EXPECT_EQ(comprovante::ValorRecibo(999999.99), "999.999,99");
}

// Drives the manager screen from the ticked invoices to the print, with the options dialog and the
// printer replaced by functions of the fixture. Tests set opcoes or falhaDialogo first, call
// Comprova() and then look at impressos and log.
class Comprovantes : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    // Without a WHERE this reaches all clients the base class created, so the receipt's payer has
    // a CNPJ and a city whichever client an invoice uses.
    Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '11222333000181', CIDADE = 'Dourados', UF = 'MS'");
    Sql("INSERT INTO TALVO_MAT.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE) VALUES (501, 'PICANHA RESFRIADA', 'KG')");
    Sql("INSERT INTO TALVO_MAT.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE) VALUES (502, 'CAIXA DE HAMBURGUER', 'CX')");
    // The categories differ in the flag for documents without fiscal value; category 2 lets an
    // invoice pass that would be refused under category 1.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) "
        "VALUES (1, 'VENDA', 0)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) "
        "VALUES (2, 'PEDIDO SEM NOTA', 1)");
    Romaneio(10);
    // Answers in place of the options dialog. With a text in falhaDialogo it throws, which stands
    // for a dialog that fails to open; otherwise it returns the prepared options.
    anteriorDialogo_ = comprovante::DefineDialogo([this](ui::Component*) {
      ++dialogos;
      if (!falhaDialogo.empty()) throw std::runtime_error(falhaDialogo);
      return opcoes;
    });
    anteriorImpressao_ = report::DefineImpressao(
        [this](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  }
  // Both functions hold a pointer to this fixture, so the former ones must be back before it is
  // destroyed.
  void TearDown() override {
    comprovante::DefineDialogo(anteriorDialogo_);
    report::DefineImpressao(anteriorImpressao_);
    ManagerScreenTest::TearDown();
  }
  // An invoice with `linhas` item lines: odd lines by the kilo (two weighed lots), even ones by the box.
  void NotaComItens(int id, int numero, int linhas, const std::string& situacao = "A", int forma = 1,
                    int categoria = 1) {
    // Nota creates the invoice on load list 10; the category is set afterwards because Nota does
    // not take one.
    Nota(id, 10, numero, situacao, forma);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :c WHERE SEQUENCIAL_NOTA_SAIDA = :id",
        {{"c", categoria}, {"id", id}});
    for (int i = 1; i <= linhas; ++i) {
      const int item = id * 100 + i;
      const bool kg = i % 2 == 1;
      // A box line has quantity 3 and weight 36, so a test can tell which of the two was printed.
      // Only box lines have the tax of 1.25 that must be added to the total.
      Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
          "CODIGO_UNIDADE_MEDIDA_FATURAM, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_ICMS_SUBSTITUICAO) "
          "VALUES (:i, :n, :p, :u, :q, :w, :v, :st)",
          {{"i", item}, {"n", id}, {"p", kg ? 501 : 502}, {"u", kg ? "KG" : "CX"}, {"q", kg ? 10.5 : 3.0},
           {"w", kg ? 10.5 : 36.0}, {"v", kg ? 39.9 : 120.0}, {"st", kg ? 0.0 : 1.25}});
      // The two lots of 5.25 add up to the 10.5 of the line.
      if (kg)
        for (int l = 1; l <= 2; ++l)
          Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
              "QUANTIDADE, PESO) VALUES (:l, :i, 1, 5.25)",
              {{"l", item * 10 + l}, {"i", item}});
    }
  }
  // The load-list page with every invoice ticked (or none) and "Comprovantes" pressed.
  void Comprova(bool marca = true) {
    Lista(10);
    auto* f = Nativo();
    // The screen is modal, so the clicks have to happen inside this handler, which must be
    // registered before gerenciarRomaneio() opens it.
    dialogs->On(f->ClassName(), [&, f](ui::Form&) {
      if (marca) f->b_SelecionarTodos->Click();
      else f->b_DesmarcarTodos->Click();
      f->btnComprovante->Click();
      // The progress text is copied while the screen is still open, and starts empty so that no
      // earlier run remains in it.
      log = "";
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }
  // Counts texts that are equal as a whole; each comparison adds 0 or 1.
  static int Conta(const report::Documento& d, int pagina, const std::string& texto) {
    int n = 0;
    for (const std::string& t : d.Textos(pagina)) n += t == texto;
    return n;
  }

  // The first flag asks for the receipts, which most tests print; the second asks for the stub
  // list.
  std::optional<comprovante::Opcoes> opcoes = comprovante::Opcoes{true, false, false};
  std::string falhaDialogo;
  int dialogos = 0;
  std::vector<report::Documento> impressos;
  std::string log;

private:
  comprovante::DialogoFn anteriorDialogo_;
  report::ImprimeFn anteriorImpressao_;
};

TEST_F(Comprovantes, TheTotalIsTheDecimalSumOfTheRoundedLines) {
  // Three lines of 0,10 and one of 5 % of 20,30 (1,015, rounded away from zero to 1,02): 1,32.
  NotaComItens(101, 7001, 0);
  // Each pair is quantity and unit price. The invoice was created with no lines, so the total
  // comes from these four alone. A double cannot hold 1.015 exactly, so rounding it in binary
  // could give 1,01 and a total of 1,31.
  const double linhas[][2] = {{1, 0.1}, {1, 0.1}, {1, 0.1}, {0.05, 20.3}};
  int i = 0;
  for (const auto& l : linhas)
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "CODIGO_UNIDADE_MEDIDA_FATURAM, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, 101, 502, 'CX', :q, 1, :v)",
        {{"i", 10100 + ++i}, {"q", l[0]}, {"v", l[1]}});
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (7, 'JOSE REPRESENTANTE')");
  // The order has the same id as its invoice, 101.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 7, ORDEM_CARREGAMENTO = 3 WHERE SEQUENCIAL_PEDIDO = 101");
  Comprova();
  ASSERT_EQ(impressos.size(), 1u);
  // The order's representative and loading order head each copy.
  EXPECT_EQ(Conta(impressos[0], 0, "Representante: JOSE REPRESENTANTE"), 2);
  EXPECT_EQ(Conta(impressos[0], 0, "Ordem de Carregamento: 3"), 2);
  EXPECT_EQ(Conta(impressos[0], 0, "1,32"), 2);
  // The CNPJ is stored as bare digits and printed with its punctuation. The sentence appears once
  // on each of the two copies.
  EXPECT_EQ(Conta(impressos[0], 0, "Recebemos de Mercado Central (11.222.333/0001-81) a importância de R$ 1,32"), 2);
}

// 27 lines need three breaks, and with both copies of a break on one page that makes three pages.
// Most counts below are therefore 2, one for each copy.
TEST_F(Comprovantes, TwentySevenLinesGiveThreeBreaksInTwoCopiesWithTheTotalsOnTheLast) {
  NotaComItens(101, 7001, 27);
  Comprova();
  ASSERT_EQ(impressos.size(), 1u);
  const report::Documento& d = impressos[0];
  ASSERT_EQ(d.QtePaginas(), 3);  // two copies a page
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Conta(d, p, "1a. Via"), 1);
    EXPECT_EQ(Conta(d, p, "2a. Via"), 1);
    EXPECT_EQ(Conta(d, p, "Parte " + std::to_string(p + 1) + " de 3"), 2);
    // The item count belongs to the totals, which only the last break has; the earlier ones show a
    // row of dots there instead.
    EXPECT_EQ(Conta(d, p, "Itens: 27"), p == 2 ? 2 : 0);
    EXPECT_EQ(Conta(d, p, std::string(120, '.')), p == 2 ? 0 : 2);
  }
  // Lines 1 to 13 on the first break, 27 alone on the last; a kilo line shows its lots as volumes.
  EXPECT_EQ(Conta(d, 0, "13"), 2);
  EXPECT_EQ(Conta(d, 0, "14"), 0);
  // Finds the line number alone: "Itens: 27" is a different text for Conta.
  EXPECT_EQ(Conta(d, 2, "27"), 2);
  EXPECT_EQ(Conta(d, 2, "PICANHA RESFRIADA"), 2);
  EXPECT_EQ(Conta(d, 2, "10,500"), 2);      // weight of a kilo line: its quantity
  EXPECT_EQ(Conta(d, 0, "36,000"), 2 * 6);  // weight of a box line: its shipped weight
  // 14 kilo lines of 10.5 x 39.90 = 418.95 and 13 box lines of 3 x 120 + 1.25 = 361.25: 10,561.55.
  EXPECT_EQ(Conta(d, 2, "10.561,55"), 2);
  EXPECT_EQ(Conta(d, 2, "Recebemos de Mercado Central (11.222.333/0001-81) a importância de R$ 10.561,55"), 2);
  EXPECT_EQ(Chave(13), "101");  // the order of the printed receipt
  // The picture of the last page, the one with the totals, is rewritten only on request.
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(report::ImagemDaPagina(d, 2, 110).save(
        QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/report-comprovante-entrega.png")));
  }
}

TEST_F(Comprovantes, RefusedInvoicesAreNamedAndTheAcceptedOnesStillPrint) {
  struct Caso {
    const char* nome;
    // Creates the invoices of the case. It is run only after the tables have been emptied.
    std::function<void()> prepara;
    std::string aviso;    // "" when none
    std::string numeros;  // invoices on the receipts
  };
  // The warning is put together from these parts with the refused numbers between the first two;
  // the last one is added only when other invoices are still printed.
  const std::string recusa = "Não é permitido imprimir o Comprovante da(s) nota(s) ";
  const std::string resto = " pois somente é permitido para notas Autorizadas ou Canceladas!";
  const std::string seguem = "\rOs Comprovantes das demais notas selecionadas serão impressos.";
  const std::vector<Caso> casos = {
      {"typed notes among authorised and cancelled ones",
       [this] {
         NotaComItens(101, 7001, 2);
         NotaComItens(102, 7002, 2, "D");
         NotaComItens(103, 7003, 2, "D");
         NotaComItens(104, 7004, 2, "C");
       },
       recusa + "7002, 7003" + resto + seguem, "7001,7004"},
      {"typed in contingency and a category without fiscal value pass",
       [this] {
         NotaComItens(101, 7001, 1, "D", 5);
         NotaComItens(102, 7002, 1, "D", 1, 2);
       },
       "", "7001,7002"},
      {"every one refused", [this] { NotaComItens(101, 7001, 1, "D"); }, recusa + "7001" + resto, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases use the same invoice ids again, so the rows of the case before must be gone first.
    for (const char* t : {"TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO",
                          "TALVO_VEN.ITEM_SAIDA_PRODUTO", "TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE"})
      Sql(std::string("DELETE FROM ") + t);
    impressos.clear();
    c.prepara();
    // The message has to be announced before the run that shows it; VerifyDone() then makes sure
    // it really came.
    if (!c.aviso.empty()) messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    Comprova();
    messages->VerifyDone();
    // Collects the invoice numbers from the printed pages. "Nota Fiscal: " has 13 characters and
    // the four after it are the number, so the invoices here need numbers of four digits. Copies
    // and further breaks repeat a number, which is therefore added only once.
    std::string numeros;
    for (const auto& d : impressos)
      for (int p = 0; p < d.QtePaginas(); ++p)
        for (const std::string& t : d.Textos(p))
          if (t.rfind("Nota Fiscal: ", 0) == 0 && numeros.find(t.substr(13, 4)) == std::string::npos)
            numeros += (numeros.empty() ? "" : ",") + t.substr(13, 4);
    EXPECT_EQ(numeros, c.numeros);
  }
}

TEST_F(Comprovantes, FailuresAreShownAndNothingIsLeftSilent) {
  NotaComItens(101, 7001, 1);
  // With nothing ticked the clerk gets a warning of its own.
  messages->ExpectDlg("Nenhum Documento Selecionado para Impressão do Comprovante!", ui::mtWarning, ui::mbOK);
  Comprova(false);
  // A failure of the dialog (or of anything after it) reaches the clerk.
  falhaDialogo = "Impressora não configurada";
  messages->ExpectDlg("Falha na impressão dos comprovantes: Impressora não configurada", ui::mtError, ui::mbOK);
  Comprova();
  // The failure must stand in the progress text as well as in the message box.
  EXPECT_NE(log.find("Falha na impressão dos comprovantes: Impressora não configurada"), std::string::npos) << log;
  // Without the printed-documents subsystem the dialog says it is not available.
  falhaDialogo.clear();
  // An empty function means that no dialog is installed. The fixture's own is handed back here and
  // put in place again after the run.
  const auto instalado = comprovante::DefineDialogo({});
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Comprovantes - Opções de Impressão"), ui::mtInformation, ui::mbOK);
  Comprova();
  comprovante::DefineDialogo(instalado);
  // Holds for all three runs together: none of them sent anything to the printer.
  EXPECT_TRUE(impressos.empty());
}

TEST_F(Comprovantes, TheStubListHoldsTheTickedNFe) {
  NotaComItens(101, 7001, 1);
  NotaComItens(102, 7002, 1);
  // Changes the kind of invoice 102, so that the list has something to leave out.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE = 'NF' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  opcoes = comprovante::Opcoes{false, true, false};
  Comprova();
  ASSERT_EQ(impressos.size(), 1u);
  // Both ticked invoices are handed over under key 13; the one that is no NF-e is dropped only
  // when the list is made.
  EXPECT_EQ(Chave(13), "101,102");
  const auto textos = impressos[0].Textos(0);
  EXPECT_NE(std::find(textos.begin(), textos.end(), "Relação de Canhotos"), textos.end());
  EXPECT_NE(std::find(textos.begin(), textos.end(), "7001"), textos.end());
  EXPECT_EQ(std::find(textos.begin(), textos.end(), "7002"), textos.end());  // not an NF-e
}

}  // namespace
}  // namespace edoc::test

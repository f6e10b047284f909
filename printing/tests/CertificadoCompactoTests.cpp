// The compact certificates of Pelundo, Cordeva, KXTBeef and LRWAlimentos and
// the KXTBeef and LRWAlimentos transit guides, on the host certificate screen
// as the host leaves it before the export.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Compacto.h"
#include "printing/U_Impressao_Guia_Transito_KXTBeef.h"

namespace {

using F = TF_CertificadoInspecao;

// The measures of one printed form, from which the tests work out where a text must stand instead
// of repeating line numbers. Imprime reads rotina, pedido and comestivel to run the form, and the
// checks then use the geometry. The start of rotina matters: a name beginning with "ImprimeGuia"
// is printed as a transit guide, any other as a certificate.
struct Forma {
  const char* rotina;
  int pedido;  // 10 edible products, 20 inedible ones
  int base, capacidade, largura, coluna;
  int linhaNotas;  // first line of the closing block
  int comestivel = 0;  // the host's layout_comestivel, for the guides
};
const Forma kPelundo{"ImprimeCertificadoSanitarioPelundo", 10, 15, 10, 132, 4, 25};
// The same routine as kPelundo with another geometry: what changes is the order, whose invoice
// holds an inedible product, not a setting on the screen.
const Forma kPelundoNaoComestivel{"ImprimeCertificadoSanitarioPelundo", 20, 12, 12, 132, 4, 25};
const Forma kCordeva{"ImprimeCertificadoSanitarioCordeva", 10, 15, 22, 150, 7, 38};
const Forma kKXTBeef{"ImprimeCertificadoSanitarioKXTBeef", 10, 14, 10, 132, 5, 24};
const Forma kLRWAlimentos{"ImprimeCertificadoSanitarioLRWAlimentos", 10, 12, 11, 130, 7, 24};
const Forma kGuiaKXTBeef{"ImprimeGuiaTransitoKXTBeef", 10, 15, 9, 128, 8, 25, 0};
const Forma kGuiaKXTBeefComestivel{"ImprimeGuiaTransitoKXTBeef", 10, 16, 12, 128, 8, 29, 1};
const Forma kGuiaLRWAlimentos{"ImprimeGuiaTransitoLRWAlimentos", 10, 12, 12, 125, 13, 25, 0};
const Forma kGuiaPelundo{"ImprimeGuiaTransitoPelundo", 10, 15, 10, 132, 5, 26, 0};
const Forma kGuiaCordeva{"ImprimeGuiaTransitoCordeva", 10, 15, 22, 150, 7, 38, 0};
const Forma* const kGuias[] = {&kGuiaKXTBeef, &kGuiaKXTBeefComestivel, &kGuiaLRWAlimentos};
// The certificates alone. The tests that loop over this list expect the batch mark "C" and the
// certificates' position of CONTINUA..., which the guides don't share.
const Forma* const kFormas[] = {&kPelundo, &kPelundoNaoComestivel, &kCordeva, &kKXTBeef, &kLRWAlimentos};

// Strips blanks and line breaks at both ends, so a comparison ignores the left margin and any
// padding of a printed line.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Fixture with three orders and the host screen ready to print. A test fills the screen's edits,
// calls Relatorio for the items and Imprime for the job, then reads the pages with Linha and Tem
// and the database mark with Lote.
class CertificadoCompacto : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    // ImprimeLayout is given a routine by its name, so both families are registered before a test
    // prints.
    RegistraLayoutsCertificadoSanitarioCompacto();
    RegistraLayoutsGuiaTransitoKXTBeef();
    // Order 10 has an invoice with an edible product and a batch that leads to LOTE_ENTRADA 1;
    // order 20 has an invoice with an inedible product; order 30 has no invoice and serves the
    // refusals. The batch row starts without a document type or number, which Lote reports as "-".
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO PELUNDO', 'GO', 'GOIANIA', '1234')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (10, 1)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (20, 1)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (30, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (101, 10, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1001, 101)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL)"
             " VALUES (1, '1010', 'PICANHA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO', 0)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (500, 1, 10)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (600, 1, 20)",
             "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
             " VALUES (5001, 500, 1)",
             "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
             " VALUES (6001, 600, 2)",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1001, '1234')",
         })
      Sql(s);
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    // A fixed day, so a date taken from Hoje is the same on every run and the golden pages stay
    // comparable.
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    tela->Q_Empresa.SQL().SetText("SELECT 'GOIANIA - GO' CIDADE, 'FRIGORIFICO PELUNDO' NOME_EMPRESA FROM DUAL");
    tela->Q_Empresa.Open();
    // The number that comes back in the batch mark, "C4711" after a certificate and "G4711" after
    // a guide.
    tela->NumeroDocumento = 4711;
    tela->QtdePedidos = 1;
  }
  void TearDown() override {
    // The screen was given a pointer to module_'s database, so it goes before the base fixture is
    // torn down.
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // Makes `pedido` the one number under key 0. The delete comes first because a test may print
  // several forms in turn, and an order left over from the last one would still count as selected.
  void Seleciona(int pedido) {
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :p)", {{"p", pedido}});
  }

  // Q_Relatorio as the host opens it, n items, with the columns the forms read.
  // Items from datasDesde on (1-based, 0 none) carry their production and expiry dates.
  void Relatorio(int n, const std::string& consignatario = "ACOUGUE CENTRAL", int datasDesde = 0) {
    std::ostringstream sql;
    sql << "SELECT * FROM (";
    // With n = 0 one SELECT is still built, so that the query has its columns; the WHERE below
    // then leaves it without rows.
    for (int i = 1; i <= std::max(n, 1); ++i) {
      if (i > 1) sql << " UNION ALL ";
      // Item i weighs 1000.5 * i, so a total tells which items went into it: items 1 to 9 make
      // 45022.5. The stream writes six significant digits, enough up to item 100; item 101,
      // 101050.5, would lose its half.
      sql << "SELECT " << i << " ORDEM, 'PRODUTO " << i << "' DESCRICAO, " << 1000.5 * i << " PESO, " << 10 * i
          << " QUANTIDADE, 'CX' NATUREZA_VOLUME, '" << consignatario << "' CONSIGNATARIO, 'GOIANIA - GO' DESTINO,"
          << " '101 a 103' NOTAS, 'GOIANIA - GO' PONTO_EMBARQUE, 'FRIGORIFICO PELUNDO' REMETENTE,"
          << " 'FRIGORIFICO PELUNDO' EMBARCADOR, 'PELUNDO' MARCA, '' ESTABELECIMENTO_ORIGEM, '1234' SIF,"
          << " 'Rodoviario -  PLACA: ABC1234' MEIO_TRANSPORTE, 'L-998877' NUMERO_LACRE, 'GOIANIA' CIDADE,"
          << " 'ABC1234' PLACA_VEICULO, '" << (datasDesde && i >= datasDesde ? "PROD 01/03/2025 VAL 01/03/2026" : "")
          << "' PRODUCAO_VALIDADE_PRODUTO FROM DUAL";
      if (n == 0) sql << " WHERE 1 = 0";
    }
    // UNION ALL promises no order, and the tests count on item i being the i-th row.
    sql << ") R ORDER BY ORDEM";
    // The query may still be open from an earlier call in the same test, so it is closed before
    // its text changes.
    tela->Q_Relatorio.Close();
    tela->Q_Relatorio.SQL().SetText(sql.str());
    tela->Q_Relatorio.Open();
  }

  // Through the registered routine, as orderpatch's export hands the screen's variable over.
  print::Trabalho Imprime(const Forma& forma) {
    Seleciona(forma.pedido);
    // Cleared on each call, so a second print in one test doesn't start with what the first left
    // in these flags.
    tela->ChecouDiversos = tela->ImprimeDiversos = false;
    const bool guia = std::string(forma.rotina).rfind("ImprimeGuia", 0) == 0;
    tela->layout_comestivel = forma.comestivel;
    tela->DezeziRadioGroup1->SetItemIndex(guia ? 0 : 1);
    // The guides and Cordeva's certificate need the larger sheet: Cordeva's lines of 150
    // characters starting at column 7 end at 156, past the 136 columns of the other certificates.
    if (guia || std::string(forma.rotina) == kCordeva.rotina) {
      tela->RDprint1.TamanhoQteLinhas = 51;
      tela->RDprint1.TamanhoQteColunas = 156;
    } else {
      tela->RDprint1.TamanhoQteLinhas = 44;
      tela->RDprint1.TamanhoQteColunas = 136;
    }
    print::Captura cap;
    tela->RDprint1.Abrir();
    // The routine takes the address of a variable that holds the screen, not the screen itself,
    // hence this local pointer.
    F* variavel = tela.get();
    try {
      ImprimeLayout(forma.rotina, guia ? TipoImpressao::GuiaTransito : TipoImpressao::CertificadoSanitario,
                    &variavel);
    } catch (...) {
      tela->RDprint1.Abortar();  // as the host does after the silent abort
      throw;
    }
    tela->RDprint1.Fechar();
    // An EXPECT, since the ASSERT macros can't be used in a function that returns a value. Without
    // a job the caller gets an empty one, and its own check of the page count fails.
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }

  // The mark a print leaves on the batch of order 10: type and number joined, as in "C4711", or
  // "-" while the type is null. The mark outlasts the print, so a test that needs it per case must
  // clear it first.
  std::string Lote() {
    const db::Value t = Valor("SELECT TIPO_DOCUMENTO FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 1");
    const db::Value n = Valor("SELECT NUMERO_DOCUMENTO FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 1");
    return t.IsNull() ? "-" : t.AsString() + std::to_string(static_cast<int>(db::Value(n).AsFloat()));
  }
  // Pages count from 1 here and from 0 in the job. A page that doesn't exist throws, so the tests
  // assert the page count before they read a second page.
  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // Finds the text anywhere in the line. A check that depends on the column cuts the line from
  // Linha instead.
  static bool Tem(const print::Trabalho& t, int pagina, int linha, const std::string& texto) {
    return Linha(t, pagina, linha).find(texto) != std::string::npos;
  }

  std::unique_ptr<F> tela;
};

// n letters running from a to z and round again, so neighbouring letters differ and a line cut one
// character early or late shows in the comparison.
std::string Texto(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST_F(CertificadoCompacto, GoldenPages) {
  const struct {
    const Forma* forma;
    const char* golden;
  } casos[] = {
      {&kPelundo, "certificado-compacto-pelundo.txt"},
      {&kPelundoNaoComestivel, "certificado-compacto-pelundo-nao-comestivel.txt"},
      {&kCordeva, "certificado-compacto-cordeva.txt"},
      {&kKXTBeef, "certificado-compacto-kxtbeef.txt"},
      {&kLRWAlimentos, "certificado-compacto-lrwalimentos.txt"},
      {&kGuiaKXTBeef, "guia-kxtbeef.txt"},
      {&kGuiaKXTBeefComestivel, "guia-kxtbeef-comestivel.txt"},
      {&kGuiaLRWAlimentos, "guia-lrwalimentos.txt"},
      {&kGuiaPelundo, "guia-pelundo.txt"},
      {&kGuiaCordeva, "guia-cordeva.txt"},
  };
  // Set once for all the cases: Relatorio and Imprime don't touch these edits, so every golden
  // page is printed from the same entries.
  tela->edVias->SetValue(2);
  tela->edGrau1->SetText("-18");
  tela->DezeziDateTimeEdit3->SetText("06:30");
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 3, 12));
  tela->Memo1->SetText("CARGA\r\nRESFRIADA");
  tela->edObsGeral->SetText("MANTER A -18");
  tela->DBMemo1->SetText("PROD 01/03/2025 VAL 01/03/2026");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    // Three items with dates from the second on, so each form is printed with dated and undated
    // items together.
    Relatorio(3, "ACOUGUE CENTRAL", 2);
    const print::Trabalho t = Imprime(*c.forma);
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
    // The review picture of the family: the KXTBeef page.
    if (c.forma == &kKXTBeef && qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
      // Writes into the source tree, so it runs only when the environment variable asks for it; an
      // ordinary run just compares.
      EXPECT_TRUE(print::ImagemDaPagina(t, 0, 96).save(
          QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/certificado-compacto.png")));
    }
  }
}

// Prints as many undated items as the area has lines. Alone they must stay on one page without
// CONTINUA...; one observation line more must open a second page.
TEST_F(CertificadoCompacto, AFullAreaClosesItsPageOnlyWhenMoreLinesFollow) {
  for (const Forma* forma : kFormas) {
    SCOPED_TRACE(forma->rotina);
    for (bool observacao : {false, true}) {
      SCOPED_TRACE(observacao);
      tela->Memo1->SetText(observacao ? "CARGA RESFRIADA" : "");
      Relatorio(forma->capacidade);
      const print::Trabalho t = Imprime(*forma);
      // The last item must stand on the area's last line: for Cordeva 15 + 22 - 1 = 36, with
      // PRODUTO 22 on it.
      const int ultima = forma->base + forma->capacidade - 1;
      EXPECT_TRUE(Tem(t, 1, ultima, "PRODUTO " + std::to_string(forma->capacidade)));
      if (!observacao) {
        ASSERT_EQ(t.paginas.size(), 1u);
        for (int l = 1; l <= 60; ++l) EXPECT_FALSE(Tem(t, 1, l, "CONTINUA...")) << l;
        EXPECT_EQ(Lote(), "C4711");
        continue;
      }
      ASSERT_EQ(t.paginas.size(), 2u);
      // Cordeva: on line 37 when the break comes in the observation.
      EXPECT_TRUE(Tem(t, 1, forma == &kCordeva ? 37 : 25, "CONTINUA..."));
      const std::string obs = Trim(Linha(t, 2, forma->base));
      EXPECT_EQ(obs.rfind("OBS: ", 0), 0u) << obs;
      // The observation is filled up with asterisks to the full width: 20 characters of text leave
      // 112 asterisks on a form of 132.
      EXPECT_EQ(obs.size(), static_cast<size_t>(forma->largura));
      EXPECT_EQ(Trim(Linha(t, 2, forma->base + 1)), std::string(forma->largura, '*'));
      // The second page's totals hold none of the first page's items.
      EXPECT_TRUE(Tem(t, 2, forma->linhaNotas, "0,000")) << Linha(t, 2, forma->linhaNotas);
      EXPECT_FALSE(Tem(t, 2, forma->linhaNotas, "1.000,500")) << Linha(t, 2, forma->linhaNotas);
    }
  }
}

// One item stands on the first line of the area, so the observation starts on base + 1. The cases
// try the edge of the line width, and a memo of nothing but blanks.
TEST_F(CertificadoCompacto, TheObservationFillsLinesOfTheFormsWidthAndABlankOnePrintsNone) {
  for (const Forma* forma : kFormas) {
    SCOPED_TRACE(forma->rotina);
    const int k = forma->largura;
    // Cordeva gets the whole text in Memo1; the split over two memos below is not made for it.
    const bool soMemo = forma == &kCordeva;
    // "OBS: " + text: exactly k characters, then one more; a blank memo prints only asterisks.
    const struct {
      int tamanho;  // of the whole observation line text, "OBS: " included; 0 blank
      std::vector<std::string> linhas;
    } casos[] = {
        {k, {"OBS: " + Texto(k - 5)}},
        {k + 1, {"OBS: " + Texto(k - 5), std::string(1, Texto(k - 4).back()) + std::string(k - 1, '*')}},
        {0, {std::string(k, '*')}},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.tamanho);
      // "OBS: " takes five of the characters counted in tamanho. The blank case holds spaces and a
      // line break, so a test for an empty string alone would not recognise it.
      const std::string texto = c.tamanho ? Texto(c.tamanho - 5) : "  \r\n ";
      // Both are cleared because the case before may have left part of its text in DBMemo1.
      tela->edObsGeral->SetText("");
      tela->DBMemo1->SetText("");
      tela->Memo1->SetText(texto);
      // The three parts of Pelundo run into each other; KXTBeef and LRWAlimentos part them by blanks,
      // which the joining trims off when the other two are empty.
      if (!soMemo && c.tamanho && forma != &kKXTBeef && forma != &kLRWAlimentos) {
        // The parts are joined without a separator, so the expected lines are the same as for the
        // text in one piece.
        tela->Memo1->SetText(texto.substr(0, 3));
        tela->DBMemo1->SetText(texto.substr(3));
      }
      Relatorio(1);
      const print::Trabalho t = Imprime(*forma);
      ASSERT_EQ(t.paginas.size(), 1u);
      for (size_t i = 0; i < c.linhas.size(); ++i)
        EXPECT_EQ(Trim(Linha(t, 1, forma->base + 1 + static_cast<int>(i))), c.linhas[i]);
      // This can fail only in the blank case; with a text the condition is false whatever the line
      // holds.
      for (int l = 1; l <= 60; ++l) EXPECT_FALSE(Tem(t, 1, l, "OBS:") && !c.tamanho) << l;
      // the rest of the area is crossed out up to its last line
      EXPECT_EQ(Trim(Linha(t, 1, forma->base + forma->capacidade - 1)), std::string(k, '*'));
      // The line below the area must hold no asterisk, so the filler stops exactly at the area's
      // end.
      EXPECT_EQ(Trim(Linha(t, 1, forma->base + forma->capacidade)).find('*'), std::string::npos);
    }
  }
}

// Without items the crossing out starts on the first line of the area. No form in the loop prints
// an item, so the batch row stays as SetUp left it and the last check holds for each of them.
TEST_F(CertificadoCompacto, AnEmptyReportWritesNoBatchAndPrintsOnePageWithZeroTotals) {
  for (const Forma* forma : kFormas) {
    SCOPED_TRACE(forma->rotina);
    Relatorio(0);
    const print::Trabalho t = Imprime(*forma);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Trim(Linha(t, 1, forma->base)), std::string(forma->largura, '*'));
    EXPECT_TRUE(Tem(t, 1, forma->linhaNotas, "0,000"));
    EXPECT_EQ(Lote(), "-");
  }
}

// The report has two rows, yet the print must be refused: the check looks at the selected order,
// and order 30 has no invoice. The job is opened and aborted here rather than through Imprime, so
// that the capture can be examined after the abort.
TEST_F(CertificadoCompacto, PelundoKXTBeefAndLRWAlimentosRefuseASelectionWithoutInvoicedProducts) {
  std::string consulta;
  session_->Trace = [&](std::string_view sql) {
    // Keeps the last check query that ran. The markers differ from firm to firm, so a text left
    // from the previous turn would not pass the comparison.
    if (sql.find("NVL(PROD.COMESTIVEL, 0) COMESTIVEL") != std::string_view::npos) consulta = sql;
  };
  // Each firm's check carries its program marker.
  for (const auto& [rotina, marca] : {std::pair{kPelundo.rotina, "SELECT /*PRG#8641*/ DISTINCT"},
                                      {kKXTBeef.rotina, "SELECT /*PRG#8936*/ DISTINCT"},
                                      {kLRWAlimentos.rotina, "SELECT /*PRG#8992*/ DISTINCT"}}) {
    SCOPED_TRACE(rotina);
    Relatorio(2);
    messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
    print::Captura cap;
    tela->RDprint1.Abrir();
    F* variavel = tela.get();
    // Comes after Relatorio and replaces the selection; Imprime would have put the form's own
    // order back.
    Seleciona(30);
    EXPECT_THROW(ImprimeLayout(rotina, TipoImpressao::CertificadoSanitario, &variavel), ui::EAbort);
    tela->RDprint1.Abortar();
    EXPECT_TRUE(cap.Trabalhos().empty());
    messages->VerifyDone();
    EXPECT_EQ(Lote(), "-");
    EXPECT_EQ(consulta.rfind(marca, 0), 0u) << consulta;
  }
  // The trace writes into the local `consulta`, so it is taken off before that string goes out of
  // scope.
  session_->Trace = nullptr;
  // Cordeva makes no check.
  Forma cordeva = kCordeva;
  // A copy is changed because Imprime selects the order named in the form.
  cordeva.pedido = 30;
  Relatorio(2);
  EXPECT_EQ(Imprime(cordeva).paginas.size(), 1u);
}

TEST_F(CertificadoCompacto, LRWAlimentosCutsTheConsigneeTo34FromTheReportAndFromTheScreen) {
  const std::string longo = "SUPERMERCADOS REUNIDOS DO CENTRO OESTE LTDA";
  Relatorio(1, longo);
  print::Trabalho t = Imprime(kLRWAlimentos);
  // From column 89 on, the 34 characters kept are "SUPERMERCADOS REUNIDOS DO CENTRO O".
  EXPECT_EQ(Trim(Linha(t, 1, 27).substr(88)), longo.substr(0, 34));
  // The typed name now takes the place of the one in the report, which stays open and unchanged.
  tela->edit_consignatario->SetText("ATACADO " + longo);
  t = Imprime(kLRWAlimentos);
  // Here the 34th character is the blank after "DO", so the expected text is trimmed as well as
  // the printed one.
  EXPECT_EQ(Trim(Linha(t, 1, 27).substr(88)), Trim(("ATACADO " + longo).substr(0, 34)));
  // KXTBeef prints it whole.
  t = Imprime(kKXTBeef);
  EXPECT_EQ(Trim(Linha(t, 1, 27).substr(93)), "ATACADO " + longo);
}

TEST_F(CertificadoCompacto, CordevaBreaksWhenTheNextLineFallsPastTheArea) {
  tela->CheckBox1->SetChecked(true);
  // Every item with its dates: item 11 on 35, dates on 36; item 12 breaks, CONTINUA... on the dates line.
  Relatorio(12, "ACOUGUE CENTRAL", 1);
  print::Trabalho t = Imprime(kCordeva);
  EXPECT_TRUE(Tem(t, 1, 35, "PRODUTO 11"));
  // CONTINUA... at column 135 covers the asterisks under it.
  EXPECT_EQ(Trim(Linha(t, 1, 36).substr(0, 134)), "PROD 01/03/2025 VAL 01/03/2026" + std::string(98, '*'));
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_TRUE(Tem(t, 1, 36, "CONTINUA..."));
  EXPECT_TRUE(Tem(t, 2, 15, "PRODUTO 12"));

  // The item on line 36 with its dates on 37 ends the page for the next item and for the observation.
  for (bool observacao : {false, true}) {
    SCOPED_TRACE(observacao);
    tela->Memo1->SetText(observacao ? "CARGA RESFRIADA" : "");
    Relatorio(observacao ? 22 : 23, "ACOUGUE CENTRAL", 22);
    t = Imprime(kCordeva);
    EXPECT_TRUE(Tem(t, 1, 36, "PRODUTO 22"));
    EXPECT_TRUE(Tem(t, 1, 37, "PROD 01/03/2025"));
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_TRUE(Tem(t, 1, 37, "CONTINUA..."));
    EXPECT_TRUE(Tem(t, 2, 15, observacao ? "OBS: CARGA RESFRIADA" : "PRODUTO 23"));
  }

  // Unchecked, no dates line prints.
  tela->CheckBox1->SetChecked(false);
  tela->Memo1->SetText("");
  Relatorio(1, "ACOUGUE CENTRAL", 1);
  t = Imprime(kCordeva);
  EXPECT_EQ(Trim(Linha(t, 1, 16)), std::string(150, '*'));
}

// --- the KXTBeef and LRWAlimentos transit guides --------------------------

TEST_F(CertificadoCompacto, GuidesFillTheirAreaAndCloseEachSheetWithItsOwnTotals) {
  // The cases lie on both sides of each area's limit: nine items fit the KXTBeef guide and ten
  // don't, and twelve fill the edible one until an observation is added.
  const struct {
    const Forma* forma;
    int itens;
    bool observacao;
    int paginas;
  } casos[] = {
      {&kGuiaKXTBeefComestivel, 12, false, 1}, {&kGuiaKXTBeefComestivel, 12, true, 2},
      {&kGuiaKXTBeef, 10, false, 2},           {&kGuiaKXTBeef, 9, false, 1},
      {&kGuiaLRWAlimentos, 12, true, 2},       {&kGuiaLRWAlimentos, 0, false, 1},
      {&kGuiaPelundo, 10, false, 1},           {&kGuiaPelundo, 11, false, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma->rotina) + " " + std::to_string(c.itens) + (c.observacao ? " obs" : ""));
    tela->Memo1->SetText(c.observacao ? "CARGA RESFRIADA" : "");
    // The mark of the case before would still be there, and the case without items expects "-".
    Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Relatorio(c.itens);
    const print::Trabalho t = Imprime(*c.forma);
    ASSERT_EQ(t.paginas.size(), static_cast<size_t>(c.paginas));
    const Forma& g = *c.forma;
    EXPECT_EQ(Lote(), c.itens ? "G4711" : "-");
    // Pelundo's CONTINUA... is on the totals line itself.
    const int continua = std::string(g.rotina) == kGuiaPelundo.rotina ? g.linhaNotas : g.linhaNotas + 1;
    for (int p = 1; p <= c.paginas; ++p) {
      // CONTINUA... must be on every sheet except the last, so its absence is checked too.
      EXPECT_EQ(Tem(t, p, continua, "CONTINUA..."), p < c.paginas) << p;
      // the area is filled to its last line on every sheet
      EXPECT_FALSE(Trim(Linha(t, p, g.base + g.capacidade - 1)).empty()) << p;
    }
    if (c.paginas == 2) {
      // The first sheet takes as many items as its area holds, and its totals must be theirs
      // alone: ten items on the KXTBeef guide leave nine there, 45022.5 in weight.
      const int primeira = std::min(c.itens, g.capacidade);
      double peso = 0;
      for (int i = 1; i <= primeira; ++i) peso += 1000.5 * i;
      EXPECT_TRUE(Tem(t, 1, g.linhaNotas, db::FormatFloat(",0.000", peso))) << Linha(t, 1, g.linhaNotas);
      const std::string segunda = Trim(Linha(t, 2, g.base));
      if (c.observacao) {
        // The text is 20 characters long; asterisks fill the rest of the line.
        EXPECT_EQ(segunda, "OBS: CARGA RESFRIADA" + std::string(g.largura - 20, '*'));
        // The blank before the zero keeps a larger number that ends in "0,000" from matching.
        EXPECT_TRUE(Tem(t, 2, g.linhaNotas, " 0,000")) << Linha(t, 2, g.linhaNotas);
      } else {
        // In the two-sheet cases without an observation exactly one item is left over, so the last
        // item is also the first of sheet 2.
        EXPECT_EQ(segunda.rfind("PRODUTO " + std::to_string(c.itens), 0), 0u) << segunda;
        EXPECT_EQ(Trim(Linha(t, 2, g.base + 1)), std::string(g.largura, '*'));
      }
    }
  }
}

TEST_F(CertificadoCompacto, GuideObservationOf128Or129CharactersAndTheTypedConsignee) {
  for (int tamanho : {128, 129}) {
    SCOPED_TRACE(tamanho);
    tela->Memo1->SetText(Texto(tamanho - 5));
    Relatorio(1);
    const print::Trabalho t = Imprime(kGuiaKXTBeef);
    EXPECT_EQ(Trim(Linha(t, 1, 16)), "OBS: " + Texto(123));
    EXPECT_EQ(Trim(Linha(t, 1, 17)), tamanho == 128 ? std::string(128, '*')
                                                     : std::string(1, Texto(124).back()) + std::string(127, '*'));
  }
  // LRWAlimentos prints 34 characters of a typed consignee, the same for either form.
  tela->Memo1->SetText("");
  tela->edit_consignatario->SetText("SUPERMERCADOS REUNIDOS DO CENTRO OESTE");
  Relatorio(1);
  const print::Trabalho a = Imprime(kGuiaLRWAlimentos);
  Forma comestivel = kGuiaLRWAlimentos;
  comestivel.comestivel = 1;
  const print::Trabalho b = Imprime(comestivel);
  EXPECT_EQ(Trim(Linha(a, 1, 28).substr(103)), Trim(std::string("SUPERMERCADOS REUNIDOS DO CENTRO OESTE").substr(0, 34)));
  // layout_comestivel changes the KXTBeef guide's geometry but must change nothing here, so the
  // two prints are compared line by line.
  for (int l = 1; l <= 40; ++l) EXPECT_EQ(Linha(a, 1, l), Linha(b, 1, l)) << l;
  // A blank typed consignee prints its blanks; the report's is remembered for VerificaDiversos.
  tela->edit_consignatario->SetText("   ");
  const print::Trabalho k = Imprime(kGuiaKXTBeef);
  EXPECT_EQ(Trim(Linha(k, 1, 28)), "PELUNDO");  // the mark alone: no consignee from the report
  EXPECT_EQ(tela->Consignatario_Primeiro, "ACOUGUE CENTRAL");
}

TEST_F(CertificadoCompacto, PelundosGuideRefusesASelectionWithoutProductsAndAlwaysPrintsItsCopies) {
  Relatorio(1);
  Seleciona(30);
  print::Captura cap;
  tela->RDprint1.Abrir();
  F* variavel = tela.get();
  messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
  EXPECT_THROW(ImprimeLayout(kGuiaPelundo.rotina, TipoImpressao::GuiaTransito, &variavel), ui::EAbort);
  tela->RDprint1.Abortar();
  messages->VerifyDone();
  EXPECT_EQ(Lote(), "-");
  // A typed consignee is not remembered, and zero copies print "00".
  tela->edit_consignatario->SetText("OUTRO CLIENTE");
  // Imprime selects order 10 again, so after the refusal the same report now prints.
  const print::Trabalho t = Imprime(kGuiaPelundo);
  EXPECT_EQ(tela->Consignatario_Primeiro, "ACOUGUE CENTRAL");
  EXPECT_EQ(Trim(Linha(t, 1, 34)), "00");
}

// The guide places an item only when all its lines fit, dates included. CONTINUA... then goes on
// the line after the last one used, which is why it stands on 36 or 37 depending on the case.
TEST_F(CertificadoCompacto, CordevasGuideTakes21ItemsASheetAndStartsANewOneWhenTheNextDoesNotFit) {
  tela->CheckBox1->SetChecked(true);
  const struct {
    int itens, datasDesde;
    int primeiraDaSegunda;  // the item that opens sheet 2, 0 one sheet
    int continua;           // line of CONTINUA... on sheet 1
  } casos[] = {
      {21, 0, 0, 0},    // 21 single-line items fill lines 15-35, the filler line 36
      {22, 0, 22, 36},  // the 22nd opens sheet 2 after CONTINUA... on line 36
      // item 21 on 35 with its dates on 36; item 22 with dates needs two lines: new sheet
      {22, 21, 22, 37},
      // item 20 on 34, dates 35, item 21 on 36 with dates: does not fit, new sheet
      {21, 20, 21, 36},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " from " + std::to_string(c.datasDesde));
    Relatorio(c.itens, "ACOUGUE CENTRAL", c.datasDesde);
    const print::Trabalho t = Imprime(kGuiaCordeva);
    // The count is asserted first, because reading a line of sheet 2 would throw if it were not
    // there.
    ASSERT_EQ(t.paginas.size(), c.primeiraDaSegunda ? 2u : 1u);
    // nothing of an item passes the area's last line
    EXPECT_FALSE(Tem(t, 1, 37, "PRODUTO") || Tem(t, 1, 37, "PROD 01"));
    if (!c.primeiraDaSegunda) continue;
    EXPECT_TRUE(Tem(t, 1, c.continua, "CONTINUA...")) << c.continua;
    EXPECT_TRUE(Tem(t, 2, 15, "PRODUTO " + std::to_string(c.primeiraDaSegunda)));
  }
}

}  // namespace

// The memo-line certificates (Abrenta, Abrenta Para, Marvosa) and transit
// guides (Abrenta, Abrenta Para, Lusterna, Bralmira) and the ZembraPomarelo
// guide, on the host certificate screen as the host leaves it before the export.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "database/Schema.h"
#include "database/packages/Packages.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Abrenta.h"
#include "printing/U_Impressao_Guia_Transito_Abrenta.h"
#include "printing/U_Impressao_Guia_Transito_ZembraPomarelo.h"

namespace {

using F = TF_CertificadoInspecao;

// Ties a registered routine to the printer and the document type it is printed with; Imprime takes
// everything that differs between the layouts from here.
struct Layout {
  const char* rotina;
  bool segunda;  // on the screen's second printer
  // Chooses both the TipoImpressao passed to the routine and the screen's radio button: 0 for a
  // guide, 1 for a certificate.
  bool guia;
};
// The tests tell layouts apart by the address of these constants, as in c.layout == &kCertMarvosa,
// so the case tables must point at them and not at copies.
const Layout kCertAbrenta{"ImprimeCertificadoSanitarioAbrenta", false, false};
const Layout kCertAbrentaPara{"ImprimeCertificadoSanitarioAbrentaPara", true, false};
const Layout kCertMarvosa{"ImprimeCertificadoSanitarioMarvosa", false, false};
const Layout kGuiaAbrenta{"ImprimeGuiaTransitoAbrenta", true, true};
const Layout kGuiaAbrentaPara{"ImprimeGuiaTransitoAbrentaPara", true, true};
const Layout kGuiaLusterna{"ImprimeGuiaTransitoLusterna", true, true};
const Layout kGuiaBralmira{"ImprimeGuiaTransitoBralmira", true, true};
const Layout kGuiaZembraPomarelo{"ImprimeGuiaTransitoZembraPomarelo", false, true};

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Lower case keeps this text from ever matching an upper-case label or product name that a test
// searches for on the page.
std::string Texto(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// A test sets the order's observation, the report rows and the edits, then prints a layout with
// Imprime and looks at the captured job. Relatorio and ObservacaoPedido each reopen one of the
// screen's queries, so either can be called again between two prints of the same test.
class CertificadoMemo : public ladofat::LadoFaturamentoTeste {
protected:
  // The rows form one chain: order 10, item 101, item lot 1001, box 1. The ZembraPomarelo guide
  // marks that box when it prints, so the keys have to keep matching.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutsCertificadoSanitarioAbrenta();
    RegistraLayoutsGuiaTransitoAbrenta();
    RegistraLayoutGuiaTransitoZembraPomarelo();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO ABRENTA', 'PA', 'MARABA', '4321')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, SIF_LUSTERNA, SIF_BRALMIRA)"
             " VALUES ('METODO_A', '2468', '1357')",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (10, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (101, 10, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1001, 101)",
             // The box's number ends with its plant's company code (the plant's label parameters).
             "INSERT INTO TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA) VALUES (1, 1)",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, NUMERO_CAIXA)"
             " VALUES (1, 1001, '4321', '500001')",
         })
      Sql(s);
    // Key 0 holds the chosen orders. Whatever stood there is deleted first, which leaves order 10
    // as its only number.
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)");
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    // Today is the 14th, while the rows' DATA_EMISSAO is the 11th and the tests type the 12th or 5
    // February. The day on the page therefore shows which date the layout used.
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    tela->Q_Empresa.SQL().SetText("SELECT 'MARABA - PA' CIDADE, 'FRIGORIFICO ABRENTA' NOME_EMPRESA FROM DUAL");
    tela->Q_Empresa.Open();
    tela->NumeroDocumento = 4711;
    tela->QtdePedidos = 1;
    // Opens Q_Pedidos with an empty observation, so that tests which set none still print with the
    // query open.
    ObservacaoPedido("");
  }
  void TearDown() override {
    // The screen uses module_'s Database1 and must be gone before the base fixture tears down.
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // The current order's certificate observation, as Q_Pedidos stands on it.
  void ObservacaoPedido(const std::string& obs) {
    // The text is bound as a parameter, so it reaches the query exactly as given, whatever its
    // length or blanks.
    tela->Q_Pedidos.Close();
    tela->Q_Pedidos.SQL().SetText("SELECT 10 SEQUENCIAL_PEDIDO, :obs OBSERVACAO_CERTIFICADO FROM DUAL");
    tela->Q_Pedidos.ParamByName("obs").SetAsString(obs);
    tela->Q_Pedidos.Open();
  }

  // Q_Relatorio as the host opens it, n items, with the columns the forms read.
  void Relatorio(int n, const std::string& obsPedido = "", const char* empresa = "1", bool semLacre = false) {
    // The argument empresa is put into the SQL as it stands, so "NULL" gives a report without a
    // company. With semLacre the NUMERO_LACRE column is absent, not empty, and a layout that reads
    // it throws.
    std::ostringstream sql;
    sql << "SELECT * FROM (";
    // At least one SELECT is built even for n = 0, so that the columns exist; the WHERE 1 = 0
    // below removes its row.
    for (int i = 1; i <= std::max(n, 1); ++i) {
      if (i > 1) sql << " UNION ALL ";
      sql << "SELECT " << i << " ORDEM, 'PRODUTO " << i << "' DESCRICAO, " << 1000.5 * i << " PESO, " << 10 * i
          << " QUANTIDADE, 'CX' NATUREZA_VOLUME, " << 3 * i << " NUMERO_VOLUMES, 'CAIXA' EMBALAGEM,"
          << " 'ACOUGUE CENTRAL' CONSIGNATARIO, 'BELEM - PA' DESTINO, '101 a 103' NOTAS,"
          << " 'MARABA - PA' PONTO_EMBARQUE, 'FRIGORIFICO ABRENTA' REMETENTE, 'TRANSPORTES ABRENTA' EMBARCADOR,"
          << " 'ABRENTA' MARCA, 'PLANTA MARABA' ESTABELECIMENTO_ORIGEM, '4321' SIF, '4321' SIF_EMPRESA,"
          << " 'ABRENTA' NOME_FANTASIA, 'Rodoviario -  PLACA: ABC1234' MEIO_TRANSPORTE,"
          << (semLacre ? "" : " 'L-998877' NUMERO_LACRE,") << " 'MARABA' CIDADE, 'ABC1234' PLACA_VEICULO,"
          << " TO_DATE('11/03/2025', 'DD/MM/YYYY') DATA_EMISSAO, '" << obsPedido << "' OBSERVACAO_CERTIFICADO, "
          << empresa << " CODIGO_EMPRESA FROM DUAL";
      if (n == 0) sql << " WHERE 1 = 0";
    }
    // The tests derive a product's line from its number, which needs the rows in this order.
    sql << ") R ORDER BY ORDEM";
    tela->Q_Relatorio.Close();
    tela->Q_Relatorio.SQL().SetText(sql.str());
    tela->Q_Relatorio.Open();
  }

  // Through the registered routine, as orderpatch's export hands the screen's variable over.
  print::Trabalho Imprime(const Layout& l) {
    // Clears any decision on DIVERSOS left by an earlier print. Tests that need the decision
    // already taken cannot use this method: they open the printer and start the layout themselves.
    tela->ChecouDiversos = tela->ImprimeDiversos = false;
    tela->Consignatario_Ini = tela->Destino_Ini = "";
    tela->DezeziRadioGroup1->SetItemIndex(l.guia ? 0 : 1);
    print::ImpressoraMatricial& rd = l.segunda ? tela->RDprint2 : tela->RDprint1;
    // Each print on the screen's design page (a layout's own settings stay on the screen after it).
    tela->RDprint1.TamanhoQteLinhas = 44;
    // Marvosa changes the columns to 94 and Bralmira the lines to 68, so without these settings
    // the result of a case would depend on the one before it.
    tela->RDprint1.TamanhoQteColunas = 136;
    tela->RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    tela->RDprint2.TamanhoQteLinhas = 50;
    tela->RDprint2.TamanhoQteColunas = 136;
    tela->RDprint2.TamanhoQteLPP = print::TamanhoLPP::Seis;
    tela->RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    print::Captura cap;
    rd.Abrir();
    F* variavel = tela.get();
    // A layout may throw in the middle of a page. The open job is aborted so that the next Abrir
    // starts clean, and the exception goes on to the test, which may expect it.
    try {
      ImprimeLayout(l.rotina, l.guia ? TipoImpressao::GuiaTransito : TipoImpressao::CertificadoSanitario, &variavel);
    } catch (...) {
      rd.Abortar();
      throw;
    }
    rd.Fechar();
    // EXPECT, since this method returns a value and a fatal ASSERT needs a void function. Without
    // a job the caller gets an empty one, and Linha's at() throws for any page of it.
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }

  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  static bool Tem(const print::Trabalho& t, int pagina, int linha, const std::string& texto) {
    return Linha(t, pagina, linha).find(texto) != std::string::npos;
  }
  // The first line of the page that holds the text, 0 none.
  static int Onde(const print::Trabalho& t, int pagina, const std::string& texto) {
    // 70 covers the longest page used here, Bralmira's 68 lines. Since the first match wins, a
    // result also proves that the text stands on no earlier line.
    for (int l = 1; l <= 70; ++l)
      if (Tem(t, pagina, l, texto)) return l;
    return 0;
  }

  std::unique_ptr<F> tela;
};

// The eight layouts print the same three rows and the same edits, so their fixtures differ by
// layout alone. Changing a value here changes the expected pages of all eight.
TEST_F(CertificadoMemo, GoldenPages) {
  const struct {
    const Layout* layout;
    const char* golden;
  } casos[] = {
      {&kCertAbrenta, "certificado-abrenta.txt"},
      {&kCertAbrentaPara, "certificado-abrenta-para.txt"},
      {&kCertMarvosa, "certificado-marvosa.txt"},
      {&kGuiaAbrenta, "guia-abrenta.txt"},
      {&kGuiaAbrentaPara, "guia-abrenta-para.txt"},
      {&kGuiaLusterna, "guia-lusterna.txt"},
      {&kGuiaBralmira, "guia-bralmira.txt"},
      {&kGuiaZembraPomarelo, "guia-zembra-pomarelo.txt"},
  };
  tela->edVias->SetValue(2);
  tela->edGrau1->SetText("-18");
  tela->DezeziDateTimeEdit3->SetText("06:30");
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 3, 12));
  tela->Memo1->SetText("CARGA RESFRIADA EM CAMARA FRIA\nTRANSPORTE REFRIGERADO A -18 GRAUS");
  // Given both to Q_Pedidos and, below, to the report's column: the certificates take the order's
  // observation from the former, the guides from the latter.
  ObservacaoPedido("LACRE CONFERIDO NA SAIDA");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    Relatorio(3, "LACRE CONFERIDO NA SAIDA");
    const print::Trabalho t = Imprime(*c.layout);
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
    // The review picture of the family: the Abrenta certificate's page.
    if (c.layout == &kCertAbrenta && qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
      EXPECT_TRUE(print::ImagemDaPagina(t, 0, 96).save(
          QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/certificado-memo.png")));
    }
  }
}

// A full page changes only when more lines follow it; the rows after it start the next page.
TEST_F(CertificadoMemo, CertificatesChangePageOnlyWhenTheirAreaIsFullAndMoreFollows) {
  // For each certificate there is one case that fills the area exactly and one with a single row
  // more. The area ends on line base + capacidade - 1: 15 + 10 - 1 = 24 for Abrenta.
  const struct {
    const Layout* layout;
    int linhas;      // product rows
    int base, capacidade;
    int continua;    // line of "CONTINUA..." on page 1
    // Counted from 1 as on the form, hence the - 1 where it is compared with find().
    int colunaContinua;
    int linhaTotais; // line of the page totals, 0: the layout prints none
    bool totaisEmTodas;
  } casos[] = {
      {&kCertAbrenta, 10, 15, 10, 0, 0, 25, false},
      {&kCertAbrenta, 11, 15, 10, 24, 124, 25, false},
      {&kCertAbrentaPara, 14, 15, 14, 0, 0, 30, true},
      {&kCertAbrentaPara, 15, 15, 14, 28, 122, 30, true},
      {&kCertMarvosa, 10, 12, 10, 0, 0, 0, false},
      {&kCertMarvosa, 11, 12, 10, 22, 4, 0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.layout->rotina) + " " + std::to_string(c.linhas));
    Relatorio(c.linhas);
    const print::Trabalho t = Imprime(*c.layout);
    const bool quebra = c.linhas > c.capacidade;
    ASSERT_EQ(t.paginas.size(), quebra ? 2u : 1u);
    EXPECT_TRUE(Tem(t, 1, c.base + c.capacidade - 1, "PRODUTO " + std::to_string(c.capacidade)));
    // Where no break is due, continua is 0, which is also what Onde returns when the mark is
    // nowhere on the page.
    EXPECT_EQ(Onde(t, 1, "CONTINUA..."), c.continua);
    if (c.continua) {
      EXPECT_EQ(Linha(t, 1, c.continua).find("CONTINUA..."), size_t(c.colunaContinua - 1));
    }
    EXPECT_EQ(Onde(t, 1, "**********"), 0) << "no asterisk row after a full page";
    if (!quebra) continue;
    // Only one row is left over, so it opens page 2 and the asterisk row comes directly under it.
    EXPECT_TRUE(Tem(t, 2, c.base, "PRODUTO " + std::to_string(c.linhas)));
    EXPECT_EQ(Onde(t, 2, "**********"), c.base + 1);
    if (!c.linhaTotais) continue;
    // Page 1's block carries its own totals only where every page prints them.
    const std::string peso1 = c.layout == &kCertAbrenta ? "55.027,500" : "105.052,500";
    // Page 1's own weight is 1000.5 x (1 + ... + 10) = 55027.5 for Abrenta and 1000.5 x (1 + ... +
    // 14) = 105052.5 for Abrenta Para. Abrenta must not show it on a page that continues.
    EXPECT_EQ(Tem(t, 1, c.linhaTotais, peso1), c.totaisEmTodas) << Linha(t, 1, c.linhaTotais);
    // Page 2 totals its own row alone: for row 11 that is 1000.5 x 11 = 11005.5, not the sum of
    // the document.
    EXPECT_TRUE(Tem(t, 2, c.linhaTotais, db::FormatFloat(",0.000", 1000.5 * c.linhas)))
        << Linha(t, 2, c.linhaTotais);
  }
}

// Every character of the observation prints, one character too; a blank one prints no line.
TEST_F(CertificadoMemo, EveryCharacterOfTheObservationPrintsInLinesOfTheFormsWidth) {
  // The width is 126 characters, for Marvosa 86. Abrenta prints 400 characters in full, 3 x 126 +
  // 22; the other two stop after three lines, at 378 and 258.
  const struct {
    const Layout* layout;
    int tamanho;
    std::vector<int> linhas;  // lengths of the printed observation lines
  } casos[] = {
      {&kCertAbrenta, 1, {1}},
      {&kCertAbrenta, 126, {126}},
      {&kCertAbrenta, 127, {126, 1}},
      {&kCertAbrenta, 400, {126, 126, 126, 22}},
      {&kCertAbrentaPara, 1, {1}},
      {&kCertAbrentaPara, 127, {126, 1}},
      {&kCertAbrentaPara, 253, {126, 126, 1}},
      {&kCertAbrentaPara, 400, {126, 126, 126}},
      {&kCertMarvosa, 1, {1}},
      {&kCertMarvosa, 87, {86, 1}},
      {&kCertMarvosa, 173, {86, 86, 1}},
      {&kCertMarvosa, 300, {86, 86, 86}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.layout->rotina) + " " + std::to_string(c.tamanho));
    const std::string texto = Texto(c.tamanho);
    // The memo's part and the order's part join with a blank, which the first line keeps.
    tela->Memo1->SetText("");
    ObservacaoPedido(texto);
    Relatorio(1);
    const print::Trabalho t = Imprime(*c.layout);
    // The observation starts right under the asterisk row. Finding that row, instead of fixing its
    // line, lets one check serve three forms with different first lines.
    const int asteriscos = Onde(t, 1, "*****");
    ASSERT_GT(asteriscos, 0);
    std::string impresso;
    for (size_t i = 0; i < c.linhas.size(); ++i) {
      // Trimming removes the joining blank and the margin but none of the text, which has no
      // blanks of its own.
      const std::string l = Trim(Linha(t, 1, asteriscos + 1 + static_cast<int>(i)));
      EXPECT_EQ(l.size(), static_cast<size_t>(c.linhas[i])) << l;
      impresso += l;
    }
    // Compared as a prefix, because the cases of 300 and 400 characters may end at the form's
    // third line.
    EXPECT_EQ(impresso, texto.substr(0, impresso.size()));
    const std::string depois = Trim(Linha(t, 1, asteriscos + 1 + static_cast<int>(c.linhas.size())));
    // Abrenta and Abrenta Para close with the temperature line; Marvosa with nothing.
    if (c.layout == &kCertMarvosa) EXPECT_EQ(depois, "");
    else EXPECT_EQ(depois, "Temp.: 0 GRAUS");
  }
  // A blank observation prints no line and, on a full page, changes none.
  for (const Layout* l : {&kCertAbrentaPara, &kCertMarvosa}) {
    SCOPED_TRACE(l->rotina);
    tela->Memo1->SetText("  \n ");
    ObservacaoPedido("   ");
    // The rows fill the area exactly, so a single line printed for the blanks would force a second
    // page and fail the count.
    Relatorio(l == &kCertMarvosa ? 10 : 14);
    EXPECT_EQ(Imprime(*l).paginas.size(), 1u);
  }
}

TEST_F(CertificadoMemo, AbrentaParaOneCharacterOnAFullPageGoesToTheNextPageAndNoBareTemperatureFollows) {
  ObservacaoPedido("x");
  Relatorio(14);
  const print::Trabalho t = Imprime(kCertAbrentaPara);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Trim(Linha(t, 2, 15)), "x");
  EXPECT_EQ(Trim(Linha(t, 2, 16)), "Temp.: 0 GRAUS");
  // A long observation: three lines, then only the labelled temperature.
  ObservacaoPedido(Texto(300));
  Relatorio(1);
  const print::Trabalho longo = Imprime(kCertAbrentaPara);
  // Row on 15, asterisks on 16, observation on 17 to 19, temperature on 20. The two checks below
  // rule out the temperature being printed a second time on the next line or anywhere above.
  EXPECT_EQ(Trim(Linha(longo, 1, 20)), "Temp.: 0 GRAUS");
  EXPECT_EQ(Trim(Linha(longo, 1, 21)), "");
  EXPECT_EQ(Onde(longo, 1, "0 GRAUS"), 20);
}

TEST_F(CertificadoMemo, AbrentaParaNamesTheChosenCompanyAsShipperOnThePageClosedBeforeTheThirdLine) {
  tela->Q_Empresa.Close();
  tela->Q_Empresa.SQL().SetText("SELECT 'BELEM - PA' CIDADE, 'ABRENTA PARA LTDA' NOME_EMPRESA FROM DUAL");
  tela->Q_Empresa.Open();
  ObservacaoPedido(Texto(300));
  Relatorio(11);  // asterisks on 26, two lines on 27 and 28, then the page is full
  const print::Trabalho t = Imprime(kCertAbrentaPara);
  // Page 1 is closed here with two of the three observation lines printed. Its shipper is
  // Q_Empresa's NOME_EMPRESA, which is why the test gives that query a name different from the
  // report's sender.
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_TRUE(Tem(t, 1, 34, "4321 - ABRENTA PARA LTDA")) << Linha(t, 1, 34);
  // The third line holds the rest: 300 - 2 x 126 = 48 characters.
  EXPECT_EQ(Trim(Linha(t, 2, 15)), Texto(300).substr(252, 48));
  // Every other block: the sender's column after the plant's number.
  EXPECT_TRUE(Tem(t, 2, 34, "4321 - FRIGORIFICO ABRENTA")) << Linha(t, 2, 34);
  ObservacaoPedido("");
  // Fifteen rows overflow the area by one, so this page 1 is closed by the products and not by the
  // observation. It names the report's sender, although Q_Empresa still holds the other name.
  Relatorio(15);
  const print::Trabalho outra = Imprime(kCertAbrentaPara);
  EXPECT_TRUE(Tem(outra, 1, 34, "4321 - FRIGORIFICO ABRENTA")) << Linha(outra, 1, 34);
}

// Eleven rows give one page closed among the products and one closed at the end, so that each
// replaced text is checked in both closing blocks.
TEST_F(CertificadoMemo, AbrentaTransferSplitAndDiversosReplaceTheReportsTexts) {
  tela->CheckBox2->SetChecked(true);
  tela->edtRemetente->SetText("REMETENTE TRANSF");
  tela->edtMarca->SetText("MARCA TRANSF");
  // Left empty on purpose: under a ticked split an empty edit has to suppress the report's origin,
  // not let it through.
  tela->edtEstabelecimentoOrigem->SetText("");
  tela->edtEmbarcador->SetText("EMBARCADOR TRANSF");
  tela->edtPontoEmbarque->SetText("PONTO TRANSF");
  tela->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
  Relatorio(11);
  tela->Q_Relatorio.First();
  const print::Trabalho t = Imprime(kCertAbrenta);
  ASSERT_EQ(t.paginas.size(), 2u);
  for (int p : {1, 2}) {
    EXPECT_TRUE(Tem(t, p, 27, "REMETENTE TRANSF"));
    EXPECT_TRUE(Tem(t, p, 28, "MARCA TRANSF"));
    EXPECT_TRUE(Tem(t, p, 28, "CONSIGNATARIO DIGITADO"));
    EXPECT_FALSE(Tem(t, p, 29, "PLANTA MARABA")) << "the empty split edit prints nothing";
    EXPECT_TRUE(Tem(t, p, 29, "EMBARCADOR TRANSF"));
  }
  // The split's place only on the page finished inside the product loop.
  EXPECT_TRUE(Tem(t, 1, 35, "PONTO TRANSF"));
  // The last page shows MARABA - PA even though the split is still ticked and its place is typed.
  EXPECT_TRUE(Tem(t, 2, 35, "MARABA - PA"));
  // DIVERSOS, decided by the screen, stands for the typed consignee and the destination.
  tela->CheckBox2->SetChecked(false);
  Relatorio(1);
  // The decision is set by hand and the layout called directly, because Imprime would clear it.
  // The typed consignee is still in its edit, so the checks below prove that DIVERSOS takes
  // precedence.
  tela->ChecouDiversos = true;
  tela->ImprimeDiversos = true;
  print::Captura cap;
  tela->RDprint1.Abrir();
  ImprimeCertificadoSanitarioAbrenta(*tela);
  tela->RDprint1.Fechar();
  const print::Trabalho d = cap.Trabalhos().at(0);
  EXPECT_TRUE(Tem(d, 1, 28, "DIVERSOS"));
  EXPECT_FALSE(Tem(d, 1, 28, "CONSIGNATARIO DIGITADO"));
  EXPECT_TRUE(Tem(d, 1, 30, "DIVERSOS"));
}

TEST_F(CertificadoMemo, MarvosaSetsItsPageAndTakesTheDateFromTheScreenOrTheCompanysBillingDate) {
  Relatorio(9);
  ObservacaoPedido("CARGA");
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 2, 5));
  const print::Trabalho t = Imprime(kCertMarvosa);
  // Imprime also sets 44 lines, so only the 94 columns below prove that the layout sets its own
  // page: Imprime had set 136.
  EXPECT_EQ(t.geometria.linhas, 44);
  EXPECT_EQ(t.geometria.colunas, 94);
  // Nine rows and an observation: the asterisks fill line 21, the mark covers them.
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_TRUE(Tem(t, 1, 21, "CONTINUA..."));
  EXPECT_EQ(Trim(Linha(t, 2, 12)), "CARGA");
  // The typed 5 February wins over both today and the rows' DATA_EMISSAO.
  EXPECT_TRUE(Tem(t, 2, 34, "05")) << Linha(t, 2, 34);
  EXPECT_TRUE(Tem(t, 2, 34, "Fevereiro")) << Linha(t, 2, 34);

  // No date on the screen: the company's billing date, the company bound.
  tela->edit_data_emissao->SetDate(0);
  // The billing date counts only with the control switched on for the company and an entry for it;
  // the 20th of January differs from every other date in the test.
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_DT_FATURAMENTO) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA,"
      " DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('20/01/2025', 'DD/MM/YYYY'), 'A')");
  ObservacaoPedido("");
  Relatorio(1);
  const print::Trabalho f = Imprime(kCertMarvosa);
  EXPECT_TRUE(Tem(f, 1, 34, "20")) << Linha(f, 1, 34);
  EXPECT_TRUE(Tem(f, 1, 34, "Janeiro")) << Linha(f, 1, 34);
  // A report without a company: today.
  Relatorio(1, "", "NULL");
  // Without a company the open billing date of company 1 must not be used: the page shows 14
  // March, the screen's today.
  const print::Trabalho h = Imprime(kCertMarvosa);
  EXPECT_TRUE(Tem(h, 1, 34, "14")) << Linha(h, 1, 34);
  EXPECT_TRUE(Tem(h, 1, 34, "Mar")) << Linha(h, 1, 34);
}

TEST_F(CertificadoMemo, ABillingDateTheDatabaseGivesAsNullOrAFailingQueryMeansToday) {
  // The test works by replacing a routine that the embedded database calls. A real server would
  // run its own package, and the cases would prove nothing.
  if (database::TestsOnServer()) GTEST_SKIP() << "the stand-in billing-date routine replaces only the embedded one";
  const struct {
    const Layout* layout;
    bool falha;
    int linha;
    const char* dia;
  } casos[] = {
      {&kCertMarvosa, false, 34, "14"},
      {&kCertMarvosa, true, 34, "14"},
      {&kGuiaBralmira, false, 54, "14"},
      {&kGuiaLusterna, true, 35, "14"},
      // Lusterna: once the billing date answers, the first invoice's date, also when it is null.
      {&kGuiaLusterna, false, 35, "11"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.layout->rotina) + (c.falha ? " failing" : " null"));
    // Copied into a local that the lambda captures by value, since the registered routine is kept
    // beyond this statement.
    const bool falha = c.falha;
    // Registering under the same name replaces the routine of the previous case. The layout then
    // gets either a null date or an exception when it asks for the billing date.
    db::RegisterRoutine("TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", db::RoutineKind::Function,
                        [falha](db::Connection&, const std::vector<db::Value>&) -> db::Value {
                          if (falha) throw std::runtime_error("ORA-06550: falhou");
                          return db::Value();
                        });
    Relatorio(1);
    const print::Trabalho t = Imprime(*c.layout);
    EXPECT_TRUE(Tem(t, 1, c.linha, c.dia)) << Linha(t, 1, c.linha);
    // A null date taken as day zero of a Delphi-style day count, 30 December 1899, would show up
    // as Dezembro.
    EXPECT_FALSE(Tem(t, 1, c.linha, "Dezembro")) << Linha(t, 1, c.linha);
  }
  // Puts the package's own functions back, because later tests, Lusterna's date test among them,
  // rely on a billing date that answers.
  database::packages::RegisterPkgNotaSaida();
}

// --- Guides -------------------------------------------------------------------------------

TEST_F(CertificadoMemo, GuidesPrintTheMemoAfterTheAsteriskRowFromACopyAndLeaveTheScreensMemoAsTyped) {
  // colObs is a column counted from 1, while colLinha is an offset counted from 0 at which the
  // memo's text begins. With two items the asterisks stand on base + 2 and the memo starts on base
  // + 3.
  const struct {
    const Layout* layout;
    int base, capacidade, colObs, colLinha, asteriscos;
    bool justifica;
    int largura;
  } casos[] = {
      {&kGuiaAbrenta, 15, 10, 6, 12, 74, true, 72},
      {&kGuiaAbrentaPara, 15, 14, 4, 10, 74, true, 72},
      {&kGuiaLusterna, 14, 10, 6, 12, 74, false, 72},
      {&kGuiaBralmira, 19, 19, 4, 8, 78, true, 74},
  };
  // The first line has 25 characters and is shorter than every form's width; the second has 88 and
  // is longer. One memo thus shows both the widening and the limit.
  const std::string memo = "CARGA RESFRIADA EM CAMARA\n" + std::string("PALAVRA ") + Texto(80);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout->rotina);
    tela->Memo1->SetText(memo);
    Relatorio(2, "VER LACRE");
    const print::Trabalho t = Imprime(*c.layout);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Trim(Linha(t, 1, c.base + 2)), std::string(c.asteriscos, '*'));
    const std::string l1 = Linha(t, 1, c.base + 3);
    EXPECT_EQ(l1.find("OBS:"), static_cast<size_t>(c.colObs - 1)) << l1;
    // The first line widened to the width, or as typed; the order's observation joins the last.
    const std::string primeira = Trim(l1.substr(static_cast<size_t>(c.colLinha)));
    // Justified forms stretch the 25 typed characters to 72 or 74; Lusterna prints them as typed.
    // The next check makes sure that the widening does not start before the first word.
    if (c.justifica) EXPECT_EQ(primeira.size(), static_cast<size_t>(c.largura)) << l1;
    else EXPECT_EQ(primeira, "CARGA RESFRIADA EM CAMARA") << l1;
    EXPECT_EQ(primeira.rfind("CARGA", 0), 0u) << l1;
    const std::string l2 = Trim(Linha(t, 1, c.base + 4));
    EXPECT_EQ(l2.find("OBS:"), std::string::npos) << "the label only on the first line";
    EXPECT_EQ(l2.size(), static_cast<size_t>(c.largura)) << l2;
    // The order's observation was joined to the last line for printing, so working on the screen's
    // own memo would leave VER LACRE in it.
    EXPECT_EQ(tela->Memo1->Text(), memo);

    // A print that fails half-way leaves the memo as typed too.
    Relatorio(2, "VER LACRE", "1", true);
    // NUMERO_LACRE is missing from this report, which makes the guide throw. Imprime aborts the
    // job and passes the exception on, and the memo must be intact even then.
    EXPECT_ANY_THROW(Imprime(*c.layout));
    EXPECT_EQ(tela->Memo1->Text(), memo);
  }
}

TEST_F(CertificadoMemo, GuidesStartTheMemoOnANewPageAfterAFullOneWithZeroTotals) {
  const struct {
    const Layout* layout;
    int base, capacidade, linhaTotais;
  } casos[] = {
      {&kGuiaAbrenta, 15, 10, 25},
      {&kGuiaAbrentaPara, 15, 14, 30},
      {&kGuiaLusterna, 14, 10, 24},
      {&kGuiaBralmira, 19, 19, 39},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout->rotina);
    for (bool comMemo : {false, true}) {
      tela->Memo1->SetText(comMemo ? "CARGA" : "");
      Relatorio(c.capacidade);
      const print::Trabalho t = Imprime(*c.layout);
      ASSERT_EQ(t.paginas.size(), comMemo ? 2u : 1u);
      EXPECT_TRUE(Tem(t, 1, c.base + c.capacidade - 1, "PRODUTO " + std::to_string(c.capacidade)));
      // A full page has no line left for the asterisk row, with or without a memo to follow.
      EXPECT_EQ(Onde(t, 1, "*****"), 0);
      if (!comMemo) continue;
      EXPECT_TRUE(Tem(t, 2, c.base, "OBS:")) << Linha(t, 2, c.base);
      // Page 2 holds no item, so its totals are zero. The check after it guards against the first
      // row's weight being printed in their place.
      EXPECT_TRUE(Tem(t, 2, c.linhaTotais, "0,000")) << Linha(t, 2, c.linhaTotais);
      EXPECT_FALSE(Tem(t, 2, c.linhaTotais, "1.000,500")) << Linha(t, 2, c.linhaTotais);
    }
    // One more item: a second page with that item alone in its totals.
    tela->Memo1->SetText("");
    // For Abrenta this is row 11, and page 2 must total 11005.5, that row's weight alone.
    Relatorio(c.capacidade + 1);
    const print::Trabalho t = Imprime(*c.layout);
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_TRUE(Tem(t, 2, c.base, "PRODUTO " + std::to_string(c.capacidade + 1)));
    EXPECT_TRUE(Tem(t, 2, c.linhaTotais, db::FormatFloat(",0.000", 1000.5 * (c.capacidade + 1))))
        << Linha(t, 2, c.linhaTotais);
  }
}

TEST_F(CertificadoMemo, BralmiraSetsItsPageCountsPackagesAndClearsTheDiversosDecision) {
  Relatorio(2);
  tela->Q_Relatorio.First();
  const print::Trabalho t = Imprime(kGuiaBralmira);
  // Imprime had set 50 lines on this printer, so 68 can only come from the layout.
  EXPECT_EQ(t.geometria.linhas, 68);
  EXPECT_TRUE(Tem(t, 1, 19, "CAIXA"));
  EXPECT_TRUE(Tem(t, 1, 39, "9,00")) << Linha(t, 1, 39);  // 3 + 6 packages
  // The number is SIF_BRALMIRA from CONFIG_TALVO, not the 4321 that the report's rows carry.
  EXPECT_TRUE(Tem(t, 1, 46, "S.I.F.: 1357")) << Linha(t, 1, 46);
  EXPECT_FALSE(tela->ImprimeDiversos);
  // Both flags are cleared once the guide is printed, so the next document on the same screen has
  // to decide again.
  EXPECT_FALSE(tela->ChecouDiversos);
  // Lusterna keeps the decision and prints its plant's number.
  const print::Trabalho l = Imprime(kGuiaLusterna);
  EXPECT_TRUE(Tem(l, 1, 28, "LUSTERNA - S.I.F.: 2468")) << Linha(l, 1, 28);
  // Imprime cleared this flag before printing, so finding it true means that the guide took the
  // decision itself and left it standing.
  EXPECT_TRUE(tela->ChecouDiversos);
}

// The guides' closing blocks: DIVERSOS over a typed consignee, the transfer split's edits, an empty seal.
TEST_F(CertificadoMemo, GuideBlocksTakeDiversosTheTransferSplitAndTheSealAsTheirFormsSay) {
  const struct {
    const Layout* layout;
    int linhaConsignatario, linhaDestino;
  } casos[] = {
      {&kGuiaAbrenta, 28, 30}, {&kGuiaAbrentaPara, 33, 35}, {&kGuiaLusterna, 28, 30}, {&kGuiaBralmira, 44, 48}};
  // Both edits are filled with texts found nowhere else, so that a line showing either of them
  // instead of DIVERSOS is noticed.
  tela->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
  tela->edit_destino->SetText("DESTINO DIGITADO");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout->rotina);
    Relatorio(1);
    tela->Q_Relatorio.First();
    print::ImpressoraMatricial& rd = tela->RDprint2;
    // The screen decided DIVERSOS before the guide.
    tela->ChecouDiversos = tela->ImprimeDiversos = true;
    // Printed by hand, as Imprime would reset the decision set just above.
    print::Captura cap;
    rd.Abrir();
    F* variavel = tela.get();
    ImprimeLayout(c.layout->rotina, TipoImpressao::GuiaTransito, &variavel);
    rd.Fechar();
    const print::Trabalho& t = cap.Trabalhos().at(0);
    EXPECT_TRUE(Tem(t, 1, c.linhaConsignatario, "DIVERSOS")) << Linha(t, 1, c.linhaConsignatario);
    EXPECT_FALSE(Tem(t, 1, c.linhaConsignatario, "DIGITADO")) << Linha(t, 1, c.linhaConsignatario);
    EXPECT_TRUE(Tem(t, 1, c.linhaDestino, "DIVERSOS")) << "the typed destination is not read";
  }
  // The typed texts would otherwise carry over into the prints below, which concern the split and
  // the seal.
  tela->edit_consignatario->SetText("");
  tela->edit_destino->SetText("");
  // Lusterna: a ticked split with an empty edit keeps the report's value (the brand: the plant's text).
  tela->CheckBox2->SetChecked(true);
  tela->edtRemetente->SetText("REMETENTE TRANSF");
  // Only the sender's edit is filled. On Lusterna it replaces the report's sender, while the
  // origin and the shipper, whose edits are empty, keep the report's texts.
  Relatorio(1);
  const print::Trabalho l = Imprime(kGuiaLusterna);
  EXPECT_TRUE(Tem(l, 1, 27, "REMETENTE TRANSF"));
  EXPECT_TRUE(Tem(l, 1, 28, "LUSTERNA - S.I.F.: 2468"));
  EXPECT_TRUE(Tem(l, 1, 29, "PLANTA MARABA"));
  EXPECT_TRUE(Tem(l, 1, 29, "TRANSPORTES ABRENTA"));
  // Abrenta: the ticked split prints its edits even when empty.
  const print::Trabalho a = Imprime(kGuiaAbrenta);
  EXPECT_TRUE(Tem(a, 1, 27, "REMETENTE TRANSF"));
  // The same edits give the opposite result here: the empty ones blank the origin and the shipper.
  EXPECT_FALSE(Tem(a, 1, 29, "PLANTA MARABA"));
  EXPECT_FALSE(Tem(a, 1, 29, "TRANSPORTES ABRENTA"));
  tela->CheckBox2->SetChecked(false);
  // Bralmira: no seal, nothing at its place.
  Relatorio(1, "", "1", true);
  // The report was built without the seal column and is now wrapped to add an empty one. The
  // column therefore exists and the guide does not throw; adding it to a report that already had
  // it would give the name twice.
  tela->Q_Relatorio.Close();
  tela->Q_Relatorio.SQL().SetText("SELECT R.*, '' NUMERO_LACRE FROM (" + tela->Q_Relatorio.SQL().Text() + ") R");
  tela->Q_Relatorio.Open();
  const print::Trabalho b = Imprime(kGuiaBralmira);
  EXPECT_EQ(Linha(b, 1, 50).find("S.I.F"), std::string::npos) << Linha(b, 1, 50);
}

TEST_F(CertificadoMemo, LusternaTakesTheFirstInvoicesDateOnceTheBillingDateAnswersElseToday) {
  Relatorio(1);
  // The row's date is 11 March and today is the 14th, so the two sources cannot be confused.
  EXPECT_TRUE(Tem(Imprime(kGuiaLusterna), 1, 35, "11")) << "the first row's DATA_EMISSAO";
  // Without a company there is no billing date to answer, and the guide takes today although the
  // row still has its DATA_EMISSAO.
  Relatorio(1, "", "NULL");
  const print::Trabalho t = Imprime(kGuiaLusterna);
  EXPECT_TRUE(Tem(t, 1, 35, "14")) << Linha(t, 1, 35);
}

TEST_F(CertificadoMemo, ZembraPomareloSeparatesTheMemoOnlyWhenLinesAreLeftAndKeepsObsUnderTheBlanks) {
  for (int itens : {11, 12}) {
    SCOPED_TRACE(itens);
    tela->Memo1->SetText("");
    Relatorio(itens);
    const print::Trabalho t = Imprime(kGuiaZembraPomarelo);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Onde(t, 1, "*****"), itens == 11 ? 22 : 0);
    // The sum of 1 to itens is itens x (itens + 1) / 2, so twelve rows weigh 1000.5 x 78 = 78039.
    EXPECT_TRUE(Tem(t, 1, 24, db::FormatFloat(",0.000", 1000.5 * itens * (itens + 1) / 2))) << Linha(t, 1, 24);
  }
  tela->Memo1->SetText("CARGA RESFRIADA\nSEGUNDA LINHA DO MEMO QUE NAO E CORTADA NEM COMPLETADA COM ASTERISCOS");
  Relatorio(12);
  const print::Trabalho t = Imprime(kGuiaZembraPomarelo);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Trim(Linha(t, 2, 11)), "OBS : CARGA RESFRIADA");
  EXPECT_EQ(Trim(Linha(t, 2, 12)), "SEGUNDA LINHA DO MEMO QUE NAO E CORTADA NEM COMPLETADA COM ASTERISCOS");
  // The second line is indented to offset 11 in place of the label. At 69 characters it also shows
  // that a memo line is printed as typed.
  EXPECT_EQ(Linha(t, 2, 12).find("SEGUNDA"), 11u);
  // SetUp leaves the type unset. Printing the guide writes 'G' on the box that belongs to the
  // chosen order 10.
  EXPECT_EQ(Valor("SELECT TIPO_DOCUMENTO FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 1").AsString(), "G");
}

TEST_F(CertificadoMemo, ZembraPomareloUnderMetodoCPrintsTheSifListTheOrdersObservationAndATwoDigitYear) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  // Only the text is set and the query is not opened here: the guide opens it, and two rows are
  // needed to see a list.
  tela->Q_SIF.SQL().SetText("SELECT '4321' SIF FROM DUAL UNION ALL SELECT '8765' SIF FROM DUAL");
  tela->edVias->SetValue(3);
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 3, 12));
  Relatorio(2, Texto(100));
  const print::Trabalho t = Imprime(kGuiaZembraPomarelo);
  const std::string l28 = Linha(t, 1, 28);
  // The label takes offsets 27 to 32, the first number starts at 33 and the second at 38, which
  // leaves one character between them.
  EXPECT_EQ(l28.find("S.I.F."), 27u) << l28;
  EXPECT_EQ(l28.find("4321"), 33u) << l28;
  EXPECT_EQ(l28.find("8765"), 38u) << l28;
  EXPECT_EQ(l28.find("PLANTA MARABA"), std::string::npos) << "no origin under METODO_C";
  // The three copies typed in edVias print with two digits.
  EXPECT_EQ(Linha(t, 1, 31).find("03"), 54u);
  // The order's observation breaks at 82 characters here: 100 gives 82 and 18.
  EXPECT_EQ(Trim(Linha(t, 1, 32)), Texto(82));
  EXPECT_EQ(Trim(Linha(t, 1, 33)), Texto(100).substr(82));
  EXPECT_TRUE(Tem(t, 1, 34, "25")) << Linha(t, 1, 34);
  EXPECT_FALSE(Tem(t, 1, 36, "2025"));
}

}  // namespace

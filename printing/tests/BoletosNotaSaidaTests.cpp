// The bank-slip dialog of invoiced notes on its dot-matrix route and the five
// slip layouts: what the dialog offers, which numbers and banks it refuses,
// the pages each layout prints, and that titles are numbered only once their
// job went out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "foundation/LibraryApplication.h"
#include "platform/db/tests/OutraMesa.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Application.h"
#include "printing/tests/CobrancaTeste.h"

namespace cobranca_teste {
namespace {

using Boletos = CobrancaTeste;

const std::string kNadaGravado = "\nNenhum nosso número foi gravado e nenhum título foi alterado.";
const std::string kCancelada = "Impressão dos boletos cancelada." + kNadaGravado;
const std::string kNaoImpressos = "Os boletos não foram impressos." + kNadaGravado;

TEST_F(Boletos, TheLaserFlagChoosesTheRouteAndTheNextNumberFollowsTheLastElevenDigitOne) {
  struct Caso {
    const char* nome;
    db::Value laser;
    bool linha;
    const char* guardado;  // the bank number of another company's title
    bool laserVisivel, imprimirLigado, numerosLigados;
    double proposta;
  } casos[] = {
      {"laser", db::Value(1), true, "00000012345", true, false, false, 0},
      {"dot matrix, an 11-digit number stored", db::Value(0), true, "00000012345", false, true, true, 12346},
      {"dot matrix, no number of 11 digits", db::Value(0), true, "12345", false, true, true, 0},
      {"no parameter row", db::Value(), false, "00000012345", false, true, true, 12346},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE TALVO_FIN.PARAMETROS");
    if (c.linha) Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER) VALUES (1, :l)", {{"l", c.laser}});
    Sql("DELETE TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9000");
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
        " NUMERO_TITULO_BANCO) VALUES (9000, 2, 'X-1', :n)",
        {{"n", c.guardado}});
    auto& d = Dialogo();
    EXPECT_EQ(d.B_ImpressaoLaser->Visible(), c.laserVisivel);
    EXPECT_EQ(d.b_imprime->Enabled(), c.imprimirLigado);
    EXPECT_EQ(d.boleto_1->Enabled(), c.numerosLigados);
    EXPECT_EQ(d.boleto_1->Value(), c.proposta);
    EXPECT_EQ(d.boleto_2->Value(), c.proposta);
    // Every row selected, the first row's bank proposed.
    EXPECT_EQ(d.DBGrid1->SelectedCount(), d.Q_Nota.RecordCount());
    EXPECT_EQ(d.CurrencyEdit1->Value(), 237);
    EXPECT_EQ(d.Label5->Caption(), "BRADESCO");
  }
}

TEST_F(Boletos, AFirstNumberThatIsMissingDiffersOrIsTooLongIsRefusedAndNothingPrints) {
  struct Caso {
    const char* nome;
    double empresa, primeiro, confirmacao;
    const char* mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"no number", 1, 0, 0, "Digite o número do primeiro boleto!", ui::mtError},
      {"confirmation differs", 1, 1000, 1001, "Número do boleto não confere! Digite novamente!", ui::mtWarning},
      {"twelve digits for a meat-packer", 1, 100000000000.0, 100000000000.0, "Número de Boleto inválido!",
       ui::mtError},
      {"eleven digits for a meat-packer", 1, 99999999999.0, 99999999999.0, nullptr, ui::mtError},
      {"twelve digits for another branch", 2, 100000000000.0, 100000000000.0, nullptr, ui::mtError},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto& d = Dialogo(c.empresa);
    d.CurrencyEdit1->SetValue(237);
    d.boleto_1->SetValue(c.primeiro);
    d.boleto_2->SetValue(c.confirmacao);
    const size_t antes = captura->Trabalhos().size();
    if (c.mensagem) messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
    d.b_imprimeClick(nullptr);
    messages->VerifyDone();
    EXPECT_EQ(captura->Trabalhos().size(), antes + (c.mensagem ? 0 : 1));
    if (c.tipo == ui::mtWarning) { EXPECT_EQ(d.boleto_1->Value() + d.boleto_2->Value(), 0) << "both boxes emptied"; }
  }
}

TEST_F(Boletos, ThreeTitlesFromOneThousandAreNumberedInTitleOrderOnlyOnceTheJobWentOut) {
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  d.boleto_1->SetValue(1000);
  d.boleto_2->SetValue(1000);

  // A cancelled set-up prints and stores nothing.
  captura->RespostaSetup(false);
  messages->ExpectDlg(kCancelada, ui::mtError, ui::mbOK);
  d.b_imprimeClick(nullptr);
  messages->VerifyDone();
  EXPECT_TRUE(captura->Trabalhos().empty());
  for (int t : {1001, 1002, 1003}) {
    EXPECT_EQ(NossoNumero(t), "-") << t;
    EXPECT_EQ(Situacao(t), "G") << t;
  }

  captura->RespostaSetup(true);
  d.CheckBox1Click(nullptr);  // the refreshed list lost its selection
  d.boleto_1->SetValue(1000);
  d.boleto_2->SetValue(1000);
  d.b_imprimeClick(nullptr);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 3u);
  EXPECT_EQ(NossoNumero(1001), "1000");
  EXPECT_EQ(NossoNumero(1002), "1001");
  EXPECT_EQ(NossoNumero(1003), "1002");
  for (int t : {1001, 1002, 1003}) EXPECT_EQ(Situacao(t), "I") << t;
  EXPECT_EQ(NossoNumero(1004), "-") << "Banco do Brasil's title is not in a Bradesco run";
  // The list shows the new state.
  EXPECT_TRUE(d.Q_Nota.Locate("CODIGO_BANCO", db::Value(237)));
  EXPECT_EQ(d.Q_Nota.FieldByName("SITUACAO").AsString(), "Impresso");
}

// What the run may leave behind, title by title: number, stored line, state.
struct EstadoTitulo {
  std::string numero, linha, situacao;
  bool operator==(const EstadoTitulo&) const = default;
};

TEST_F(Boletos, AFailedRunChangesNoTitleAndSaysWhyAndIssuedSlipsKeepTheirNumbers) {
  // 501-1 was issued on an earlier run as 1; 501-2 has its laser slip's line
  // stored but no number read back; 502-1 was never issued.
  const std::string linha = "23790.00009 00000.000001 00000.000000 1 00000000100000";
  auto prepara = [&] {
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, LINHA_DIGITAVEL_BOLETO = NULL, SITUACAO = 'G'");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '1', SITUACAO = 'I'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :l WHERE SEQUENCIAL_TITULO_RECEBER = 1002",
        {{"l", linha}});
  };
  auto estado = [&](int t) {
    const std::string sel = "SELECT NVL(%s, '-') FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ";
    auto col = [&](const char* c) {
      std::string q = sel;
      q.replace(q.find("%s"), 2, c);
      return Valor(q + std::to_string(t)).AsString();
    };
    return EstadoTitulo{col("NUMERO_TITULO_BANCO"), col("LINHA_DIGITAVEL_BOLETO"), col("SITUACAO")};
  };
  const EstadoTitulo antes[] = {{"1", "-", "I"}, {"-", linha, "G"}, {"-", "-", "G"}};

  enum class Falha { Nenhuma, SetupCancelado, SemImpressora, ErroNaSegundaPagina, PreviewFechado };
  struct Caso {
    const char* nome;
    Falha falha;
    std::string mensagem;
  } casos[] = {
      {"cancelled at the printer choice", Falha::SetupCancelado, kCancelada},
      {"no printer", Falha::SemImpressora,
       "Os boletos não foram impressos: Impressora não encontrada: IMPRESSORA INEXISTENTE" + kNadaGravado},
      {"printer error after the first page", Falha::ErroNaSegundaPagina,
       "Os boletos não foram impressos: Falha da impressora na página 2" + kNadaGravado},
      {"preview closed unprinted", Falha::PreviewFechado, kNaoImpressos},
      {"printed", Falha::Nenhuma, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara();
    auto& d = Dialogo();
    d.CurrencyEdit1->SetValue(237);
    d.boleto_1->SetValue(5000);
    d.boleto_2->SetValue(5000);
    captura->RespostaSetup(c.falha != Falha::SetupCancelado);
    captura->ImprimeDoPreview(c.falha != Falha::PreviewFechado);
    d.RDprint.OpcoesPreview.Preview = c.falha == Falha::PreviewFechado;
    std::vector<std::string> enviados;  // line 10 of each page sent: Bradesco's number
    d.RDprint.Envio = [&](const print::Trabalho& t) {
      for (size_t i = 0; i < t.paginas.size(); ++i) {
        if (c.falha == Falha::ErroNaSegundaPagina && i == 1) throw print::ErroImpressao("Falha da impressora na página 2");
        enviados.push_back(t.paginas[i].Texto(10));
      }
    };
    // Without a printer the job takes the real road to the system's print service.
    print::EntregaFn hook;
    if (c.falha == Falha::SemImpressora) {
      d.RDprint.Envio = nullptr;
      d.RDprint.Impressora = "IMPRESSORA INEXISTENTE";
      hook = print::DefineEntrega(nullptr);
    }
    if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    // In the failing runs the clerk left one invoice out of the run.
    if (c.falha != Falha::Nenhuma) {
      d.DBGrid1->ClearSelection();
      d.Q_Nota.First();
      d.DBGrid1->SetCurrentRowSelected(true);
    }
    auto notasMarcadas = [&d] {
      std::set<std::string> notas;
      for (const db::Bookmark& b : d.DBGrid1->SelectedRows()) {
        d.Q_Nota.GotoBookmark(b);
        notas.insert(d.Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString());
      }
      return notas;
    };
    const std::set<std::string> marcadas = notasMarcadas();
    d.b_imprimeClick(nullptr);
    if (c.falha == Falha::SemImpressora) print::DefineEntrega(std::move(hook));
    messages->VerifyDone();
    if (c.falha != Falha::Nenhuma) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(estado(1001 + i), antes[i]) << 1001 + i;
      // The list shows the titles as they are, with the clerk's selection for the next try.
      EXPECT_EQ(notasMarcadas(), marcadas);
      continue;
    }
    EXPECT_EQ(d.DBGrid1->SelectedCount(), 0) << "a run that went out clears the selection";
    // The issued slips print and keep their number and line; the new title takes the run's first number.
    EXPECT_EQ(estado(1001), (EstadoTitulo{"1", "-", "I"}));
    EXPECT_EQ(estado(1002), (EstadoTitulo{"-", linha, "I"}));
    EXPECT_EQ(estado(1003), (EstadoTitulo{"5000", "-", "I"}));
    ASSERT_EQ(enviados.size(), 3u);
    EXPECT_EQ(enviados[0], "1");
    EXPECT_EQ(enviados[2], "5.000");
    EXPECT_EQ(enviados[1].find_first_not_of(' '), std::string::npos) << "the stored line's title takes no run number";
  }
}

// A run the clerk sent to a PDF file (the printer choice's file) ends saying which file.
TEST_F(Boletos, ARunWrittenToAFileSaysWhichFile) {
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  d.boleto_1->SetValue(1000);
  d.boleto_2->SetValue(1000);
  const std::string arquivo =
      (std::filesystem::temp_directory_path() / ("boletos-" + std::to_string(::getpid()) + ".pdf")).string();
  d.RDprint.ArquivoPdf = arquivo;
  messages->ExpectDlg("Boletos gravados no arquivo:\n" + arquivo, ui::mtInformation, ui::mbOK);
  d.b_imprimeClick(nullptr);
  messages->VerifyDone();
  EXPECT_EQ(NossoNumero(1001), "1000");
  std::filesystem::remove(arquivo);
}

// Another desk gives one of the run's titles a number while the run's pages go out, and commits
// only once the run writes its numbers back: the run waits for it, finds the title numbered,
// and writes no number at all.
TEST_F(Boletos, ATitleNumberedByAnotherDeskDuringTheRunKeepsItsNumberAndTheRunStoresNone) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto outra = db::testing::OutraSessaoNoServidor(*session_);
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  d.boleto_1->SetValue(1000);
  d.boleto_2->SetValue(1000);
  std::optional<db::testing::OutraMesa> numerando;
  d.RDprint.Envio = [&](const print::Trabalho&) {
    numerando.emplace(*outra, [](db::Connection& c) {
      c.Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '77' WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
    });
  };
  std::string erro;
  try {
    d.b_imprimeClick(nullptr);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  ASSERT_TRUE(numerando.has_value()) << "the job went out";
  EXPECT_EQ(numerando->Termina(), "");
  EXPECT_EQ(erro,
            "O título 1002 recebeu outro nosso número durante a impressão; nenhum número foi gravado. "
            "Descarte os boletos impressos e imprima de novo.");
  EXPECT_EQ(NossoNumero(1001), "-");
  EXPECT_EQ(NossoNumero(1002), "77");
  EXPECT_EQ(NossoNumero(1003), "-");
  for (int t : {1001, 1003}) EXPECT_EQ(Situacao(t), "G") << t;
}

TEST_F(Boletos, ThePreviewClosedUnprintedStoresNothingAndTheCallersTransactionStaysOpen) {
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  d.boleto_1->SetValue(1000);
  d.boleto_2->SetValue(1000);
  d.RDprint.OpcoesPreview.Preview = true;
  captura->ImprimeDoPreview(false);
  messages->ExpectDlg(kNaoImpressos, ui::mtError, ui::mbOK);
  d.b_imprimeClick(nullptr);
  messages->VerifyDone();
  EXPECT_EQ(NossoNumero(1001), "-");

  // Inside a transaction of the caller the numbers wait for the caller's commit.
  d.RDprint.OpcoesPreview.Preview = false;
  d.CheckBox1Click(nullptr);
  module_.Database1.StartTransaction();
  d.b_imprimeClick(nullptr);
  EXPECT_TRUE(module_.Database1.InTransaction());
  module_.Database1.Rollback();
  EXPECT_EQ(NossoNumero(1001), "-");
}

TEST_F(Boletos, TheBankBoxChoosesTheLayoutAndBoxZeroRefusesTitlesOfTwoBanks) {
  auto& d = Dialogo();
  d.boleto_1->SetValue(500);
  d.boleto_2->SetValue(500);
  d.CurrencyEdit1->SetValue(0);
  messages->ExpectDlg("Os títulos selecionados são de mais de um banco. Informe o banco.", ui::mtWarning, ui::mbOK);
  d.b_imprimeClick(nullptr);
  messages->VerifyDone();
  EXPECT_TRUE(captura->Trabalhos().empty());

  // Box 0 with the invoice of one bank's titles: that bank's layout.
  d.CheckBox1Click(nullptr);
  SelecionaNotas({101});
  d.b_imprimeClick(nullptr);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 2u);
  EXPECT_EQ(NossoNumero(1001), "500");

  // Banco do Brasil in the box prints its one title on its own layout, whatever the last row's bank.
  d.CheckBox1Click(nullptr);
  d.CurrencyEdit1->SetValue(1);
  d.boleto_1->SetValue(700);
  d.boleto_2->SetValue(700);
  d.b_imprimeClick(nullptr);
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_EQ(captura->Trabalhos()[1].paginas.size(), 1u);
  EXPECT_EQ(NossoNumero(1004), "700");
  EXPECT_NE(print::TextoGolden(captura->Trabalhos()[1]).find("Banco do Brasil"), std::string::npos);

  // Nothing selected, and a bank without layout.
  d.DBGrid1->ClearSelection();
  messages->ExpectBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.");
  d.b_imprimeClick(nullptr);
  d.CheckBox1Click(nullptr);
  d.CurrencyEdit1->SetValue(341);
  messages->ExpectBox("Não foi possível executar a impressão de boletos do banco", "Erro na impressão");
  d.b_imprimeClick(nullptr);
  messages->VerifyDone();
  EXPECT_EQ(captura->Trabalhos().size(), 2u);
}

TEST_F(Boletos, EachLayoutPrintsItsFormPage) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_COOPERATIVA = 12");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, N_NOTA)"
      " VALUES (1, 1001, '000501')");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, N_NOTA)"
      " VALUES (2, 1001, '000777')");
  // The minimum slip value above the title's: Bradesco's additional fee.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET VALOR_MINIMO = 1500 WHERE ID_ESPECIE_COBRANCA = 1");
  const struct {
    const char* exportacao;
    const char* golden;
  } casos[] = {
      {"ex_imprime_boletos_nota_saida_banco_do_brasil", "printing/tests/fixtures/boleto-banco-do-brasil.txt"},
      {"ex_imprime_boletos_nota_saida_bradesco", "printing/tests/fixtures/boleto-bradesco.txt"},
      {"ex_imprime_boletos_nota_saida_credinosp", "printing/tests/fixtures/boleto-credinosp.txt"},
      {"ex_imprime_boletos_nota_saida_real", "printing/tests/fixtures/boleto-real.txt"},
      {"ex_impressao_boleto_ostreva", "printing/tests/fixtures/boleto-ostreva.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    Sql("UPDATE TALVO_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = :e WHERE CODIGO_BANCO = 237", {{"e", c.exportacao}});
    auto& d = Dialogo();
    SelecionaNotas({101});
    d.CurrencyEdit1->SetValue(237);
    d.boleto_1->SetValue(12345678901.0);
    d.boleto_2->SetValue(12345678901.0);
    const size_t antes = captura->Trabalhos().size();
    d.b_imprimeClick(nullptr);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(captura->Trabalhos().back(), c.golden));
  }
}

}  // namespace
}  // namespace cobranca_teste

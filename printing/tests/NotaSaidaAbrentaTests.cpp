// The Abrenta firm's outgoing invoices: one job per invoice on the port of
// its billing type, the rows over sheets with the carried totals, the checks
// of port and series before anything of an invoice prints, the client abroad,
// the chemicals form for a selection of company 6 and the Abrentix form;
// one golden page grid per form.
#include <gtest/gtest.h>

#include <QString>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaSaidaAbrenta.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// billingpatch's two exports of the firm, as its export table hands them over.
void ex_impressao_nota_saida_abrenta(void* p) { ImprimeLayout("ImprimeNotaSaidaAbrenta", TipoImpressao::NotaSaida, p); }
// The string must match both the routine name in the table below and the name the layout was
// registered under, because ImprimeLayout receives the routine only by that text.
void ex_impressao_nota_saida_abrentix(void* p) {
  ImprimeLayout("ImprimeNotaSaidaAbrentix", TipoImpressao::NotaSaida, p);
}
// The first column is the name the firm's configuration stores in CONFIG_TALVO.IMPRIME_NOTA_SAIDA,
// and the third is the layout routine. TearDown removes the registration of each by those two
// columns, so a new export needs both filled in.
const ExportacaoImpressao kExportacoesAbrenta[] = {
    {"ex_impressao_nota_saida_abrenta", TipoImpressao::NotaSaida, "ImprimeNotaSaidaAbrenta",
     &ex_impressao_nota_saida_abrenta, nullptr},
    {"ex_impressao_nota_saida_abrentix", TipoImpressao::NotaSaida, "ImprimeNotaSaidaAbrentix",
     &ex_impressao_nota_saida_abrentix, nullptr},
};

// Runs the firm's layouts with printing and dialogs intercepted. The counters and lists below grow
// over a whole test, not per Imprime call, so a test that prints several times indexes from the
// earlier job count or clears the list first.
class NotaSaidaAbrenta : public NotaSaidaTeste {
protected:
  // The base set-up comes first, because the SQL and the hooks here build on what it prepares. The
  // delivery hook wraps the one it finds in place, so a job is still captured after its port has
  // been noted.
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoesAbrenta, std::size(kExportacoesAbrenta));
    RegistraLayoutsNotaSaidaAbrenta();
    // No real dialog opens: the hook counts the call, fails the test if it is anything but a print
    // dialog, and answers with confirmaDialogo. The check is not fatal, so the run goes on and its
    // later expectations still report.
    dialogoAnterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_NE(dynamic_cast<ui::PrintDialog*>(&d), nullptr) << d.Name();
      return confirmaDialogo;
    });
    // The port each job went to, kept beside the captured job.
    entregaAnterior_ = print::DefineEntrega([this](const print::Trabalho& t, print::ImpressoraMatricial& p) {
      // Port and spooler flag are noted before the job is passed on, so portas[i] and
      // gerenciador[i] describe the i-th delivered job. entregaAnterior_ is assigned by the time a
      // job can arrive, since nothing prints during set-up.
      portas.push_back(p.PortaComunicacao);
      gerenciador.push_back(p.UsaGerenciadorImpr);
      entregaAnterior_(t, p);
    });
    // Companies 1, 4 and 5 get series 3 while the test invoices carry series 1, so the series
    // written by printing can be told from the old one. Billing types 3, 4 and 5 get three
    // different ports, which makes the choice of type visible in the port alone.
    for (const char* s : {
             "UPDATE TALVO_VEN.PARAMETROS SET SERIE = '3' WHERE CODIGO_EMPRESA IN (1, 4, 5)",
             "INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA)"
             " VALUES (3, 'VENDA', 'LPT1')",
             "INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA)"
             " VALUES (4, 'REMESSA', 'LPT2')",
             "INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA)"
             " VALUES (5, 'AMOSTRA', 'COM1')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
             " VALUES (99, 'REMESSA', '1', 'NS', 'R')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO)"
             " VALUES (150, 'AMOSTRA', '1', 'NA', 'R')",
             "UPDATE TALVO_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF0012345', OBSERVACAO = 'CARGA CONFERIDA NA EXPEDICAO'"
             " WHERE SEQUENCIAL_NOTA_SAIDA = 101",
             "UPDATE TALVO_VEN.PEDIDO SET OBSERVACAO_CORPO_NOTA = 'PALETES PBR DEVOLVER AO MOTORISTA'"
             " WHERE SEQUENCIAL_PEDIDO = 11",
         })
      Sql(s);
  }
  // Both hooks capture this fixture, so they are put back before it is destroyed; a later dialog
  // or job would otherwise call into a dead object. The base is torn down last, the reverse of
  // SetUp.
  void TearDown() override {
    print::DefineEntrega(entregaAnterior_);
    ui::DefineExecucaoDialogo(dialogoAnterior_);
    // Exports and layouts are registered separately, so each table row needs two removals, one by
    // export name and one by routine name.
    for (const auto& e : kExportacoesAbrenta) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    NotaSaidaTeste::TearDown();
  }

  // Opens the list again on each call, so a test can change rows by SQL between two prints. The
  // layout is called directly, without the configured export name, and receives the address of the
  // form pointer, not the form itself.
  void Imprime(const std::vector<int>& chaves, void (*layout)(void*) = &ImprimeNotaSaidaAbrenta) {
    Abre();
    Seleciona(chaves);
    layout(&F_Nota_Faturada);
  }
  // Jobs count from 0 in order of delivery. A missing job makes at() throw, which fails the test
  // instead of reading past the end.
  const print::Trabalho& Job(size_t i) { return captura->Trabalhos().at(i); }
  // The text from a column on (1-based), `n` characters.
  std::string Em(size_t job, int pagina, int linha, int coluna, size_t n = std::string::npos) {
    // A line that ends before the column gives an empty string, so expecting "" means nothing
    // printed from there on, while expecting blanks also requires the line to reach that far.
    // Columns and lengths count bytes, so an accented letter in UTF-8 takes two.
    const std::string t = Linha(job, pagina, linha);
    return t.size() < static_cast<size_t>(coluna) ? std::string() : t.substr(static_cast<size_t>(coluna - 1), n);
  }
  // A NULL series comes back as an empty string, so the two cannot be told apart here.
  std::string Serie(int chave) {
    const db::Value v =
        session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}});
    return v.IsNull() ? std::string() : v.AsString();
  }
  // The print mark sits on the order, not on the invoice, and is reached through the invoice's
  // order number. The order counts as printed once its print date is filled.
  bool PedidoImpresso(int chave) {
    return !session_
                ->QueryValue("SELECT P.DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO P JOIN TALVO_MAT.NOTA_SAIDA N"
                             " ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = :k",
                             {{"k", chave}})
                .IsNull();
  }
  // An invoice of `linhas` product rows; the load list's seal row left out.
  void NotaDeLinhas(int chave, int linhas) {
    Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 1");
    // Row i of the invoice prints product code 1000 + key * 100 + i and is worth 10,00. The first
    // row of invoice 401 is therefore 41101, and 14 rows add up to 140,00; the sheet tests compute
    // their expected codes and totals from this.
    NotaComItens(chave, chave, linhas);
  }
  // Creates company 6 and moves the given invoices to it. Pass all the invoices in one call, as a
  // second call in the same test would insert the company and its parameters again.
  void EmpresaSeis(const std::vector<int>& chaves) {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF)"
        " VALUES (6, 'ABRENTA QUIMICA', 'FRIG', 55, 'MS')");
    // Series 6 differs from the series 3 of the other companies, so a test can see that the mark
    // came from company 6.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE, SERIE)"
        " VALUES (6, 0, 0, 0, '6')");
    for (int k : chaves)
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", k}});
  }

  // The answer the dialog hook gives; false plays the user cancelling the print dialog.
  bool confirmaDialogo = true;
  int dialogos = 0;
  // One entry per delivered job, in the same order as the captured jobs.
  std::vector<std::string> portas;
  // True when the job goes through the print manager, false when it is written straight to the
  // port.
  std::vector<bool> gerenciador;
  // The handlers found in place by SetUp. TearDown gives them back, and entregaAnterior_ is also
  // called for each job.
  ui::ExecucaoDialogo dialogoAnterior_;
  print::EntregaFn entregaAnterior_;
};

// --- the Abrenta form ------------------------------------------------------------------------------

TEST_F(NotaSaidaAbrenta, EachInvoiceIsAJobOnItsPortMarkedWithItsCompanysSeries) {
  // The keys are given out of order on purpose: the jobs must follow the stored invoice numbers,
  // not the selection.
  Imprime({103, 101, 102});
  EXPECT_EQ(dialogos, 0);
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  ASSERT_EQ(captura->Trabalhos().size(), 3u) << "one job per invoice";
  EXPECT_EQ(portas, (std::vector<std::string>{"LPT1", "LPT1", "LPT1"}));
  EXPECT_EQ(gerenciador, (std::vector<bool>{false, false, false})) << "straight to the port";
  // Ascending stored number: 102 (501), 101 (502), 103 (503), each with its own number.
  const char* numeros[] = {"000501", "000502", "000503"};
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_EQ(Job(j).geometria.linhas, 66);
    EXPECT_EQ(Job(j).geometria.colunas, 96);
    // The number prints at the head and again at the foot of the page, and both must belong to
    // this job's invoice.
    EXPECT_EQ(Em(j, 1, 4, 144, 6), numeros[j]);
    EXPECT_EQ(Em(j, 1, 62, 144, 6), numeros[j]);
  }
  // Job 1 is invoice 101, second by stored number. It is the one that SetUp gives a seal and
  // notes, so the golden page covers those lines as well.
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(Job(1)), "printing/tests/fixtures/nota-saida-abrenta.txt"));
  for (int k : {101, 102, 103}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Situacao(k), "I");
    EXPECT_EQ(Serie(k), "3") << "the company's series";
    EXPECT_TRUE(PedidoImpresso(k));
  }
  EXPECT_EQ(Numero(101).AsFloat(), 502) << "the stored number stays";
  // The instalments carry the stored number 502, which printing must leave as it was.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_EQ(form->numero_nota_inicial, 503);
  // The marks must be committed or rolled back by the end; an open transaction here would leave
  // them pending.
  EXPECT_FALSE(session_->InTransaction());
}

// The order's delivery branch prints below the client in the footer, without accents; an invoice
// whose order has none prints no such line.
TEST_F(NotaSaidaAbrenta, TheOrdersDeliveryBranchPrintsInTheFooter) {
  // The client code is copied from the invoice, so the branch belongs to the same client that
  // invoice 101 prints.
  Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL)"
      " SELECT 900, CODIGO_CLIENTE, 'Açougue São José Filial Centro' FROM TALVO_MAT.NOTA_SAIDA"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 900 WHERE SEQUENCIAL_PEDIDO ="
      " (SELECT SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 101)");
  Imprime({101, 102});
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  // by stored number: 102 (501) first, 101 (502) second
  EXPECT_EQ(Linha(0, 1, 62).find("Local de Entrega"), std::string::npos) << Linha(0, 1, 62);
  // The branch was stored as 'Açougue São José', so this also checks that the accented letters
  // turn into plain ones and are not dropped.
  EXPECT_NE(Linha(1, 1, 62).find("Local de Entrega: Acougue Sao Jose Filial Centro"), std::string::npos)
      << Linha(1, 1, 62);
}

// Where billing works by methods C and F the printed client is its entity:
// the page shows the entity's name and tax number; under any other method the
// client's own.
TEST_F(NotaSaidaAbrenta, UnderMethodsCAndFTheClientPrintsFromItsEntity) {
  // The entity's code is 100, the same as the client's. The prefix "100 - " therefore holds in
  // every case, and only the name and the tax number show which record was printed.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, UF, CODIGO_ENTIDADE, TIPO_ENTIDADE,"
      " ENDERECO, NUMERO, BAIRRO, CIDADE, CEP) VALUES (77, 'MERCADO CENTRAL SA', '11222333000181', '255001122', 'SC',"
      " 100, 'J', 'RUA NOVA', '9', 'CENTRO', 'CHAPECO', '89800000')");
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 77 WHERE CODIGO_CLIENTE = 100");
  const struct {
    const char* metodo;
    const char *nome, *documento;
  } casos[] = {{"METODO_C", "MERCADO CENTRAL SA", "11.222.333/0001-81"},
               {"METODO_F", "MERCADO CENTRAL SA", "11.222.333/0001-81"},
               {"METODO_A", "ACOUGUE CENTRAL LTDA", "12.345.678/0001-90"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.metodo);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    // The earlier round marked the invoice as issued; setting it back to G starts each method from
    // the same state.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    const size_t job = captura->Trabalhos().size();
    Imprime({101});
    ASSERT_EQ(captura->Trabalhos().size(), job + 1);
    std::string pagina;
    // The lines are joined so that the name and the tax number are found wherever the form places
    // them.
    for (int l = 1; l <= 70; ++l) pagina += Linha(job, 1, l) + "\n";
    EXPECT_NE(pagina.find(std::string("100 - ") + c.nome), std::string::npos) << pagina;
    EXPECT_NE(pagina.find(c.documento), std::string::npos) << pagina;
  }
}

TEST_F(NotaSaidaAbrenta, RowsRunOverSheetsWithTheCarriedTotals) {
  const struct {
    int linhas, folhas;
  } casos[] = {{14, 1}, {15, 2}, {27, 2}, {28, 3}};
  int chave = 400;
  size_t job = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    NotaDeLinhas(++chave, c.linhas);
    Imprime({chave});
    ASSERT_EQ(captura->Trabalhos().size(), job + 1);
    const print::Trabalho& t = Job(job);
    ASSERT_EQ(t.paginas.size(), static_cast<size_t>(c.folhas));
    // Sheet 1: 14 rows from line 20; a continued sheet carries on at 34.
    EXPECT_EQ(Em(job, 1, 20, 2, 7), "  " + std::to_string(1000 + chave * 100 + 1));
    for (int f = 1; f < c.folhas; ++f) {
      // The carried total runs over all rows so far, not just those of the sheet: 14 rows give
      // 140,00 after sheet 1, and 27 rows give 270,00 after sheet 2.
      const std::string total = f == 1 ? "140,00" : "270,00";
      EXPECT_EQ(Em(job, f, 34, 28), "A TRANSPORTAR....    " + total);
      EXPECT_EQ(Em(job, f, 36, 12, 56), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
      // A sheet that continues fills its total boxes with asterisks, so no partial sum can be
      // taken for the invoice total.
      for (int coluna : {12, 44, 80, 110, 138}) EXPECT_EQ(Em(job, f, 39, coluna, 6), "******") << coluna;
      EXPECT_EQ(Em(job, f, 56, 2),
                "Folha 0" + std::to_string(f) + " / 0" + std::to_string(c.folhas) + " - Continua...");
      EXPECT_EQ(Em(job, f + 1, 20, 10), "DE TRANSPORTE .....  " + total);
      EXPECT_EQ(Em(job, f + 1, 4, 144, 6), Em(job, 1, 4, 144, 6)) << "the header again";
    }
    const int ultima = c.folhas;
    if (c.folhas > 1) {
      EXPECT_EQ(Em(job, ultima, 56, 2), "Folha 0" + std::to_string(ultima) + " / 0" + std::to_string(ultima));
      EXPECT_EQ(Em(job, ultima, 36, 88, 8), "EMISSAO ");
    } else {
      EXPECT_EQ(Em(job, 1, 34, 28, 13), "") << "no carry";
      EXPECT_EQ(Em(job, 1, 56, 2), "");
    }
    // The last row and the totals on the last sheet.
    const int naUltima = c.linhas <= 14 ? c.linhas : (c.linhas - 14 - 1) % 13 + 1;
    EXPECT_EQ(Em(job, ultima, (ultima == 1 ? 19 : 20) + naUltima, 2, 7),
              "  " + std::to_string(1000 + chave * 100 + c.linhas));
    // The last sheet shows the total of the whole invoice, for example 280,00 for 28 rows.
    EXPECT_EQ(Em(job, ultima, 39, 138), std::to_string(c.linhas * 10) + ",00");
    ++job;
  }
}

// Kind and category decide the port together. NS with category 99 goes to LPT2 and NA with
// category 150 to COM1, while the mixed pairs NS with 1 and NA with 99 fall back to the sale's
// LPT1.
TEST_F(NotaSaidaAbrenta, TheBillingTypeChoosesThePort) {
  const struct {
    const char* especie;
    int categoria;
    const char* porta;
  } casos[] = {{"NF", 1, "LPT1"}, {"NS", 99, "LPT2"}, {"NA", 150, "COM1"}, {"NS", 1, "LPT1"}, {"NA", 99, "LPT1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.especie) + " " + std::to_string(c.categoria));
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE = :e, SEQUENCIAL_CATEGORIA_PEDIDO = :c WHERE SEQUENCIAL_NOTA_SAIDA = 102",
        {{"e", c.especie}, {"c", c.categoria}});
    // Cleared each round so that the comparison also proves exactly one job went out.
    portas.clear();
    Imprime({102});
    EXPECT_EQ(portas, std::vector<std::string>{c.porta});
  }
  // A remittance or sample prints no brand.
  EXPECT_EQ(Em(captura->Trabalhos().size() - 1, 1, 48, 50, 5), "     ");
  // Job 0 is the NF case, the only ordinary sale among the cases, and it does print the brand.
  EXPECT_EQ(Em(0, 1, 48, 50, 5), "TALVO");
}

// Covers the two ways a port can be missing: no row for the billing type, and a row whose port is
// only a blank. Both must give the same warning and abort.
TEST_F(NotaSaidaAbrenta, AMissingPortWarnsAndPrintsNothingOfThatInvoice) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  for (const char* s : {"DELETE FROM TALVO_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4",
                        "INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA)"
                        " VALUES (4, 'REMESSA', ' ')"}) {
    SCOPED_TRACE(s);
    Sql(s);
    messages->ExpectDlg("Não há cadastro de porta para impressão para o tipo de faturamento.", ui::mtWarning, ui::mbOK);
    // Invoice 102 comes first by number and prints in each of the two rounds, before 101 aborts
    // the run. That is why two jobs are captured in the end, both of invoice 102.
    EXPECT_THROW(Imprime({101, 102, 103}), ui::EAbort);
    messages->VerifyDone();
  }
  // 102 (501) went out and is marked; 101 (502) and 103 (503) are untouched.
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  EXPECT_EQ(Em(0, 1, 4, 144, 6), "000501");
  EXPECT_EQ(Situacao(102), "I");
  for (int k : {101, 103}) {
    EXPECT_EQ(Situacao(k), "G");
    EXPECT_EQ(Serie(k), "1");
    EXPECT_FALSE(PedidoImpresso(k));
  }
  // The abort must also close the printer object, or it would stay open after the failed run.
  EXPECT_FALSE(form->RDprint.Aberto());
}

TEST_F(NotaSaidaAbrenta, AMissingSeriesWarnsBeforeAnythingOfTheInvoicePrints) {
  // Only the middle invoice by number moves to company 4, so the run has one invoice before the
  // failure and one after it.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 4");
  messages->ExpectDlg(
      "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 4.",
      ui::mtWarning, ui::mbOK);
  EXPECT_THROW(Imprime({101, 102, 103}), ui::EAbort);
  messages->VerifyDone();
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "only the invoice before it";
  EXPECT_EQ(Situacao(102), "I");
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_FALSE(PedidoImpresso(101));
  // The run stops at the failing invoice and does not skip ahead: 103 has a valid series but stays
  // unprinted.
  EXPECT_EQ(Situacao(103), "G");
  EXPECT_FALSE(session_->InTransaction());
}

// Invoice 103 is for a client abroad: no ICMS summary, the contract, the
// order's note in pieces of 73 and the sale's exchange rate.
TEST_F(NotaSaidaAbrenta, AClientAbroadGetsContractNoteAndQuotation) {
  // 160 letters split as 73 + 73 + 14. The carriage return put in after the 70th must vanish from
  // the print; if it counted as a character or broke the line, the three pieces would have other
  // lengths.
  const std::string nota(160, 'N');
  // The rate is found through a chain of records: order 13 has container 80, invoice 82 ties that
  // container to sales order 70, and the sales order holds currency 2 and the rate.
  for (const char* s : {
           "INSERT INTO TALVO_PCP.CONTRATO_EXPORTACAO (ID_CONTRATO, NUMERO_CONTRATO) VALUES (5, 'EXP-2026/014')",
           "INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')",
           "INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, DESCRICAO, CODIGO_INDICE, VALOR_TAXA_CAMBIO)"
           " VALUES (70, 'ASUNCION 1', 2, 5.4321)",
           "INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (80, 13, 'MSKU1')",
           "INSERT INTO TALVO_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO)"
           " VALUES (81, 80, 3)",
           "INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, ID_CONTAINER, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE)"
           " VALUES (82, 80, 70, 'INV-1')",
       })
    Sql(s);
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_CONTRATO = 5, OBSERVACAO_NOTA = :o WHERE SEQUENCIAL_PEDIDO = 13",
      {{"o", nota.substr(0, 70) + "\r" + nota.substr(70)}});
  Imprime({103});
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Em(0, 1, 16, 95, 2), "  ") << "no state";
  EXPECT_EQ(Em(0, 1, 49, 60), "EXP-2026/014");
  EXPECT_EQ(Em(0, 1, 50, 2), std::string(73, 'N'));
  EXPECT_EQ(Em(0, 1, 51, 2), std::string(73, 'N'));
  EXPECT_EQ(Em(0, 1, 52, 2), std::string(14, 'N'));
  // The stored rate 5.4321 prints with three decimals.
  EXPECT_EQ(Em(0, 1, 53, 2), "COTACAO DOLAR R$5,432");
  // The classification pairs after the abroad block.
  EXPECT_EQ(Em(0, 1, 59, 2), "A-02013000");
  EXPECT_EQ(Situacao(103), "I");
}

// A failure of the order's body-note query stops the run: the invoice is not
// printed without its note, nor marked.
TEST_F(NotaSaidaAbrenta, AFailingBodyNoteQueryStopsTheRun) {
  // Renaming the column makes just the body-note query fail, with an error from the database
  // itself.
  Sql("ALTER TABLE TALVO_VEN.PEDIDO RENAME COLUMN OBSERVACAO_CORPO_NOTA TO OBSERVACAO_CORPO_ANTIGA");
  std::string erro;
  try {
    Imprime({101, 102});
  } catch (const std::exception& e) {
    erro = e.what();
  }
  // The database may return the column name in either case, so the text is raised before the
  // search. The cast to unsigned char is needed because toupper is undefined for negative values,
  // which accented bytes can be.
  for (char& ch : erro) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_NE(erro.find("OBSERVACAO_CORPO_NOTA"), std::string::npos) << erro;
  // Invoice 102 is first in order and fails on its own note, so nothing at all reaches the
  // printer.
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_FALSE(form->RDprint.Aberto());
}

// The seal line and the freight box follow the session's company, not the invoice's.
TEST_F(NotaSaidaAbrenta, TheSessionsCompanyGivesTheParameters) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
  // The company is set in the database session, where the parameters are then looked up, and it
  // stays set until the next call.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  Imprime({101});
  EXPECT_EQ(Em(0, 1, 17, 10), "ESTA NF ACOMPANHA SELO FISCAL N. SF0012345");
  EXPECT_EQ(Em(0, 1, 41, 12, 6), "150,00") << "company 1 prints the freight";
  EXPECT_EQ(Serie(101), "3");
  // The desk works for company 4, which has no seal nor freight parameters: company 1's invoice
  // prints without them.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  Imprime({101});
  EXPECT_EQ(Em(captura->Trabalhos().size() - 1, 1, 17, 10), "");
}

// The notes depend on comparing the product total with the ICMS base. Invoice 101 is set equal to
// its base of 2.650,00 and loses the note, while 102 has 2.000,00 against 1.250,00 and keeps it.
TEST_F(NotaSaidaAbrenta, AProductTotalEqualToTheBaseLeavesOutTheGroupNotes) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2650 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2000 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  Imprime({101, 102});
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  // 102 (first): products of 2.000,00 against a base of 1.250,00.
  EXPECT_EQ(Em(0, 1, 34, 2), "ICMS DIFERIDO CONFORME ART. 12 DO RICMS");
  EXPECT_EQ(Em(1, 1, 34, 2), "") << "101: products equal to the ICMS base";
}

// "&Nota Fiscal" of the issued-invoice list reaches the layouts by the configured export name.
TEST_F(NotaSaidaAbrenta, ThePrintButtonPrintsTheMarkedInvoicesOnTheConfiguredForm) {
  // The column count tells the forms apart: 96 for the Abrenta form, 166 for the Abrentix one.
  const struct {
    const char* exportacao;
    int colunas;
  } casos[] = {{"ex_impressao_nota_saida_abrenta", 96}, {"ex_impressao_nota_saida_abrentix", 166}};
  size_t antes = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e", {{"e", c.exportacao}});
    // Has no WHERE on purpose: every invoice goes back to unprinted with series 1, so the second
    // round has to write its own marks.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = '1'");
    Abre();
    MarcaNaGrade({103, 101});
    form->b_imprime_notaClick(nullptr);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 2);
    for (size_t j = antes; j < antes + 2; ++j) EXPECT_EQ(Job(j).geometria.colunas, c.colunas);
    antes += 2;
    EXPECT_EQ(Situacao(101), "I");
    EXPECT_EQ(Serie(103), "3");
    EXPECT_EQ(Situacao(102), "G") << "not marked in the grid";
  }
  // The chemicals form's hand-over passes through the button as a silent abort.
  EmpresaSeis({101});
  // The loop left the Abrentix export configured; the chemicals form is reached only through the
  // Abrenta one.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_abrenta'");
  Abre();
  MarcaNaGrade({101});
  // The abort comes after printing, not in place of it, as the job and the new series checked
  // below show.
  EXPECT_THROW(form->b_imprime_notaClick(nullptr), ui::EAbort);
  ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
  EXPECT_EQ(Job(antes).geometria.colunas, 166);
  EXPECT_EQ(Serie(101), "6");
}

// --- the chemicals form (company 6) ---------------------------------------------------------------

TEST_F(NotaSaidaAbrenta, ASelectionOfCompanySixPrintsTheChemicalsForm) {
  // Invoice 101 alone moves to company 6, so the grid can stand on 102 of company 1 while the
  // selection names 101.
  EmpresaSeis({101});
  for (const char* s : {
           "DELETE FROM TALVO_MAT.ESTADO WHERE UF = 'SP'",
           "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 3)",
           "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
           " CODIGO_REGIAO_UF, OBSERVACAO, REGIME_RICMS_DECRETO_49113) VALUES (1, 1, 1, 3, 'BASE REDUZIDA CONF. DEC. 1', 0)",
           "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
           " CODIGO_REGIAO_UF, OBSERVACAO, REGIME_RICMS_DECRETO_49113) VALUES (2, 1, 1, 3, 'REGIME DO DECRETO 49113', 1)",
           "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 62.5 WHERE ID_ITEM_SAIDA_PRODUTO = 1",
       })
    Sql(s);
  // The grid stands on a company-1 invoice: the selection decides.
  Abre();
  // ASSERT is used because, with the grid on any other invoice, the test would no longer separate
  // grid from selection.
  ASSERT_TRUE(form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(102)));
  Seleciona({101});
  EXPECT_THROW(ImprimeNotaSaidaAbrenta(&F_Nota_Faturada), ui::EAbort) << "the head ends quietly after the variant";
  EXPECT_EQ(dialogos, 1);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = Job(0);
  EXPECT_EQ(t.geometria.colunas, 166);
  EXPECT_EQ(gerenciador, std::vector<bool>{true});
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t), "printing/tests/fixtures/nota-saida-abrenta-quimica.txt"));
  EXPECT_EQ(Em(0, 1, 36, 3), "BASE REDUZIDA CONF. DEC. 1") << "printed whatever the products and the base";
  EXPECT_EQ(Em(0, 1, 37, 3, 10), "PALETES PB") << "the order's body note below; the decree note left out";
  EXPECT_EQ(Em(0, 1, 56, 5), "Data Vencimento:  / 13/04/2026 / 11/05/2026");
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Serie(101), "6");
  // A client under the decree's regime gets its note too.
  Sql("UPDATE TALVO_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 1 WHERE CODIGO_CLIENTE = 100");
  Sql("UPDATE TALVO_VEN.PEDIDO SET OBSERVACAO_CORPO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = 11");
  EXPECT_THROW(Imprime({101}), ui::EAbort);
  EXPECT_EQ(Em(1, 1, 37, 3), "REGIME DO DECRETO 49113");
}

// The first sheet holds 15 rows and later ones 14, one more than the Abrenta form. So 29 rows (15
// + 14) fit on two sheets and 30 need a third, and the first carry is 150,00.
TEST_F(NotaSaidaAbrenta, TheChemicalsFormHoldsFifteenRowsThenFourteen) {
  const struct {
    int linhas, folhas;
  } casos[] = {{15, 1}, {16, 2}, {29, 2}, {30, 3}};
  int chave = 400;
  std::vector<int> chaves;
  // The comma operator guarantees that the key is raised and stored before the invoice is created
  // with it, so chaves[j] always belongs to casos[j].
  for (const auto& c : casos) chaves.push_back(++chave), NotaDeLinhas(chave, c.linhas);
  EmpresaSeis(chaves);
  EXPECT_THROW(Imprime(chaves), ui::EAbort);
  EXPECT_EQ(dialogos, 1) << "one print dialog for the run";
  ASSERT_EQ(captura->Trabalhos().size(), 4u);
  for (size_t j = 0; j < 4; ++j) {
    SCOPED_TRACE(casos[j].linhas);
    ASSERT_EQ(Job(j).paginas.size(), static_cast<size_t>(casos[j].folhas));
    if (casos[j].folhas > 1) {
      EXPECT_EQ(Em(j, 1, 35, 28), "A TRANSPORTAR....    150,00");
      EXPECT_EQ(Em(j, 1, 56, 3), "Folha 01 / 0" + std::to_string(casos[j].folhas) + " - Continua...");
      EXPECT_EQ(Em(j, 1, 36, 12, 8), "") << "no authorisation line";
      EXPECT_EQ(Em(j, 2, 20, 10), "DE TRANSPORTE .....  150,00");
      // The last sheet prints its count at column 45, not at column 3 as the continued sheets do.
      EXPECT_EQ(Em(j, casos[j].folhas, 56, 45), "Folha 0" + std::to_string(casos[j].folhas) + " / 0" +
                                                    std::to_string(casos[j].folhas));
    }
    EXPECT_EQ(Em(j, 1, 20, 6, 7), "  " + std::to_string(1000 + chaves[j] * 100 + 1));
  }
}

// The dialog is asked before the first invoice, so cancelling leaves no job and no mark for the
// whole selection.
TEST_F(NotaSaidaAbrenta, ACancelledPrintDialogPrintsAndWritesNothing) {
  EmpresaSeis({101, 102});
  confirmaDialogo = false;
  EXPECT_THROW(Imprime({101, 102}), ui::EAbort);
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_FALSE(PedidoImpresso(101));
  // The grid on a company-6 invoice with a company-1 selection prints the Abrenta form.
  Abre();
  ASSERT_TRUE(form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(101)));
  Seleciona({103});
  // confirmaDialogo is still false here, so the job also proves that the Abrenta form does not
  // depend on a print dialog.
  ImprimeNotaSaidaAbrenta(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Job(0).geometria.colunas, 96);
}

// --- the Abrentix form -----------------------------------------------------------------------------

TEST_F(NotaSaidaAbrenta, TheAbrentixFormSetsUpEachInvoiceAndHoldsThirteenRowsThenTwelve) {
  // The first sheet holds 13 rows and later ones 12, so 25 rows (13 + 12) fit on two sheets and 26
  // need a third. The first carry is 130,00.
  const struct {
    int linhas, folhas;
  } casos[] = {{13, 1}, {14, 2}, {25, 2}, {26, 3}};
  int chave = 400;
  std::vector<int> chaves;
  for (const auto& c : casos) chaves.push_back(++chave), NotaDeLinhas(chave, c.linhas);
  // Unlike the chemicals form, this layout returns normally, so no abort is expected.
  Imprime(chaves, &ImprimeNotaSaidaAbrentix);
  EXPECT_EQ(captura->ChamadasSetup(), 4) << "the printer's set-up for each invoice";
  EXPECT_EQ(dialogos, 0);
  ASSERT_EQ(captura->Trabalhos().size(), 4u);
  EXPECT_EQ(gerenciador, (std::vector<bool>(4, true)));
  for (size_t j = 0; j < 4; ++j) {
    SCOPED_TRACE(casos[j].linhas);
    const int folhas = casos[j].folhas;
    ASSERT_EQ(Job(j).paginas.size(), static_cast<size_t>(folhas));
    EXPECT_EQ(Em(j, 1, 25, 2, 7), "  " + std::to_string(1000 + chaves[j] * 100 + 1));
    if (folhas > 1) {
      EXPECT_EQ(Em(j, 1, 38, 28), "A TRANSPORTAR....    130,00");
      EXPECT_EQ(Em(j, 1, 39, 12, 56), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
      EXPECT_EQ(Em(j, 1, 52, 2), "Folha 01 / 0" + std::to_string(folhas) + " - Continua...");
      // A continued sheet labels the box "Valor Total: " and the last sheet "Total: ", which tells
      // a sheet's kind even without its folio line.
      EXPECT_EQ(Em(j, 1, 63, 115, 13), "Valor Total: ");
      EXPECT_EQ(Em(j, 2, 25, 10), "DE TRANSPORTE .....  130,00");
    }
    EXPECT_EQ(Em(j, folhas, 63, 115, 7), "Total: ");
  }
  for (int k : chaves) EXPECT_EQ(Situacao(k), "I");
}

// Prints the same invoice first as a sale and then as a remittance, so the two texts are compared
// on the same lines of the form.
TEST_F(NotaSaidaAbrenta, TheAbrentixFormsGoldenPageAndItsRemittanceAddress) {
  Imprime({101}, &ImprimeNotaSaidaAbrentix);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_TRUE(
      print::CoincideComGolden(print::TextoGolden(Job(0)), "printing/tests/fixtures/nota-saida-abrentix.txt"));
  EXPECT_EQ(Em(0, 1, 55, 2, 13), "Pauta Fiscal:") << "the guideline lines of a sale";
  // A remittance (NS, category 99) prints the plant's new address instead.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99, SITUACAO = 'G'"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime({101}, &ImprimeNotaSaidaAbrentix);
  // The port follows the billing type on this form too, although its jobs go through the print
  // manager.
  EXPECT_EQ(portas.back(), "LPT2");
  // The length counts bytes: the text has 24 characters, and Ç and Ã take two bytes each, which
  // makes 26.
  EXPECT_EQ(Em(1, 1, 55, 2, 26), "NOVA INSCRIÇÃO ESTADUAL:");
  EXPECT_EQ(Em(1, 1, 56, 2, 15), "NOVO ENDEREÇO:");
  EXPECT_NE(Em(1, 1, 57, 2).find("CEP- "), std::string::npos);
}

// Review picture: the first sheet of a continued Abrenta invoice.
TEST_F(NotaSaidaAbrenta, ContinuedAbrentaSheetInThePreview) {
  // 16 rows are more than the 14 of the first sheet, so page 0 of the preview is a continued sheet
  // with its carry and asterisks.
  NotaDeLinhas(401, 16);
  Imprime({401});
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(Job(0), [] {});
  janela.resize(1100, 900);
  janela.Zoom(0.8);
  janela.MostraPagina(0);
  janela.show();
  // Pending events must run first so that the window is laid out and painted before it is grabbed.
  ui::Application::ProcessMessages();
  const std::string nome = "nota-saida-abrenta";
  // With TALVO_UPDATE_SCREENS set, the picture replaces the one kept in the source tree; a normal
  // run writes elsewhere and leaves that one alone.
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_saida_teste

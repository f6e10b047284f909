// The Ostreva outgoing invoice: the selection in one job after the form's
// print dialog on the form's own page, one page each, against a golden file;
// the numbers from the company's sequence or from the entered number, a
// reprint that keeps its number and writes nothing, the write-back through
// Q_Atualiza_NotaC; the NCM and IPI columns, the item limit, the discount
// subtotal's lines, the ICMS boxes by branch, the tax block's forms and the
// company lines of companies 6 and 60.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "printing/U_ImpressaoNotaSaidaOstreva.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// The plug-in's export, as its export table hands it over.
void ex_impressao_nota_saida_ostreva(void* p) { ImprimeLayout("ImprimeNotaSaidaOstreva", TipoImpressao::NotaSaida, p); }
const ExportacaoImpressao kExportacoes[] = {{"ex_impressao_nota_saida_ostreva", TipoImpressao::NotaSaida,
                                             "ImprimeNotaSaidaOstreva", &ex_impressao_nota_saida_ostreva, nullptr}};

// Blanks in front up to the width.
std::string RetRecTeste(const std::string& t, size_t largura) {
  return t.size() >= largura ? t : std::string(largura - t.size(), ' ') + t;
}

class Ostreva : public NotaSaidaTeste {
protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    dialogoAnterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_NE(dynamic_cast<ui::PrintDialog*>(&d), nullptr) << d.Name();
      return confirmaDialogo;
    });
    for (const char* s : {
             "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1, IMPRIME_TIPO_NOTA = 1, IMPRIME_IPI_NOTA = 0"
             " WHERE CODIGO_EMPRESA = 1",
             "UPDATE TALVO_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF0012345', OBSERVACAO = 'CARGA CONFERIDA NA EXPEDICAO'"
             " WHERE SEQUENCIAL_NOTA_SAIDA = 101",
             "UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1",
             "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 7, DATA_EMISSAO = TO_DATE('14/03/2026', 'DD/MM/YYYY')"
             " WHERE SEQUENCIAL_PEDIDO = 11",
         })
      Sql(s);
    Lotes();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutNotaSaidaOstreva();
  }
  void TearDown() override {
    RemoveExportacaoImpressao(kExportacoes[0].nome);
    RemoveLayoutImpressao(kExportacoes[0].rotina);
    ui::DefineExecucaoDialogo(dialogoAnterior_);
    NotaSaidaTeste::TearDown();
  }

  // The form's item query reads each item's weight from its lots: every
  // item without one gets a lot of its weight.
  void Lotes() {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_ITEM_SAIDA_PRODUTO,"
        " QUANTIDADE, PESO) SELECT I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO, I.ID_ITEM_SAIDA_PRODUTO,"
        " I.QUANTIDADE, I.PESO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE NOT EXISTS (SELECT 1"
        " FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
  }
  void NotaCom(int chave, int itens) {
    NotaComItens(chave, chave, itens);
    Lotes();
  }

  void Imprime(const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    ImprimeNotaSaidaOstreva(&F_Nota_Faturada);
  }
  const print::Trabalho& Ultimo() { return captura->Trabalhos().back(); }
  std::string Texto(int pagina, int linha) { return Ultimo().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
  // The text from a column on (1-based), `n` characters.
  std::string Em(int pagina, int linha, int coluna, size_t n) {
    const std::string t = Texto(pagina, linha);
    return t.size() < static_cast<size_t>(coluna) ? std::string() : t.substr(static_cast<size_t>(coluna - 1), n);
  }
  // The page's line without its trailing blanks.
  std::string Linha(int pagina, int linha) {
    std::string t = Texto(pagina, linha);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The first line of the page holding the text; 0 when none does.
  int LinhaCom(int pagina, const std::string& texto) {
    const print::Pagina& p = Ultimo().paginas.at(static_cast<size_t>(pagina - 1));
    for (int l = 1; l <= 72; ++l)
      if (p.Texto(l).find(texto) != std::string::npos) return l;
    return 0;
  }
  db::Value Coluna(const std::string& sql, int chave) { return session_->QueryValue(sql, {{"k", chave}}); }

  bool confirmaDialogo = true;
  int dialogos = 0;
  ui::ExecucaoDialogo dialogoAnterior_;
};

// --- the job, its page and its numbers -------------------------------------------------------------

TEST_F(Ostreva, TheSelectionPrintsInOneJobOnTheFormsPageNumberedFromTheSequence) {
  Sql("UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 11");
  // An earlier layout left another page on the printer.
  Abre();
  form->RDprint.TamanhoQteLinhas = 100;
  form->RDprint.TamanhoQteColunas = 165;
  form->RDprint.TamanhoQteLPP = print::TamanhoLPP::Oito;
  form->RDprint.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  Imprime({103, 101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(captura->ChamadasSetup(), 0) << "the print dialog only";
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the whole selection";
  const print::Trabalho& t = Ultimo();
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(t.geometria.linhas, 72);
  EXPECT_EQ(t.geometria.colunas, 170);
  EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Seis);
  EXPECT_EQ(t.geometria.padrao, print::FonteTamanho::S20cpp);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t), "printing/tests/fixtures/nota-saida-ostreva.txt"));
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(print::ImagemDaPagina(t, 1, 96).save(
        QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/nota-saida-ostreva.png")));
  }
  // Ascending stored number: 102 (501), 101 (502), 103 (503) take 101, 102, 103.
  const struct {
    int pagina, chave;
    const char* numero;
  } casos[] = {{1, 102, "000101"}, {2, 101, "000102"}, {3, 103, "000103"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_NE(Texto(c.pagina, 7).find(c.numero), std::string::npos);
    EXPECT_NE(Texto(c.pagina, 68).find(c.numero), std::string::npos);
    EXPECT_EQ(Numero(c.chave).AsFloat(), db::StrToFloat(c.numero));
    EXPECT_EQ(Situacao(c.chave), "I");
  }
  EXPECT_EQ(Sequencia(), 103);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"102-1", "102-2"}));
  EXPECT_FALSE(Coluna("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :k", 11).IsNull());
  EXPECT_EQ(Coluna("SELECT SERIE || '/' || ESPECIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", 101)
                .AsString(),
            "1/NF")
      << "the order category's series and species";
  EXPECT_EQ(form->numero_nota_inicial, 103);
  EXPECT_FALSE(session_->InTransaction()) << "the sequence lock ends with the write-back";
}

// A company configured with the layout prints from the form's "&Nota Fiscal".
TEST_F(Ostreva, ThePrintButtonPrintsThroughTheConfiguredExport) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = ' ex_impressao_nota_saida_ostreva '");
  Abre();
  MarcaNaGrade({102, 101});
  form->b_imprime_notaClick(nullptr);
  EXPECT_EQ(dialogos, 1);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  EXPECT_EQ(Em(1, 17, 5, 26), "200 - MERCADO MANAUS LTDA ");
  EXPECT_EQ(Em(2, 28, 60, 8), "02013000");
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Situacao(102), "I");
}

TEST_F(Ostreva, TenInvoicesAreTenPagesOfOneJob) {
  for (int k = 401; k <= 410; ++k) NotaCom(k, 2);
  std::vector<int> chaves;
  for (int k = 401; k <= 410; ++k) chaves.push_back(k);
  Abre();
  int novasPaginas = 0;
  form->RDprint.OnNewPage = [&](print::ImpressoraMatricial&, int) { ++novasPaginas; };
  Imprime(chaves);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Ultimo().paginas.size(), 10u);
  EXPECT_EQ(novasPaginas, 9) << "a page change between invoices, none after the last";
  for (int k = 401; k <= 410; ++k) EXPECT_EQ(Numero(k).AsFloat(), 100 + (k - 400)) << k;
  EXPECT_EQ(Sequencia(), 110);
}

TEST_F(Ostreva, EnteredNumbersFollowOnByOne) {
  Abre();
  form->controla_formulario = 1;
  form->numero_nota_inicial = 500;
  Seleciona({101, 102, 103});
  ImprimeNotaSaidaOstreva(&F_Nota_Faturada);
  ASSERT_EQ(Ultimo().paginas.size(), 3u);
  EXPECT_EQ(Em(1, 7, 148, 6), "000500");
  EXPECT_EQ(Em(3, 68, 107, 6), "000502");
  EXPECT_EQ(Numero(102).AsFloat(), 500);
  EXPECT_EQ(Numero(101).AsFloat(), 501);
  EXPECT_EQ(Numero(103).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 502);
  EXPECT_EQ(form->numero_nota_inicial, 503);
}

TEST_F(Ostreva, AReprintKeepsItsNumberAndWritesNothing) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 88 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime({101, 102});
  ASSERT_EQ(Ultimo().paginas.size(), 2u);
  // 88 (101) comes first, then 102 (501) takes the sequence's next number.
  EXPECT_NE(Texto(1, 7).find("000088"), std::string::npos) << Texto(1, 7);
  EXPECT_NE(Texto(1, 68).find("000088"), std::string::npos);
  EXPECT_NE(Texto(2, 7).find("000101"), std::string::npos);
  EXPECT_EQ(Numero(101).AsFloat(), 88);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"})) << "a reprint renames no title";
  EXPECT_TRUE(Coluna("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :k", 11).IsNull());
  EXPECT_EQ(Numero(102).AsFloat(), 101);
  EXPECT_EQ(Sequencia(), 101);
}

TEST_F(Ostreva, ACancelledDialogPrintsReadsAndWritesNothing) {
  confirmaDialogo = false;
  Imprime({101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_FALSE(form->RDprint.Aberto());
  EXPECT_FALSE(form->Q_Imprime_Nota.Active());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Sequencia(), 100);
  EXPECT_FALSE(session_->InTransaction());
}

// The seal line and the exit mark follow the session's company, not the invoice's; the number
// the invoice's.
TEST_F(Ostreva, TheSessionsCompanyGivesTheParameters) {
  // The desk works for company 4 (no seal): company 1's invoice prints without the line.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  Imprime({101});
  EXPECT_EQ(Em(1, 24, 9, 42), "");
  EXPECT_EQ(Numero(101).AsFloat(), 101) << "company 1's sequence";
  EXPECT_EQ(Sequencia(4), 800);
  // In company 1 the line and the exit mark are there.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  Imprime({101});
  EXPECT_EQ(Em(1, 24, 9, 42), "ESTA NF ACOMPANHA SELO FISCAL N. SF0012345");
  EXPECT_EQ(Em(1, 8, 105, 2), "XX");
}

// --- the body --------------------------------------------------------------------------------------

// Invoice 101: PICANHA (1010, NCM 02013000) 100 kg at 12,50 and FIGADO (2020) 2 boxes at 700,00.
TEST_F(Ostreva, EveryBillingMethodPrintsTheNcmInEitherColumnSet) {
  const struct {
    const char* calculo;
    int ipi;
    int total, aliquota;  // columns of the line total and the ICMS rate
  } casos[] = {{"METODO_A", 0, 147, 159}, {"METODO_C", 0, 147, 159}, {"METODO_F", 1, 127, 142}, {"METODO_A", 1, 127, 142}};
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 62.5 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.calculo) + (c.ipi ? " IPI" : ""));
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :c", {{"c", c.calculo}});
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_IPI_NOTA = :i WHERE CODIGO_EMPRESA = 1", {{"i", c.ipi}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime({101});
    EXPECT_EQ(Em(1, 26, 65, 3), "NCM");
    EXPECT_EQ(Em(1, 28, 5, 7), "   1010");
    EXPECT_EQ(Em(1, 28, 15, 24), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(Em(1, 28, 60, 8), "02013000");
    EXPECT_EQ(Em(1, 29, 60, 8), "02062990");
    EXPECT_EQ(Em(1, 28, c.total, 10), "  1.250,00");
    EXPECT_EQ(Em(1, 28, c.aliquota, 5), "12,00");
    if (c.ipi) {
      EXPECT_EQ(Em(1, 28, 148, 4), "5,00");
      EXPECT_EQ(Em(1, 28, 154, 8), "   62,50");
      EXPECT_EQ(Em(1, 45, 116, 4), "0,00");
    } else {
      EXPECT_EQ(Em(1, 45, 120, 4), "0,00");
    }
  }
}

// The form holds 13 item lines; an invoice with more stops before it prints,
// the invoices before it go out and are written back.
TEST_F(Ostreva, AnInvoiceWithMoreItemsThanTheFormHoldsIsRefused) {
  const struct {
    int itens;
    bool imprime;
  } casos[] = {{13, true}, {14, false}, {26, false}};
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NotaCom(++chave, c.itens);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    const size_t antes = captura->Trabalhos().size();
    if (c.imprime) {
      Imprime({chave});
      ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
      EXPECT_EQ(Em(1, 40, 5, 7), RetRecTeste(std::to_string(1000 + chave * 100 + c.itens), 7));
      EXPECT_EQ(Situacao(chave), "I");
      continue;
    }
    messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
    EXPECT_THROW(Imprime({102, chave}), ui::EAbort);
    messages->VerifyDone();
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << "the invoice before it goes out";
    EXPECT_EQ(Ultimo().paginas.size(), 1u);
    EXPECT_EQ(Situacao(102), "I");
    EXPECT_EQ(Situacao(chave), "G") << "nothing of the refused invoice is written";
    EXPECT_EQ(Numero(chave).AsFloat(), chave);
    EXPECT_FALSE(session_->InTransaction());
  }
}

// Items of 10,00, with or without a promotional discount of 5%: the
// subtotal's four lines and the notes move down with the body, never onto an item.
TEST_F(Ostreva, TheDiscountSubtotalAndTheNotesMoveDownWithTheBody) {
  const struct {
    int itens;
    bool desconto;
    int subtotal, notas;
  } casos[] = {{3, true, 35, 39},   {7, true, 35, 39},   {9, true, 37, 41},  {3, false, 0, 39},
               {10, false, 0, 39},  {11, false, 0, 39},  {12, false, 0, 40}, {13, false, 0, 41}};
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + (c.desconto ? " with discount" : ""));
    NotaCom(++chave, c.itens);
    Sql("UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = :d WHERE SEQUENCIAL_PEDIDO = :k",
        {{"d", c.desconto ? 5 : 0}, {"k", chave}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MERCADORIA CONFERIDA NA DOCA' WHERE"
        " SEQUENCIAL_NOTA_SAIDA = :k",
        {{"k", chave}});
    Imprime({chave});
    EXPECT_EQ(Em(1, 27 + c.itens, 5, 7), RetRecTeste(std::to_string(1000 + chave * 100 + c.itens), 7))
        << "the last item";
    if (c.desconto) {
      const std::string total = db::FormatFloat("###,###,##0.00", c.itens * 10.0);
      const std::string desconto = db::FormatFloat("###,###,##0.00", c.itens * 0.5);
      EXPECT_EQ(Em(1, c.subtotal, 121, 36), "SUBTOTAL.........:        " + RetRecTeste(total, 10));
      EXPECT_EQ(Em(1, c.subtotal + 1, 121, 36), "DESCONTO (5,00%) :        " + RetRecTeste(desconto, 10));
      EXPECT_EQ(Em(1, c.subtotal + 2, 147, 17), ".................");
      EXPECT_EQ(Em(1, c.subtotal + 3, 121, 36), "VALOR TOTAL......:        " + RetRecTeste(total, 10));
    } else {
      EXPECT_EQ(LinhaCom(1, "SUBTOTAL"), 0);
    }
    EXPECT_EQ(Linha(1, c.notas), "        MERCADORIA CONFERIDA NA DOCA");
  }
}

// The body never reaches the totals (line 45), nor line 43 when the invoice's observations stand
// there: 13 items with a discount and a note, which would print the note over the totals, are
// refused before anything of the invoice prints; what fits prints with its totals in place.
TEST_F(Ostreva, ABodyThatWouldReachTheTotalsIsRefusedBeforeAnythingPrints) {
  const struct {
    int itens;
    bool nota, observacoes;
    bool imprime;
  } casos[] = {{13, true, false, false},  // subtotal on 41-44, the note on 45
               {13, false, false, true},  // subtotal on 41-44, nothing below it
               {12, true, false, true},   // subtotal on 40-43, the note on 44
               {12, true, true, false},   // ... but line 43 holds the observations
               {9, true, true, true}};    // subtotal on 37-40, the note on 41
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + (c.nota ? " with a note" : "") + (c.observacoes ? " and observations" : ""));
    NotaCom(++chave, c.itens);
    Sql("UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = :k", {{"k", chave}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :n, OBSERVACAO = :o WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        {{"n", c.nota ? db::Value("MERCADORIA CONFERIDA NA DOCA") : db::Value()},
         {"o", c.observacoes ? db::Value("ENTREGA AGENDADA") : db::Value()},
         {"k", chave}});
    const size_t antes = captura->Trabalhos().size();
    if (!c.imprime) {
      messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
      EXPECT_THROW(Imprime({chave}), ui::EAbort);
      messages->VerifyDone();
      EXPECT_EQ(Situacao(chave), "G") << "nothing of the refused invoice is written";
      EXPECT_FALSE(session_->InTransaction());
      continue;
    }
    Imprime({chave});
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    // The totals' lines hold nothing of the body.
    for (int l = 45; l <= 47; ++l)
      for (const char* corpo : {"MERCADORIA", "SUBTOTAL", "DESCONTO (", "VALOR TOTAL......"})
        EXPECT_EQ(Linha(1, l).find(corpo), std::string::npos) << l << ": " << Linha(1, l);
    EXPECT_NE(LinhaCom(1, "VALOR TOTAL......"), 0);
    if (c.nota) {
      EXPECT_NE(LinhaCom(1, "MERCADORIA CONFERIDA NA DOCA"), 0);
    }
  }
}

// --- totals and tax block ------------------------------------------------------------------------

// Invoice 101 with a substitution base: the own ICMS boxes keep their values
// only for a company of the "SOAP" branch, which prints the retained-tax note.
TEST_F(Ostreva, ASubstitutionBaseClearsTheOwnIcmsBoxesOutsideTheSoapBranch) {
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET BASE_ICMS_SUBSTITUICAO = 300, VALOR_ICMS_SUBSTITUICAO = 36"
      " WHERE ID_ITEM_SAIDA_PRODUTO = 1");
  const struct {
    const char* ramo;
    const char *base, *icms;
    bool nota;
  } casos[] = {{"SOAP", "2.650,00", "318,00", true}, {"FRIG", "0,00    ", "0,00  ", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ramo);
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = :r WHERE CODIGO_EMPRESA = 1", {{"r", c.ramo}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime({101});
    EXPECT_EQ(Em(1, 45, 26, 8), c.base);
    EXPECT_EQ(Em(1, 45, 60, 6), c.icms);
    EXPECT_EQ(Em(1, 45, 85, 6), "300,00");
    EXPECT_EQ(Em(1, 45, 120, 5), "36,00");
    EXPECT_EQ(LinhaCom(1, "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278") > 0, c.nota);
  }
}

// Invoice 101: 2.650,00 of base and 318,00 of ICMS at 12%, freight 150,00 by a
// carrier charging 12% on it; the company in MS, the client in SP.
TEST_F(Ostreva, TheTaxBlockFollowsTheFreightParameters) {
  const struct {
    const char* nome;
    int imprimeFrete;
    double percentual;
    std::vector<std::pair<int, std::string>> linhas;
  } casos[] = {
      {"summary",
       0,
       0,
       {{57, "         Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
        {58, "            6101      2.650,00                                318,00     12,00"},
        {59, "         FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."},
        {60, "         Pedido No. - 7011       - 7  - 14/03/2026"}}},
      {"summary less the freight",
       1,
       0,
       {{58, "            6101      2.500,00                                300,00     12,00"},
        {59, "         Base Cálculo FRETE:    150,00   Valor ICMS Frete:   18,00 Aliq: 12,00"},
        {60, "         FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."}}},
      {"transport service",
       1,
       50,
       {{57, "         SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
        {58, "         VALOR DA PRESTACAO R$              150,00"},
        {59, "         BASE DE CALCULO    R$               75,00"},
        {60, "         ICMS A SER RETIDO  R$                9,00"},
        {61, "         RESPONSAVEL PELO ICMS - ZEMBRA EXPORT. DE ALIM. E LOGISTICA LTDA"},
        {62, "         FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."}}},
      // Without a block the footer follows the notes (lines 39 and 40) after a blank line.
      {"no block",
       0,
       50,
       {{41, ""}, {42, "         FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."}, {57, ""}, {58, ""}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = :f, PERCENTUAL_BASE = :p WHERE CODIGO_EMPRESA = 1",
        {{"f", c.imprimeFrete}, {"p", c.percentual}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime({101});
    for (const auto& [linha, texto] : c.linhas) EXPECT_EQ(Linha(1, linha), texto) << linha;
  }
}

// Company 6 states the ICMS base of its tax rows; company 60 repeats the order at the foot.
TEST_F(Ostreva, CompaniesSixAndSixtyPrintTheirOwnLines) {
  for (int e : {6, 60}) {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF)"
        " VALUES (:e, 'OSTREVA', 'FRIG', 55, 'MS')",
        {{"e", e}});
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE)"
        " VALUES (:e, 0, 0, 0)",
        {{"e", e}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:e, :s)",
        {{"e", e}, {"s", e * 1000}});
  }
  // Invoice 101's ICMS row, as its taxation left it: base 2 650,00, ICMS 318,00.
  const struct {
    int empresa;
    bool base, pedido;
    double numero;
  } casos[] = {{6, true, false, 6001}, {60, false, true, 60001}, {1, false, false, 101}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.empresa);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = :e, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101",
        {{"e", c.empresa}});
    Imprime({101});
    const int base = LinhaCom(1, "BASE ICMS(R$ 2.650,00)");
    EXPECT_EQ(base > 0, c.base);
    if (c.base) {
      EXPECT_EQ(Em(1, base, 10, 22), "BASE ICMS(R$ 2.650,00)");
      EXPECT_EQ(LinhaCom(1, "FAVOR DEVOLVER O CANHOTO"), base + 1) << "the footer follows it";
    }
    EXPECT_EQ(Em(1, 69, 115, 17), c.pedido ? "Pedido No. - 7011" : "");
    EXPECT_EQ(Numero(101).AsFloat(), c.numero) << "the company's own sequence";
  }
}

TEST_F(Ostreva, BlankVolumeKindPrintsDiversos) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = '   ' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime({101, 102});
  EXPECT_EQ(Em(2, 54, 34, 8), "DIVERSOS");
  EXPECT_EQ(Em(1, 54, 34, 8), "CAIXAS  ");
}

}  // namespace
}  // namespace nota_saida_teste

// Ostreva's stand-alone form: the screen's print dialog, continued pages of
// 14 and 13 item lines, the number drawn under form control off and stored
// once the job went out, the item line with or without IPI, the freight
// service's ICMS block, and the company rows of 6 and 60.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaOstreva.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class NotaAvulsaOstreva : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutNotaAvulsaOstreva();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
    // The preview's print button sends the job.
    captura->ImprimeDoPreview(true);
  }
  void TearDown() override {
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao("ImprimeNotaAvulsaOstreva");
    NotaAvulsaTeste::TearDown();
  }
  void Imprime() {
    ImprimeLayout("ImprimeNotaAvulsaOstreva", TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  std::string Linha(int pagina, int linha) {
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  std::string Trecho(int pagina, int linha, int coluna, int n) {
    const std::string l = Linha(pagina, linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  double NumeroGuardado(int chave) {
    return session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                                {{"k", chave}})
        .AsFloat();
  }
  void Parametros(int empresa, int tipoNota, int ipi, double percentualBase, int freteNota) {
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE,"
        " IMPRIME_FRETE_NOTA) VALUES (:e, :t, :i, :p, :f)",
        {{"e", empresa}, {"t", tipoNota}, {"i", ipi}, {"p", percentualBase}, {"f", freteNota}});
  }

  TF_Nota_Avulsa* tela = nullptr;
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

TEST_F(NotaAvulsaOstreva, PrintsItsGridOnTheScreensPage) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");  // stored numbers
  Parametros(1, 1, 1, 0, 0);
  Seleciona({201, 202, 203});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].geometria.linhas, 72);
  EXPECT_EQ(captura->Trabalhos()[0].geometria.colunas, 170);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-ostreva.txt"));
}

// The company is read beside the invoice: an invoice whose company has no row of its own still
// prints (the query the stand-alone forms share keeps it by an outer join).
TEST_F(NotaAvulsaOstreva, AnInvoiceWhoseCompanyHasNoRowStillPrints) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Sql("DELETE FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
  Seleciona({201});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(PaginasDoTrabalho(), 1u);
  EXPECT_TRUE(Contem(Linha(1, 17), "ACOUGUE CENTRAL")) << Linha(1, 17);
}

// 14 item lines on the first page, 13 below the carried line on the later ones.
TEST_F(NotaAvulsaOstreva, ItemLinesContinueOnFurtherPages) {
  const struct {
    int itens;
    size_t paginas;
  } casos[] = {{14, 1}, {15, 2}, {27, 2}, {28, 3}};
  int chave = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    NovaCaptura();
    Nota(++chave, 1, 0, c.itens);
    Seleciona({chave});
    Imprime();
    ASSERT_EQ(PaginasDoTrabalho(), c.paginas);
    EXPECT_TRUE(Contem(Linha(1, 41), "PRODUTO 14"));
    if (c.paginas == 1) {
      for (int l = 1; l <= 72; ++l) EXPECT_FALSE(Contem(Linha(1, l), "TRANSPORT")) << l;
      continue;
    }
    EXPECT_EQ(Linha(1, 42).substr(27), "A TRANSPORTAR....    140,00");
    EXPECT_EQ(Trecho(1, 45, 26, 6), "******");
    EXPECT_EQ(Linha(2, 27).substr(9), "DE TRANSPORTE .....  140,00");
    EXPECT_TRUE(Contem(Linha(2, 28), "PRODUTO 15"));
    EXPECT_TRUE(Contem(Linha(2, 17), "ACOUGUE CENTRAL")) << "the header again";
    if (c.paginas == 3) {
      EXPECT_TRUE(Contem(Linha(2, 40), "PRODUTO 27"));
      EXPECT_EQ(Linha(2, 41).substr(27), "A TRANSPORTAR....    270,00");
      EXPECT_TRUE(Contem(Linha(3, 28), "PRODUTO 28"));
    }
  }
}

// Description lines count against the page: eight items of two lines each
// fill the first page and continue on the next, though eight rows would fit.
TEST_F(NotaAvulsaOstreva, DescriptionLinesChangeThePage) {
  Nota(301, 1, 0, 8);
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = DESCRICAO || ' ' || :d WHERE SEQUENCIAL_NOTA_SAIDA = 301",
      {{"d", std::string(50, 'X')}});
  Seleciona({301});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 40), "PRODUTO 7"));
  EXPECT_EQ(Trecho(1, 41, 15, 3), "XXX") << "the seventh item's second line";
  EXPECT_EQ(Linha(1, 42).substr(27), "A TRANSPORTAR....    70,00");
  EXPECT_TRUE(Contem(Linha(2, 28), "PRODUTO 8"));
  for (int l = 42; l <= 44; ++l) EXPECT_FALSE(Contem(Linha(1, l), "PRODUTO")) << l;
}

// A full first page: the body note goes below the 14th item.
TEST_F(NotaAvulsaOstreva, BodyNoteStartsBelowAFullItemArea) {
  Nota(301, 1, 0, 14);
  Nota(302, 1, 0, 2);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA IN (301, 302)",
      {{"o", std::string(150, 'O') + "P"}});
  Seleciona({301, 302});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 41), "PRODUTO 14"));
  EXPECT_EQ(Trecho(1, 42, 9, 3), "OOO");
  EXPECT_EQ(Trecho(1, 43, 9, 2), "P");
  EXPECT_EQ(Trecho(2, 41, 9, 3), "OOO") << "a short item area leaves the note on its line";
  EXPECT_EQ(Trecho(2, 42, 9, 2), "P");
}

// Form control off: two invoices of one company take consecutive numbers,
// stored with their titles only once the job went out.
TEST_F(NotaAvulsaOstreva, ConsecutiveNumbersStoredOnceTheJobWentOut) {
  Nota(301, 1, 0, 1);
  Seleciona({201, 301});
  captura->ImprimeDoPreview(false);
  Imprime();
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Sequencia(1), 980);
  EXPECT_FALSE(session_->InTransaction()) << "the lock is given back";
  NovaCaptura();
  Imprime();
  EXPECT_EQ(Trecho(1, 7, 148, 12), "000981") << "expanded";
  EXPECT_EQ(Trecho(2, 68, 107, 6), "000982");
  EXPECT_EQ(NumeroGuardado(201), 981);
  EXPECT_EQ(NumeroGuardado(301), 982);
  EXPECT_EQ(Sequencia(1), 982);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"981-1", "981-2"}));
  EXPECT_EQ(Situacao(301), "I");
  // Printed: it prints again with its number and writes nothing.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 2000 WHERE CODIGO_EMPRESA = 1");
  NovaCaptura();
  Seleciona({201});
  Imprime();
  EXPECT_EQ(Trecho(1, 68, 107, 6), "000981");
  EXPECT_EQ(Sequencia(1), 2000);
}

// A failure after the lock: the run stops and hands the lock and the
// transaction back; the invoices before it go out.
TEST_F(NotaAvulsaOstreva, ACompanyWithoutASequenceStopsTheRunAndReleasesTheLock) {
  Nota(150, 60, 0, 1);
  Seleciona({150, 201});
  messages->ExpectDlg("Não há sequência de notas fiscais cadastrada para a empresa 60.", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(Imprime(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_FALSE(session_->InTransaction());
  EXPECT_EQ(Situacao(150), "G");
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Sequencia(1), 980);
}

TEST_F(NotaAvulsaOstreva, ACancelledDialogPrintsAndWritesNothing) {
  Seleciona({201});
  confirma = false;
  Imprime();
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(201), "G");
}

// The freight service: 12 % of 1.000,00 is the base, the invoice's 12 % of it the ICMS.
TEST_F(NotaAvulsaOstreva, FreightServicePrintsItsIcmsBlock) {
  Parametros(1, 0, 0, 12, 1);
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ALIQUOTA_FRETE = 7 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_FRETE = 1000, ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  Seleciona({201});
  Imprime();
  EXPECT_EQ(Linha(1, 57).substr(9), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
  EXPECT_EQ(Linha(1, 58).substr(9), "VALOR DA PRESTACAO R$            1.000,00");
  EXPECT_EQ(Linha(1, 59).substr(9), "BASE DE CALCULO    R$              120,00");
  EXPECT_EQ(Linha(1, 60).substr(9), "ICMS A SER RETIDO  R$               14,40");
  EXPECT_EQ(Linha(1, 61).substr(9), "RESPONSAVEL PELO ICMS - ZEMBRA EXPORT. DE ALIM. E LOGISTICA LTDA.");
  EXPECT_FALSE(Contem(Linha(1, 57), "Nat. Op."));
  // The additional notes go below the block, not over its last line.
  EXPECT_EQ(Linha(1, 62), "PEDIDO DO CLIENTE 4471; PAGAMENTO EM CARTEIRA");
  EXPECT_TRUE(Contem(Linha(1, 63), "FAVOR DEVOLVER O CANHOTO"));
}

// The registration box: "ISENTO" for a person without a rural property, the
// producer's registration for one on a property, the entity's for a firm;
// a client without an entity row still prints.
TEST_F(NotaAvulsaOstreva, TheRegistrationBoxByThePersonAndItsRuralProperty) {
  Parametros(1, 0, 0, 0, 0);
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, UF) VALUES (400, 'SEM CADASTRO', 'J', 'MS')");
  const struct {
    int cliente;
    bool propriedade;
    const char* inscricao;
  } casos[] = {{200, false, "ISENTO"}, {200, true, "283445566"}, {100, false, "110042490114"}, {400, false, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inscricao);
    NovaCaptura();
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', CODIGO_CLIENTE = :c, ID_PROPRIEDADE_RURAL = :p"
        " WHERE SEQUENCIAL_NOTA_SAIDA = 201",
        {{"c", c.cliente}, {"p", c.propriedade ? db::Value(7) : db::Value()}});
    Seleciona({201});
    Imprime();
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    EXPECT_EQ(Trecho(1, 21, 120, 12), c.inscricao) << Linha(1, 21);
  }
}

// The item line's two arrangements; the "XX" by the kind of invoice.
TEST_F(NotaAvulsaOstreva, ItemLineWithAndWithoutIpi) {
  const struct {
    int ipi, tipoNota;
    int cTotal;
    bool xx;
  } casos[] = {{1, 3, 127, true}, {0, 2, 147, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ipi);
    NovaCaptura();
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    Parametros(1, c.tipoNota, c.ipi, 0, 0);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    Seleciona({201});
    Imprime();
    EXPECT_EQ(Trecho(1, 28, c.cTotal, 10), "  1.250,00");
    EXPECT_EQ(Trecho(1, 8, 105, 2) == "XX", c.xx);
    EXPECT_EQ(Trecho(1, 28, 148, 4) == "0,00", c.ipi == 1);
  }
}

// Company 6 with ICMS debited prints its base line; company 60 its order.
TEST_F(NotaAvulsaOstreva, CompanyRowsOfSixAndSixty) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6, SEQUENCIAL_PEDIDO = 4471 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  Nota(150, 60, 6001, 1, "I");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 8123 WHERE SEQUENCIAL_NOTA_SAIDA = 150");
  Seleciona({201, 150});
  Imprime();
  // Pages in key order: 150 of company 60, then 201 of company 6.
  EXPECT_EQ(Linha(1, 69).substr(114), "Pedido No. - 8123");
  EXPECT_EQ(Linha(1, 62).substr(9, 14), "FAVOR DEVOLVER");
  EXPECT_EQ(Linha(2, 61), "PEDIDO DO CLIENTE 4471; PAGAMENTO EM CARTEIRA");
  EXPECT_EQ(Linha(2, 62).substr(9), "BASE ICMS(R$ 2.650,00)");
  EXPECT_TRUE(Contem(Linha(2, 63), "FAVOR DEVOLVER O CANHOTO"));
  EXPECT_EQ(Linha(2, 69), "");
}

}  // namespace
}  // namespace nota_avulsa_teste

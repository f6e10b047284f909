// The Calvestra continuous form, a layout of the list kind: its pages against
// a golden file from the form's print button, the keys of the list, the
// form's numbers, the set-up gate and the page change with the carried total.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaCalvestra.h"
#include "printing/U_ImpressaoNotaSaidaLista.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

void ex_impressao_nota_saida_calvestra(void* p) { ImprimeLayout("ImprimeNotaSaidaCalvestra", TipoImpressao::NotaSaida, p); }
const ExportacaoImpressao kExportacoes[] = {{"ex_impressao_nota_saida_calvestra", TipoImpressao::NotaSaida,
                                             "ImprimeNotaSaidaCalvestra", &ex_impressao_nota_saida_calvestra, nullptr}};

// The company prints without the scratch list: its selection is the form's key list.
class NotaSaidaCalvestra : public NotaSaidaTeste {
 protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'COME' WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_calvestra'");
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutNotaSaidaCalvestra();
  }
  void TearDown() override {
    RemoveExportacaoImpressao(kExportacoes[0].nome);
    RemoveLayoutImpressao(kExportacoes[0].rotina);
    NotaSaidaTeste::TearDown();
  }
  void Lista(const std::string& chaves) {
    Abre();
    form->clausula_in = chaves;
  }
  std::string Serie(int chave) {
    return session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }
  std::string Trecho(int pagina, int linha, int coluna, int largura) {
    const std::string l = Linha(0, pagina, linha);
    if (static_cast<int>(l.size()) < coluna) return {};
    std::string t = l.substr(static_cast<size_t>(coluna - 1), static_cast<size_t>(largura));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
};

TEST_F(NotaSaidaCalvestra, ThePrintButtonPrintsTheListedInvoicesInOneJobInAscendingNumber) {
  Abre();
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);
  EXPECT_EQ(form->clausula_in, "103,101,102");
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the run";
  const auto& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 80);
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  // The clock prints on every page: the golden file holds its place.
  const std::string texto =
      std::regex_replace(print::TextoGolden(t), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
  EXPECT_TRUE(print::CoincideComGolden(texto, "printing/tests/fixtures/nota-saida-calvestra.txt"));
  EXPECT_EQ(Trecho(1, 3, 124, 6), "501");
  EXPECT_EQ(Trecho(2, 3, 124, 6), "502");
  EXPECT_EQ(Trecho(3, 3, 124, 6), "503");
  for (int k : {101, 102, 103}) {
    EXPECT_EQ(Situacao(k), "I") << k;
    EXPECT_EQ(Serie(k), "1") << "the invoice's own numbers leave the series";
  }
  EXPECT_EQ(Numero(101).AsFloat(), 502);
}

TEST_F(NotaSaidaCalvestra, TheFormsNumbersAdvanceByOnePerInvoiceWrittenBack) {
  Lista("101,102,103");
  form->controla_formulario = 1;
  form->numero_nota_inicial = 500;
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Trecho(1, 3, 124, 6), "500");
  EXPECT_EQ(Trecho(2, 3, 124, 6), "501");
  EXPECT_EQ(Trecho(3, 3, 124, 6), "502");
  EXPECT_EQ(Trecho(3, 63, 124, 6), "502");
  EXPECT_EQ(form->numero_nota_inicial, 503);
  for (int k : {101, 102, 103}) {
    EXPECT_EQ(Situacao(k), "I");
    EXPECT_EQ(Serie(k), "U");
  }
}

// The form prints an invoice through its load-list items of kind "GE" or "EX": one of another kind
// only, or none, leaves it out; two such items print it once.
TEST_F(NotaSaidaCalvestra, OnlyInvoicesOfGeneralOrExportLoadListItemsPrintEachOnce) {
  Sql("UPDATE TALVO_VEN.ITEM_ROMANEIO SET TIPO_ITEM = 'DV' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  Sql("DELETE FROM TALVO_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = 103");
  Sql("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (901, 1, 101, 11, 'EX')");
  Lista("101,102,103");
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 1u) << "invoice 101 once";
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Situacao(102), "G");
  EXPECT_EQ(Situacao(103), "G");
}

TEST_F(NotaSaidaCalvestra, NothingPrintsNorIsWrittenWithoutAKeyOrASetUp) {
  // No key in the list: the clerk is told, no job opens.
  Lista("");
  messages->ExpectDlg(nota_saida::kListaSemNotas, ui::mtInformation, ui::mbOK);
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  EXPECT_TRUE(captura->Trabalhos().empty());
  // A piece that is not a key is refused before anything is read.
  Lista("101, 102) OR (1=1");
  EXPECT_THROW(ImprimeNotaSaidaCalvestra(&F_Nota_Faturada), std::runtime_error);
  EXPECT_TRUE(captura->Trabalhos().empty());
  // A cancelled set-up prints and writes nothing.
  Lista("101");
  form->controla_formulario = 1;
  form->numero_nota_inicial = 500;
  captura->RespostaSetup(false);
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(form->numero_nota_inicial, 500);
  // A preview not printed writes nothing either.
  captura->RespostaSetup(true);
  captura->ImprimeDoPreview(false);
  form->RDprint2.OpcoesPreview.Preview = true;
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(form->numero_nota_inicial, 500);
}

TEST_F(NotaSaidaCalvestra, EighteenRowsFillTheFirstPageAndTheCarriedTotalOpensTheNextOnlyBeforeARow) {
  struct Caso {
    int produtos;
    size_t paginas;
    bool deTransporte;
  } casos[] = {{17, 1, false}, {18, 2, false}, {19, 2, true}};
  int chave = 120;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produtos);
    captura.reset();
    captura = std::make_unique<print::Captura>();
    Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    NotaComItens(chave, 600 + chave, c.produtos);
    Lista(std::to_string(chave));
    ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
    const auto& t = captura->Trabalhos()[0];
    ASSERT_EQ(t.paginas.size(), c.paginas);
    if (c.paginas == 2) {
      EXPECT_EQ(Trecho(1, 39, 28, 40), "A TRANSPORTAR....    180,00");
      EXPECT_EQ(Trecho(1, 42, 14, 6), "******");
      EXPECT_EQ(Trecho(2, 10, 2, 30), "ACOUGUE CENTRAL LTDA") << "the header again";
      EXPECT_EQ(Trecho(2, 21, 10, 40), c.deTransporte ? "DE TRANSPORTE .....  180,00" : "");
      EXPECT_EQ(Trecho(2, 42, 114, 21).empty(), false) << "the totals on the last page";
    } else {
      EXPECT_TRUE(Trecho(1, 39, 28, 40).empty());
    }
    ++chave;
  }
}

TEST_F(NotaSaidaCalvestra, RatesSevenDigitNumbersAndSevenTitles) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1234567 WHERE SEQUENCIAL_NOTA_SAIDA = 103");
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_ICMS = 0 WHERE ID_ITEM_SAIDA_PRODUTO = 3");
  for (int t = 3; t <= 7; ++t)
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO) VALUES (:t, 1, :num, 10, TO_DATE('16/03/2026', 'DD/MM/YYYY') + 28 * :t)",
        {{"t", t}, {"num", "502-" + std::to_string(t)}});
  Lista("101,102,103");
  ImprimeNotaSaidaCalvestra(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Trecho(3, 3, 124, 6), "234567") << "the last six digits";
  // The rate right-aligned in 5 from column 132 (the item query reads a rate it lacks as 0).
  EXPECT_EQ(Trecho(2, 21, 134, 3), "12%");
  EXPECT_EQ(Trecho(1, 21, 135, 2), "0%");
  EXPECT_EQ(Trecho(3, 21, 135, 2), "0%");
  // Two titles a line from line 17, the seventh alone on line 20.
  for (int l = 17; l <= 19; ++l) {
    EXPECT_FALSE(Trecho(2, l, 2, 10).empty()) << l;
    EXPECT_FALSE(Trecho(2, l, 66, 10).empty()) << l;
  }
  EXPECT_EQ(Trecho(2, 20, 2, 10), "502-7");
  EXPECT_TRUE(Trecho(2, 20, 66, 10).empty());
}

}  // namespace
}  // namespace nota_saida_teste

// Bralmira's stand-alone forms, old and new: numbering, the rural property,
// the ICMS notes among the item lines and the continued pages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaBralmira.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

constexpr const char* kAntiga = "ImprimeNotaAvulsaBralmira";
constexpr const char* kNova = "ImprimeNotaAvulsaBralmiraNovo";

class NotaAvulsaBralmira : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaBralmira();
    setenv("TALVO_POSTO_FISCAL_BRALMIRA", "123-4", 1);
    // The form reads the address from the client registry itself.
    Sql("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '120', BAIRRO = 'CENTRO', CIDADE = 'SAO PAULO',"
        " CEP = '01001000', FONE = '1133334444', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 100");
    Sql("UPDATE TALVO_FIN.CLIENTE SET ENDERECO = 'AV. LIBERTADOR', CIDADE = 'ASUNCION', CEP = '1000' WHERE CODIGO_CLIENTE = 300");
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    ui::Free(tela);
    unsetenv("TALVO_POSTO_FISCAL_BRALMIRA");
    RemoveLayoutImpressao(kAntiga);
    RemoveLayoutImpressao(kNova);
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela(const std::string& rotina) {
    ImprimeLayout(rotina, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  const print::Pagina& Pagina(int p) { return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(p - 1)); }
  std::string Linha(int p, int l) { return Pagina(p).Texto(l); }
  // The text from a column on (1-based), "" when the line is shorter.
  std::string Desde(int p, int l, int coluna) {
    const std::string t = Linha(p, l);
    return t.size() < static_cast<size_t>(coluna) ? std::string() : t.substr(static_cast<size_t>(coluna - 1));
  }
  size_t Paginas() { return captura->Trabalhos().at(0).paginas.size(); }
  std::string Coluna(int chave, const char* coluna) {
    const db::Value v = session_->QueryValue(
        std::string("SELECT ") + coluna + " FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}});
    return v.IsNull() ? std::string() : v.AsString();
  }
  // Lines of the ICMS-noted product and tax situation, so the fixture's group note applies.
  void ComNotaIcms(int chave, const std::string& nota) {
    Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '1010', CODIGO_SITUACAO_TRIBUTARIA = '000'"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
        {{"k", chave}});
    Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", nota}});
  }

  TF_Nota_Avulsa* tela = nullptr;
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

// --- one golden grid per form ----------------------------------------------------------

TEST_F(NotaAvulsaBralmira, EachFormPrintsItsGrid) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");  // stored numbers: every run prints the same
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET IPI = 10, IPI_VALOR = 1234.5 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL, IPI = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  for (const auto& [rotina, arquivo] : {std::pair{kAntiga, "nota-avulsa-bralmira.txt"},
                                         std::pair{kNova, "nota-avulsa-bralmira-novo.txt"}}) {
    NovaCaptura();
    Seleciona({201, 202, 203});
    ImprimeDaTela(rotina);
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << rotina;
    const auto& g = captura->Trabalhos()[0].geometria;
    EXPECT_EQ(g.linhas, 68);
    EXPECT_EQ(g.colunas, 80);
    EXPECT_EQ(Paginas(), 3u) << "one page an invoice";
    EXPECT_TRUE(print::CoincideComGolden(NotaAvulsaTeste::Paginas(), std::string("printing/tests/fixtures/") + arquivo))
        << rotina;
  }
  EXPECT_EQ(Coluna(201, "SITUACAO"), "G") << "the form control on writes nothing";
}

// The new form's IPI columns and the rates' masks, a missing rate as a lone "%". The new
// form's quantity prints over the unit's field, and the IPI value's field starts on
// the rate's "%": a blank never covers what is printed before it.
TEST_F(NotaAvulsaBralmira, ItemLineOfEachForm) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET IPI = 10, IPI_VALOR = 1234.5 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL, IPI = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET ICMS = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 3");
  const struct {
    const char* rotina;
    int chave, linha, coluna;
    const char* texto;
  } casos[] = {
      {kAntiga, 201, 19, 24, "   1010  PICANHA BOVINA RESFRIADA EMBALADA A VACU"},
      {kAntiga, 201, 19, 89, "000 PC      8,00       12,50      1.250,00    12%"},
      {kAntiga, 201, 22, 133, "    %"},
      {kAntiga, 202, 19, 133, "   0%"},
      {kNova, 201, 19, 80, "000     PC    8,00     12,50      1.250,00 12% 10%1.234,50"},
      {kNova, 201, 22, 123, "  %   %    0,00"},
      {kNova, 202, 19, 123, " 0%"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.chave) + " " + c.texto);
    NovaCaptura();
    Seleciona({c.chave});
    ImprimeDaTela(c.rotina);
    EXPECT_EQ(Desde(1, c.linha, c.coluna).substr(0, std::string(c.texto).size()), c.texto) << Linha(1, c.linha);
  }
}

// --- numbering and write-back -------------------------------------------------------------------

// The next number of the company prints; the number, the client's state, the
// titles and the sequence are stored only once the job went out.
TEST_F(NotaAvulsaBralmira, NumberDrawnAtPrintTimeStoredOnceTheJobWentOut) {
  const struct {
    double sequencia;
    double numero;
    const char* impresso;
  } casos[] = {{122, 123, "123"}, {999999, 1000001, "000001"}, {1234566, 1234567, "234567"}};
  impressora.OpcoesPreview.Preview = true;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.impresso);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 987, UF = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-' || SEQUENCIAL_TITULO_RECEBER");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :s WHERE CODIGO_EMPRESA = 1", {{"s", c.sequencia}});
    // A preview closed unprinted writes nothing.
    NovaCaptura();
    captura->ImprimeDoPreview(false);
    Seleciona({201});
    ImprimeDaTela(kAntiga);
    ASSERT_EQ(Paginas(), 1u);
    EXPECT_EQ(Desde(1, 3, 130), c.impresso);
    EXPECT_EQ(Coluna(201, "SITUACAO"), "G");
    EXPECT_EQ(Sequencia(1), c.sequencia);
    EXPECT_FALSE(session_->InTransaction());
    // Printed from the preview: written back.
    NovaCaptura();
    ImprimeDaTela(kAntiga);
    const std::string inteiro = db::FormatFloat("0", c.numero);
    EXPECT_EQ(Desde(1, 3, 130), c.impresso);
    EXPECT_EQ(Desde(1, 64, 124), c.impresso);
    EXPECT_EQ(Desde(1, 16, 45), "Titulo : " + inteiro + "-1  VENC : 13/04/2026 Valor : 1325") << "the earliest title only";
    EXPECT_EQ(Coluna(201, "SITUACAO"), "I");
    EXPECT_EQ(Coluna(201, "NOTA_SAIDA"), inteiro);
    EXPECT_EQ(Coluna(201, "UF"), "SP");
    EXPECT_EQ(Sequencia(1), c.numero);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{inteiro + "-1", inteiro + "-2"}));
    EXPECT_FALSE(session_->InTransaction());
  }
}

// Printed before, or under form control: the stored number, nothing written
// (under form control not a count from 0).
TEST_F(NotaAvulsaBralmira, StoredNumberOnAReprintOrUnderFormControlWritesNothing) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 2000 WHERE CODIGO_EMPRESA = 1");
  Seleciona({201});
  ImprimeDaTela(kAntiga);
  EXPECT_EQ(Desde(1, 3, 130), "987");
  EXPECT_EQ(Coluna(201, "NOTA_SAIDA"), "987");
  EXPECT_EQ(Sequencia(1), 2000);
  EXPECT_EQ(Titulos().at(0), "123-1");

  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  NovaCaptura();
  Seleciona({202, 203});
  ImprimeDaTela(kNova);
  ASSERT_EQ(Paginas(), 2u);
  EXPECT_EQ(Desde(1, 3, 130), "345");
  EXPECT_EQ(Desde(2, 3, 130), "234567");
  EXPECT_EQ(Coluna(202, "SITUACAO"), "G");
  EXPECT_EQ(Coluna(203, "SITUACAO"), "G");
  EXPECT_EQ(Sequencia(2), 300);
}

// A company without a sequence row: its invoice is refused by name and
// nothing of it prints or is written.
TEST_F(NotaAvulsaBralmira, ACompanyWithoutASequenceIsRefused) {
  Nota(150, 60, 0, 2);
  Seleciona({150});
  messages->ExpectDlg("Não há sequência de notas fiscais cadastrada para a empresa 60.", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(ImprimeDaTela(kAntiga), ui::EAbort);
  messages->VerifyDone();
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty());
  EXPECT_EQ(Coluna(150, "SITUACAO"), "G");
  EXPECT_FALSE(session_->InTransaction());
}

// --- the rural property -----------------------------------------------------------------------

// The screen's property replaces every invoice's address; its values are
// bound, so an apostrophe prints as typed. The foreign client keeps an empty
// document.
TEST_F(NotaAvulsaBralmira, TheScreensRuralPropertyAddressesEveryInvoice) {
  Sql("INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF, CNPJ,"
      " INSCRICAO_ESTADUAL) VALUES (5, 'SITIO D''AGUA', 'ESTRADA DO PAU D''ALHO KM 3', 'TERENOS', '79190000', 'MS',"
      " '11222333000144', '283999888')");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  tela->id_propriedade_rural = 5;
  Seleciona({201, 202});
  ImprimeDaTela(kAntiga);
  ASSERT_EQ(Paginas(), 2u);
  for (int p : {1, 2}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Desde(p, 13, 24).substr(0, 58), "ESTRADA DO PAU D'ALHO KM 3                               .");
    EXPECT_TRUE(Contem(Desde(p, 13, 109), "79190000"));
    EXPECT_EQ(Desde(p, 15, 24).substr(0, 8), "TERENOS ");
    EXPECT_EQ(Desde(p, 15, 92), "MS        283999888");
  }
  EXPECT_EQ(Desde(1, 11, 101).substr(0, 14), "11222333000144");
  EXPECT_EQ(Desde(2, 11, 101).substr(0, 5), "     ") << "no document outside Brazil";

  // Without a property the client's own address.
  tela->id_propriedade_rural = 0;
  NovaCaptura();
  Seleciona({201});
  ImprimeDaTela(kAntiga);
  EXPECT_EQ(Desde(1, 13, 24).substr(0, 18), "RUA DAS FLORES 120");
  EXPECT_EQ(Desde(1, 11, 101).substr(0, 14), "12345678000190");
}

// --- the item area ----------------------------------------------------------------------------

// An ICMS note after a blank line, in pieces of 55 and the rest.
TEST_F(NotaAvulsaBralmira, IcmsNotesAfterABlankLineInPiecesOfFiftyFive) {
  const std::string nota60 = "ICMS DIFERIDO CONFORME ARTIGO 12 DO REGULAMENTO DO ICMS/MS 12345";  // 64
  const struct {
    std::string nota;
    std::vector<std::string> linhas;  // from line 23 on, column 24
  } casos[] = {
      {nota60.substr(0, 60), {"", nota60.substr(0, 55), nota60.substr(55, 5), ""}},
      {nota60.substr(0, 40), {"", nota60.substr(0, 40), ""}},
  };
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    NovaCaptura();
    Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = :o", {{"o", c.nota}});
    Seleciona({201});
    ImprimeDaTela(kAntiga);
    // The first item's description takes lines 19 to 21, the second item 22.
    EXPECT_TRUE(Contem(Linha(1, 22), "FIGADO BOVINO CONGELADO"));
    for (size_t i = 0; i < c.linhas.size(); ++i) EXPECT_EQ(Desde(1, 23 + static_cast<int>(i), 24), c.linhas[i]) << i;
  }
}

// The pager: a page changes whenever its 14 lines (13 after "DE TRANSPORTE")
// are full, whatever the lines are; each invoice pages from zero.
TEST_F(NotaAvulsaBralmira, ItemLinesContinueOnFurtherPages) {
  Nota(301, 1, 0, 14);
  Nota(302, 1, 0, 15);
  Nota(303, 1, 0, 28);
  Nota(304, 1, 0, 13);
  ComNotaIcms(304, std::string(60, 'N'));
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  const struct {
    int chave;
    size_t paginas;
  } casos[] = {{301, 1}, {302, 2}, {303, 3}, {304, 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    NovaCaptura();
    Seleciona({c.chave});
    ImprimeDaTela(kAntiga);
    ASSERT_EQ(Paginas(), c.paginas);
    for (size_t p = 1; p <= c.paginas; ++p) {
      const int pg = static_cast<int>(p);
      const bool ultima = p == c.paginas;
      if (!ultima) {
        EXPECT_TRUE(Contem(Linha(pg, p == 1 ? 34 : 33), "A TRANSPORTAR....")) << "page " << p;
      }
      EXPECT_EQ(Contem(Linha(pg, 41), "******"), !ultima) << "page " << p;
      EXPECT_EQ(Desde(pg, 53, 78), "CODIGO DO POSTO FISCAL: 123-4");
      if (p > 1) {
        EXPECT_EQ(Desde(pg, 13, 109).substr(0, 9), "01001-000") << "a continued page's postal code";
      }
    }
  }
  // 15 lines: 14 on page 1, the carried sum on 34; page 2 opens on 18.
  NovaCaptura();
  Seleciona({302});
  ImprimeDaTela(kAntiga);
  EXPECT_TRUE(Contem(Linha(1, 32), "PRODUTO 14"));
  EXPECT_EQ(Desde(1, 34, 32), "A TRANSPORTAR....    140,00");
  EXPECT_EQ(Desde(1, 64, 124), "0");
  EXPECT_EQ(Desde(2, 18, 32), "DE TRANSPORTE .....  140,00");
  EXPECT_TRUE(Contem(Linha(2, 19), "PRODUTO 15"));
  EXPECT_TRUE(Contem(Linha(2, 41), "150,00")) << "the real totals on the last page";
  EXPECT_TRUE(Linha(2, 16).empty()) << "the title only on the first page";
  // 28 lines: page 2 holds 13 and closes on 33.
  NovaCaptura();
  Seleciona({303});
  ImprimeDaTela(kAntiga);
  EXPECT_TRUE(Contem(Linha(2, 31), "PRODUTO 27"));
  EXPECT_EQ(Desde(2, 33, 32), "A TRANSPORTAR....    270,00");
  EXPECT_EQ(Desde(3, 18, 32), "DE TRANSPORTE .....  270,00");
  EXPECT_TRUE(Contem(Linha(3, 19), "PRODUTO 28"));
  // 13 lines and a note of 60: its blank line fills page 1, its two pieces
  // go on page 2.
  NovaCaptura();
  Seleciona({304});
  ImprimeDaTela(kAntiga);
  EXPECT_TRUE(Contem(Linha(1, 31), "PRODUTO 13"));
  EXPECT_EQ(Desde(1, 32, 24), "") << "the note's blank line";
  EXPECT_EQ(Desde(1, 33, 24), "");
  EXPECT_EQ(Desde(2, 18, 32), "DE TRANSPORTE .....  130,00");
  EXPECT_EQ(Desde(2, 19, 24), std::string(55, 'N'));
  EXPECT_EQ(Desde(2, 20, 24), "NNNNN");
}

TEST_F(NotaAvulsaBralmira, TwoInvoicesEachPageFromZeroAndNothingCarriedLeavesNoOpeningLine) {
  Nota(302, 1, 0, 15);
  Nota(305, 1, 0, 15);
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 305");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
  Seleciona({302, 305});
  ImprimeDaTela(kNova);
  ASSERT_EQ(Paginas(), 4u);
  EXPECT_TRUE(Contem(Linha(3, 19), "PRODUTO 1")) << "the second invoice starts its page afresh";
  EXPECT_FALSE(Contem(Linha(3, 18), "TRANSPORTE"));
  EXPECT_EQ(Desde(3, 34, 32), "A TRANSPORTAR....    0,00");
  EXPECT_TRUE(Linha(4, 18).empty()) << "nothing carried: no DE TRANSPORTE";
  EXPECT_TRUE(Contem(Linha(4, 19), "PRODUTO 15"));
}

}  // namespace
}  // namespace nota_avulsa_teste

// The demo's stand-alone invoices 4310 to 4316 of company 1 print their
// certificates closed by a block from the certificate dialog, each on its
// firm's form, as the clerk reaches them from the manager's "Certificados".
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/print/GoldenTest.h"
#include "printing/CertificadosAvulsosBlocos.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Each wrapper fits the export table's callback and hands its untyped argument on unchanged. It
// finds the layout by name when called, so the name here and the routine in its table row have to
// be spelled alike.
void Kxt(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoKXTBeef", TipoImpressao::CertificadoSanitario, a); }
void Lrw(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoLRWAlimentos", TipoImpressao::CertificadoSanitario, a); }
void Tar(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoTarumbo", TipoImpressao::CertificadoSanitario, a); }
void Pel(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoPelundo", TipoImpressao::CertificadoSanitario, a); }
void Cor(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoCordeva", TipoImpressao::CertificadoSanitario, a); }
void Ost(void* a) { ImprimeLayout("ImprimeCertificadoAvulsoOstreva", TipoImpressao::CertificadoSanitario, a); }
// Both SetUp and TearDown walk this table, so a row added here is registered and removed again
// with no other change.
const ExportacaoImpressao kTabela[] = {
    {"ex_impressao_certificado_sanitario_avulso_kxtbeef", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoKXTBeef", &Kxt, nullptr},
    {"ex_impressao_certificado_sanitario_lrw_alimentos", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoLRWAlimentos", &Lrw, nullptr},
    {"ex_impressao_certificado_sanitario_tarumbo", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoTarumbo", &Tar, nullptr},
    {"ex_impressao_certificado_sanitario_pelundo", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoPelundo", &Pel, nullptr},
    {"ex_impressao_certificado_sanitario_cordeva", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoCordeva", &Cor, nullptr},
    {"ex_impressao_certificado_sanitario_ostreva", TipoImpressao::CertificadoSanitario,
     "ImprimeCertificadoAvulsoOstreva", &Ost, nullptr},
};

class CertificadosBlocosDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    // The table has static storage, so its rows and names stay valid for as long as the tests run.
    RegistraExportacoesImpressao(kTabela, std::size(kTabela));
    RegistraCertificadosAvulsosBlocos();
  }
  // Takes out by name what SetUp put in, before the base class closes down, so that the next test
  // can register the same names again.
  void TearDown() override {
    for (const auto& e : kTabela) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    DemoSessionTest::TearDown();
  }
  // The configured certificate of the invoice printed from a fresh dialog.
  const print::Trabalho& Imprime(const char* exportacao, int numero, const std::string& memo = "") {
    // The update has no WHERE and replaces the choice of the previous call. It runs before the
    // dialog exists, so the form never sees the old setting.
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CERTIFICADO_INSPECAO = :c", {{"c", exportacao}});
    // The invoice's key is its number plus 870000, so 4310 is read as 874310; Itens relies on the
    // same offset. The new form is built before reset destroys the old one.
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 870000 + numero, "", ""}));
    dialogo->FormShow(nullptr);
    // Memo and document type are set after FormShow, so nothing it initialises can overwrite them.
    dialogo->Memo1->SetText(memo);
    dialogo->rgTipoDocumento->SetItemIndex(1);
    const size_t antes = cap.Trabalhos().size();
    dialogo->B_Imprime->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1) << exportacao;
    // EXPECT_EQ only records the failure. Without this throw, back() would return the job of an
    // earlier call, or read an empty list on the first.
    if (cap.Trabalhos().size() == antes) throw std::runtime_error("the click printed nothing");
    return cap.Trabalhos().back();
  }
  // Pages and lines count from 1 as on the form, while substr on the result counts from 0. A page
  // that was not printed throws from at().
  static std::string Linha(const print::Trabalho& t, int p, int l) { return t.paginas.at(static_cast<size_t>(p - 1)).Texto(l); }
  int Itens(int numero) {
    return static_cast<int>(
        Valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(870000 + numero))
            .AsInteger());
  }

  std::unique_ptr<F> dialogo;
  // Collects the jobs of the whole test, which is why Imprime compares counts before and after the
  // click.
  print::Captura cap;
};

TEST_F(CertificadosBlocosDemo, EachFirmsInvoicePrintsItsCertificate) {
  struct Caso {
    const char* exportacao;
    // A primeira of 0 means the first item line is worked out in the loop. One export can start at
    // different lines: 15 for invoice 4313, 12 for 4314.
    int numero, primeira, linhasPagina;
    const char* primeiroItem;  // the first row by certificate description
  } casos[] = {
      {"ex_impressao_certificado_sanitario_avulso_kxtbeef", 4310, 14, 44, "CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_lrw_alimentos", 4311, 12, 48, "CARNE BOVINA RESFRIADA - ALCATRA"},
      {"ex_impressao_certificado_sanitario_tarumbo", 4312, 14, 64, "CARNE BOVINA CONGELADA - CUPIM"},
      {"ex_impressao_certificado_sanitario_pelundo", 4313, 15, 44, "CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_pelundo", 4314, 12, 44, "FARINHA DE OSSO CALCINADO"},
      {"ex_impressao_certificado_sanitario_cordeva", 4315, 15, 64, "CARNE BOVINA CONGELADA - ACEM"},
      {"ex_impressao_certificado_sanitario_ostreva", 4316, 0, 44, "CARNE BOVINA CONGELADA - CUPIM"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.numero));
    const print::Trabalho& t = Imprime(c.exportacao, c.numero);
    // An ASSERT, because the checks below read page 1; a failure also ends the remaining cases.
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(t.geometria.linhas, c.linhasPagina);
    // Ostreva's first line follows the demo's billing method.
    const int primeira = c.primeira ? c.primeira
                                    : (Valor("SELECT CALCULO_FATURAMENTO FROM TALVO.CONFIG_TALVO").AsString() == "METODO_C" ? 13 : 12);
    EXPECT_NE(Linha(t, 1, primeira).find(c.primeiroItem), std::string::npos) << Linha(t, 1, primeira);
    // Every item printed, one a line, and the invoice's number in the closing block.
    int itens = 0;
    for (int l = primeira; l < primeira + Itens(c.numero); ++l)
      if (Linha(t, 1, l).find(" - ") != std::string::npos || Linha(t, 1, l).find("FARINHA") != std::string::npos ||
          Linha(t, 1, l).find("SEBO") != std::string::npos)
        ++itens;
    EXPECT_EQ(itens, Itens(c.numero));
    EXPECT_NE(print::TextoGolden(t).find(std::to_string(c.numero)), std::string::npos);
  }
  // The brand of Tarumbo's invoice stands in its data block.
  EXPECT_NE(Linha(Imprime("ex_impressao_certificado_sanitario_tarumbo", 4312), 1, 35).find("BOI DO PANTANAL"),
            std::string::npos);
  // KXTBeef's full page and an observation: a second page, "CONTINUA..." under the first page's block.
  const print::Trabalho& kxt = Imprime("ex_impressao_certificado_sanitario_avulso_kxtbeef", 4310, "MANTER REFRIGERADO");
  ASSERT_EQ(kxt.paginas.size(), 2u);
  // Offset 124 is column 125. The comparison runs to the end of the line, so any text after the
  // dots fails it.
  EXPECT_EQ(Linha(kxt, 1, 25).substr(124), "CONTINUA...");
  // Four blanks of margin, then 23 characters: five for "OBS: " and 18 for the memo. What fills
  // the rest of the line is not compared.
  EXPECT_EQ(Linha(kxt, 2, 14).substr(4, 23), "OBS: MANTER REFRIGERADO");
}

}  // namespace

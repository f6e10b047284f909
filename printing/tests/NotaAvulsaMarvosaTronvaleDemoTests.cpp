// The demo's Marvosa (71) and Tronvale (72) goods-and-services invoices
// printed for real: Marvosa's three on four pages after the set-up chose a
// direct print, Tronvale's two on three pages printed from the preview; each
// invoice then marked printed, its titles renamed after its number and its
// company's sequence at its last number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaAvulsaMarvosa.h"
#include "printing/U_ImpressaoNotaAvulsaTronvale.h"

namespace {

class NotaAvulsaMarvosaTronvaleDemo : public DemoSessionTest {
 protected:
  // Prints the keys with the layout; the set-up dialog answers `preview`,
  // a preview is printed from its button.
  std::vector<print::Trabalho> Imprime(void (*layout)(void*, void*), const std::vector<int>& chaves, bool preview) {
    LimpaClausulaIn(0);
    for (int k : chaves) InsereClausulaIn(0, TVariant::Float(k));
    std::vector<print::Trabalho> trabalhos;
    const print::EntregaDefinida entrega([&](const print::Trabalho& t, print::ImpressoraMatricial& rd) {
      trabalhos.push_back(t);
      if (t.preview) rd.RegistraSaida(t.botaoImprimir);
    });
    const print::DialogoSetupDefinido setup([preview](print::ImpressoraMatricial& rd) {
      rd.OpcoesPreview.Preview = preview;
      return true;
    });
    print::ImpressoraMatricial rd;
    layout(app.get(), &rd);
    return trabalhos;
  }
  std::string Titulos(int chave) {
    std::string s;
    db::Query q(&module_.Database1);
    q.SQL().SetText("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :k"
                    " ORDER BY SEQUENCIAL_TITULO_RECEBER");
    q.ParamByName("k").SetAsFloat(chave);
    q.Open();
    for (; !q.Eof(); q.Next()) s += q.Fields(0).AsString() + " ";
    return s;
  }
  double Sequencia(int empresa) {
    return session_
        ->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e", {{"e", empresa}})
        .AsFloat();
  }
  std::string Situacao(int chave) {
    return session_->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }
};

TEST_F(NotaAvulsaMarvosaTronvaleDemo, PrintedForRealTheInvoicesAreWrittenBack) {
  const auto marvosa = Imprime(&ImprimeNotaAvulsaMarvosa, {871001, 871002, 871003}, false);
  ASSERT_EQ(marvosa.size(), 1u);
  EXPECT_FALSE(marvosa[0].preview);
  ASSERT_EQ(marvosa[0].paginas.size(), 4u);
  EXPECT_EQ(marvosa[0].paginas[1].Texto(59).substr(1), "Valor do ICMS descontado R$ 1.161,80");
  EXPECT_EQ(marvosa[0].paginas[3].Texto(25).substr(7), "DE TRANSPORTE ..... 9.135,00");

  const auto tronvale = Imprime(&ImprimeNotaAvulsaTronvale, {871004, 871005}, true);
  ASSERT_EQ(tronvale.size(), 1u);
  EXPECT_TRUE(tronvale[0].preview);
  ASSERT_EQ(tronvale[0].paginas.size(), 3u);
  for (size_t p = 0; p < 3; ++p) EXPECT_NE(tronvale[0].paginas[p].Texto(90).find("Santa Rita"), std::string::npos) << p;

  for (int k : {871001, 871002, 871003, 871004, 871005}) EXPECT_EQ(Situacao(k), "I") << k;
  EXPECT_EQ(Titulos(871001), "71001-1 71001-2 ");
  EXPECT_EQ(Titulos(871004), "72001-1 72001-2 72001-3 ");
  EXPECT_EQ(Sequencia(71), 71003);
  EXPECT_EQ(Sequencia(72), 72002);
}

}  // namespace

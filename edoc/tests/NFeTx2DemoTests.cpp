// Every billed note of the demo companies that send NF-e gets its document
// text, with items, and the exported item its drawback part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "foundation/tests/DemoSessionTest.h"

namespace {

class TextoNFeDemo : public DemoSessionTest {};

TEST_F(TextoNFeDemo, EveryBilledNoteOfTheSendingCompaniesBuildsItsText) {
  std::vector<int> notas;
  {
    auto st = session_->Prepare(
        "SELECT ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA IN (1, 2) "
        "AND SEQUENCIAL_NOTA_SAIDA IS NOT NULL ORDER BY ID_NOTA_FISCAL");
    while (st.Step()) notas.push_back(static_cast<int>(st.Column(0).AsInteger()));
  }
  // Stops at once on an empty list, which names the cause better than the counts after the loop
  // would.
  ASSERT_FALSE(notas.empty());
  int exportados = 0, comTransportadora = 0;
  for (int id : notas) {
    SCOPED_TRACE(id);
    TNFe nfe;
    nfe.id_nota = id;
    OpcoesTx2NFe opcoes;
    opcoes.ambiente = "Homologação";
    // A note that fails to build is reported under its id and the loop goes on, so one run can
    // show several failing notes.
    try {
      MontaTx2NFe(nfe, opcoes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    // An assertion and not an expectation, because front() and back() below need at least one
    // line.
    ASSERT_FALSE(nfe.NFe.empty());
    EXPECT_EQ(nfe.NFe.front(), "INCLUIR");
    EXPECT_EQ(nfe.NFe.back(), "SALVAR");
    EXPECT_EQ(nfe.chave_acesso.size(), 44u);
    EXPECT_NE(std::find(nfe.NFe.begin(), nfe.NFe.end(), "INCLUIRITEM"), nfe.NFe.end());
    EXPECT_NE(std::find(nfe.NFe.begin(), nfe.NFe.end(), "INCLUIRPARTE=YA"), nfe.NFe.end());
    // The comparison adds at most 1 per note, however many export parts its items have, so the
    // total counts notes.
    exportados += std::count(nfe.NFe.begin(), nfe.NFe.end(), "INCLUIRPARTE=detExport") > 0;
    // rfind with position 0 is a prefix test: the key has to open the line, whatever carrier name
    // follows it.
    comTransportadora += std::any_of(nfe.NFe.begin(), nfe.NFe.end(),
                                     [](const std::string& l) { return l.rfind("XNOME_X06=", 0) == 0; });
  }
  EXPECT_EQ(exportados, 1);
  EXPECT_GT(comTransportadora, 0);
}

}  // namespace

// Every load list of the demo that is ready to bill, of the companies that send
// NF-e, bills into notes whose document text the engine converts (schema and
// the authority's own rules, the recipient's identification among them) and
// that name their recipient by CNPJ or CPF, or abroad by the foreign id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/NFeConverter.h"

namespace {

class FaturamentoNFeDemo : public DemoSessionTest {};

// The text between the first `de` and the `ate` after it.
std::string Entre(const std::string& xml, const std::string& de, const std::string& ate) {
  size_t a = xml.find(de);
  if (a == std::string::npos) return {};
  a += de.size();
  const size_t b = xml.find(ate, a);
  return b == std::string::npos ? std::string() : xml.substr(a, b - a);
}

TEST_F(FaturamentoNFeDemo, EveryReadyLoadListBillsIntoNotesTheAuthorityAcceptsWithTheirRecipientsDocument) {
  std::vector<int64_t> romaneios;
  {
    auto st = session_->Prepare(
        "SELECT DISTINCT R.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO R"
        "  JOIN TALVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND VP.UTILIZA_NFE = 1"
        " WHERE R.SITUACAO = 'A' AND EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P"
        "                                     WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A')"
        " ORDER BY 1");
    while (st.Step()) romaneios.push_back(st.Column(0).AsInteger());
  }
  auto notasFiscais = [&] {
    std::set<int> ids;
    auto st = session_->Prepare("SELECT ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL WHERE NVL(MODELO_DOCUMENTO, '55') = '55'");
    while (st.Step()) ids.insert(static_cast<int>(st.Column(0).AsInteger()));
    return ids;
  };
  const std::set<int> antes = notasFiscais();
  // The open load lists the demo keeps for other walks, which the package refuses, with the reason.
  // Any other refusal fails: a load list that should bill but does not is a fault, not "not ready".
  const std::map<int64_t, std::string> naoProntos = {
      {13, "O pedido 2205 não possui condição de pagamento."},      // the expedition tab's order
      {9301, "O pedido 930101 não possui condição de pagamento."},  // the export warehouse's walk
      {9302, "O pedido 930201 não possui condição de pagamento."},  // the export-by-lot walk
  };
  std::vector<int64_t> faturados;
  for (int64_t romaneio : romaneios) {
    // A refused load list stays as it was.
    session_->StartTransaction();
    try {
      const db::Value empresa = session_->QueryValue(
          "SELECT CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", romaneio}});
      const db::Value data =
          session_->QueryValue("SELECT TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:e) FROM DUAL", {{"e", empresa}});
      session_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:r, :d); END;", {{"r", romaneio}, {"d", data}});
      session_->Commit();
      faturados.push_back(romaneio);
      EXPECT_FALSE(naoProntos.count(romaneio)) << "load list " << romaneio << " bills: take it off the list";
    } catch (const std::exception& e) {
      session_->Rollback();
      const auto listado = naoProntos.find(romaneio);
      if (listado == naoProntos.end())
        ADD_FAILURE() << "load list " << romaneio << " refused: " << e.what();
      else
        EXPECT_NE(std::string(e.what()).find(listado->second), std::string::npos) << romaneio << ": " << e.what();
    }
  }
  // The weighed truck of client 292 is among them.
  for (int64_t r : {51, 52}) EXPECT_NE(std::find(faturados.begin(), faturados.end(), r), faturados.end()) << r;

  std::vector<int> notas;
  for (int id : notasFiscais())
    if (!antes.count(id)) notas.push_back(id);
  ASSERT_GE(notas.size(), faturados.size());
  const std::string esquemas = std::string(TALVO_SOURCE_DIR) + "/reference/nfe-xsd/PL_009_V4";
  for (int id : notas) {
    SCOPED_TRACE("note " + std::to_string(id) + " of client " +
                 session_->QueryValue("SELECT NS.CODIGO_CLIENTE FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_NFE.NOTA_FISCAL NF "
                                      "ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA WHERE NF.ID_NOTA_FISCAL = :i",
                                      {{"i", id}})
                     .AsString());
    TNFe nfe;
    nfe.id_nota = id;
    OpcoesTx2NFe opcoes;
    opcoes.ambiente = "Homologação";
    std::vector<fiscal::ConvertedNFe> xml;
    try {
      MontaTx2NFe(nfe, opcoes);
      xml = fiscal::NFeConverter(esquemas).convert(TextoTx2(nfe.NFe));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_EQ(xml.size(), 1u);
    const std::string dest = Entre(xml[0].xml, "<dest>", "</dest>");
    const bool documento = !Entre(dest, "<CNPJ>", "</CNPJ>").empty() || !Entre(dest, "<CPF>", "</CPF>").empty() ||
                           dest.find("<idEstrangeiro") != std::string::npos;
    EXPECT_TRUE(documento) << dest;
  }
  // Client 292's notes name its CNPJ.
  EXPECT_GT(session_->QueryValue("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
                                 "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO IN (51, 52) "
                                 "AND TALVO.SO_NUMERO(NF.CNPJ_CPF_DEST) = '29229229200191'")
                .AsInteger(),
            0);
}

}  // namespace

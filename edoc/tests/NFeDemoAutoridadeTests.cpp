// Every NF-e of the demo companies, the seeded ones and those billing makes of
// the load lists ready to bill, built as the managers send it: the document
// text, then the engine's conversion, which checks it against the official
// schema and the authority's rules on its numbers. The CFOP and idDest of each
// follow its parties.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

std::string Texto(xmlNode* no, const char* nome) {
  for (xmlNode* n = no; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (std::string(reinterpret_cast<const char*>(n->name)) == nome) {
      xmlChar* t = xmlNodeGetContent(n);
      std::string s = t ? reinterpret_cast<const char*>(t) : "";
      xmlFree(t);
      return s;
    }
    const std::string dentro = Texto(n->children, nome);
    if (!dentro.empty()) return dentro;
  }
  return "";
}

std::vector<std::string> Todos(xmlNode* no, const char* nome) {
  std::vector<std::string> r;
  for (xmlNode* n = no; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (std::string(reinterpret_cast<const char*>(n->name)) == nome) {
      xmlChar* t = xmlNodeGetContent(n);
      r.push_back(t ? reinterpret_cast<const char*>(t) : "");
      xmlFree(t);
      continue;
    }
    for (const std::string& s : Todos(n->children, nome)) r.push_back(s);
  }
  return r;
}

class NFeDemoAutoridade : public DemoSessionTest {};

TEST_F(NFeDemoAutoridade, EveryNoteOfTheDemoPassesTheSchemaAndTheRulesWithCfopAndDestinationOfItsParties) {
  // The load lists the demo has ready to bill, billed as the run bills them.
  {
    std::vector<int64_t> prontos;
    auto st = session_->Prepare(
        "SELECT R.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO R WHERE R.OBSERVACOES = 'Pronto para faturar'"
        " ORDER BY R.SEQUENCIAL_ROMANEIO");
    while (st.Step()) prontos.push_back(st.Column(0).AsInteger());
    ASSERT_FALSE(prontos.empty());
    for (int64_t r : prontos)
      session_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:r); END;", {{"r", r}});
  }
  struct Nota {
    int64_t id;
    std::string numero;
  };
  std::vector<Nota> notas;
  {
    auto st = session_->Prepare(
        "SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL"
        " WHERE NVL(MODELO_DOCUMENTO, '55') = '55' AND NVL(TIPO_DOCUMENTO, 1) = 1 AND SEQUENCIAL_NOTA_SAIDA IS NOT NULL"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA ="
        "                   TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA AND NS.ESPECIE = 'NFSE')"
        " ORDER BY ID_NOTA_FISCAL");
    while (st.Step()) notas.push_back({st.Column(0).AsInteger(), st.Column(1).AsString()});
  }
  ASSERT_GT(notas.size(), 20u);
  const fiscal::NFeConverter motor(fiscal::test::schemaDir());
  int interestaduais = 0, exterior = 0, internas = 0;
  for (const Nota& n : notas) {
    SCOPED_TRACE("NF-e " + std::to_string(n.id) + " nº " + n.numero);
    TNFe nfe;
    nfe.id_nota = static_cast<int>(n.id);
    OpcoesTx2NFe opcoes;
    opcoes.ambiente = "Homologação";
    std::vector<fiscal::ConvertedNFe> xmls;
    try {
      MontaTx2NFe(nfe, opcoes);
      xmls = motor.convert(TextoTx2(nfe.NFe));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_EQ(xmls.size(), 1u);
    xmlDocPtr doc = xmlReadMemory(xmls[0].xml.data(), static_cast<int>(xmls[0].xml.size()), nullptr, nullptr, 0);
    ASSERT_NE(doc, nullptr);
    xmlNode* raiz = xmlDocGetRootElement(doc);
    const std::string idDest = Texto(raiz, "idDest");
    // The recipient's state: the second UF of the note (the issuer's comes first).
    const std::vector<std::string> ufs = Todos(raiz, "UF");
    const std::string ufDest = ufs.size() > 1 ? ufs[1] : "";
    const std::string esperado = ufDest == "EX" ? "3" : ufDest == ufs.front() ? "1" : "2";
    EXPECT_EQ(idDest, esperado) << "emitente " << ufs.front() << ", destinatário " << ufDest;
    for (const std::string& cfop : Todos(raiz, "CFOP"))
      EXPECT_EQ(std::string(1, cfop[0]), std::string(1, static_cast<char>('4' + std::stoi(idDest))))
          << "CFOP " << cfop << " com idDest " << idDest;
    interestaduais += idDest == "2";
    exterior += idDest == "3";
    internas += idDest == "1";
    xmlFreeDoc(doc);
  }
  EXPECT_GT(internas, 0);
  EXPECT_GT(interestaduais, 0);
  EXPECT_GT(exterior, 0);
}

}  // namespace

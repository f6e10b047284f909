// The note-level writers of the NF-e text that read or write the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/tests/BaseEdocTeste.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// The fixture adds no state: each test inserts its own rows, calls a free function that reads or
// writes them, and compares exact lines.
class NFeTx2NotaTests : public BaseEdocTeste {};

TEST_F(NFeTx2NotaTests, AuthorisedReadersOnePartEachByDocumentLength) {
  // The digit count of CPF_CNPJ picks the field: 14 digits end up in CNPJ_GA02, 11 digits in
  // CPF_GA03.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (1, 'CONTADOR', '11222333000181')");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (2, 'PRODUTOR', '12345678909')");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, ID_NOTA_FISCAL, ID_ENTIDADE) "
      "VALUES (10, 7, 1)");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, ID_NOTA_FISCAL, ID_ENTIDADE) "
      "VALUES (11, 7, 2)");
  // Note 8 shares entity 1 with note 7, so a read not filtered by note would add a third part
  // below.
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, ID_NOTA_FISCAL, ID_ENTIDADE) "
      "VALUES (12, 8, 1)");

  Linhas linhas;
  MontaAutorizadosXmlNFe(linhas, 7);
  EXPECT_EQ(linhas, (Linhas{"INCLUIRPARTE=AUTXML", "CNPJ_GA02=11222333000181", "SALVARPARTE=AUTXML",
                            "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678909", "SALVARPARTE=AUTXML"}));

  // Cleared so that an empty result can only mean that note 9, which has no rows, adds nothing,
  // not even an opening line.
  linhas.clear();
  MontaAutorizadosXmlNFe(linhas, 9);
  EXPECT_TRUE(linhas.empty());
}

TEST_F(NFeTx2NotaTests, StoredTextIsTheWholeTextJoinedByCrLf) {
  // The column starts out filled, which tells replacing the text from appending to it.
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ARQUIVO_TX2) VALUES (7, 1, 'ANTIGO')");
  TNFe nfe;
  nfe.id_nota = 7;
  // The third line holds a second "=" and a double space; both must reach the column unchanged,
  // with no CR LF after SALVAR.
  nfe.NFe = {"INCLUIR", "versao_A02=4.00", "INFCPL_Z03=a=b  c", "SALVAR"};
  GravaTx2NFe(nfe);
  EXPECT_EQ(Valor("SELECT ARQUIVO_TX2 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7").AsString(),
            "INCLUIR\r\nversao_A02=4.00\r\nINFCPL_Z03=a=b  c\r\nSALVAR");
}

}  // namespace
}  // namespace edoc::test

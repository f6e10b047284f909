// A document the company already has is refused a second import by its key, and also
// under another key that names the same issuer, model, series and number (a new code or
// emission type), or when it was typed without a key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/fiscal/AccessKey.h"
#include "purchases/U_NotaEntradaChave.h"

namespace {

// Builds the key of a document with every field but issuer, series, number and code held constant.
// Two calls that differ only in codigo therefore give different keys for the same document, which
// is how the test gets a re-sent invoice.
std::string Chave(const std::string& cnpj, const char* serie, const char* numero, const char* codigo = "10000001") {
  return fiscal::buildAccessKey({"50", "2701", cnpj, "55", serie, numero, "1", codigo});
}

// The digits of entity 1's CPF_CNPJ, which is stored with punctuation, so finding supplier 10 from
// a key has to bridge the two formats.
const std::string kFornecedor = "04252011000110";

class NotaEntradaChave : public ::testing::Test {
protected:
  void SetUp() override {
    session = database::NewTestDatabase();
    // The module gets a raw pointer while session keeps ownership, so the connection must outlive
    // the attachment; TearDown detaches before the members are destroyed.
    module.Database1.AttachHandle(session.get());
    // The second supplier is registered too, so the case of another issuer's number tests a known
    // issuer that has no such invoice, not an unknown one.
    for (const char* sql : {
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (1, 'Frigorífico Boa Vista',"
             " '04.252.011/0001-10')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (2, 'Outro', '61.234.567/0001-17')",
             "INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (10, 1)",
             "INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (20, 2)",
             "INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, ELETRONICO) VALUES (5, '55', 1)",
         })
      session->Execute(sql);
    // An imported invoice under its key, and one typed without a key (series "001").
    session->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA,"
                         " SERIE, CODIGO_FORNECEDOR, CHAVE_ACESSO_NFE) VALUES (1, 1, 6120, '1', 10, :k)",
                         {{"k", Chave(kFornecedor, "1", "6120")}});
    // With no key on this row, its model comes only from ID_MODELO_DOCUMENTO_EFD 5, code '55', and
    // its series '001' has to match series "1" of the key.
    session->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                     " CODIGO_FORNECEDOR, ID_MODELO_DOCUMENTO_EFD) VALUES (2, 1, 777, '001', 10, 5)");
  }
  void TearDown() override { module.Database1.DetachHandle(); }
  std::string Mensagem(double empresa, const std::string& chave) {
    // Keeps only the text before the first carriage return. Without one, find gives npos and
    // substr returns the whole string, so an empty message stays empty.
    const std::string m = compras::MensagemNotaJaCadastrada(module.Database1, empresa, chave);
    return m.substr(0, m.find("\r"));
  }
  std::unique_ptr<db::Connection> session;
  TDataModule_Library module;
};

TEST_F(NotaEntradaChave, TheSameDocumentIsFoundUnderItsKeyAnotherKeyOrTypedWithout) {
  const std::string mesmaChave = "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema";
  const std::string outraChave = "Uma nota de entrada deste emitente com o mesmo modelo, série e número já existe "
                                 "cadastrada no sistema, com outra chave de acesso";
  const struct {
    const char* caso;
    double empresa;
    std::string chave, mensagem;
  } casos[] = {
      {"its key", 1, Chave(kFornecedor, "1", "6120"), mesmaChave},
      {"re-sent under another code", 1, Chave(kFornecedor, "1", "6120", "20000002"), outraChave},
      {"typed without a key, series with zeros", 1, Chave(kFornecedor, "1", "777"), outraChave},
      {"another series", 1, Chave(kFornecedor, "2", "6120"), ""},
      {"another number", 1, Chave(kFornecedor, "1", "6121"), ""},
      {"another issuer's number", 1, Chave("61234567000117", "1", "777"), ""},
      {"another company", 2, Chave(kFornecedor, "1", "6120", "20000002"), ""},
      {"no key", 1, "", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Mensagem(c.empresa, c.chave), c.mensagem) << c.caso;
  // Mensagem cuts the details off, so the full text is read here. The closing \r in the search
  // keeps a longer number such as 7770 from passing as 777.
  const std::string completa = compras::MensagemNotaJaCadastrada(module.Database1, 1, Chave(kFornecedor, "1", "777"));
  EXPECT_NE(completa.find("\r\rDocumento: 777\r"), std::string::npos) << completa;
}

}  // namespace
